#include "common/numbers/number_layout.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace shelfmark {
namespace {

constexpr int significantDigits = 7;

// A non-negative value as digits × 10^exponent, rounded to seven significant digits and
// without trailing zeros. Zero is "0" × 10^0.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

Decimal roundedDecimal(float value) {
  if (value == 0) return {"0", 0};
  // glibc prints the exact binary value; 150 digits hold every single-precision expansion,
  // so the eighth digit below is the true one and half-up rounding sees the exact tail.
  char text[200];
  std::snprintf(text, sizeof text, "%.150e", std::fabs(static_cast<double>(value)));
  std::string mantissa;
  const char* p = text;
  for (; *p != 'e'; ++p) {
    if (*p != '.') mantissa += *p;
  }
  int power = std::atoi(p + 1);  // of the first digit

  std::string digits = mantissa.substr(0, significantDigits);
  if (mantissa[significantDigits] >= '5') {
    int i = significantDigits - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits.insert(digits.begin(), '1');  // 9999999.5 becomes 10000000
      digits.pop_back();
      ++power;
    }
  }
  int exponent = power - (significantDigits - 1);
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  return {digits, exponent};
}

std::string scientific(const Decimal& d) {
  int n = static_cast<int>(d.digits.size());
  int power = n - 1 + d.exponent;
  std::string text(1, d.digits[0]);
  if (n > 1) text += "." + d.digits.substr(1);
  text += power < 0 ? "E-" : "E+";
  int magnitude = std::abs(power);
  if (magnitude < 10) text += '0';
  text += std::to_string(magnitude);
  return text;
}

std::string positional(const Decimal& d) {
  int n = static_cast<int>(d.digits.size());
  int k = n + d.exponent;  // digits before the point
  if (k <= 0) return "." + std::string(-k, '0') + d.digits;
  if (k >= n) return d.digits + std::string(k - n, '0');
  return d.digits.substr(0, k) + "." + d.digits.substr(k);
}

std::string unsignedDigits(float value) {
  // A whole number below 10^7 (a zip code, a count) is its own digits, with nothing to round:
  // the long way through the exact decimal expansion gives the same.
  const float magnitude = std::fabs(value);
  if (magnitude < 1e7f && magnitude == std::floor(magnitude)) {
    return std::to_string(static_cast<long>(magnitude));
  }
  Decimal d = roundedDecimal(value);
  int n = static_cast<int>(d.digits.size());
  if (std::abs(d.exponent) > significantDigits || n + d.exponent > significantDigits) {
    return scientific(d);
  }
  return positional(d);
}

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
    if (value <= 0xFFFF) value = value * radix + digit;
  }
  scan.length = i;
  if (value > 0xFFFF) {
    scan.overflow = true;
  } else {
    scan.value = static_cast<float>(value >= 0x8000 ? value - 0x10000 : value);
  }
  return scan;
}

}  // namespace

std::string signedNumberText(float value) {
  std::string sign = value < 0 ? "-" : " ";
  return sign + unsignedDigits(value);
}

std::string numberText(float value) {
  return signedNumberText(value) + " ";
}

std::string fileNumberText(float value) {
  return (value < 0 ? "-" : "") + unsignedDigits(value);
}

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
