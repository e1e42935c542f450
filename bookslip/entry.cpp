// The entry job, the book's questions in their turn, and the rules of the answers.

#include "bookslip/entry.h"

#include <array>

#include "bookslip/book_files.h"
#include "bookslip/questions.h"
#include "bookslip/review.h"

namespace shelfmark::bookslip {

void enterBooks(Bookslip& program) {
  // Once per batch: the last batch replaces the one before, which is kept, never emptied away.
  openCardFileForOutput(program);
  do {
    askBook(program);
    reviewBook(program);
    appendCardRecord(program);
  } while (askAnotherEntry(program));
  program.rt.files.closeAll();
}

namespace {

bool askedInTurn(const BookQuestion& question, const BookRecord& book) {
  switch (question.onEntry) {
    case OnEntry::inTurn:
      return true;
    case OnEntry::forCrossIndex:
      return takesCrossIndex(book.CAT);
    case OnEntry::byAnother:
      break;
  }
  return false;
}

}  // namespace

void askBook(Bookslip& program) {
  program.rt.console.clearScreen();
  program.book = BookRecord{};
  for (const BookQuestion& question : bookQuestions()) {
    if (askedInTurn(question, program.book)) ask(program, question, Form::entry);
  }
}

// Both letters must be in the same case: "Ya" matches nothing and gives the same empty mark as
// pressing ENTER.
std::string normaliseJuvenile(std::string_view answer) {
  if (answer == "ya" || answer == "YA") return "YA";
  if (answer == "j" || answer == "J") return "J";
  return "";
}

std::string normaliseBinding(std::string_view answer) {
  return isYes(answer) ? "pb" : "";
}

std::string normaliseCollection(std::string_view answer) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> codes = {{
      {"r", "R"},
      {"nw", "NW"},
      {"lp", "LP"},
      {"v", "V"},
  }};
  // The whole answer must equal one of the two spellings, so "nw" and "NW" both give "NW", while
  // "Nw" falls through to the empty mark.
  for (const auto& [typed, code] : codes) {
    if (answer == typed || answer == code) return std::string(code);
  }
  return "";
}

std::string normaliseCategory(std::string_view answer) {
  return answer == "b" ? "B" : std::string(answer);
}

// Starting at position 0, substr accepts any length, an empty answer included; 40 characters come
// back as the first 36.
std::string normaliseSubtitle(std::string_view answer) {
  return std::string(answer.substr(0, titleLineLength));
}

// "WASHINGTON" gives "WAS". Shorter names are not padded, unlike authorLetters: "NG" stays two
// characters.
std::string normaliseBiographySubject(std::string_view answer) {
  return std::string(answer.substr(0, 3));
}

bool isTitleTooLong(std::string_view T1) {
  return T1.size() > titleLineLength;
}

bool isRefusedCategory(std::string_view CAT) {
  // The empty test must come first, since front() on an empty view is undefined.
  return CAT.empty() || CAT.front() == 'J' || CAT.front() == 'Y';
}

bool takesCrossIndex(std::string_view CAT) {
  // Compares character codes: "813.54" begins with code 56, not above the 57 of '9', while "F" is
  // 70. The cast keeps codes from 128 up above '9' where plain char is signed and they would be
  // negative.
  return CAT == "B" || (!CAT.empty() && static_cast<unsigned char>(CAT.front()) <= '9');
}

// "Jones, Arthur" gives "JON" and "Li" gives "LI" plus one blank; an empty author gives three
// blanks. The loop starts at the second letter, so "de Vries" becomes "dE" and a blank.
std::string authorLetters(std::string_view AU) {
  std::string letters(AU.substr(0, 3));
  letters.resize(3, ' ');
  // The test is on the code, not on the letter: every code from 97 up is lowered by 32, so "{"
  // becomes "[" and a code-page letter such as 130 (e acute) becomes "b". The call numbers made
  // before follow the same rule, so it is kept as it is.
  for (std::size_t i = 1; i < letters.size(); ++i) {
    // Read as unsigned so that code 130 is not seen as a negative number, which would fail the
    // test against 97.
    const auto code = static_cast<unsigned char>(letters[i]);
    if (code >= 97) letters[i] = static_cast<char>(code - 32);
  }
  return letters;
}

}  // namespace shelfmark::bookslip
