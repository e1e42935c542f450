#pragma once
// The batch BOOKSLIP's entry job kept in A:CARDFILE.BAK, brought back as the card file when the
// card file is empty or gone (an entry run begun by mistake), so that its cards and labels can
// still be printed.

#include <string>

#include "shelfmark/data_files.h"
#include "shelfmark/launcher_folders.h"

namespace shelfmark::launcher {

// The books of A:CARDFILE.BAK when A:CARDFILE.DAT is missing or empty and the backup holds a
// batch; 0 when there is nothing to bring back.
long earlierBatchBooks(DataAccess& access, const LauncherFolders& folders);

// A:CARDFILE.BAK's bytes put in place as A:CARDFILE.DAT (the backup stays). 0, or the errno;
// `said` says what was done.
int bringBackEarlierBatch(DataAccess& access, const LauncherFolders& folders, std::string& said);

}  // namespace shelfmark::launcher
