// Drive letters on host folders. A: and B: are folders named by the environment (a USB stick's
// mount point) or default folders under the Shelfmark home; C: and names without a drive letter
// are the working directory.

#include "common/files/drives.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "common/files/dos_name.h"
#include "common/files/file_failure.h"
#include "common/run_failure.h"

namespace shelfmark {

namespace {

// An empty variable counts as unset, as a shell's "VAR= program" is meant to.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

std::string homeFolder() {
  std::string home = environment("HOME");
  if (!home.empty()) return home;
  const passwd* user = ::getpwuid(::getuid());
  return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : ".";
}

DriveFolder driveFromEnvironment(const char* variable, const std::string& defaultFolder) {
  const std::string named = environment(variable);
  if (!named.empty()) return DriveFolder{named, false};
  return DriveFolder{defaultFolder, true};
}

bool isFolder(FileSystem& fs, const std::string& path) {
  struct stat info;
  return fs.stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// mkdir -p: the Shelfmark home itself may not exist yet on a fresh account.
bool createFolders(FileSystem& fs, const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string parent = path.substr(0, slash);
    if (!isFolder(fs, parent) && fs.mkdir(parent.c_str(), 0777) != 0 && errno != EEXIST) {
      return false;
    }
  }
  return isFolder(fs, path) || fs.mkdir(path.c_str(), 0777) == 0 || errno == EEXIST;
}

// A drive whose folder is not there has no diskette in it.
void requireDriveFolder(FileSystem& fs, const DriveFolder& folder) {
  struct stat info;
  if (fs.stat(folder.path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return;
    throw RunFailure(message::diskNotReady);
  }
  if (errno != ENOENT && errno != ENOTDIR) raiseFileFailure(errno, FileStep::transfer);
  if (folder.createWhenMissing && createFolders(fs, folder.path)) return;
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

}  // namespace

DriveFolders DriveFolders::fromEnvironment() {
  const std::string home = shelfmarkHome();
  DriveFolders drives;
  drives.a = driveFromEnvironment("SHELFMARK_DRIVE_A", home + "/A");
  drives.b = driveFromEnvironment("SHELFMARK_DRIVE_B", home + "/B");
  drives.c = DriveFolder{".", false};  // follows the working directory wherever it is
  return drives;
}

const DriveFolder& DriveFolders::of(char drive) const {
  if (drive == 'A') return a;
  if (drive == 'B') return b;
  return c;
}

std::string shelfmarkHome() {
  const std::string home = environment("SHELFMARK_HOME");
  if (!home.empty()) return home;
  const std::string data = environment("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is invalid and is to be ignored.
  if (!data.empty() && data.front() == '/') return data + "/shelfmark";
  return homeFolder() + "/.local/share/shelfmark";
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
      matches.push_back(hostFile(dos->drive, *dosName, folder.path, hostName, true));
    }
  }
  return matches;
}

}  // namespace shelfmark
