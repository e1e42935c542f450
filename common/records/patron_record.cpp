// The patron record line, read and written in one field order.

#include "common/records/patron_record.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "common/print/number_layout.h"

namespace shelfmark {

namespace {

constexpr std::array<ItemKind, 9> patronKinds = {
    ItemKind::Text, ItemKind::Text, ItemKind::Text,   ItemKind::Text, ItemKind::Text,
    ItemKind::Text, ItemKind::Text, ItemKind::Number, ItemKind::Text,
};

constexpr float largestZipCode = 99999;

}  // namespace

bool isZipCode(float zipCode) {
  return zipCode >= 0 && zipCode <= largestZipCode && std::trunc(zipCode) == zipCode;
}

std::string zipCodeText(float zipCode) {
  if (!isZipCode(zipCode)) return numberText(zipCode);
  char digits[8];
  std::snprintf(digits, sizeof digits, "%05d", static_cast<int>(zipCode));
  return std::string(" ") + digits + " ";
}

PatronRecord readPatronRecord(RecordFiles& files, int channel) {
  const std::vector<Value> v = files.readFields(channel, patronKinds);
  PatronRecord p;
  p.lastName = textOf(v[0]);
  p.firstName = textOf(v[1]);
  p.cardNumber = textOf(v[2]);
  p.expirationDate = textOf(v[3]);
  p.address = textOf(v[4]);
  p.city = textOf(v[5]);
  p.state = textOf(v[6]);
  p.zipCode = numberOf(v[7]);
  p.phone = textOf(v[8]);
  return p;
}

void writePatronRecord(RecordFiles& files, int channel, const PatronRecord& p) {
  const std::vector<Value> items = {p.lastName,       p.firstName, p.cardNumber,
                                    p.expirationDate, p.address,   p.city,
                                    p.state,          p.zipCode,   p.phone};
  files.writeRecord(channel, items);
}

}  // namespace shelfmark
