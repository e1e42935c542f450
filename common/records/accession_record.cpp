// An accession record line, written and read in a given field order.

#include "common/records/accession_record.h"

namespace shelfmark {

std::vector<Value> accessionRecordLine(const AccessionRecord& record,
                                       const AccessionFieldOrder& order) {
  std::vector<Value> line;
  line.reserve(order.size());
  for (auto field : order) line.emplace_back(record.*field);
  return line;
}

void takeAccessionFields(std::span<Value> fields, AccessionRecord& record,
                         const AccessionFieldOrder& order) {
  for (std::size_t i = 0; i < order.size(); ++i) {
    std::swap(record.*order[i], std::get<std::string>(fields[i]));
  }
}

}  // namespace shelfmark
