// A field that cannot be given as Koha reads it is left empty with a warning rather than the
// patron left out: Koha fills an empty expiry from the patron category's enrolment period, and
// a clerk can add a zip code later, but a patron missing from the import is easily not noticed.

#include "marc/patron_row.h"

#include <cctype>
#include <cstdio>

#include "common/screen/cp437.h"
#include "marc/card_text.h"

namespace shelfmark::marc {

namespace {

constexpr const char* columns[] = {
    "surname", "firstname", "cardnumber", "dateexpiry", "address",      "city",
    "state",   "zipcode",   "phone",      "branchcode", "categorycode",
};

// The number of one or two digits in `text`; none for anything else.
std::optional<int> smallNumber(std::string_view text) {
  if (text.empty() || text.size() > 2) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int lastDayOf(int month, int year) {
  constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

constexpr int firstYearOfThe1900s = 69;  // POSIX's %y: 69 is 1969, 68 is 2068

}  // namespace

std::span<const char* const> patronColumns() {
  return columns;
}

std::optional<std::string> expiryDate(std::string_view monthYear) {
  const std::size_t slash = monthYear.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::optional<int> month = smallNumber(monthYear.substr(0, slash));
  const std::string_view yearText = monthYear.substr(slash + 1);
  const std::optional<int> year = yearText.size() == 2 ? smallNumber(yearText) : std::nullopt;
  if (!month || !year || *month < 1 || *month > 12) return std::nullopt;
  const int fullYear = *year + (*year >= firstYearOfThe1900s ? 1900 : 2000);
  char date[40];  // room for any int, as the compiler counts it
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", fullYear, *month, lastDayOf(*month, fullYear));
  return std::string(date);
}

PatronRow patronRow(const PatronRecord& patron, const PatronCodes& codes) {
  PatronRow row;
  const std::optional<std::string> expiry = expiryDate(patron.expirationDate);
  if (!expiry) {
    row.warnings.push_back("expiry '" + utf8FromCp437(patron.expirationDate) +
                           "' is not MM/YY; dateexpiry left empty");
  }
  std::string zip;
  if (isZipCode(patron.zipCode)) {
    zip = zipCodeText(patron.zipCode).substr(1, 5);  // " 02134 ": the digits between the blanks
  } else {
    const std::string number = zipCodeText(patron.zipCode);  // " 123456 ", a number item
    const std::size_t first = number.find_first_not_of(' ');
    row.warnings.push_back("zip code " +
                           number.substr(first, number.find_last_not_of(' ') + 1 - first) +
                           " is not five digits; zipcode left empty");
  }
  row.fields = {utf8FromCp437(patron.lastName),
                utf8FromCp437(patron.firstName),
                utf8FromCp437(patron.cardNumber),
                expiry.value_or(""),
                utf8FromCp437(patron.address),
                utf8FromCp437(patron.city),
                utf8FromCp437(patron.state),
                zip,
                utf8FromCp437(patron.phone),
                codes.branchCode,
                codes.categoryCode};
  return row;
}

}  // namespace shelfmark::marc
