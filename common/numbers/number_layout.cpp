#include "common/numbers/number_layout.h"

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

}  // namespace shelfmark
