// The entry job: the questions of one patron in their turn, the review and its corrections,
// and the patron file's append and sort.

#include "readreg/patron_entry.h"

#include <initializer_list>
#include <string_view>

#include "common/console/branch.h"
#include "common/console/screen_table.h"
#include "common/records/sorted_replacement.h"
#include "readreg/patron_questions.h"

namespace shelfmark::readreg {

namespace {

constexpr int reviewRow = 5;
constexpr int reviewColumn = 10;

// One review row from its column: each part is its own text item, so a value too long for the
// rest of the row starts on the next one and pushes the rows below down.
void printReviewItems(Console& console, std::initializer_list<std::string_view> items) {
  console.tab(reviewColumn);
  for (std::string_view item : items) console.printText(item);
}

void printReviewRow(Console& console, std::initializer_list<std::string_view> items) {
  printReviewItems(console, items);
  console.endLine();
}

}  // namespace

void enterPatrons(Readreg& program) {
  do {
    askPatron(program);
    reviewPatron(program);
    appendPatronRecord(program);
  } while (askAnotherPatron(program));
  sortPatronFile(program);
}

void askPatron(Readreg& program) {
  for (const PatronQuestion& question : patronQuestions()) ask(program, question, Form::entry);
}

void reviewPatron(Readreg& program) {
  static constexpr SpacedLine correctionRequest[] = {{1, 15, "Enter number for correction."}};
  Console& console = program.rt.console;
  for (;;) {
    showReviewScreen(program);
    if (isYes(console.askText())) return;
    drawBelow(console, correctionRequest);  // on the row after the answer
    correctItem(program, chooseBranch(console.askNumber(), correctionItems));
  }
}

void showReviewScreen(Readreg& program) {
  static constexpr SpacedLine question[] = {{13, 12, "Are these entries correct? (Y/N)"}};
  Console& console = program.rt.console;
  const PatronRecord& patron = program.patron;
  console.clearScreen();
  console.locate(reviewRow, reviewColumn);
  printReviewRow(console, {"1.  First name      : ", patron.firstName});
  printReviewRow(console, {"2.  Last name       : ", patron.lastName});
  printReviewRow(console, {"3.  Card Number     : ", patron.cardNumber});
  printReviewRow(console, {"4.  Expiration date : ", patron.expirationDate});
  printReviewRow(console, {"5.  Address or Box# : ", patron.address});
  // The comma and the blank after it are two items: a comma that just fits column 80 stays
  // with the city, and the blank begins the next row.
  printReviewRow(console, {"6.  City, state, zip: ", patron.city, ",", " ", patron.state, " ",
                           zipCodeText(patron.zipCode)});
  printReviewRow(console, {"7.  Phone number    : ", patron.phone});
  console.endLine();
  drawBelow(console, question);
}

void correctItem(Readreg& program, int item) {
  // Item 0 stands for every number that names no item (0, and 8 to 255): the first name.
  const int asked = item == 0 ? 1 : item;
  for (const PatronQuestion& question : patronQuestions()) {
    if (question.item == asked) ask(program, question, Form::correction);
  }
}

bool askAnotherPatron(Readreg& program) {
  static constexpr ScreenLine screen[] = {{5, 25, "Another patron listing? (Y/N)"}};
  return isYes(askQuestion(program.rt.console, {.screen = screen, .read = Read::text}));
}

void appendPatronRecord(Readreg& program) {
  RecordFiles& files = program.rt.files;
  files.openRecordFile("A", patronChannel, patronFileName);
  writePatronRecord(files, patronChannel, program.patron);
  files.closeAll();  // each confirmed patron is on disk before the next question
}

void sortPatronFile(Readreg& program) {
  static constexpr ScreenLine screen[] = {
      {5, 15, "Now sorting the augmented file by patron last name."},
      {7, 30, "Please wait."},
  };
  drawScreen(program.rt.console, screen);
  sortAndReplace(program.rt, patronFileName, sortedFileName);
}

}  // namespace shelfmark::readreg
