#pragma once
// `export books A:ACCESS.DAT|A:CARDFILE.DAT [--format marc|marcxml|csv] [--holdings 852|952]
// [--library CODE] -o OUT`: every book as a MARC 21 bibliographic record in UTF-8 with its
// holdings, or as a row of CSV.

#include "marc/marc_run.h"

namespace shelfmark::marc {

int exportBooksCommand(MarcRun& run);

}  // namespace shelfmark::marc
