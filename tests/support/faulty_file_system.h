#pragma once
// A file system in front of another (normally the real disk) that goes wrong in the ways a test
// asks for: a chosen call failing with a chosen errno after so many calls, on one file or on the
// files made new; a disk that fills up; a rename that loses the end of the file; reads that come
// in small pieces. Every call is counted and may be watched, from any thread: a sort given more
// than one thread reads and writes on threads of its own. Calls follow the seam: -1 with errno.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/files/file_system.h"

namespace shelfmark::testing {

// The calls of the seam; `any` stands for each of them.
enum class FileCall {
  any,
  open,
  read,
  write,
  seek,
  ftruncate,
  fsync,
  punchHole,
  close,
  stat,
  fstat,
  freeSpace,
  rename,
  renameNoReplace,
  unlink,
  checkWritable,
  makeFolder,
  listFolder,
  // ---- locks between programs
  tryLock,

  // Syncing a record at once.
  fdatasync,
  // Replacing a file reached through a symbolic link.
  linkTarget,
};

const char* callName(FileCall call);

// One way the disk goes wrong: the calls it meets, and what becomes of them.
struct Fault {
  FileCall call = FileCall::any;
  int error = EIO;  // the errno of a failing call
  int after = 0;    // calls it meets that go through first
  int times = -1;   // calls that then fail before it is over; -1: every one
  // Only calls on a file whose host path holds this; a rename is a call on its old name.
  std::string path = "";
  bool newFilesOnly = false;   // only files opened with OpenFlags::exclusive (the sort's outputs)
  bool eachFileApart = false;  // `after` and `times` counted for each file on its own
  // A failing write takes the first half of its bytes, and the next write on that file fails
  // as well, as a disk does that fills up in the middle of a write.
  bool cutsShort = false;
  // Done at the call instead of failing it (a break raised, an exception thrown); unless it
  // throws, the call then goes through.
  std::function<void()> instead = {};
};

class FaultyFileSystem : public FileSystem {
 public:
  explicit FaultyFileSystem(FileSystem& below) : below_(below) {}

  void fail(Fault fault);
  // Writes take what fits in `bytes` more, then fail with ENOSPC, as a disk that fills up; only
  // the writes to files whose path holds `path` when one is given.
  void limitSpace(std::size_t bytes, std::string path = "");
  // A file given the name `name` (without its folder) keeps only `keptShare` of its bytes: the
  // renamer believes it whole. For `times` renames; -1: every one.
  void loseEndOnRename(std::string name, double keptShare, int times = -1);
  // Every read returns at most these in turn (0: as many as asked), so that the data ends at
  // ever other places in the reader's buffer; behind what a read returns, the buffer holds junk
  // that looks like record lines, which a reader must never take for data.
  void limitReads(std::vector<std::size_t> bytes);
  // Every call goes through again, in full.
  void heal();
  // freeSpace reports this many bytes, whatever the disk has.
  void fixFreeSpace(std::uint64_t bytes);
  // fsync and fdatasync answer at once (a Fault may still fail it): thousands of runs need not wait
  // for the disk they share, as none outlives a power cut.
  void skipSyncs();

  // Called before each call, with the calls made so far, the call and its file ("" for none; a
  // rename's both names).
  std::function<void(int made, FileCall call, const std::string& file)> beforeEachCall;
  int calls() const;
  int faultsMet() const;                      // calls a Fault failed, or did its `instead` at
  std::size_t openFiles() const;              // opened here and not yet closed
  std::set<std::thread::id> threads() const;  // every thread a call came from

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
  int renameNoReplace(const char* from, const char* to) override;
  int unlink(const char* path) override;
  int checkWritable(const char* path) override;
  int makeFolder(const char* path) override;
  int listFolder(const char* path, std::vector<std::string>& names) override;

  // ---- locks between programs
  int tryLock(int fd, LockKind kind) override;

  // Syncing a record at once.
  int fdatasync(int fd) override;

  // Replacing a file reached through a symbolic link.
  int linkTarget(const char* path, std::string& target) override;

 private:
  struct FileOf {
    std::string path;
    bool made = false;  // opened with OpenFlags::exclusive
  };
  struct Rule {
    Fault fault;
    int met = 0;
    std::map<std::string, int> metByFile;  // with eachFileApart
    bool meets(FileCall call, const FileOf& file) const;
    bool fires(const FileOf& file);  // counts the call it meets
  };
  struct Verdict {
    bool fails = false;
    int error = 0;
    bool cutsShort = false;
    std::function<void()> instead;
  };
  struct Space {
    std::size_t bytes;
    std::string path;
  };
  struct LostEnd {
    std::string name;
    double keptShare;
    int times;
  };

  // Counts the call and judges it by the faults.
  Verdict enter(FileCall call, int fd);
  Verdict enter(FileCall call, const FileOf& file, const std::string& described);
  // Does what the verdict says instead; true, with errno set, when the call is to fail.
  static bool refused(const Verdict& verdict);
  bool refusesAfterShortWrite(int fd);
  int synced(FileCall call, int fd, int (FileSystem::*sync)(int));  // unless skipSyncs
  std::int64_t writeWithinSpace(int fd, const void* buffer, std::size_t count);
  std::int64_t failingWrite(int fd, const void* buffer, std::size_t count, const Verdict& v);
  std::int64_t readInPieces(int fd, void* buffer, std::size_t count);
  int renamed(int result, const char* to);
  void cutEnd(const char* path, double keptShare);

  FileSystem& below_;
  mutable std::mutex mutex_;
  std::vector<Rule> rules_;
  std::optional<Space> space_;
  std::vector<LostEnd> lostEnds_;
  std::vector<std::size_t> readLimits_;  // empty: reads as the disk gives them
  std::size_t nextReadLimit_ = 0;
  std::optional<std::uint64_t> freeSpace_;
  bool syncs_ = true;
  int calls_ = 0;
  int faultsMet_ = 0;
  std::map<int, FileOf> open_;  // files opened here and not yet closed, by descriptor
  int refusingFile_ = -1;       // the file whose next write fails after a short one
  int refusingError_ = 0;
  std::set<std::thread::id> threads_;
};

}  // namespace shelfmark::testing
