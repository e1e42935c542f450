// The questions of one patron and their two forms.

#include "readreg/patron_questions.h"

#include <vector>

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

constexpr PatronQuestion questions[] = {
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
     .field = nullptr,  // askPlace
     .entry = {.lines = placeRequest},
     .correction = {.lines = placeRequest, .clearedFrom = correctionRow}},
    {.item = 7,
     .field = &PatronRecord::phone,
     .entry = {.lines = phoneRequest},
     .correction = {.lines = phoneRequest, .clearedFrom = correctionRow},
     .entryNote = secondAddressNote},
};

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

}  // namespace

std::span<const PatronQuestion> patronQuestions() {
  return questions;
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

}  // namespace shelfmark::readreg
