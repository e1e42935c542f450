// The entry job, the questions of one patron, the review and its corrections, and the patron
// file's append and sort.

#include "readreg/patron_entry.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/console/branch.h"
#include "common/console/screen_table.h"
#include "common/records/sorted_copy.h"
#include "common/records/sorted_replacement.h"
#include "common/shell/command_shell.h"

namespace shelfmark::readreg {

namespace {

// The entry screen, one block per question, each after an empty line. The rows are the lines
// of the screen counted from its first (row 5); once the screen passes row 24 it scrolls, so
// only their spacing counts.
constexpr ScreenLine firstNameRequest[] = {
    {5, 15, "Enter the patron's first name and initial."},
    {7, 10, "Note: If the length of first name and initial plus the"},
    {8, 10, "last name exceeds a certain value, the first name and"},
    {9, 13, "initial will be truncated on the mailing label."},
};
constexpr ScreenLine lastNameRequest[] = {{8, 20, "Enter the patron's last name."}};
constexpr ScreenLine cardNumberRequest[] = {{11, 15, "Enter the patron's library card number."}};
constexpr ScreenLine expirationRequest[] = {
    {14, 10, "Enter the card's expiration date (mo/yr) e.g. 03/91."},
};
constexpr ScreenLine addressRequest[] = {
    {17, 20, "Enter the patron's address."},
    {18, 10, "(Street address, P.O. Box no., or route and box no.)"},
};
constexpr ScreenLine placeRequest[] = {
    {21, 10, "Enter city, state and zip code with comma between each."},
    {22, 20, "e.g. Crossroads, ID, 96691"},
};
constexpr ScreenLine secondAddressNote[] = {
    {25, 10, "If the patron has a second or alternate mailing address,"},
    {26, 10, "at the conclusion of this entry make a another entry as if"},
    {27, 10, "for an additional patron but using the same name, card No."},
    {28, 10, "and expiration date with the second address and phone."},
};
constexpr ScreenLine phoneRequest[] = {
    {30, 15, "Enter the patron's phone number.  Include area code"},
    {31, 20, "if other than local area."},
};

constexpr int reviewRow = 5;
constexpr int reviewColumn = 10;

Console& consoleOf(Readreg& program) {
  return program.rt.console;
}

// An empty line, the question's lines, and the answer taken as typed on the next line.
std::string askLineBelow(Console& console, std::span<const ScreenLine> request) {
  console.endLine();
  drawLines(console, request);
  return console.askLine();
}

// City, state and zip in one answer, split at its commas; the zip must read as a number.
void askPlace(Console& console, PatronRecord& patron) {
  static constexpr ItemKind kinds[] = {ItemKind::Text, ItemKind::Text, ItemKind::Number};
  const std::vector<Value> place = console.ask(kinds);
  patron.city = textOf(place[0]);
  patron.state = textOf(place[1]);
  patron.zipCode = numberOf(place[2]);
}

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

// Every correction: a cleared screen with its request from row 5, the answer below it.
std::string askLineOnCleared(Console& console, std::span<const ScreenLine> request) {
  drawScreen(console, request);
  return console.askLine();
}

void correctFirstName(Readreg& program) {
  static constexpr ScreenLine request[] = {
      {5, 15, "Enter the new patron's first name and initial."},
  };
  program.patron.firstName = askLineOnCleared(consoleOf(program), request);
}

void correctLastName(Readreg& program) {
  static constexpr ScreenLine request[] = {{5, 15, "Enter the new patron's last name."}};
  program.patron.lastName = askLineOnCleared(consoleOf(program), request);
}

void correctCardNumber(Readreg& program) {
  static constexpr ScreenLine request[] = {{5, 10, "Enter the new patron's library card number."}};
  program.patron.cardNumber = askLineOnCleared(consoleOf(program), request);
}

void correctExpirationDate(Readreg& program) {
  static constexpr ScreenLine request[] = {
      {5, 15, "Enter the expiration date as mo./yr, e.g. 03/91"},
  };
  program.patron.expirationDate = askLineOnCleared(consoleOf(program), request);
}

void correctAddress(Readreg& program) {
  static constexpr ScreenLine request[] = {
      {5, 20, "Enter the patron's address."},
      {6, 10, "(Use street address, box number, or route and box number.)"},
  };
  program.patron.address = askLineOnCleared(consoleOf(program), request);
}

// The entry's own request lines, on a cleared screen from row 5.
void drawEntryRequest(Console& console, std::span<const ScreenLine> request) {
  console.clearScreen();
  console.locate(5, 1);
  drawLines(console, request);
}

void correctPlace(Readreg& program) {
  drawEntryRequest(consoleOf(program), placeRequest);
  askPlace(consoleOf(program), program.patron);
}

void correctPhone(Readreg& program) {
  drawEntryRequest(consoleOf(program), phoneRequest);
  program.patron.phone = consoleOf(program).askLine();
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
  Console& console = consoleOf(program);
  PatronRecord& patron = program.patron;
  drawScreen(console, firstNameRequest);
  patron.firstName = console.askLine();
  patron.lastName = askLineBelow(console, lastNameRequest);
  patron.cardNumber = askLineBelow(console, cardNumberRequest);
  patron.expirationDate = askLineBelow(console, expirationRequest);
  patron.address = askLineBelow(console, addressRequest);
  console.endLine();
  drawLines(console, placeRequest);
  askPlace(console, patron);
  console.endLine();
  drawLines(console, secondAddressNote);
  patron.phone = askLineBelow(console, phoneRequest);
}

void reviewPatron(Readreg& program) {
  static constexpr ScreenLine correctionRequest[] = {{1, 15, "Enter number for correction."}};
  Console& console = consoleOf(program);
  for (;;) {
    showReviewScreen(program);
    if (isYes(console.askText())) return;
    drawLines(console, correctionRequest);  // on the row after the answer
    correctItem(program, chooseBranch(console.askNumber(), correctionItems));
  }
}

void showReviewScreen(Readreg& program) {
  static constexpr ScreenLine question[] = {{13, 12, "Are these entries correct? (Y/N)"}};
  Console& console = consoleOf(program);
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
  printReviewItems(console, {"6.  City, state, zip: ", patron.city, ",", " ", patron.state, " "});
  console.printNumber(patron.zipCode);
  console.endLine();
  printReviewRow(console, {"7.  Phone number    : ", patron.phone});
  console.endLine();
  drawLines(console, question);
}

void correctItem(Readreg& program, int item) {
  using Correction = void (*)(Readreg&);
  // Item 0 stands for every number that names no item (0, and 8 to 255): the first name.
  static constexpr Correction corrections[correctionItems + 1] = {
      correctFirstName,      correctFirstName, correctLastName, correctCardNumber,
      correctExpirationDate, correctAddress,   correctPlace,    correctPhone,
  };
  if (item >= 0 && item <= correctionItems) corrections[item](program);
}

bool askAnotherPatron(Readreg& program) {
  static constexpr ScreenLine screen[] = {{5, 25, "Another patron listing? (Y/N)"}};
  drawScreen(consoleOf(program), screen);
  return isYes(consoleOf(program).askText());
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
  drawScreen(consoleOf(program), screen);
  program.rt.commandShell().run(sortCommandLine);
  RecordFiles& files = program.rt.files;
  // The old file goes only when its sorted copy holds all of it; else the next run sorts again.
  if (!acceptSortedCopy(consoleOf(program), files, patronFileName, sortedFileName)) return;
  replaceBySortedCopy(files, patronFileName, sortedFileName);
}

}  // namespace shelfmark::readreg
