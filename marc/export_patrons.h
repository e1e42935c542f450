#pragma once
// `export patrons PATRON.DAT -o OUT.csv [--library CODE --category CODE]`: one row per patron in
// the column names of Koha's patron import, in UTF-8.

#include "marc/marc_run.h"

namespace shelfmark::marc {

int exportPatronsCommand(MarcRun& run);

}  // namespace shelfmark::marc
