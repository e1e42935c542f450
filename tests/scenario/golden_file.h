#pragma once
// Printed stationery compared byte for byte with a golden file under tests/golden/: the raw
// bytes the printer receives, CR LF line ends included. With SHELFMARK_UPDATE_GOLDEN=1 in the
// environment the golden file is rewritten from what was printed instead.

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shelfmark::testing {

// `name` is relative to tests/golden/, for instance "cards/test_card.prn". On a mismatch the
// message shows the differing lines with their numbers, blanks made visible.
::testing::AssertionResult matchesGolden(const std::string& name, const std::string& printed);

// The test name of a case printed against a golden file: the file's name without its extension
// ("two_patrons" for "two_patrons.prn"). `Case` has the name in `golden`.
struct GoldenCaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    const std::string name = info.param.golden;
    return name.substr(0, name.find('.'));
  }
};

// The printed lines without their CR LF (a line not ended by CR LF is the last, as it is).
std::vector<std::string> printedLines(const std::string& printed);

}  // namespace shelfmark::testing
