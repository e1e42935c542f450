#include "common/console/branch.h"

#include <cmath>

#include "common/run_failure.h"

namespace shelfmark {

int chooseBranch(float answer, int k) {
  // nearbyint rounds in the default mode, to nearest with halves to the even neighbour.
  double rounded = std::nearbyint(static_cast<double>(answer));
  if (!(rounded >= 0 && rounded <= 255)) throw RunFailure(message::illegalFunctionCall);
  int choice = static_cast<int>(rounded);
  return choice >= 1 && choice <= k ? choice : 0;
}

}  // namespace shelfmark
