#pragma once
// How a single-precision number is written: on the screen and the printer with a sign blank
// and a trailing blank (" 12 ", "-3 ", " .05 ", " 1.234568E+07 "), in files without either.

#include <string>

namespace shelfmark {

// Sign character ("-" or a blank) and digits: " 12", "-3", " .05".
std::string signedNumberText(float value);

// The item printNumber prints: sign, digits, one trailing blank.
std::string numberText(float value);

// The number field of a record line: digits with "-" for negatives, no blanks ("12", ".05").
std::string fileNumberText(float value);

}  // namespace shelfmark
