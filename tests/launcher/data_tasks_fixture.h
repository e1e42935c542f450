#pragma once
// Temporary drive folders A, B and C as the launcher sees them, on the real disk.

#include <chrono>
#include <optional>
#include <string>

#include "shelfmark/data_files.h"
#include "tests/real_disk.h"
#include "tests/support/temporary_drives.h"

namespace shelfmark::launcher {

class DataTasks {
 protected:
  DataTasks() {
    folders.home = drives.root().string();
    folders.drives = drives.folders();
  }

  // Lays a file on a drive, or removes it for nullopt.
  void lay(char drive, const char* name, std::optional<std::string> bytes) {
    if (bytes) {
      testing::writeBytes(drives.on(drive, name), *bytes);
    } else {
      std::filesystem::remove(drives.on(drive, name));
    }
  }
  std::string bytesOf(char drive, const char* name) const {
    return testing::fileBytes(drives.on(drive, name));
  }
  // The names in a drive's folder, hidden ones too: what a task left there.
  std::string namesOn(char drive) const {
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(drives.folders().of(drive).path)) {
      names += entry.path().filename().string() + " ";
    }
    return names;
  }

  testing::TemporaryDrives drives;
  LauncherFolders folders;
  DataAccess access{testing::realDisk(), LockWait{std::chrono::milliseconds(0)}, steadyWaitClock(),
                    4711};
};

}  // namespace shelfmark::launcher
