#pragma once
// `shelfmark find WORDS...`: the books of the accession register and the card file, and the
// patrons of every drive's PATRON.DAT, whose fields hold every word, each found with its file
// and line, so that a clerk finds a record without knowing which file or program holds it.

#include "common/files/file_system.h"
#include "shelfmark/launch.h"

namespace shelfmark::launcher {

int findCommand(Launch& launch);

// The same over `fs`, which the tests may give.
int findRecords(Launch& launch, FileSystem& fs);

}  // namespace shelfmark::launcher
