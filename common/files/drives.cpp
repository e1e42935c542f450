// Drive letters on host folders. A: and B: are folders named by the environment (a USB stick's
// mount point) or default folders under the Shelfmark home; C: and names without a drive letter
// are the working directory.

#include "common/files/drives.h"

#include <algorithm>
#include <cerrno>

#include "common/files/dos_name.h"
#include "common/files/file_failure.h"
#include "common/run_failure.h"

namespace shelfmark {

namespace {

// A drive whose folder is not there has no diskette in it.
void requireDriveFolder(FileSystem& fs, const DriveFolder& folder) {
  FileStatus status;
  if (fs.stat(folder.path.c_str(), status) == 0) {
    if (status.kind == FileKind::folder) return;
    throw RunFailure(message::diskNotReady);
  }
  if (errno != ENOENT && errno != ENOTDIR) raiseFileFailure(errno, FileStep::transfer);
  if (folder.createWhenMissing && makeFolders(fs, folder.path)) return;
  throw RunFailure(message::diskNotReady);
}

std::vector<std::string> folderNames(FileSystem& fs, const std::string& folder) {
  std::vector<std::string> names;
  if (fs.listFolder(folder.c_str(), names) != 0) raiseFileFailure(errno, FileStep::findFile);
  std::sort(names.begin(), names.end());  // the same file wins every time
  return names;
}

HostFile hostFile(char drive, std::string dosName, const std::string& folder,
                  const std::string& hostName, bool exists) {
  return HostFile{drive, std::move(dosName), folder, folder + "/" + hostName, exists};
}

// Names that differ only in case are one DOS name, matched once: by the spelling in capitals,
// the one resolveFileName takes, else by the first in the folder's order.
void addOnce(std::vector<HostFile>& matches, HostFile match) {
  for (HostFile& earlier : matches) {
    if (earlier.dosName != match.dosName) continue;
    if (match.path == match.folder + "/" + match.dosName) earlier = std::move(match);
    return;
  }
  matches.push_back(std::move(match));
}

}  // namespace

const DriveFolder& DriveFolders::of(char drive) const {
  if (drive == 'A') return a;
  if (drive == 'B') return b;
  return c;
}

HostFile resolveFileName(const DriveFolders& drives, std::string_view name, FileSystem& fs) {
  const std::optional<DosName> dos = parseDosName(name);
  if (!dos) throw RunFailure(message::badFileName);
  const DriveFolder& folder = drives.of(dos->drive);
  requireDriveFolder(fs, folder);
  const std::vector<std::string> names = folderNames(fs, folder.path);
  // The name exactly as a new file would get it wins over other spellings of it.
  if (std::binary_search(names.begin(), names.end(), dos->name)) {
    return hostFile(dos->drive, dos->name, folder.path, dos->name, true);
  }
  for (const std::string& hostName : names) {
    if (dosNameOfHostFile(hostName) == dos->name) {
      return hostFile(dos->drive, dos->name, folder.path, hostName, true);
    }
  }
  return hostFile(dos->drive, dos->name, folder.path, dos->name, false);
}

bool replacedPath(FileSystem& fs, const HostFile& file, std::string& path) {
  if (!file.exists) {
    path = file.path;
    return true;
  }
  return fs.linkTarget(file.path.c_str(), path) == 0;
}

std::vector<HostFile> matchFileNames(const DriveFolders& drives, std::string_view pattern,
                                     FileSystem& fs) {
  const std::optional<DosName> dos = parseDosName(pattern, true);
  if (!dos) throw RunFailure(message::badFileName);
  const DriveFolder& folder = drives.of(dos->drive);
  requireDriveFolder(fs, folder);
  std::vector<HostFile> matches;
  for (const std::string& hostName : folderNames(fs, folder.path)) {
    const std::optional<std::string> dosName = dosNameOfHostFile(hostName);
    if (dosName && matchesDosPattern(dos->name, *dosName)) {
      addOnce(matches, hostFile(dos->drive, *dosName, folder.path, hostName, true));
    }
  }
  return matches;
}

}  // namespace shelfmark
