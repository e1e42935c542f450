#pragma once
// The one seam through which every file system call of the runtime goes, so that a test can
// make a call fail with a chosen errno (ENOSPC, EACCES, EIO, ...) where the real cause cannot be
// made. It speaks in words of its own, so that nothing above it needs a header of the operating
// system; the real one is common/host/host_file_system.h. Calls follow POSIX: -1 with errno set
// on failure.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shelfmark {

// How a file is opened; the flags combine with |.
enum class OpenFlags : unsigned {
  read = 1u << 0,
  write = 1u << 1,
  create = 1u << 2,     // made when missing
  truncate = 1u << 3,   // emptied when it exists
  exclusive = 1u << 4,  // with create: EEXIST when it exists
  ownerOnly = 1u << 5,  // with create: for its owner alone, where others could read it otherwise
  // The open itself never waits (a named pipe with nobody at its other end, a device): the
  // descriptor then reads and writes as any other, waiting where a file waits.
  noWaitOnOpen = 1u << 6,
};

constexpr OpenFlags operator|(OpenFlags a, OpenFlags b) {
  return static_cast<OpenFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool has(OpenFlags flags, OpenFlags flag) {
  return (static_cast<unsigned>(flags) & static_cast<unsigned>(flag)) != 0;
}

enum class FileKind { regular, folder, characterDevice, other };

// A lock between programs on a file: many may read it, or one may write it.
enum class LockKind { shared, exclusive };

// Which file a name or a descriptor stands for: two names of one file have the same.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// A moment on the local clock, as a DOS directory keeps the time of a file.
struct LocalTime {
  int year = 0;   // 1986
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
  int hour = 0;   // 0 to 23
  int minute = 0;
};

struct FileStatus {
  FileKind kind = FileKind::other;
  std::int64_t size = 0;  // bytes
  bool readOnly = false;  // nobody may write it
  FileIdentity identity;
  LocalTime modified;  // its last change
  // The same moment in seconds since 1970 (UTC), as an archive of the drives keeps it.
  std::int64_t modifiedSeconds = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // A descriptor of the file, not passed on to programs the process starts.
  virtual int open(const char* path, OpenFlags flags) = 0;
  // The bytes read or written; 0 read is the end of the file.
  virtual std::int64_t read(int fd, void* buffer, std::size_t count) = 0;
  virtual std::int64_t write(int fd, const void* buffer, std::size_t count) = 0;
  // To `offset` bytes from the file's start; the offset reached.
  virtual std::int64_t seek(int fd, std::int64_t offset) = 0;
  virtual int ftruncate(int fd, std::int64_t length) = 0;
  virtual int fsync(int fd) = 0;
  // Gives back the disk space and the cached pages of a range no longer needed; the range then
  // reads as zeros. -1 with errno where the file system cannot (EOPNOTSUPP).
  virtual int punchHole(int fd, std::int64_t offset, std::int64_t length) = 0;
  // The descriptor is given up even when this fails.
  virtual int close(int fd) = 0;
  virtual int stat(const char* path, FileStatus& status) = 0;
  virtual int fstat(int fd, FileStatus& status) = 0;
  // The bytes that this user may still write on the disk that holds `path`.
  virtual int freeSpace(const char* path, std::uint64_t& bytes) = 0;
  virtual int rename(const char* from, const char* to) = 0;
  // rename that never replaces: -1 with EEXIST when `to` exists.
  virtual int renameNoReplace(const char* from, const char* to) = 0;
  virtual int unlink(const char* path) = 0;
  // 0 when this user may write `path`: a file's bytes, or a folder's entries.
  virtual int checkWritable(const char* path) = 0;
  virtual int makeFolder(const char* path) = 0;
  // The names in a folder (without "." and ".."); -1 with errno when it cannot be read.
  virtual int listFolder(const char* path, std::vector<std::string>& names) = 0;

  // ---- Locks between programs, so that a file has one writer at a time (file_locks.h).
  // The host's advisory lock of the whole file open on `fd`, held by this open file (not by the
  // process) until it is closed; a shared lock needs `fd` open for reading, an exclusive one
  // for writing. 0 when taken; -1 with EAGAIN at once when another open file holds a lock that
  // conflicts with it, another errno when the lock cannot be had at all.
  virtual int tryLock(int fd, LockKind kind) = 0;

  // A record confirmed on the screen is on the disk before the next question: its bytes, and
  // what is needed to read them back, without the times of the file that fsync also writes.
  virtual int fdatasync(int fd) = 0;
  // A hint that the bytes written in that range may go to the disk now, without waiting for
  // them, so that the fsync at the end of a large file has little left to wait for. A host
  // without such a hint does nothing; a failure shows at that fsync.
  virtual void startWriteback(int /*fd*/, std::int64_t /*offset*/, std::int64_t /*length*/) {}

  // Replacing a file reached through a symbolic link: the path of the file it finally names
  // (every link on the way followed), or `path` itself when it is no link.
  virtual int linkTarget(const char* path, std::string& target) = 0;
};

// The rules every user of the seam keeps alike, written once over it.

// How far a write of many bytes came: the bytes taken, and the errno that stopped it (0: all).
struct WriteResult {
  std::size_t written = 0;
  int error = 0;
};

// Every byte, in as many writes as the file takes; a write that takes none is a full disk
// (ENOSPC).
WriteResult writeAll(FileSystem& fs, int fd, std::string_view bytes);

// Up to `count` bytes, fewer only at the end of the file; -1 with errno when a read fails.
std::int64_t readAll(FileSystem& fs, int fd, char* into, std::size_t count);

// Whether two paths name one file; false when either cannot be looked up.
bool sameFile(FileSystem& fs, const std::string& a, const std::string& b);

bool isFolder(FileSystem& fs, const std::string& path);

// Every missing folder on the way to `path` and `path` itself (mkdir -p); false, with errno,
// when one cannot be made.
bool makeFolders(FileSystem& fs, const std::string& path);

// The folder part of a path: "." for a bare name, "/" for a name in the root.
std::string parentFolder(const std::string& path);

// A new file `path` (none may be there) holding exactly `bytes`, written and synced before it is
// closed: a copy that is to take another file's name whole. 0, or the errno of the first step
// that failed (the file is left for the caller to remove).
int writeNewFileSynced(FileSystem& fs, const std::string& path, std::string_view bytes);

// A hidden name in `folder` for a file of passing use (an output written before it takes its
// real name, the sort's runs): "folder/.sort-4711-0.tmp". `processId` keeps it apart from other
// processes' names, a count from this process's others.
std::string temporaryName(const std::string& folder, std::string_view purpose, long processId);

}  // namespace shelfmark
