#pragma once
// `shelfmark restore ARCHIVE`: the files of a backup back in their drive folders (on this
// computer's drives, wherever they are) and the settings file back in the Shelfmark folder. It
// lists what the archive holds and asks first; then keeps the files as they are now as a backup
// of their own, and only then puts each file back, whole. A file the archive does not hold stays
// as it is.

#include <iosfwd>
#include <string>

#include "shelfmark/backup.h"

namespace shelfmark::launcher {

struct RestoreJob {
  std::string archive;  // a whole path
  BackupJob keepFirst;  // the files as they are now, into the default Backups folder
};

RestoreJob restoreJobOnThisHost(const LauncherFolders& folders, std::string archive);

// The list, the question on `in`, the backup first and the files back; the exit status.
int runRestore(const RestoreJob& job, FileSystem& fs, std::istream& in, std::ostream& out,
               std::ostream& err);

int restoreCommand(Launch& launch);

}  // namespace shelfmark::launcher
