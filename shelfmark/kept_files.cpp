#include "shelfmark/kept_files.h"

#include <algorithm>
#include <cerrno>

#include "common/files/leftovers.h"
#include "shelfmark/archive_failure.h"
#include "shelfmark/archive_layout.h"

namespace shelfmark::launcher {
namespace {

bool passedOverByName(const std::string& name) {
  return temporaryFileOwner(name).has_value() || isArchiveName(name);
}

// A file to keep, a folder or a name gone meanwhile (passed over), or anything else (a pipe, a
// device, a link to nowhere), which is named in a note.
void keepFile(KeptFiles& kept, FileSystem& fs, char drive, const std::string& folder,
              const std::string& name) {
  const std::string path = folder + "/" + name;
  FileStatus status;
  if (fs.stat(path.c_str(), status) != 0) {
    if (errno != ENOENT) failAt("look at", path, errno);
    kept.notes.push_back(driveMember(drive, name) + " leads nowhere: not kept");
    return;
  }
  if (status.kind == FileKind::folder) return;
  if (status.kind != FileKind::regular) {
    kept.notes.push_back(driveMember(drive, name) + " is not a plain file: not kept");
    return;
  }
  kept.files.push_back({driveMember(drive, name), path});
}

void keepDrive(KeptFiles& kept, FileSystem& fs, char drive, const std::string& folder) {
  std::vector<std::string> names;
  if (fs.listFolder(folder.c_str(), names) != 0) {
    if (errno != ENOENT && errno != ENOTDIR) failAt("list", folder, errno);
    kept.notes.push_back("Drive " + std::string(1, drive) + ": " + folder +
                         " is not there: nothing of it is kept");
    return;
  }
  std::sort(names.begin(), names.end());  // the same order in every archive
  for (const std::string& name : names) {
    if (!passedOverByName(name)) keepFile(kept, fs, drive, folder, name);
  }
}

// A drive set to the folder of another (SHELFMARK_DRIVE_B the same as A:) is kept once.
bool sameAsEarlierDrive(KeptFiles& kept, FileSystem& fs, const LauncherFolders& folders,
                        char drive) {
  for (char earlier = 'A'; earlier < drive; ++earlier) {
    if (!sameFile(fs, folders.drives.of(earlier).path, folders.drives.of(drive).path)) continue;
    kept.notes.push_back("Drive " + std::string(1, drive) + ": is the folder of drive " +
                         std::string(1, earlier) + ": and is kept once, as " +
                         std::string(1, earlier) + ":");
    return true;
  }
  return false;
}

void keepSettings(KeptFiles& kept, FileSystem& fs, const std::string& path) {
  FileStatus status;
  if (fs.stat(path.c_str(), status) != 0) {
    if (errno != ENOENT) failAt("look at", path, errno);
    return;  // no settings of its own: the defaults
  }
  if (status.kind == FileKind::regular) kept.files.push_back({std::string(settingsMember), path});
}

}  // namespace

KeptFiles filesToKeep(const LauncherFolders& folders, FileSystem& fs) {
  KeptFiles kept;
  for (char drive : {'A', 'B', 'C'}) {
    if (!sameAsEarlierDrive(kept, fs, folders, drive)) {
      keepDrive(kept, fs, drive, folders.drives.of(drive).path);
    }
  }
  keepSettings(kept, fs, folders.settingsFile);
  return kept;
}

}  // namespace shelfmark::launcher
