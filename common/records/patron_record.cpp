// The patron record line, read and written through one table of its fields.

#include "common/records/patron_record.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <variant>
#include <vector>

#include "common/numbers/number_layout.h"
#include "common/numbers/number_scan.h"

namespace shelfmark {

namespace {

using TextField = std::string PatronRecord::*;
using NumberField = float PatronRecord::*;
using Field = std::variant<TextField, NumberField>;

// The nine fields in the order of the line.
constexpr std::array<Field, 9> lineOrder = {
    &PatronRecord::lastName,       &PatronRecord::firstName, &PatronRecord::cardNumber,
    &PatronRecord::expirationDate, &PatronRecord::address,   &PatronRecord::city,
    &PatronRecord::state,          &PatronRecord::zipCode,   &PatronRecord::phone,
};

// Worked out from lineOrder at compile time, so the kinds asked of the reader cannot drift from
// the members they fill: zipCode, the one float, gives Number in eighth place.
constexpr std::array<ItemKind, lineOrder.size()> lineKinds = [] {
  std::array<ItemKind, lineOrder.size()> kinds{};
  for (std::size_t i = 0; i < lineOrder.size(); ++i) {
    kinds[i] =
        std::holds_alternative<NumberField>(lineOrder[i]) ? ItemKind::Number : ItemKind::Text;
  }
  return kinds;
}();

// The two overloads let the visitor in readPatronRecord pick the conversion by the member's type.
void assign(std::string& field, const Value& value) {
  field = textOf(value);
}
void assign(float& field, const Value& value) {
  field = numberOf(value);
}

// Below 2^24, so a float holds this and every smaller whole number exactly.
constexpr float largestZipCode = 99999;

}  // namespace

bool isZipCode(float zipCode) {
  // NaN fails the comparisons, so zipCodeText converts to int only values that fit five digits.
  return zipCode >= 0 && zipCode <= largestZipCode && std::trunc(zipCode) == zipCode;
}

std::string zipCodeText(float zipCode) {
  if (!isZipCode(zipCode)) return numberText(zipCode);
  char digits[8];
  // 1234 becomes "01234"; with the closing null that takes six of the eight bytes.
  std::snprintf(digits, sizeof digits, "%05d", static_cast<int>(zipCode));
  return std::string(" ") + digits + " ";
}

std::optional<float> zipCodeOfField(std::string_view field) {
  const NumberScan scan = scanNumber(field);
  // Without the zero length test an empty field would pass, its size being 0 too. The range is not
  // tested here; that is isZipCode's part.
  if (scan.length == 0 || scan.length != field.size() || scan.overflow) return std::nullopt;
  return scan.value;
}

PatronRecord readPatronRecord(RecordFiles& files, int channel) {
  const std::vector<Value> values = files.readFields(channel, lineKinds);
  PatronRecord patron;
  for (std::size_t i = 0; i < lineOrder.size(); ++i) {
    // Value i belongs to member i, as both follow lineOrder.
    std::visit([&](auto field) { assign(patron.*field, values[i]); }, lineOrder[i]);
  }
  return patron;
}

void writePatronRecord(RecordFiles& files, int channel, const PatronRecord& patron) {
  std::vector<Value> items;
  items.reserve(lineOrder.size());
  for (const Field& field : lineOrder) {
    // The zip code goes in as a float, not as zipCodeText's padded text.
    std::visit([&](auto member) { items.emplace_back(patron.*member); }, field);
  }
  files.writeRecord(channel, items);
}

}  // namespace shelfmark
