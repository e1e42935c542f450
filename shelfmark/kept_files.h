#pragma once
// What a backup keeps: every plain file directly in the folders of drives A:, B: and C: (the
// programs keep no folders on a drive, and a USB stick's other folders are not the library's),
// and the settings file when there is one. Temporary files of running or killed programs and
// other backups are passed over.

#include <string>
#include <vector>

#include "common/files/file_system.h"
#include "shelfmark/launcher_folders.h"

namespace shelfmark::launcher {

struct KeptFile {
  std::string member;  // its name in the archive: "A/CARDFILE.DAT", "printer.conf"
  std::string path;    // the host file it is read from
};

struct KeptFiles {
  std::vector<KeptFile> files;
  // A line for each drive or file passed over that the clerk may miss: "Drive B: /media/b is not
  // there: nothing of it is kept".
  std::vector<std::string> notes;
};

// Throws ArchiveFailure when a drive folder that is there cannot be listed or a file in it cannot
// be looked at.
KeptFiles filesToKeep(const LauncherFolders& folders, FileSystem& fs);

}  // namespace shelfmark::launcher
