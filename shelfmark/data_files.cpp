/*
 * Reads and replaces whole record files for the launcher, with 0 for success and an errno value
 * for a failed read or write. A read takes the shared lock, then opens the path and gathers pieces
 * until the end of the file. A write goes to a temporary file first, which is then renamed onto
 * the target.
 */
#include "shelfmark/data_files.h"

#include <cerrno>
#include <cstring>

#include "common/run_failure.h"

namespace shelfmark::launcher {
namespace {

constexpr std::size_t pieceBytes = 1 << 20;

int readOpenFile(FileSystem& fs, int fd, std::string& bytes) {
  std::string piece(pieceBytes, '\0');
  for (;;) {
    // A read may give less than a full piece, so just the count it got is appended, and 0 alone
    // means the end.
    const std::int64_t got = fs.read(fd, piece.data(), piece.size());
    if (got < 0) return errno;
    if (got == 0) return 0;
    bytes.append(piece.data(), static_cast<std::size_t>(got));
  }
}

int renameOnto(DataAccess& access, const std::string& temp, const std::string& target,
               bool replace) {
  FileSystem& fs = access.fs;
  if (!replace) return fs.renameNoReplace(temp.c_str(), target.c_str()) == 0 ? 0 : errno;
  FileStatus status;
  // Declared outside the condition so that the lock lasts until the rename is done.
  LockedFile held(fs);
  if (fs.stat(target.c_str(), status) == 0 &&
      held.lock(target, LockKind::exclusive, access.lockWait, access.clock) != 0) {
    return errno;
  }
  return fs.rename(temp.c_str(), target.c_str()) == 0 ? 0 : errno;
}

}  // namespace

bool resolveDriveFile(const LauncherFolders& folders, const char* name, FileSystem& fs,
                      HostFile& file) {
  try {
    file = resolveFileName(folders.drives, name, fs);
    return true;
  } catch (const RunFailure&) {  // Disk not ready
    return false;
  }
}

int readWholeFile(DataAccess& access, const std::string& path, std::string& bytes) {
  LockedFile held(access.fs);
  if (held.lock(path, LockKind::shared, access.lockWait, access.clock) != 0) return errno;
  const int fd = access.fs.open(path.c_str(), OpenFlags::read);
  if (fd < 0) return errno;
  bytes.clear();
  // The result is kept before the close, which may set errno itself. After a failed read `bytes`
  // holds the part read so far.
  const int error = readOpenFile(access.fs, fd, bytes);
  access.fs.close(fd);
  return error;
}

int putWholeFile(DataAccess& access, const std::string& target, const std::string& bytes,
                 bool replace) {
  FileSystem& fs = access.fs;
  // In the target's own folder, so that the rename stays within one file system.
  const std::string temp = temporaryName(parentFolder(target), "copy", access.processId);
  int error = writeNewFileSynced(fs, temp, bytes);
  if (error == 0) error = renameOnto(access, temp, target, replace);
  if (error != 0) fs.unlink(temp.c_str());
  return error;
}

std::string errorWords(int error) {
  return std::strerror(error);
}

}  // namespace shelfmark::launcher
