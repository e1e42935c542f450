/*
 * Reads a number off the front of a text and reports how many characters it took. scanNumber hands
 * the &H and &O forms to scanRadix; for the rest it measures the longest decimal form by hand,
 * then has strtof convert just that piece. Leading blanks are not skipped: they give length 0.
 */
#include "common/numbers/number_scan.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace shelfmark {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// &H and &O: 16-bit whole numbers, as the keyboard's integer forms have always been.
NumberScan scanRadix(std::string_view text) {
  NumberScan scan;
  char form = static_cast<char>(text[1] & ~0x20);
  int radix = form == 'H' ? 16 : 8;
  std::size_t i = 2;
  long value = 0;
  for (; i < text.size(); ++i) {
    int digit = -1;
    char c = text[i];
    if (isDigit(c))
      digit = c - '0';
    else if (radix == 16 && (c | 0x20) >= 'a' && (c | 0x20) <= 'f')
      digit = (c | 0x20) - 'a' + 10;
    if (digit < 0 || digit >= radix) break;
    // Past 0xFFFF the value stands still, so a long run of digits cannot overflow it, yet the loop
    // goes on and the length covers them all.
    if (value <= 0xFFFF) value = value * radix + digit;
  }
  scan.length = i;
  if (value > 0xFFFF) {
    scan.overflow = true;
  } else {
    // The upper half is negative, as in 16-bit two's complement: &HFFFF is 65535 - 65536 = -1.
    scan.value = static_cast<float>(value >= 0x8000 ? value - 0x10000 : value);
  }
  return scan;
}

}  // namespace

NumberScan scanNumber(std::string_view text) {
  if (text.size() >= 2 && text[0] == '&') {
    char form = static_cast<char>(text[1] & ~0x20);
    if (form == 'H' || form == 'O') return scanRadix(text);
  }
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissaStart = i;
  while (i < text.size() && isDigit(text[i])) ++i;
  if (i < text.size() && text[i] == '.') ++i;
  while (i < text.size() && isDigit(text[i])) ++i;
  if (i == mantissaStart) return {};  // a sign alone, or no number at all

  std::size_t end = i;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    std::size_t exponentDigits = j;
    while (j < text.size() && isDigit(text[j])) ++j;
    if (j > exponentDigits) end = j;  // an exponent letter without digits is not taken
  }

  std::string number(text.substr(0, end));
  for (char& c : number) {
    if (c == 'D' || c == 'd') c = 'E';
  }
  // strtof takes no point without a digit, so "-." becomes "-0."; the length stays 2, as end is
  // already fixed.
  if (number == "." || number == "+." || number == "-.") number.insert(number.size() - 1, "0");
  errno = 0;
  float value = std::strtof(number.c_str(), nullptr);
  NumberScan scan;
  scan.length = end;
  if (std::isinf(value)) {
    scan.overflow = true;
  } else {
    scan.value = value == 0 ? 0.0f : value;  // -0 is 0
  }
  return scan;
}

}  // namespace shelfmark
