#pragma once
// Splitting a typed answer into the items a question asked for, and the yes/no answers.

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

// A yes/no answer is compared whole and exactly with one letter in either case; what any other
// answer means is each question's own.
inline bool isYes(std::string_view answer) {
  return answer == "Y" || answer == "y";
}
inline bool isNo(std::string_view answer) {
  return answer == "N" || answer == "n";
}

}  // namespace shelfmark
