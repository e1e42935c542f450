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
  // Fixed pieces such as "LC-", ", " and "$" are parts of their own, so they appear on the screen
  // without being stored in the book's fields.
  std::vector<std::string> value;
};

// The item numbers here are only label text, so the order of these rows must agree with the table
// in correctItem, which finds a correction by position. The values are copies: the rows have to be
// built again before a correction shows.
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

// Returns 1 to 16, or 0 for no item. The typed number is rounded first, so 6.5 gives 6, 7.5 gives
// 8 and 17 gives 0; a rounded value below 0 or above 255 leaves by RunFailure instead.
int askItemNumber(Console& console) {
  static constexpr SpacedLine request[] = {{1, 5, "Enter the number of the item to correct."}};
  console.endLine();
  drawBelow(console, request);
  return chooseBranch(console.askNumber(), reviewItems);
}

void correctJuvenile(Bookslip& program) {
  static constexpr ScreenLine screen[] = {
      {5, 17, "Is this a Juvenile or YA book? "},
      {6, 10, "If so, enter 'J' or 'YA'.  If neither, press ENTER."},
  };
  program.book.J = normaliseJuvenile(askTextOnCleared(program.rt.console, screen));
}

void correctBinding(Bookslip& program) {
  static constexpr ScreenLine screen[] = {{5, 15, "Is this a paperback binding? (Y/N)"}};
  program.book.PB = normaliseBinding(askTextOnCleared(program.rt.console, screen));
}

void correctCollection(Bookslip& program) {
  program.book.R = normaliseCollection(askTextOnCleared(program.rt.console, collectionScreen()));
}

// Does not clear the screen: the request goes below what is already there, whether that is the
// item number question or the title dialogue that correctTitle has just held.
void correctSecondTitleLine(Bookslip& program) {
  static constexpr SpacedLine request[] = {
      {1, 20, "Enter additional title line."},
      {2, 20, "If none needed, press ENTER."},
  };
  program.book.T2 = askLineBelow(program.rt.console, request);
}

void correctTitle(Bookslip& program) {
  static constexpr ScreenLine screen[] = {{5, 20, "Enter book title."}};
  program.book.T1 = askLineOnCleared(program.rt.console, screen);
  // A title that fits ends the correction here and leaves T2 untouched; the second line is asked
  // for only after a shortened title.
  if (!isTitleTooLong(program.book.T1)) return;
  askShortenedTitle(program, 17);
  correctSecondTitleLine(program);
}

void correctSubtitle(Bookslip& program) {
  static constexpr ScreenLine screen[] = {
      {5, 15, "Enter subtitle, if any."},
      {6, 15, "If none, press ENTER."},
  };
  program.book.S = askLineOnCleared(program.rt.console, screen);  // kept whole, however long
}

void correctAuthor(Bookslip& program) {
  static constexpr ScreenLine screen[] = {{5, 15, "Enter Author (e.g. 'Jones, Arthur')"}};
  // The whole line is needed because of the comma: askText would end its item at "Jones" in
  // "Jones, Arthur" and ask again.
  program.book.AU = askLineOnCleared(program.rt.console, screen);
  // AB is computed from AU, so it has to be renewed whenever AU changes.
  program.book.AB = authorLetters(program.book.AU);
}

// Item 8's request lines: on rows 3 to 5, or two rows lower below the "OOPS!" lines.
constexpr SpacedLine categoryRequest[] = {
    {3, 10, "If this is non-fiction, enter the Dewey code number or, if"},
    {4, 22, "the book is biography, enter 'B'."},
    {5, 12, "Otherwise,enter the letter code  (F, M, SF, W, BE, etc.)."},
};

// Starts on the cursor's row without clearing, so the caller decides what stands above it:
// correctCategory comes straight from its answer, while correctBiographySubject ends a line first.
void askBiographySubjectNow(Bookslip& program) {
  static constexpr SpacedLine request[] = {
      {1, 5, "Enter IN CAPS the LAST name of the biog. subject, NOT the author."},
  };
  Console& console = program.rt.console;
  drawBelow(console, request);
  program.book.BS = normaliseBiographySubject(console.askLine());
}

void correctCategory(Bookslip& program) {
  Console& console = program.rt.console;
  drawScreenFrom(console, categoryRequest[0].row, categoryRequest);
  for (;;) {
    // The request fills rows 3 to 5 and leaves the cursor on row 6; this keeps row 6 empty above
    // the code table.
    console.endLine();
    showCodeTable(console);
    const std::string answer = console.askText();
    // CAT is replaced only by an accepted answer, so the old category stays in the record through
    // any number of refusals.
    if (!isRefusedCategory(answer)) {
      program.book.CAT = normaliseCategory(answer);
      break;
    }
    showWrongCategory(console);
    drawBelow(console, categoryRequest);
  }
  // The test uses the stored, normalised code rather than the answer as typed.
  if (program.book.CAT == "B") askBiographySubjectNow(program);
}

