#pragma once
// The one seam through which every file system call of the runtime goes, so that a test can
// make a call fail with a chosen errno (ENOSPC, EACCES, EIO, ...) where the real cause cannot be
// made. Calls follow POSIX: -1 (or nullptr-like results) with errno set on failure.

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace shelfmark {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual int open(const char* path, int flags, mode_t mode = 0666);
  virtual ssize_t read(int fd, void* buffer, size_t count);
  virtual ssize_t write(int fd, const void* buffer, size_t count);
  virtual off_t lseek(int fd, off_t offset, int whence);
  virtual int ftruncate(int fd, off_t length);
  virtual int fsync(int fd);
  // Gives back the disk space and the cached pages of a range no longer needed; the range then
  // reads as zeros. -1 with errno where the file system cannot (EOPNOTSUPP).
  virtual int punchHole(int fd, off_t offset, off_t length);
  virtual int close(int fd);
  virtual int stat(const char* path, struct stat* info);
  virtual int fstat(int fd, struct stat* info);
  virtual int statvfs(const char* path, struct statvfs* info);
  virtual int rename(const char* from, const char* to);
  // rename that never replaces: -1 with EEXIST when `to` exists (RENAME_NOREPLACE; where the
  // file system lacks it, a check just before a plain rename).
  virtual int renameNoReplace(const char* from, const char* to);
  virtual int unlink(const char* path);
  virtual int access(const char* path, int mode);
  virtual int mkdir(const char* path, mode_t mode);
  // The names in a folder (without "." and ".."); -1 with errno when it cannot be read.
  virtual int listFolder(const char* path, std::vector<std::string>& names);
};

// The process's file system (plain POSIX calls); tests put a FileSystem of their own in front.
FileSystem& hostFileSystem();

}  // namespace shelfmark
