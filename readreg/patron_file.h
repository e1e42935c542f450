#pragma once
// PATRON.DAT: one record line of nine fields per patron, the last name first, so that the sort
// filter, which compares whole lines, orders the file by last name and then first name.
//   "Smith","Jo","1234","03/91","Box 12","Crossroads","ID",96691,"555-1234"<CR><LF>

#include <span>
#include <vector>

#include "common/values.h"
#include "readreg/readreg.h"

namespace shelfmark::readreg {

std::vector<Value> patronRecordLine(const PatronRecord& patron);  // the nine fields in order
std::span<const ItemKind> patronFieldKinds();                     // seven texts, number, text
PatronRecord patronFromFields(const std::vector<Value>& fields);  // the nine fields read back

}  // namespace shelfmark::readreg
