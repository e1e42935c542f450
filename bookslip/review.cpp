// The review screen, the confirmation and the corrections, each asked by its rows of the
// book's questions.

#include "bookslip/review.h"

#include <string>
#include <vector>

#include "bookslip/questions.h"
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
  for (const BookQuestion& question : bookQuestions()) {
    if (question.item == item) ask(program, question, Form::correction);
  }
}

bool askAnotherEntry(Bookslip& program) {
  static constexpr ScreenLine screen[] = {{5, 20, "Another entry? (Y/N)"}};
  return isYes(askQuestion(program.rt.console, {.screen = screen, .read = Read::text}));
}

}  // namespace shelfmark::bookslip
