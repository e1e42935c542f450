#pragma once
// How a single-precision number is written: on the screen and the printer with a sign blank
// and a trailing blank (" 12 ", "-3 ", " .05 ", " 1.234568E+07 "), in files without either.

#include <cstddef>
#include <string>
#include <string_view>

namespace shelfmark {

// Sign character ("-" or a blank) and digits: " 12", "-3", " .05".
std::string signedNumberText(float value);

// The item printNumber prints: sign, digits, one trailing blank.
std::string numberText(float value);

// The number field of a record line: digits with "-" for negatives, no blanks ("12", ".05").
std::string fileNumberText(float value);

// The longest leading part of `text` that reads as a number: optional sign, digits with an
// optional point, optional exponent (E or D, optional sign, digits), or &H / &O forms.
struct NumberScan {
  std::size_t length = 0;  // characters taken; 0 when no number begins here
  float value = 0;         // the number, rounded to single precision (0 when length is 0)
  bool overflow = false;   // the value lies beyond the single range
};
NumberScan scanNumber(std::string_view text);

}  // namespace shelfmark
