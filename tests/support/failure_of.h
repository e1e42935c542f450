#pragma once
// The failure a step raises, as its message, so that a table of cases can name it.

#include <string>

#include "common/run_failure.h"

namespace shelfmark::testing {

// The message of the RunFailure that `action` raises, or "no failure".
template <typename Action>
std::string failureOf(Action&& action) {
  try {
    action();
  } catch (const RunFailure& failure) {
    return failure.message();
  }
  return "no failure";
}

}  // namespace shelfmark::testing