void correctBiographySubject(Bookslip& program) {
  program.rt.console.endLine();
  askBiographySubjectNow(program);
}

void correctLibraryOfCongress(Bookslip& program) {
  static constexpr ScreenLine screen[] = {
      {5, 15, "Enter the Library of Congress card No."},
      {6, 15, "If none, press ENTER."},
  };
  program.book.LC = askLineOnCleared(program.rt.console, screen);
}

// Item 11 covers two fields, PUB and DP, and both are asked each time. With one line in
// yearRequest its row number has no effect: the year goes below the publisher's answer, which is
// row 8 when that answer fits on row 6.
void correctPublisher(Bookslip& program) {
  static constexpr ScreenLine screen[] = {{5, 15, "Enter publisher."}};
  static constexpr SpacedLine yearRequest[] = {{8, 15, "Enter publication year."}};
  Console& console = program.rt.console;
  program.book.PUB = askLineOnCleared(console, screen);
  program.book.DP = askTextBelow(console, yearRequest);
}

void correctFirstSubject(Bookslip& program) {
  static constexpr ScreenLine screen[] = {
      {5, 15, "Enter 1st cross-index subject listing."},
      {6, 15, "If none, press ENTER."},
  };
  program.book.S1 = askLineOnCleared(program.rt.console, screen);
}

void correctSecondSubject(Bookslip& program) {
  static constexpr ScreenLine screen[] = {
      {5, 15, "Enter the 2nd cross-index subject listing."},
      {6, 15, "If none, press ENTER."},
  };
  program.book.S2 = askLineOnCleared(program.rt.console, screen);
}

void correctThirdSubject(Bookslip& program) {
  static constexpr ScreenLine screen[] = {
      {5, 15, "Enter 3rd cross-index subject listing."},
      {6, 15, "If none, press ENTER."},
  };
  // The question prompt, not a whole line: the third subject loses its outer blanks here.
  program.book.S3 = askTextOnCleared(program.rt.console, screen);
}

void correctAcquisitionCode(Bookslip& program) {
  static constexpr ScreenLine screen[] = {{5, 15, "Enter acquisition code date, e.g. G-9/85:"}};
  program.book.AQ = askLineOnCleared(program.rt.console, screen);
}

void correctPrice(Bookslip& program) {
  static constexpr ScreenLine screen[] = {{5, 15, "Enter acquisition price. (Omit dollar sign)"}};
  // Kept as typed text, not converted to a number. The review puts the "$" in front, so a typed
  // dollar sign would show twice.
  program.book.PR = askLineOnCleared(program.rt.console, screen);
}

}  // namespace

// Each pass redraws the whole review from the record, so a correction is seen before it is
// confirmed. Any answer but Y or y, even Enter alone, leads to the item number question, and item
// 0 simply shows the review again.
void reviewBook(Bookslip& program) {
  Console& console = program.rt.console;
  for (;;) {
    showReviewScreen(program);
    if (isYes(console.askText())) return;
    const int item = askItemNumber(console);
    if (item != 0) correctItem(program, item);
  }
}

void showReviewScreen(Bookslip& program) {
  static constexpr SpacedLine question[] = {{20, 10, "Are these entries correct? (Y/N)"}};
  Console& console = program.rt.console;
  console.clearScreen();
  console.locate(3, 5);
  for (const ReviewRow& row : reviewRows(program.book)) {
    console.tab(5);
    console.printText(row.label);
    // Each part is its own text item: a value too long for the row moves to the next one.
    for (const std::string& part : row.value) console.printText(part);
    console.endLine();
  }
  // Sixteen rows from row 3 end with the cursor on row 19, so this empty line puts the question on
  // row 20. Values that wrap push the question down, since drawBelow follows the cursor and not
  // the 20 in the table.
  console.endLine();
  drawBelow(console, question);
}

void correctItem(Bookslip& program, int item) {
  using Correction = void (*)(Bookslip&);
  // Item n is entry n - 1, so item 8 runs correctCategory. A new item needs its row in reviewRows,
  // its entry here and a larger reviewItems together; a missing entry would compile as a null
  // pointer and fail when called.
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
  // Blanks around an unquoted answer are dropped before the comparison, so " y " also counts as
  // yes.
  return isYes(askTextOnCleared(program.rt.console, screen));
}

}  // namespace shelfmark::bookslip
