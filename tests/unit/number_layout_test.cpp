#include "common/numbers/number_layout.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/numbers/number_scan.h"
#include "tests/support/number_layout_model.h"

namespace shelfmark {
namespace {

TEST(NumberLayout, PrintedItems) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {12, " 12 "},
      {0, " 0 "},
      {-0.0f, " 0 "},
      {-3, "-3 "},
      {96691, " 96691 "},
      {12.5f, " 12.5 "},
      {0.05f, " .05 "},
      {-0.05f, "-.05 "},
      {1234567, " 1234567 "},
      {9999999, " 9999999 "},  // the largest whole number printed whole
      {-1000, "-1000 "},
      {12345678, " 1.234568E+07 "},
      {10000000, " 1E+07 "},
      {0.1f, " .1 "},  // the binary value is .100000001...; seven digits hide the tail
      {1.1f, " 1.1 "},
      {1e-7f, " .0000001 "},
      {1.5e-7f, " 1.5E-07 "},  // the last digit stands 8 places down: scientific
      {1e-8f, " 1E-08 "},
      {123456.7f, " 123456.7 "},
      {1234568.5f, " 1234569 "},    // eighth digit exactly 5: half up, not to even
      {1234567.5f, " 1234568 "},    // the same upward
      {99999997952.0f, " 1E+11 "},  // seven nines and a 7: the carry adds a digit
      {FLT_MAX, " 3.402823E+38 "},
      {-1.5e-30f, "-1.5E-30 "},
      {1e-40f, " 9.999946E-41 "},  // a denormal keeps its exact expansion
      // 1.3768514999998911...E-20: rounded at thirteen digits first, it would turn up.
      {0x1.041474p-66f, " 1.376851E-20 "},
      {-0x1.3de01cp-66f, "-1.682818E-20 "},  // 1.6828184999998669...E-20
  };
  for (const Case& c : cases) EXPECT_EQ(numberText(c.value), c.text) << c.value;
}

float floatOfBits(std::uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Against the exact model: single values spread over the whole range, both signs, denormals
// included, and those beside every power of ten and every half step of seven digits, where
// the rounding turns.
TEST(NumberLayout, EveryLayoutIsTheExactModels) {
  std::vector<float> values;
  for (std::uint32_t bits = 0; bits < 0x7f800000u; bits += 65537) {
    values.push_back(floatOfBits(bits));
    values.push_back(-floatOfBits(bits + 12345));
  }
  for (int power = -45; power <= 38; ++power) {
    for (double mantissa : {1.0, 1.2345675, 9.9999995, 9.999999, 5.0, 1.0000005}) {
      const float near = static_cast<float>(mantissa * std::pow(10.0, power));
      for (float value : {near, std::nextafter(near, 0.0f), std::nextafter(near, FLT_MAX)}) {
        if (std::isfinite(value)) values.push_back(value);
      }
    }
  }
  for (float value : values) {
    ASSERT_EQ(numberText(value), testing::modelNumberText(value)) << std::hexfloat << value;
    ASSERT_EQ(fileNumberText(value), testing::modelFileNumberText(value)) << std::hexfloat << value;
  }
}

TEST(NumberLayout, FileFieldsHaveNoBlanks) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {96691, "96691"},           {-3, "-3"}, {12.5f, "12.5"}, {0.05f, ".05"},
      {12345678, "1.234568E+07"}, {0, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(fileNumberText(c.value), c.text) << c.value;
  EXPECT_EQ(signedNumberText(5), " 5");
}

TEST(NumberLayout, ScanTakesTheLongestLeadingNumber) {
  struct Case {
    const char* text;
    std::size_t length;
    float value;
  } cases[] = {
      {"", 0, 0},           {"abc", 0, 0},         {"-", 0, 0},           {"7", 1, 7},
      {"-0", 2, 0},         {"7.5", 3, 7.5f},      {".5", 2, 0.5f},       {".", 1, 0},
      {"12abc", 2, 12},     {"1e3", 3, 1000},      {"1D2", 3, 100},       {"2.5E-1x", 6, 0.25f},
      {"1d2", 3, 100},      {"2.5d-1", 6, 0.25f},  {"1d", 1, 1},          {"-1d1", 4, -10},
      {"1e", 1, 1},         {"1e+", 1, 1},         {"+4", 2, 4},          {"96691-1234", 5, 96691},
      {"&H1F", 4, 31},      {"&hff,", 4, 255},     {"&HFFFF", 6, -1},     {"&O17", 4, 15},
      {"&H7FFF", 6, 32767}, {"&H8000", 6, -32768}, {"&O77777", 7, 32767}, {"&O100000", 8, -32768},
      {"&o8", 2, 0},        {"1 2", 1, 1},         {"1e-50", 5, 0},  // below the single range:
                                                                     // zero, as the keyboard gives
  };
  for (const Case& c : cases) {
    NumberScan scan = scanNumber(c.text);
    EXPECT_EQ(scan.length, c.length) << c.text;
    EXPECT_EQ(scan.value, c.value) << c.text;
    EXPECT_FALSE(scan.overflow) << c.text;
  }
}

TEST(NumberLayout, ScanReportsOverflow) {
  for (const char* text : {"1e39", "-1e39", "3.5E38", "&H10000"}) {
    EXPECT_TRUE(scanNumber(text).overflow) << text;
  }
  EXPECT_FALSE(scanNumber("3.4E38").overflow);
}

}  // namespace
}  // namespace shelfmark
