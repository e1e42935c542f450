// The patron record line, read and written in one field order.

#include "common/records/patron_record.h"

#include <array>
#include <vector>

namespace shelfmark {

namespace {

constexpr std::array<ItemKind, 9> patronKinds = {
    ItemKind::Text, ItemKind::Text, ItemKind::Text,   ItemKind::Text, ItemKind::Text,
    ItemKind::Text, ItemKind::Text, ItemKind::Number, ItemKind::Text,
};

}  // namespace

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
