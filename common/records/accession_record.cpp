// The accession register's record line, written and read in one field order.

#include "common/records/accession_record.h"

#include <array>

namespace shelfmark {

namespace {

using Field = std::string AccessionRecord::*;

// The order here is the file format: the writer and both readers walk this table, so moving an
// entry changes which member each stored field lands in.
constexpr std::array<Field, accessionFieldCount> registerOrder = {
    &AccessionRecord::AU, &AccessionRecord::CAT, &AccessionRecord::third, &AccessionRecord::R,
    &AccessionRecord::J,  &AccessionRecord::T1,  &AccessionRecord::T2,    &AccessionRecord::PUB,
    &AccessionRecord::DP, &AccessionRecord::AQ,  &AccessionRecord::PR,
};

}  // namespace

std::vector<Value> accessionRecordLine(const AccessionRecord& record) {
  std::vector<Value> line;
  line.reserve(registerOrder.size());
  for (Field field : registerOrder) line.emplace_back(record.*field);
  return line;
}

void takeAccessionFields(std::span<Value> fields, AccessionRecord& record) {
  for (std::size_t i = 0; i < registerOrder.size(); ++i) {
    // Swapping hands over the string buffers without copying characters. Each of the first eleven
    // fields must already hold a string, as std::get does not convert; accessionFromFields goes
    // through textOf instead.
    std::swap(record.*registerOrder[i], std::get<std::string>(fields[i]));
  }
}

void accessionFromFields(std::span<const Value> fields, AccessionRecord& record) {
  for (std::size_t i = 0; i < registerOrder.size(); ++i) {
    record.*registerOrder[i] = textOf(fields[i]);
  }
}

}  // namespace shelfmark
