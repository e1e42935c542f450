#pragma once
// The launcher's own work on the record files of the drives: a whole file read under its lock,
// and a file put in place whole (written under a hidden name, synced, renamed), as the programs
// keep their files, so that a power cut leaves the old file or the new one and never a part.

#include <string>
#include <string_view>

#include "common/files/drives.h"
#include "common/files/file_locks.h"
#include "common/files/file_system.h"
#include "shelfmark/launcher_folders.h"

namespace shelfmark::launcher {

// What the data tasks work with: the disk, how long a lock is waited for, the process's id for
// the hidden names.
struct DataAccess {
  FileSystem& fs;
  LockWait lockWait;
  WaitClock& clock;
  long processId = 0;
};

// The host file of a name such as "B:PATRON.DAT" on the launcher's drives; false when the
// drive's folder is missing (a drive named by SHELFMARK_DRIVE_A or _B without its diskette).
bool resolveDriveFile(const LauncherFolders& folders, const char* name, FileSystem& fs,
                      HostFile& file);

// The whole file's bytes, read under its shared lock (no program writes it meanwhile). 0, or the
// errno that stopped it (EAGAIN: another program writes it).
int readWholeFile(DataAccess& access, const std::string& path, std::string& bytes);

// `bytes` into a new hidden file beside `target`, synced, then renamed onto `target`, whose own
// exclusive lock is held for the rename when it exists, so that no program has it open then.
// With `replace` false an existing target is kept and EEXIST returned. 0, or the errno.
int putWholeFile(DataAccess& access, const std::string& target, const std::string& bytes,
                 bool replace);

// The words of an errno for a line on the launcher's screen: "No space left on device".
std::string errorWords(int error);

}  // namespace shelfmark::launcher
