#pragma once
// READSLIP under test: a whole run of it over drives A: and B: and the working directory C:.

#include "readslip/readslip.h"
#include "tests/support/program_run.h"
#include "tests/support/record_lines.h"
#include "tests/support/screens.h"

namespace shelfmark::readslip::testing {

using namespace shelfmark::testing;

using ReadslipRun = ProgramRun<Readslip, runReadslip, moduleName, Shell::commandShell>;

// The start screen's key, then "N" at the alignment question: one test card, then the cards.
inline constexpr const char* oneTestCard = "xn<enter>";

}  // namespace shelfmark::readslip::testing
