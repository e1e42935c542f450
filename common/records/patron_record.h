#pragma once
// One patron, as READREG enters it and READSLIP prints and transfers it, and its record line in
// every PATRON.DAT: nine fields, the last name first, so that the sort filter, which compares
// whole lines, orders a file by last name and then first name; the zip code is a bare number.
//   "Smith","Jo","B1234","03/91","12 Elm St.","Crossroads","ID",96691,"555-1234"<CR><LF>

#include <optional>
#include <string>
#include <string_view>

#include "common/files/record_file.h"

namespace shelfmark {

struct PatronRecord {
  std::string firstName;       // first name and initial, as typed
  std::string lastName;        // the sort key
  std::string cardNumber;      // library card number, as typed
  std::string expirationDate;  // month/year as typed, e.g. 03/91
  std::string address;         // street address, post office box, or route and box
  std::string city;
  std::string state;
  float zipCode = 0;  // a number: 01234 is kept as 1234, and shown as 01234
  std::string phone;  // phone number, with area code when not local
};

// A zip code the entry takes: a whole number from 0 to 99999. A ZIP+4 typed as nine digits
// would lose its last digits in a single-precision number, and a fraction or a negative number
// is no zip code at all.
bool isZipCode(float zipCode);
// The zip code's print item on the screen and the printer: sign blank, five digits and the
// trailing blank (" 01234 "), so that a leading zero is not lost on a card or in the list. A
// value no zip code can be (from a file written before this rule) is the number item it is.
std::string zipCodeText(float zipCode);
// The zip code field of a record line written by hand: its number when the whole text reads as
// one, as the file's reader takes it; none for anything else, which the reader would take as 0
// or as the number of its first part.
std::optional<float> zipCodeOfField(std::string_view field);

// The next patron of the file open for input on `channel`.
PatronRecord readPatronRecord(RecordFiles& files, int channel);
// `patron` as one record line on the file open for output or append on `channel`.
void writePatronRecord(RecordFiles& files, int channel, const PatronRecord& patron);

}  // namespace shelfmark
