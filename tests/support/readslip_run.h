#pragma once
// READSLIP under test: a whole run of it over drives A: and B: and the working directory C:.

#include "readslip/readslip.h"
#include "tests/support/program_run.h"
#include "tests/support/record_lines.h"
#include "tests/support/screens.h"

template <>
struct shelfmark::testing::ProgramTraits<shelfmark::readslip::Readslip>
    : ProgramTraitsOf<readslip::moduleName, true, readslip::runReadslip> {};

namespace shelfmark::readslip::testing {

using namespace shelfmark::testing;

using ReadslipRun = shelfmark::testing::ProgramRun<Readslip>;

// The start screen's key, then "N" at the alignment question: one test card, then the cards.
inline constexpr const char* oneTestCard = "xn<enter>";

}  // namespace shelfmark::readslip::testing
