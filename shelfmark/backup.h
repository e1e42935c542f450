#pragma once
// `shelfmark backup [FOLDER]`: one dated archive of drives A:, B:, C: and the settings file
// (shelfmark-2027-01-02-051132.tar.gz), in $SHELFMARK_HOME/Backups or in FOLDER (a USB stick's).
// It is written under a temporary name, synced, read back and compared with every file before it
// takes its name, so that an archive under that name is always whole; a failure removes it.

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "common/files/file_locks.h"
#include "common/files/leftovers.h"
#include "shelfmark/launch.h"

namespace shelfmark::launcher {

struct BackupJob {
  LauncherFolders folders;
  std::string folder;       // where the archive goes, a whole path
  bool makeFolder = false;  // the default folder is made when missing; a stick's never is
  std::chrono::system_clock::time_point now;
  long processId = 0;
  LockWait lockWait;
  ProcessRunning running;  // whose archives, left half written in the folder, are work going on
};

struct BackupDone {
  std::string archive;  // its whole path
  std::size_t files = 0;
  std::uint64_t bytes = 0;  // of the files kept
};

std::string defaultBackupFolder(const LauncherFolders& folders);

// A backup into `folder` on this host's clock, process and locks.
BackupJob backupJobOnThisHost(const LauncherFolders& folders, std::string folder, bool makeFolder);

// The archive written, proved and named, the time noted for the reminder; the drives passed
// over are named on `out`. Throws ArchiveFailure, the temporary archive removed.
BackupDone backUp(const BackupJob& job, FileSystem& fs, std::ostream& out);

// "12 files, 34,567 bytes": what a backup kept or a restore put back.
std::string countOfFiles(std::size_t files, std::uint64_t bytes);

// "Kept 12 files, 34,567 bytes, in" and the archive's whole path on a line of its own, to be
// copied.
void reportKept(const BackupDone& done, std::ostream& out);

// backUp, its archive and counts on `out` or its failure on `err`; the exit status.
int runBackup(const BackupJob& job, FileSystem& fs, std::ostream& out, std::ostream& err);

int backupCommand(Launch& launch);

}  // namespace shelfmark::launcher
