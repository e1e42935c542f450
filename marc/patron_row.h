#pragma once
// One patron of a PATRON.DAT as a row of Koha's patron import: the columns in the names that
// import reads, the text in UTF-8, the expiry month as the date it ends on, the zip code in its
// five digits.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/records/patron_record.h"

namespace shelfmark::marc {

// What every row is given beside the patron: --library and --category.
struct PatronCodes {
  std::string branchCode;
  std::string categoryCode;
};

// The header row, in the order of the fields of patronRow.
std::span<const char* const> patronColumns();

// The last day of the month an expiry "MM/YY" names, as ISO 8601: "02/88" -> "1988-02-29". A
// two-digit year is read as POSIX reads %y: 69 to 99 are 1969 to 1999, 00 to 68 are 2000 to 2068.
// None for anything else (a month outside 1 to 12, a year of four digits, a blank).
std::optional<std::string> expiryDate(std::string_view monthYear);

struct PatronRow {
  std::vector<std::string> fields;    // in UTF-8, one for each of patronColumns
  std::vector<std::string> warnings;  // a field left empty, and why
};

PatronRow patronRow(const PatronRecord& patron, const PatronCodes& codes);

}  // namespace shelfmark::marc
