#pragma once
// `shelfmark-marc export books|patrons ...`: a register out of Shelfmark's files, for another
// library system. The word after `export` names what is exported; each kind is a file of its own.

#include "marc/marc_run.h"

namespace shelfmark::marc {

int exportCommand(MarcRun& run);

}  // namespace shelfmark::marc
