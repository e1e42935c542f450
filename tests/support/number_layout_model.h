#pragma once
// The layout of a single-precision number computed the long way, as an oracle of
// common/numbers/number_layout: the value's exact decimal expansion in big-number arithmetic
// (a float is a whole number times a power of two, so its expansion ends), rounded half up on
// the eighth significant digit, then written by the layout's rules. Nothing of the formatting
// library or of the code under test is used.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace shelfmark::testing {

// A whole number in base 10^9, its lowest limb first.
class WholeNumber {
 public:
  explicit WholeNumber(std::uint32_t value) : limbs_{value % base, value / base} {}
  void multiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product % base);
      carry = product / base;
    }
    while (carry != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(carry % base));
      carry /= base;
    }
  }
  std::string digits() const {
    std::string text;
    for (std::size_t i = limbs_.size(); i-- > 0;) {  // the highest limb first
      std::string part = std::to_string(limbs_[i]);
      text += text.empty() ? part : std::string(9 - part.size(), '0') + part;
    }
    const std::size_t first = text.find_first_not_of('0');
    return first == std::string::npos ? "0" : text.substr(first);
  }

 private:
  static constexpr std::uint32_t base = 1000000000;
  std::vector<std::uint32_t> limbs_;
};

// The value as digits × 10^exponent, D and e of the layout rules: rounded to seven significant
// digits, half up on the eighth, trailing zeros dropped. Zero is "0" × 10^0.
struct ModelDecimal {
  std::string digits;
  int exponent = 0;
};

inline ModelDecimal modelDecimal(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 23) & 0xff);
  const std::uint32_t fraction = bits & 0x7fffff;
  // |value| = whole × 2^power exactly.
  const std::uint32_t whole = biased == 0 ? fraction : fraction | 0x800000;
  const int power = (biased == 0 ? 1 : biased) - 150;
  if (whole == 0) return {"0", 0};
  WholeNumber exact(whole);
  int exponent = 0;
  // whole × 2^-k = whole × 5^k × 10^-k.
  for (int i = 0; i < std::abs(power); ++i) exact.multiplyBy(power > 0 ? 2 : 5);
  if (power < 0) exponent = power;
  std::string digits = exact.digits();
  if (digits.size() > 7) {
    const bool up = digits[7] >= '5';
    exponent += static_cast<int>(digits.size()) - 7;
    digits.resize(7);
    if (up) {
      int i = 6;
      for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        digits = "1000000";  // seven nines carried into an eighth digit
        ++exponent;
      }
    }
  }
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  return {digits, exponent};
}

// The digits of the layout, without a sign.
inline std::string modelDigits(float value) {
  const ModelDecimal d = modelDecimal(value);
  const int n = static_cast<int>(d.digits.size());
  const int e = d.exponent;
  if (std::abs(e) > 7 || n + e > 7) {
    std::string text = d.digits.substr(0, 1);
    if (n > 1) text += "." + d.digits.substr(1);
    const int shown = n - 1 + e;
    const std::string magnitude = std::to_string(std::abs(shown));
    text += shown < 0 ? "E-" : "E+";
    return text + (magnitude.size() < 2 ? "0" : "") + magnitude;
  }
  const int k = n + e;
  if (k <= 0) return "." + std::string(-k, '0') + d.digits;
  if (k >= n) return d.digits + std::string(k - n, '0');
  return d.digits.substr(0, k) + "." + d.digits.substr(k);
}

// A sign character ("-" or a blank) and the digits.
inline std::string modelSignedNumberText(float value) {
  return (value < 0 ? "-" : " ") + modelDigits(value);
}

// printNumber's item: a sign character, the digits, one blank.
inline std::string modelNumberText(float value) {
  return modelSignedNumberText(value) + " ";
}

// A record line's number field: "-" for a negative value, no blanks.
inline std::string modelFileNumberText(float value) {
  return (value < 0 ? "-" : "") + modelDigits(value);
}

}  // namespace shelfmark::testing
