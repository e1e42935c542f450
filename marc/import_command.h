#pragma once
// shelfmark-marc import FILE... : MARC records into a batch of BOOKSLIP's card file.

#include "marc/marc_run.h"

namespace shelfmark::marc {

// Reads every file, maps every record, says on `out` what became of each, and writes the batch
// only when every record was taken (or --skip-refused): 0, 1 after bad input, a refused record or
// a failure of the card file, 2 for words it does not take.
int importCommand(MarcRun& run);

}  // namespace shelfmark::marc
