/*
 * Checks how chooseBranch turns a typed float into a branch number: halves go to the even
 * neighbour, a result above the given count of 4 becomes 0, and an answer that rounds outside 0 to
 * 255 raises RunFailure.
 */
#include "common/console/branch.h"

#include <gtest/gtest.h>

#include "common/run_failure.h"

namespace shelfmark {
namespace {

TEST(ChooseBranch, RoundsHalvesToEven) {
  struct Case {
    float answer;
    int branch;
  } cases[] = {
      {1, 1},    {2.5f, 2}, {3.5f, 4}, {0.4f, 0},   {-0.4f, 0}, {0, 0},    {4, 4},
      {4.5f, 4}, {5, 0},    {255, 0},  {255.4f, 0}, {1.5f, 2},  {0.5f, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(chooseBranch(c.answer, 4), c.branch) << c.answer;
}

TEST(ChooseBranch, OutsideTheByteRangeIsIllegal) {
  // -0.6 rounds to -1 and 255.5 to 256, so both are refused, while -0.4 and 255.4 above still
  // round into the range.
  for (float answer : {-1.0f, -0.6f, 255.5f, 256.0f, 1e30f}) {
    try {
      chooseBranch(answer, 4);
      ADD_FAILURE() << answer << " was accepted";
    } catch (const RunFailure& failure) {
      EXPECT_EQ(failure.message(), "Illegal function call");
    }
  }
}

}  // namespace
}  // namespace shelfmark
