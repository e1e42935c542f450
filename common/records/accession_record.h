#pragma once
// One line of the accession register A:ACCESS.DAT, as BOOKSLIP appends it at the end of a card
// job and STOCKROLL reads, sorts and counts it: eleven text fields, the author first.
//   "Sandburg, Carl","B","","NW","J","The Prairie Years","","Harcourt","1926","G-9/85","12.95"

#include <span>
#include <string>
#include <vector>

#include "common/values.h"

namespace shelfmark {

struct AccessionRecord {
  std::string AU;     // author, surname first
  std::string CAT;    // category letters or a Dewey number
  std::string third;  // always written empty; carried along, never tested or printed
  std::string R;      // collection: "R", "NW", "LP", "V" or empty
  std::string J;      // audience: "J", "YA" or empty
  std::string T1;     // first title line
  std::string T2;     // second title line, often empty
  std::string PUB;    // publisher
  std::string DP;     // year of publication
  std::string AQ;     // acquisition code and date
  std::string PR;     // price without a currency sign
};

inline constexpr std::size_t accessionFieldCount = 11;

// The eleven fields in the register's order.
std::vector<Value> accessionRecordLine(const AccessionRecord& record);
// The eleven fields of one register line read back, in the register's order, into `record`
// (its strings are reused, so that a reading loop does not allocate per record).
void accessionFromFields(std::span<const Value> fields, AccessionRecord& record);
// The same, taking the texts out of `fields` instead of copying them: each field is left with
// the record's former text, whose room the next read fills again.
void takeAccessionFields(std::span<Value> fields, AccessionRecord& record);

}  // namespace shelfmark
