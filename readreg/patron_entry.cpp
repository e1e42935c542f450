// The entry job, the questions of one patron, the review and its corrections, and the patron
// file's append and sort.

#include "readreg/patron_entry.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/console/branch.h"
#include "common/console/question.h"
#include "common/console/screen_table.h"
#include "common/records/sorted_replacement.h"

namespace shelfmark::readreg {

namespace {

// The entry screen, one block per question, each after an empty line. The rows are its lines
// counted from row 5 as if it never scrolled; it does once it passes row 24, so every block
// after the first is spaced below the answer before it. The corrections ask on a cleared screen
// from row 5, each its own request where it words one, else the entry's.
constexpr ScreenLine firstNameRequest[] = {
    {5, 15, "Enter the patron's first name and initial."},
    {7, 10, "Note: If the length of first name and initial plus the"},
    {8, 10, "last name exceeds a certain value, the first name and"},
    {9, 13, "initial will be truncated on the mailing label."},
};
constexpr ScreenLine firstNameCorrection[] = {
    {5, 15, "Enter the new patron's first name and initial."},
};
constexpr SpacedLine lastNameRequest[] = {{8, 20, "Enter the patron's last name."}};
constexpr ScreenLine lastNameCorrection[] = {{5, 15, "Enter the new patron's last name."}};
constexpr SpacedLine cardNumberRequest[] = {{11, 15, "Enter the patron's library card number."}};
constexpr ScreenLine cardNumberCorrection[] = {
    {5, 10, "Enter the new patron's library card number."},
};
constexpr SpacedLine expirationRequest[] = {
    {14, 10, "Enter the card's expiration date (mo/yr) e.g. 03/91."},
};
constexpr ScreenLine expirationCorrection[] = {
    {5, 15, "Enter the expiration date as mo./yr, e.g. 03/91"},
};
constexpr SpacedLine addressRequest[] = {
    {17, 20, "Enter the patron's address."},
    {18, 10, "(Street address, P.O. Box no., or route and box no.)"},
};
constexpr ScreenLine addressCorrection[] = {
    {5, 20, "Enter the patron's address."},
    {6, 10, "(Use street address, box number, or route and box number.)"},
};
constexpr SpacedLine placeRequest[] = {
    {21, 10, "Enter city, state and zip code with comma between each."},
    {22, 20, "e.g. Crossroads, ID, 96691"},
};
constexpr SpacedLine secondAddressNote[] = {
    {25, 10, "If the patron has a second or alternate mailing address,"},
    {26, 10, "at the conclusion of this entry make a another entry as if"},
    {27, 10, "for an additional patron but using the same name, card No."},
    {28, 10, "and expiration date with the second address and phone."},
};
constexpr SpacedLine phoneRequest[] = {
    {30, 15, "Enter the patron's phone number.  Include area code"},
    {31, 20, "if other than local area."},
};
constexpr int correctionRow = 5;

// One question of a patron: its review item, the field its answer fills and its two forms.
struct PatronQuestion {
  int item;
  std::string PatronRecord::*field;  // none for the place: its one answer fills three fields
  Question entry;
  Question correction;
  SpacedTable entryNote = {};  // on entry, shown after an empty line before the request
};

constexpr PatronQuestion patronQuestions[] = {
    {.item = 1,
     .field = &PatronRecord::firstName,
     .entry = {.screen = firstNameRequest},
     .correction = {.screen = firstNameCorrection}},
    {.item = 2,
     .field = &PatronRecord::lastName,
     .entry = {.lines = lastNameRequest},
     .correction = {.screen = lastNameCorrection}},
    {.item = 3,
     .field = &PatronRecord::cardNumber,
     .entry = {.lines = cardNumberRequest},
     .correction = {.screen = cardNumberCorrection}},
    {.item = 4,
     .field = &PatronRecord::expirationDate,
     .entry = {.lines = expirationRequest},
     .correction = {.screen = expirationCorrection}},
    {.item = 5,
     .field = &PatronRecord::address,
     .entry = {.lines = addressRequest},
     .correction = {.screen = addressCorrection}},
    {.item = 6,
     .field = nullptr,
     .entry = {.lines = placeRequest},
     .correction = {.lines = placeRequest, .clearedFrom = correctionRow}},
    {.item = 7,
     .field = &PatronRecord::phone,
     .entry = {.lines = phoneRequest},
     .correction = {.lines = phoneRequest, .clearedFrom = correctionRow},
     .entryNote = secondAddressNote},
};

constexpr int reviewRow = 5;
constexpr int reviewColumn = 10;

bool hasZipCode(std::span<const Value> place) {
  return isZipCode(numberOf(place[2]));
}

// City, state and zip in one answer, split at its commas; the zip must be a five-digit number.
void askPlace(Console& console, PatronRecord& patron) {
  static constexpr ItemKind kinds[] = {ItemKind::Text, ItemKind::Text, ItemKind::Number};
  const std::vector<Value> place = console.ask(kinds, hasZipCode);
  patron.city = textOf(place[0]);
  patron.state = textOf(place[1]);
  patron.zipCode = numberOf(place[2]);
}

void ask(Readreg& program, const PatronQuestion& question, Form form) {
  Console& console = program.rt.console;
  if (form == Form::entry && !question.entryNote.empty()) {
    console.endLine();
    drawBelow(console, question.entryNote);
  }
  const Question& asked = form == Form::entry ? question.entry : question.correction;
  showRequest(console, asked);
  if (question.field) {
    program.patron.*question.field = readAnswer(console, asked);
  } else {
    askPlace(console, program.patron);
  }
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
  for (const PatronQuestion& question : patronQuestions) ask(program, question, Form::entry);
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
  for (const PatronQuestion& question : patronQuestions) {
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
