// The host's file system: each call is the plain POSIX call, retried only where a signal cut it
// short, so that errno reaches the caller unchanged.

#include "common/host/host_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace shelfmark {

namespace {

// The call again for as long as a signal interrupts it.
template <class Call>
auto retried(Call call) {
  auto result = call();
  while (result < 0 && errno == EINTR) result = call();
  return result;
}

int openFlagsOf(OpenFlags flags) {
  const bool reading = has(flags, OpenFlags::read);
  const bool writing = has(flags, OpenFlags::write);
  int os = reading && writing ? O_RDWR : writing ? O_WRONLY : O_RDONLY;
  if (has(flags, OpenFlags::create)) os |= O_CREAT;
  if (has(flags, OpenFlags::truncate)) os |= O_TRUNC;
  if (has(flags, OpenFlags::exclusive)) os |= O_EXCL;
  if (has(flags, OpenFlags::noWaitOnOpen)) os |= O_NONBLOCK;
  return os | O_CLOEXEC;
}

// Only the open was not to wait; reads and writes on the descriptor wait as usual.
int waitingAgain(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0) return fd;
  const int error = errno;
  ::close(fd);
  errno = error;
  return -1;
}

FileKind kindOf(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::regular;
  if (S_ISDIR(mode)) return FileKind::folder;
  if (S_ISCHR(mode)) return FileKind::characterDevice;
  return FileKind::other;
}

LocalTime localTimeOf(std::time_t moment) {
  std::tm time{};
  ::localtime_r(&moment, &time);
  return {time.tm_year + 1900, time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min};
}

FileStatus statusOf(const struct stat& info) {
  FileStatus status;
  status.kind = kindOf(info.st_mode);
  status.size = info.st_size;
  status.readOnly = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  status.identity = {info.st_dev, info.st_ino};
  status.modified = localTimeOf(info.st_mtime);
  status.modifiedSeconds = info.st_mtime;
  return status;
}

}  // namespace

int HostFileSystem::open(const char* path, OpenFlags flags) {
  const mode_t mode = has(flags, OpenFlags::ownerOnly) ? 0600 : 0666;
  const int fd = retried([&] { return ::open(path, openFlagsOf(flags), mode); });
  if (fd < 0 || !has(flags, OpenFlags::noWaitOnOpen)) return fd;
  return waitingAgain(fd);
}

std::int64_t HostFileSystem::read(int fd, void* buffer, std::size_t count) {
  return retried([&] { return ::read(fd, buffer, count); });
}

std::int64_t HostFileSystem::write(int fd, const void* buffer, std::size_t count) {
  return retried([&] { return ::write(fd, buffer, count); });
}

std::int64_t HostFileSystem::seek(int fd, std::int64_t offset) {
  return ::lseek(fd, offset, SEEK_SET);
}
int HostFileSystem::ftruncate(int fd, std::int64_t length) {
  return retried([&] { return ::ftruncate(fd, length); });
}
int HostFileSystem::punchHole(int fd, std::int64_t offset, std::int64_t length) {
  return retried(
      [&] { return ::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, offset, length); });
}
int HostFileSystem::fsync(int fd) {
  return retried([&] { return ::fsync(fd); });
}

// On Linux the descriptor is gone even when a signal interrupts the close; closing it again
// could close another file's, so EINTR counts as done.
int HostFileSystem::close(int fd) {
  if (::close(fd) != 0 && errno != EINTR) return -1;
  return 0;
}

int HostFileSystem::stat(const char* path, FileStatus& status) {
  struct stat info;
  if (::stat(path, &info) != 0) return -1;
  status = statusOf(info);
  return 0;
}
int HostFileSystem::fstat(int fd, FileStatus& status) {
  struct stat info;
  if (::fstat(fd, &info) != 0) return -1;
  status = statusOf(info);
  return 0;
}

int HostFileSystem::freeSpace(const char* path, std::uint64_t& bytes) {
  struct statvfs info;
  if (::statvfs(path, &info) != 0) return -1;
  bytes = static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
  return 0;
}

int HostFileSystem::rename(const char* from, const char* to) {
  return ::rename(from, to);
}

int HostFileSystem::renameNoReplace(const char* from, const char* to) {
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

int HostFileSystem::unlink(const char* path) {
  return ::unlink(path);
}
int HostFileSystem::checkWritable(const char* path) {
  return ::access(path, W_OK);
}
int HostFileSystem::makeFolder(const char* path) {
  return ::mkdir(path, 0777);
}

int HostFileSystem::listFolder(const char* path, std::vector<std::string>& names) {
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

// Open file description locks rather than flock or classic POSIX record locks: unlike a record
// lock, one belongs to the open file and not to the process, so that closing another descriptor
// of the same file (the sorted-copy check reads the original it holds) does not let it go; unlike
// flock, it is a byte-range lock, which NFS (NLM and NFSv4) and SMB mounts (cifs, as byte-range
// locks of the server) carry to the server, so that two PCs on one share see each other's.
int HostFileSystem::tryLock(int fd, LockKind kind) {
  struct flock lock {};
  lock.l_type = kind == LockKind::shared ? F_RDLCK : F_WRLCK;
  lock.l_whence = SEEK_SET;  // l_start 0 and l_len 0: the whole file, however long it grows
  if (retried([&] { return ::fcntl(fd, F_OFD_SETLK, &lock); }) == 0) return 0;
  if (errno == EACCES) errno = EAGAIN;  // POSIX lets a conflict answer either
  return -1;
}

int HostFileSystem::fdatasync(int fd) {
  return retried([&] { return ::fdatasync(fd); });
}

void HostFileSystem::startWriteback(int fd, std::int64_t offset, std::int64_t length) {
  ::sync_file_range(fd, offset, length, SYNC_FILE_RANGE_WRITE);
}

int HostFileSystem::linkTarget(const char* path, std::string& target) {
  struct stat info;
  if (::lstat(path, &info) != 0) return -1;
  if (!S_ISLNK(info.st_mode)) {
    target = path;
    return 0;
  }
  char* const resolved = ::realpath(path, nullptr);
  if (resolved == nullptr) return -1;
  target = resolved;
  std::free(resolved);
  return 0;
}

FileSystem& hostFileSystem() {
  static HostFileSystem host;
  return host;
}

}  // namespace shelfmark
