// The rules over the seam that the record files, the sort, the command interpreter and the
// printer share. A call cut short by a signal is retried by the host's file system itself, so
// none of them looks at EINTR.

#include "common/files/file_system.h"

#include <atomic>
#include <cerrno>

namespace shelfmark {

WriteResult writeAll(FileSystem& fs, int fd, std::string_view bytes) {
  WriteResult result;
  while (result.written < bytes.size()) {
    const std::int64_t put =
        fs.write(fd, bytes.data() + result.written, bytes.size() - result.written);
    if (put <= 0) {
      result.error = put == 0 ? ENOSPC : errno;  // a disk that takes nothing at all is full
      return result;
    }
    result.written += static_cast<std::size_t>(put);
  }
  return result;
}

std::int64_t readAll(FileSystem& fs, int fd, char* into, std::size_t count) {
  std::size_t total = 0;
  while (total < count) {
    const std::int64_t got = fs.read(fd, into + total, count - total);
    if (got < 0) return -1;
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  return static_cast<std::int64_t>(total);
}

bool sameFile(FileSystem& fs, const std::string& a, const std::string& b) {
  FileStatus x, y;
  if (fs.stat(a.c_str(), x) != 0 || fs.stat(b.c_str(), y) != 0) return false;
  return x.identity == y.identity;
}

bool isFolder(FileSystem& fs, const std::string& path) {
  FileStatus status;
  return fs.stat(path.c_str(), status) == 0 && status.kind == FileKind::folder;
}

// Folders that another program makes at the same moment are as good as made here.
bool makeFolders(FileSystem& fs, const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string parent = path.substr(0, slash);
    if (!isFolder(fs, parent) && fs.makeFolder(parent.c_str()) != 0 && errno != EEXIST) {
      return false;
    }
  }
  return isFolder(fs, path) || fs.makeFolder(path.c_str()) == 0 || errno == EEXIST;
}

std::string parentFolder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

int writeNewFileSynced(FileSystem& fs, const std::string& path, std::string_view bytes) {
  const int fd = fs.open(path.c_str(), OpenFlags::write | OpenFlags::create | OpenFlags::exclusive);
  if (fd < 0) return errno;
  int error = writeAll(fs, fd, bytes).error;
  if (error == 0 && fs.fsync(fd) != 0) error = errno;
  if (fs.close(fd) != 0 && error == 0) error = errno;
  return error;
}

std::string temporaryName(const std::string& folder, std::string_view purpose, long processId) {
  static std::atomic<unsigned> count{0};
  return folder + "/." + std::string(purpose) + "-" + std::to_string(processId) + "-" +
         std::to_string(count++) + ".tmp";
}

}  // namespace shelfmark
