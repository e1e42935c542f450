#pragma once
// How a number is read from text: the keyboard's answers and the number fields of record files
// take the same forms.

#include <cstddef>
#include <string_view>

namespace shelfmark {

// The longest leading part of `text` that reads as a number: optional sign, digits with an
// optional point, optional exponent (E or D, optional sign, digits), or &H / &O forms.
struct NumberScan {
  std::size_t length = 0;  // characters taken; 0 when no number begins here
  float value = 0;         // the number, rounded to single precision (0 when length is 0)
  bool overflow = false;   // the value lies beyond the single range
};
NumberScan scanNumber(std::string_view text);

}  // namespace shelfmark
