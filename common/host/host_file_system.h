#pragma once
// The file system of this host: each call of the seam is the plain POSIX call, retried where a
// signal cut it short, so that errno reaches the caller unchanged. Tests that want the real disk
// with one call made to fail derive from it.

#include "common/files/file_system.h"

namespace shelfmark {

class HostFileSystem : public FileSystem {
 public:
  int open(const char* path, OpenFlags flags) override;
  std::int64_t read(int fd, void* buffer, std::size_t count) override;
  std::int64_t write(int fd, const void* buffer, std::size_t count) override;
  std::int64_t seek(int fd, std::int64_t offset) override;
  int ftruncate(int fd, std::int64_t length) override;
  int fsync(int fd) override;
  int punchHole(int fd, std::int64_t offset, std::int64_t length) override;
  int close(int fd) override;
  int stat(const char* path, FileStatus& status) override;
  int fstat(int fd, FileStatus& status) override;
  int freeSpace(const char* path, std::uint64_t& bytes) override;
  int rename(const char* from, const char* to) override;
  // RENAME_NOREPLACE; where the file system lacks it, a check just before a plain rename.
  int renameNoReplace(const char* from, const char* to) override;
  int unlink(const char* path) override;
  int checkWritable(const char* path) override;
  int makeFolder(const char* path) override;
  int listFolder(const char* path, std::vector<std::string>& names) override;

  // ---- Locks between programs: open file description locks (F_OFD_SETLK).
  int tryLock(int fd, LockKind kind) override;

  // Syncing a record at once.
  int fdatasync(int fd) override;
  void startWriteback(int fd, std::int64_t offset, std::int64_t length) override;

  // Replacing a file reached through a symbolic link.
  int linkTarget(const char* path, std::string& target) override;
};

// The process's file system; tests put a FileSystem of their own in front.
FileSystem& hostFileSystem();

}  // namespace shelfmark
