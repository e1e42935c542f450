// The host's file system: each call is the plain POSIX call, retried only where a signal cut it
// short, so that errno reaches the caller unchanged.

#include "common/files/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace shelfmark {

int FileSystem::open(const char* path, int flags, mode_t mode) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

ssize_t FileSystem::read(int fd, void* buffer, size_t count) {
  ssize_t n;
  do {
    n = ::read(fd, buffer, count);
  } while (n < 0 && errno == EINTR);
  return n;
}

ssize_t FileSystem::write(int fd, const void* buffer, size_t count) {
  ssize_t n;
  do {
    n = ::write(fd, buffer, count);
  } while (n < 0 && errno == EINTR);
  return n;
}

off_t FileSystem::lseek(int fd, off_t offset, int whence) {
  return ::lseek(fd, offset, whence);
}
int FileSystem::ftruncate(int fd, off_t length) {
  return ::ftruncate(fd, length);
}
int FileSystem::punchHole(int fd, off_t offset, off_t length) {
  return ::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, offset, length);
}
int FileSystem::fsync(int fd) {
  return ::fsync(fd);
}
int FileSystem::close(int fd) {
  return ::close(fd);
}
int FileSystem::stat(const char* path, struct stat* info) {
  return ::stat(path, info);
}
int FileSystem::fstat(int fd, struct stat* info) {
  return ::fstat(fd, info);
}
int FileSystem::statvfs(const char* path, struct statvfs* info) {
  return ::statvfs(path, info);
}
int FileSystem::rename(const char* from, const char* to) {
  return ::rename(from, to);
}

int FileSystem::renameNoReplace(const char* from, const char* to) {
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  // Some file systems (older FAT and network mounts) refuse the flag itself.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
  struct stat info;
  if (::lstat(to, &info) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from, to);
}

int FileSystem::unlink(const char* path) {
  return ::unlink(path);
}
int FileSystem::access(const char* path, int mode) {
  return ::access(path, mode);
}
int FileSystem::mkdir(const char* path, mode_t mode) {
  return ::mkdir(path, mode);
}

int FileSystem::listFolder(const char* path, std::vector<std::string>& names) {
  names.clear();
  DIR* folder = ::opendir(path);
  if (folder == nullptr) return -1;
  errno = 0;
  while (const dirent* entry = ::readdir(folder)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      names.emplace_back(entry->d_name);
    }
    errno = 0;
  }
  const int readError = errno;
  ::closedir(folder);
  errno = readError;
  return readError == 0 ? 0 : -1;
}

FileSystem& hostFileSystem() {
  static FileSystem host;
  return host;
}

}  // namespace shelfmark
