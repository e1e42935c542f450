#pragma once
// Where the drives A:, B: and C: live on the host, and how a DOS file name ("A:PATRON.DAT")
// becomes a host path.

#include <string>
#include <string_view>
#include <vector>

#include "common/files/file_system.h"

namespace shelfmark {

struct DriveFolder {
  std::string path;                // host folder
  bool createWhenMissing = false;  // a default folder is made; a named one never is
};

// The host reads them from its environment (common/host/host_environment.h).
struct DriveFolders {
  DriveFolder a;  // $SHELFMARK_DRIVE_A, default $SHELFMARK_HOME/A
  DriveFolder b;  // $SHELFMARK_DRIVE_B, default $SHELFMARK_HOME/B
  DriveFolder c;  // the working directory: C: and names without a drive letter

  const DriveFolder& of(char drive) const;  // 'A', 'B' or 'C'
};

struct HostFile {
  char drive = 'C';     // 'A', 'B' or 'C'
  std::string dosName;  // the 8.3 name in capitals, without the drive: "PATRON.DAT"
  std::string folder;   // the drive's host folder
  std::string path;     // the existing file matched without regard to case, else folder/dosName
  bool exists = false;  // a file (of any case) was found
};

// Raises RunFailure "Bad file name" for a name that is not 8.3 and "Disk not ready" for a drive
// whose folder is missing (creating a default folder first).
HostFile resolveFileName(const DriveFolders& drives, std::string_view name, FileSystem& fs);

// Where a file that takes the place of `file` goes: the file a symbolic link names, so that the
// link is kept and sees the new file; `file.path` for a new file or any other. False, with errno,
// when a link cannot be followed.
bool replacedPath(FileSystem& fs, const HostFile& file, std::string& path);

// Every file of the drive whose name matches a pattern with * and ? (for deleting by wildcard).
std::vector<HostFile> matchFileNames(const DriveFolders& drives, std::string_view pattern,
                                     FileSystem& fs);

}  // namespace shelfmark
