#pragma once
// Splitting a typed answer into the items a question asked for.

#include <span>
#include <string_view>
#include <vector>

#include "common/values.h"

namespace shelfmark {

struct Answer {
  enum class Outcome { Valid, Invalid, Overflow };
  Outcome outcome = Outcome::Invalid;  // Invalid and Overflow both mean "Redo from start"
  std::vector<Value> values;           // one per asked item, only when Valid
};

Answer splitAnswer(std::string_view line, std::span<const ItemKind> kinds);

}  // namespace shelfmark
