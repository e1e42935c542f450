// The entry job and the questions of one book.

#include "bookslip/entry.h"

#include <array>

#include "bookslip/book_files.h"
#include "bookslip/review.h"

namespace shelfmark::bookslip {

namespace {

// The questions asked below the title's answer, and the category's request below the code table:
// each carries the rows of its first showing.
constexpr SpacedLine additionalTitleLines[] = {
    {1, 20, "An additional title line?"},
    {2, 15, "If none needed, press ENTER."},
};
constexpr SpacedLine subtitleLines[] = {
    {9, 15, "Enter subtitle, if any. (36 char. max.)"},
    {10, 15, "If no subtitle, press ENTER."},
};
constexpr SpacedLine authorLine[] = {{13, 15, "Enter Author (e.g. 'Jones, Arthur')"}};
constexpr SpacedLine publisherLine[] = {{16, 15, "Enter publisher."}};
constexpr SpacedLine yearLine[] = {{19, 15, "Enter publication year."}};
constexpr SpacedLine categoryRequest[] = {
    {15, 12, "Enter the category (1 - 3 CAPITAL letters) or,"},
    {16, 8, "if this is non-fiction, enter the Dewey code number or,"},
    {17, 18, "if the book is biography, enter 'B'."},
};
constexpr SpacedLine biographySubjectLine[] = {
    {1, 5, "Enter in CAPS the LAST name of the biog. subject, NOT the author."},
};

struct CategoryCode {
  const char* name;  // at column 22
  const char* code;  // at column 38
};
// Only shown on the screen: no answer is checked against this table. A code missing here is still
// accepted unless isRefusedCategory turns it away.
constexpr CategoryCode categoryCodes[] = {
    {"Fiction", "= F"},   {"Mystery", "= M"},       {"Science Fiction", "= SF"}, {"Western", "= W"},
    {"Biography", "= B"}, {"Picture Book", "= BE"}, {"Basic Reader", "= BR"},
};

// The category block, shown first under its heading and again under the "OOPS!" lines.
void showCategoryBlock(Console& console) {
  showCodeTable(console);
  console.endLine();
  drawBelow(console, categoryRequest);
}

// On the line after the category's answer, without an empty line between.
void askBiographySubject(Bookslip& program) {
  Console& console = program.rt.console;
  drawBelow(console, biographySubjectLine);
  program.book.BS = normaliseBiographySubject(console.askLine());
}

}  // namespace

// The loop tests at its end, so a batch holds at least one book. Each book is appended after its
// review, because appendCardRecord comes last, and the file stays open until the batch ends.
void enterBooks(Bookslip& program) {
  openCardFileForOutput(program);  // once per batch: the last batch replaces the one before
  do {
    askBook(program);
    reviewBook(program);
    appendCardRecord(program);
  } while (askAnotherEntry(program));
  program.rt.files.closeAll();
}

void askBook(Bookslip& program) {
  program.rt.console.clearScreen();
  // Several questions are asked only for some books: T2, BS and S1 to S3. Without this reset their
  // fields would carry the previous book's values into this one.
  program.book = BookRecord{};
  askJuvenile(program);
  askBinding(program);
  askCollection(program);
  askTitleBlock(program);
  askCategory(program);
  askLibraryOfCongress(program);
  // Has to follow askCategory, since CAT decides whether the question is put at all.
  if (takesCrossIndex(program.book.CAT)) askCrossIndex(program);
  askAcquisition(program);
}

void askJuvenile(Bookslip& program) {
  static constexpr ScreenLine screen[] = {
      {5, 15, "Is this a Juvenile or YA book?"},
      {6, 18, "If so, enter 'J' or 'YA'."},
      {7, 18, "If neither, press ENTER."},
  };
  program.book.J = normaliseJuvenile(askTextOnCleared(program.rt.console, screen));
}

void askBinding(Bookslip& program) {
  static constexpr ScreenLine screen[] = {{5, 15, "Is this a paperback binding? (Y/N)"}};
  program.book.PB = normaliseBinding(askTextOnCleared(program.rt.console, screen));
}

// The rows are static, so they outlive the call that hands them to the caller.
ScreenTable collectionScreen() {
  static constexpr ScreenLine screen[] = {
      {5, 10, "If this is a reference book, one of special interest"},
      {6, 10, "to Northwest readers, or a Large Print book, enter"},
      {7, 10, "'R' for Reference, 'NW' for NorthWest regional, or"},
      {8, 24, "'LP' for Large Print."},
      {10, 16, "If this is a VHS cassette, enter 'V'"},
      {12, 12, "If the item is none of the above, press Enter."},
  };
  return screen;
}

void askCollection(Bookslip& program) {
  program.book.R = normaliseCollection(askTextOnCleared(program.rt.console, collectionScreen()));
}

// T2 is asked only after a first line that was too long. A title of 36 characters goes straight on
// to the subtitle with T2 left empty; one of 37 is retyped, and then the additional line is
// offered.
void askTitleBlock(Bookslip& program) {
  static constexpr ScreenLine titleRequest[] = {{5, 20, "Enter book title."}};
  Console& console = program.rt.console;
  BookRecord& book = program.book;
  book.T1 = askLineOnCleared(console, titleRequest);
  console.endLine();
  if (isTitleTooLong(book.T1)) {
    askShortenedTitle(program, 18);
    book.T2 = askLineBelow(console, additionalTitleLines);
  }
  book.S = normaliseSubtitle(askLineBelow(console, subtitleLines));
  book.AU = askLineBelow(console, authorLine);
  // AB is a stored value worked out from AU, so it does not follow a later change of AU by itself.
  book.AB = authorLetters(book.AU);
  book.PUB = askLineBelow(console, publisherLine);
  book.DP = askTextBelow(console, yearLine);
}

void askShortenedTitle(Bookslip& program, int warningColumn) {
  // Not static like the other screens, because its first row depends on the parameter. In the
  // ruler row 19 characters stand before the bar, so from column 6 the bar falls in column 25;
  // moving or rewording that row also changes the number of spaces needed below.
  const SpacedLine explanation[] = {
      {1, warningColumn, ">>--> That line is too long! <--<<"},
      {3, 10, "Break or abbreviate words to use only 36 characters"},
      {4, 10, "including spaces for this line.  If you need more,"},
      {5, 10, "a second line of 36 characters will be offered."},
      {7, 6, "Match this length: |____________________________________|"},
  };
  Console& console = program.rt.console;
  console.endLine();
  drawBelow(console, explanation);
  console.spaces(25);  // typing starts under the ruler's first underscore, column 26
  program.book.T1 = console.askLine();  // taken as retyped, whatever its length
}

// Asks until a category is accepted. The heading is drawn once; after a refusal the "OOPS!" screen
// takes its place, and the loop shows the code block again beneath it.
void askCategory(Bookslip& program) {
  static constexpr ScreenLine heading[] = {{5, 24, "CATEGORY CODES"}};
  Console& console = program.rt.console;
  drawScreen(console, heading);
  console.endLine();
  for (;;) {
    showCategoryBlock(console);
    program.book.CAT = normaliseCategory(console.askText());
    // One comparison serves both "b" and "B", as the answer was normalised first. The whole value
    // must match, so "BE" is no biography and leaves BS empty.
    if (program.book.CAT == "B") {
      askBiographySubject(program);
      return;
    }
    if (!isRefusedCategory(program.book.CAT)) return;
    showWrongCategory(console);
  }
}

// The longest name, "Science Fiction", has 15 characters and fills columns 22 to 36, which keeps
// column 38 free for the code. A name of more than 16 would run into the code column.
void showCodeTable(Console& console) {
  for (const CategoryCode& entry : categoryCodes) {
    console.tab(22);
    console.printText(entry.name);
    console.tab(38);
    console.printText(entry.code);
    console.endLine();
  }
}

void showWrongCategory(Console& console) {
  static constexpr ScreenLine oops[] = {
      {3, 20, "OOPS!  That's a wrong choice!"},
      {4, 12, "Enter one of the below letter codes or the Dewey No."},
  };
  console.bell();
  console.endLine();
  drawScreen(console, oops);
}

void askLibraryOfCongress(Bookslip& program) {
  static constexpr ScreenLine screen[] = {
      {5, 15, "Enter the Library of Congress card No."},
      {6, 18, "If none, press ENTER."},
  };
  program.book.LC = askLineOnCleared(program.rt.console, screen);
}

// All three questions are put whatever the answers, so S2 or S3 can be filled while S1 is empty.
void askCrossIndex(Bookslip& program) {
  static constexpr ScreenLine first[] = {
      {5, 15, "Enter 1st cross-index subject listing."},
      {6, 18, "If none, press ENTER."},
  };
  static constexpr SpacedLine second[] = {
      {9, 15, "Enter 2nd cross-index subject listing."},
      {10, 18, "If none, press ENTER."},
  };
  static constexpr SpacedLine third[] = {
      {13, 15, "Enter 3rd cross-index subject listing."},
      {14, 18, "If none, press ENTER."},
  };
  Console& console = program.rt.console;
  program.book.S1 = askLineOnCleared(console, first);
  program.book.S2 = askLineBelow(console, second);
  program.book.S3 = askLineBelow(console, third);
}

void askAcquisition(Bookslip& program) {
  static constexpr ScreenLine codeRequest[] = {
      {5, 15, "Enter acquisition code date, e.g. G-9/85."},
  };
  static constexpr SpacedLine priceRequest[] = {
      {8, 15, "Enter acquisition price. (Omit dollar sign)"},
  };
  Console& console = program.rt.console;
  program.book.AQ = askLineOnCleared(console, codeRequest);
  program.book.PR = askLineBelow(console, priceRequest);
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
