#pragma once
// The two kinds of item a question or a record line carries.

#include <string>
#include <variant>

namespace shelfmark {

enum class ItemKind { Text, Number };

// A text (8-bit, code page 437) or a single-precision number.
using Value = std::variant<std::string, float>;

inline const std::string& textOf(const Value& v) {
  return std::get<std::string>(v);
}
inline float numberOf(const Value& v) {
  return std::get<float>(v);
}

}  // namespace shelfmark
