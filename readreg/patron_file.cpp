/*
 * Converts a patron to the nine values of its record line and back. The three functions share one
 * field order, so a field moved in one must move in all.
 */
#include "readreg/patron_file.h"

namespace shelfmark::readreg {

std::vector<Value> patronRecordLine(const PatronRecord& patron) {
  return {patron.lastName,       patron.firstName, patron.cardNumber,
          patron.expirationDate, patron.address,   patron.city,
          patron.state,          patron.zipCode,   patron.phone};
}

std::span<const ItemKind> patronFieldKinds() {
  using enum ItemKind;
  // Static because the returned span only points at the array, which must outlive the call.
  static constexpr ItemKind kinds[] = {Text, Text, Text, Text, Text, Text, Text, Number, Text};
  return kinds;
}

// Needs at least nine values: the indexing checks no size.
PatronRecord patronFromFields(const std::vector<Value>& fields) {
  PatronRecord patron;
  patron.lastName = textOf(fields[0]);
  patron.firstName = textOf(fields[1]);
  patron.cardNumber = textOf(fields[2]);
  patron.expirationDate = textOf(fields[3]);
  patron.address = textOf(fields[4]);
  patron.city = textOf(fields[5]);
  patron.state = textOf(fields[6]);
  patron.zipCode = numberOf(fields[7]);
  patron.phone = textOf(fields[8]);
  return patron;
}

}  // namespace shelfmark::readreg
