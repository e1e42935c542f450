// The review screen, the confirmation and the corrections.

#include "bookslip/review.h"

#include <string>
#include <vector>

#include "bookslip/entry.h"
#include "common/console/branch.h"
#include "common/console/screen_table.h"

namespace shelfmark::bookslip {

namespace {

// One row of the review: its label and the text items of its value.
struct ReviewRow {
  const char* label;
  std::vector<std::string> value;
};

std::vector<ReviewRow> reviewRows(const BookRecord& book) {
  return {
      {"1.  Juvenile or YA book? ", {book.J}},
      {"2.  Paperback binding? ", {book.PB}},
      {"3.  Reference, Regional, LP book or VHS ", {book.R}},
      {"4.  Title: ", {book.T1}},
      {"5.  2nd line of title: ", {book.T2}},
      {"6.  Subtitle: ", {book.S}},
      {"7.  Author: ", {book.AU}},
      {"8.  Category or Dewey Decimal code : ", {book.CAT}},
      {"9.  Biography subject: ", {book.BS}},
      {"10. Library of Congress No.: ", {"LC-", book.LC}},
      {"11. Publisher: ", {book.PUB, ", ", book.DP}},
      {"12. Cross-index subject 1. ", {book.S1}},
      {"13. Cross-index subject 2. ", {book.S2}},
      {"14. Cross-index subject 3. ", {book.S3}},
      {"15  Acquisition code: ", {book.AQ}},
      {"16. Price: ", {"$", book.PR}},
  };
}

Console& consoleOf(Bookslip& program) {
  return program.rt.console;
}

int askItemNumber(Console& console) {
  static constexpr ScreenLine request[] = {{1, 5, "Enter the number of the item to correct."}};
  console.endLine();
  drawLines(console, request);
  return chooseBranch(console.askNumber(), reviewItems);
}

// Every simple correction: a cleared screen, then one read into one field.
std::string askOnCleared(Console& console, std::span<const ScreenLine> screen) {
  drawScreen(console, screen);
  return console.askLine();
}

std::string askTextOnCleared(Console& console, std::span<const ScreenLine> screen) {
  drawScreen(console, screen);
  return console.askText();
}

void correctJuvenile(Bookslip& program) {
  static constexpr ScreenLine screen[] = {
      {5, 17, "Is this a Juvenile or YA book? "},
      {6, 10, "If so, enter 'J' or 'YA'.  If neither, press ENTER."},
  };
  program.book.J = normaliseJuvenile(askTextOnCleared(consoleOf(program), screen));
}

void correctBinding(Bookslip& program) {
  static constexpr ScreenLine screen[] = {{5, 15, "Is this a paperback binding? (Y/N)"}};
  program.book.PB = normaliseBinding(askTextOnCleared(consoleOf(program), screen));
}

void correctCollection(Bookslip& program) {
  program.book.R = normaliseCollection(askTextOnCleared(consoleOf(program), collectionScreen()));
}

void correctSecondTitleLine(Bookslip& program) {
  static constexpr ScreenLine request[] = {
      {1, 20, "Enter additional title line."},
      {2, 20, "If none needed, press ENTER."},
  };
  Console& console = consoleOf(program);
  console.endLine();
  drawLines(console, request);
  program.book.T2 = console.askLine();
}

void correctTitle(Bookslip& program) {
  static constexpr ScreenLine screen[] = {{5, 20, "Enter book title."}};
  program.book.T1 = askOnCleared(consoleOf(program), screen);
  if (!isTitleTooLong(program.book.T1)) return;
  askShortenedTitle(program, 17);
  correctSecondTitleLine(program);
}

void correctSubtitle(Bookslip& program) {
  static constexpr ScreenLine screen[] = {
      {5, 15, "Enter subtitle, if any."},
      {6, 15, "If none, press ENTER."},
  };
  program.book.S = askOnCleared(consoleOf(program), screen);  // kept whole, however long
}

void correctAuthor(Bookslip& program) {
  static constexpr ScreenLine screen[] = {{5, 15, "Enter Author (e.g. 'Jones, Arthur')"}};
  program.book.AU = askOnCleared(consoleOf(program), screen);
  program.book.AB = authorLetters(program.book.AU);
}

// Item 8's request lines: on rows 3 to 5, or two rows lower below the "OOPS!" lines.
constexpr ScreenLine categoryRequest[] = {
    {3, 10, "If this is non-fiction, enter the Dewey code number or, if"},
    {4, 22, "the book is biography, enter 'B'."},
    {5, 12, "Otherwise,enter the letter code  (F, M, SF, W, BE, etc.)."},
};

void askBiographySubjectNow(Bookslip& program) {
  static constexpr ScreenLine request[] = {
      {1, 5, "Enter IN CAPS the LAST name of the biog. subject, NOT the author."},
  };
  drawLines(consoleOf(program), request);
  program.book.BS = normaliseBiographySubject(consoleOf(program).askLine());
}

void correctCategory(Bookslip& program) {
  Console& console = consoleOf(program);
  drawScreen(console, categoryRequest);
  for (;;) {
    console.endLine();
    showCodeTable(console);
    const std::string answer = console.askText();
    if (!isRefusedCategory(answer)) {
      program.book.CAT = normaliseCategory(answer);
      break;
    }
    showWrongCategory(console);
    drawLines(console, categoryRequest);
  }
  if (program.book.CAT == "B") askBiographySubjectNow(program);
}

void correctBiographySubject(Bookslip& program) {
  consoleOf(program).endLine();
  askBiographySubjectNow(program);
}

void correctLibraryOfCongress(Bookslip& program) {
  static constexpr ScreenLine screen[] = {
      {5, 15, "Enter the Library of Congress card No."},
      {6, 15, "If none, press ENTER."},
  };
  program.book.LC = askOnCleared(consoleOf(program), screen);
}

void correctPublisher(Bookslip& program) {
  static constexpr ScreenLine screen[] = {{5, 15, "Enter publisher."}};
  static constexpr ScreenLine yearRequest[] = {{8, 15, "Enter publication year."}};
  Console& console = consoleOf(program);
  program.book.PUB = askOnCleared(console, screen);
  console.endLine();
  drawLines(console, yearRequest);
  program.book.DP = console.askText();
}

void correctFirstSubject(Bookslip& program) {
  static constexpr ScreenLine screen[] = {
      {5, 15, "Enter 1st cross-index subject listing."},
      {6, 15, "If none, press ENTER."},
  };
  program.book.S1 = askOnCleared(consoleOf(program), screen);
}

void correctSecondSubject(Bookslip& program) {
  static constexpr ScreenLine screen[] = {
      {5, 15, "Enter the 2nd cross-index subject listing."},
      {6, 15, "If none, press ENTER."},
  };
  program.book.S2 = askOnCleared(consoleOf(program), screen);
}

void correctThirdSubject(Bookslip& program) {
  static constexpr ScreenLine screen[] = {
      {5, 15, "Enter 3rd cross-index subject listing."},
      {6, 15, "If none, press ENTER."},
  };
  // The question prompt, not a whole line: the third subject loses its outer blanks here.
  program.book.S3 = askTextOnCleared(consoleOf(program), screen);
}

void correctAcquisitionCode(Bookslip& program) {
  static constexpr ScreenLine screen[] = {{5, 15, "Enter acquisition code date, e.g. G-9/85:"}};
  program.book.AQ = askOnCleared(consoleOf(program), screen);
}

void correctPrice(Bookslip& program) {
  static constexpr ScreenLine screen[] = {{5, 15, "Enter acquisition price. (Omit dollar sign)"}};
  program.book.PR = askOnCleared(consoleOf(program), screen);
}

}  // namespace

void reviewBook(Bookslip& program) {
  Console& console = consoleOf(program);
  for (;;) {
    showReviewScreen(program);
    if (isYes(console.askText())) return;
    const int item = askItemNumber(console);
    if (item != 0) correctItem(program, item);
  }
}

void showReviewScreen(Bookslip& program) {
  static constexpr ScreenLine question[] = {{20, 10, "Are these entries correct? (Y/N)"}};
  Console& console = consoleOf(program);
  console.clearScreen();
  console.locate(3, 5);
  for (const ReviewRow& row : reviewRows(program.book)) {
    console.tab(5);
    console.printText(row.label);
    // Each part is its own text item: a value too long for the row moves to the next one.
    for (const std::string& part : row.value) console.printText(part);
    console.endLine();
  }
  console.endLine();
  drawLines(console, question);
}

void correctItem(Bookslip& program, int item) {
  using Correction = void (*)(Bookslip&);
  static constexpr Correction corrections[reviewItems] = {
      correctJuvenile,         correctBinding,
      correctCollection,       correctTitle,
      correctSecondTitleLine,  correctSubtitle,
      correctAuthor,           correctCategory,
      correctBiographySubject, correctLibraryOfCongress,
      correctPublisher,        correctFirstSubject,
      correctSecondSubject,    correctThirdSubject,
      correctAcquisitionCode,  correctPrice,
  };
  if (item >= 1 && item <= reviewItems) corrections[item - 1](program);
}

bool askAnotherEntry(Bookslip& program) {
  static constexpr ScreenLine screen[] = {{5, 20, "Another entry? (Y/N)"}};
  drawScreen(consoleOf(program), screen);
  return isYes(consoleOf(program).askText());
}

}  // namespace shelfmark::bookslip
