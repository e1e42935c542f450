#pragma once
// One line of the accession register A:ACCESS.DAT, as BOOKSLIP appends it at the end of a card
// job and STOCKROLL reads, sorts and counts it: eleven text fields, the author first.
//   "Sandburg, Carl","B","","NW","J","The Prairie Years","","Harcourt","1926","G-9/85","12.95"

#include <array>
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

// The order of the eleven fields on a record line: the record's field each value stands for.
using AccessionFieldOrder = std::array<std::string AccessionRecord::*, accessionFieldCount>;
inline constexpr AccessionFieldOrder registerOrder = {
    &AccessionRecord::AU, &AccessionRecord::CAT, &AccessionRecord::third, &AccessionRecord::R,
    &AccessionRecord::J,  &AccessionRecord::T1,  &AccessionRecord::T2,    &AccessionRecord::PUB,
    &AccessionRecord::DP, &AccessionRecord::AQ,  &AccessionRecord::PR,
};

// The eleven fields in `order`.
std::vector<Value> accessionRecordLine(const AccessionRecord& record,
                                       const AccessionFieldOrder& order = registerOrder);
// The eleven fields of one record line read back, in `order`, into `record`, taking the texts
// out of `fields` instead of copying them: each field is left with the record's former text,
// whose room the next read fills again, so that a reading loop does not allocate per record.
void takeAccessionFields(std::span<Value> fields, AccessionRecord& record,
                         const AccessionFieldOrder& order = registerOrder);

}  // namespace shelfmark
