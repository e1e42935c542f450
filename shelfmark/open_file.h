#pragma once
// A descriptor of the seam closed on every way out, so that a failure thrown in the middle of
// a backup or a restore leaves no file open.

#include <string>

#include "common/files/file_system.h"

namespace shelfmark::launcher {

class OpenFile {
 public:
  OpenFile(FileSystem& fs, int fd) : fs_(fs), fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) fs_.close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  int fd() const { return fd_; }
  // Closed now, for a caller who must know that the close went through (a written file's last
  // bytes may fail there): 0, or -1 with errno.
  int close() {
    const int result = fs_.close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  FileSystem& fs_;
  int fd_;
};

// A new name in `folder` (a renamed archive, a restored file) made durable too, where the
// folder's file system syncs a folder: a USB stick's may not, and its files are synced all the
// same.
inline void syncFolder(FileSystem& fs, const std::string& folder) {
  const int fd = fs.open(folder.c_str(), OpenFlags::read);
  if (fd < 0) return;
  OpenFile open(fs, fd);
  fs.fsync(fd);
}

}  // namespace shelfmark::launcher
