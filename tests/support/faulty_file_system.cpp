/*
 * Passes file calls on to the file system below, after judging each by the faults a test has set.
 * A call first goes through enter, which counts it and gathers a Verdict from the rules; refused
 * then carries the verdict out, and only a call not refused reaches below_. Writes, reads and
 * renames that go through can still be cut by the space, piece and lost-end settings. One mutex
 * guards the shared state, and it is let go before below_ is called, so slow disk work on one
 * thread does not hold up the others.
 */
#include "tests/support/faulty_file_system.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace shelfmark::testing {

// The names are looked up by the enum's value, so they must stand in the order of FileCall. The
// assertion catches a missing or extra name, but not two that are swapped.
const char* callName(FileCall call) {
  static const char* const names[] = {"any", "open", "read", "write", "seek", "ftruncate", "fsync",
                                      "punchHole", "close", "stat", "fstat", "freeSpace", "rename",
                                      "renameNoReplace", "unlink", "checkWritable", "makeFolder",
                                      "listFolder", "tryLock",
                                      // Syncing a record at once.
                                      "fdatasync",
                                      // Replacing a file reached through a symbolic link.
                                      "linkTarget"};
  static_assert(std::size(names) == static_cast<std::size_t>(FileCall::linkTarget) + 1);
  return names[static_cast<int>(call)];
}

void FaultyFileSystem::fail(Fault fault) {
  std::lock_guard lock(mutex_);
  // The rule starts with its count at zero: calls made before this point do not use up its
  // `after`.
  rules_.push_back({std::move(fault), 0, {}});
}

void FaultyFileSystem::limitSpace(std::size_t bytes, std::string path) {
  std::lock_guard lock(mutex_);
  // Replaces an earlier limit; only one is in force at a time.
  space_ = Space{bytes, std::move(path)};
}

void FaultyFileSystem::loseEndOnRename(std::string name, double keptShare, int times) {
  std::lock_guard lock(mutex_);
  lostEnds_.push_back({std::move(name), keptShare, times});
}

void FaultyFileSystem::limitReads(std::vector<std::size_t> bytes) {
  std::lock_guard lock(mutex_);
  readLimits_ = std::move(bytes);
  nextReadLimit_ = 0;
}

// Only the faults and limits go. The counts, the open files, a fixed free space, skipped syncs and
// beforeEachCall stay as they are.
void FaultyFileSystem::heal() {
  std::lock_guard lock(mutex_);
  rules_.clear();
  space_.reset();
  lostEnds_.clear();
  readLimits_.clear();
  refusingFile_ = -1;
}

void FaultyFileSystem::fixFreeSpace(std::uint64_t bytes) {
  std::lock_guard lock(mutex_);
  freeSpace_ = bytes;
}

void FaultyFileSystem::skipSyncs() {
  std::lock_guard lock(mutex_);
  syncs_ = false;
}

int FaultyFileSystem::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

int FaultyFileSystem::faultsMet() const {
  std::lock_guard lock(mutex_);
  return faultsMet_;
}

std::size_t FaultyFileSystem::openFiles() const {
  std::lock_guard lock(mutex_);
  return open_.size();
}

std::set<std::thread::id> FaultyFileSystem::threads() const {
  std::lock_guard lock(mutex_);
  return threads_;
}

// ---- judging a call ---------------------------------------------------------------------------

bool FaultyFileSystem::Rule::meets(FileCall call, const FileOf& file) const {
  if (fault.call != FileCall::any && fault.call != call) return false;
  // Part of the path is enough to match. A descriptor not opened here has an empty path, so it
  // meets only rules without one.
  if (!fault.path.empty() && file.path.find(fault.path) == std::string::npos) return false;
  return !fault.newFilesOnly || file.made;
}

// With after = 2 and times = 1, the first two calls met go through, the third fires and the fourth
// goes through again. Counting by path means that a file closed and reopened carries on with its
// old count.
bool FaultyFileSystem::Rule::fires(const FileOf& file) {
  int& count = fault.eachFileApart ? metByFile[file.path] : met;
  ++count;
  return count > fault.after && (fault.times < 0 || count <= fault.after + fault.times);
}

// Copies the file's entry and lets go of the mutex before calling the other enter, which locks it
// again: std::mutex cannot be taken twice by one thread.
FaultyFileSystem::Verdict FaultyFileSystem::enter(FileCall call, int fd) {
  FileOf file;
  {
    std::lock_guard lock(mutex_);
    const auto opened = open_.find(fd);
    if (opened != open_.end()) file = opened->second;
  }
  return enter(call, file, file.path);
}

FaultyFileSystem::Verdict FaultyFileSystem::enter(FileCall call, const FileOf& file,
                                                  const std::string& described) {
  std::lock_guard lock(mutex_);
  threads_.insert(std::this_thread::get_id());
  // Runs with the mutex held, so the callback must not call this object's own methods that lock
  // it. It sees 0 at the first call; if it throws, the call is not counted.
  if (beforeEachCall) beforeEachCall(calls_, call, described);
  ++calls_;
  Verdict verdict;
  // No rule ends the loop, so each one that meets the call counts it. Two that fire at once add
  // two to faultsMet_, and the last failing one decides the errno.
  for (Rule& rule : rules_) {
    if (!rule.meets(call, file) || !rule.fires(file)) continue;
    ++faultsMet_;
    if (rule.fault.instead) {
      verdict.instead = rule.fault.instead;
      continue;
    }
    verdict.fails = true;
    verdict.error = rule.fault.error;
    verdict.cutsShort = rule.fault.cutsShort;
  }
  return verdict;
}

// Runs outside the mutex, so `instead` may call heal() or fail(). If it throws, the call never
// reaches the disk. errno is set last, so that nothing done in `instead` can overwrite it.
bool FaultyFileSystem::refused(const Verdict& verdict) {
  if (verdict.instead) verdict.instead();
  if (!verdict.fails) return false;
  errno = verdict.error;
  return true;
}

// ---- the calls --------------------------------------------------------------------------------

int FaultyFileSystem::open(const char* path, OpenFlags flags) {
  // Built before the call is judged, so that a fault for a path or for new files can already meet
  // the open itself.
  const FileOf file{path, has(flags, OpenFlags::exclusive)};
  if (refused(enter(FileCall::open, file, file.path))) return -1;
  const int fd = below_.open(path, flags);
  if (fd >= 0) {
    std::lock_guard lock(mutex_);
    open_[fd] = file;
  }
  return fd;
}

std::int64_t FaultyFileSystem::read(int fd, void* buffer, std::size_t count) {
  if (refused(enter(FileCall::read, fd))) return -1;
  return readInPieces(fd, buffer, count);
}

std::int64_t FaultyFileSystem::write(int fd, const void* buffer, std::size_t count) {
  if (refusesAfterShortWrite(fd)) return -1;
  const Verdict verdict = enter(FileCall::write, fd);
  // Has to come before refused: failingWrite does `instead` itself, and going through both would
  // do it twice. The half it writes does not draw on the space limit.
  if (verdict.fails && verdict.cutsShort) return failingWrite(fd, buffer, count, verdict);
  if (refused(verdict)) return -1;
  return writeWithinSpace(fd, buffer, count);
}

std::int64_t FaultyFileSystem::seek(int fd, std::int64_t offset) {
  return refused(enter(FileCall::seek, fd)) ? -1 : below_.seek(fd, offset);
}

int FaultyFileSystem::ftruncate(int fd, std::int64_t length) {
  return refused(enter(FileCall::ftruncate, fd)) ? -1 : below_.ftruncate(fd, length);
}

int FaultyFileSystem::fsync(int fd) {
  return synced(FileCall::fsync, fd, &FileSystem::fsync);
}

int FaultyFileSystem::synced(FileCall call, int fd, int (FileSystem::*sync)(int)) {
  // Judged before syncs_ is looked at, so a skipped sync is still counted and can still fail.
  if (refused(enter(call, fd))) return -1;
  std::unique_lock lock(mutex_);
  if (!syncs_) return 0;
  // The sync can be slow, and other threads need the mutex for their own calls meanwhile.
  lock.unlock();
  return (below_.*sync)(fd);
}

int FaultyFileSystem::punchHole(int fd, std::int64_t offset, std::int64_t length) {
  return refused(enter(FileCall::punchHole, fd)) ? -1 : below_.punchHole(fd, offset, length);
}

// A close that fails has still let go of the descriptor, as on Linux.
int FaultyFileSystem::close(int fd) {
  const Verdict verdict = enter(FileCall::close, fd);
  if (verdict.instead) verdict.instead();
  {
    std::lock_guard lock(mutex_);
    // Done before the real close: from then on another thread's open may be given the same number,
    // and a later erase would remove that file's entry.
    open_.erase(fd);
    if (refusingFile_ == fd) refusingFile_ = -1;
  }
  const int result = below_.close(fd);
  if (!verdict.fails) return result;
  // Set after the close below, which may change errno itself.
  errno = verdict.error;
  return -1;
}

int FaultyFileSystem::stat(const char* path, FileStatus& status) {
  // A FileOf made from a path alone has `made` false, so faults with newFilesOnly do not meet the
  // calls that take a path, apart from open.
  return refused(enter(FileCall::stat, {path}, path)) ? -1 : below_.stat(path, status);
}

int FaultyFileSystem::fstat(int fd, FileStatus& status) {
  return refused(enter(FileCall::fstat, fd)) ? -1 : below_.fstat(fd, status);
}

int FaultyFileSystem::freeSpace(const char* path, std::uint64_t& bytes) {
  if (refused(enter(FileCall::freeSpace, {path}, path))) return -1;
  const int result = below_.freeSpace(path, bytes);
  std::lock_guard lock(mutex_);
  if (freeSpace_) bytes = *freeSpace_;
  return result;
}

int FaultyFileSystem::rename(const char* from, const char* to) {
  if (refused(enter(FileCall::rename, {from}, std::string(from) + " " + to))) return -1;
  // The fault is judged by the old name, but a lost end is looked up by the new one, once the
  // rename has succeeded.
  return renamed(below_.rename(from, to), to);
}

int FaultyFileSystem::renameNoReplace(const char* from, const char* to) {
  if (refused(enter(FileCall::renameNoReplace, {from}, std::string(from) + " " + to))) return -1;
  return renamed(below_.renameNoReplace(from, to), to);
}

int FaultyFileSystem::unlink(const char* path) {
  return refused(enter(FileCall::unlink, {path}, path)) ? -1 : below_.unlink(path);
}

int FaultyFileSystem::checkWritable(const char* path) {
  return refused(enter(FileCall::checkWritable, {path}, path)) ? -1 : below_.checkWritable(path);
}

int FaultyFileSystem::makeFolder(const char* path) {
  return refused(enter(FileCall::makeFolder, {path}, path)) ? -1 : below_.makeFolder(path);
}

int FaultyFileSystem::listFolder(const char* path, std::vector<std::string>& names) {
  if (refused(enter(FileCall::listFolder, {path}, path))) return -1;
  return below_.listFolder(path, names);
}

// ---- locks between programs

int FaultyFileSystem::tryLock(int fd, LockKind kind) {
  return refused(enter(FileCall::tryLock, fd)) ? -1 : below_.tryLock(fd, kind);
}

// Syncing a record at once.
int FaultyFileSystem::fdatasync(int fd) {
  return synced(FileCall::fdatasync, fd, &FileSystem::fdatasync);
}

// Replacing a file reached through a symbolic link.
int FaultyFileSystem::linkTarget(const char* path, std::string& target) {
  if (refused(enter(FileCall::linkTarget, {path}, path))) return -1;
  return below_.linkTarget(path, target);
}

// ---- what the faults do to a call that goes through ---------------------------------------------

// The write after a short one on the same file: part of the failing call, so not counted.
bool FaultyFileSystem::refusesAfterShortWrite(int fd) {
  std::lock_guard lock(mutex_);
  if (fd != refusingFile_) return false;
  // Cleared at once, so only one write is refused; a further try is judged like any other.
  refusingFile_ = -1;
  errno = refusingError_;
  return true;
}

std::int64_t FaultyFileSystem::failingWrite(int fd, const void* buffer, std::size_t count,
                                            const Verdict& verdict) {
  if (verdict.instead) verdict.instead();
  // Half of one byte is none, so there is nothing to write first and the call fails outright. A
  // write of 7 puts 3 bytes on the disk, returns 3, and leaves the error to the next write.
  if (count < 2) {
    errno = verdict.error;
    return -1;
  }
  const std::int64_t written = below_.write(fd, buffer, count / 2);
  if (written < 0) return -1;
  {
    std::lock_guard lock(mutex_);
    refusingFile_ = fd;
    refusingError_ = verdict.error;
  }
  // Set along with the short count, for a caller that takes the short write itself as the failure.
  errno = verdict.error;
  return written;
}

std::int64_t FaultyFileSystem::writeWithinSpace(int fd, const void* buffer, std::size_t count) {
  std::size_t taken = count;
  bool limited = false;
  {
    std::lock_guard lock(mutex_);
    const auto file = open_.find(fd);
    limited = space_ &&
              (space_->path.empty() ||
               (file != open_.end() && file->second.path.find(space_->path) != std::string::npos));
    // With 100 bytes left, a write of 150 takes 100 and returns that; the next one fails with
    // ENOSPC.
    if (limited) {
      if (space_->bytes == 0) {
        errno = ENOSPC;
        return -1;
      }
      taken = std::min(count, space_->bytes);
      space_->bytes -= taken;  // held while the write is on its way, for the other threads
    }
  }
  const std::int64_t written = below_.write(fd, buffer, taken);
  // A failed write returns -1, which counts as 0 here, so that all the space set aside is given
  // back.
  const std::size_t unused = taken - static_cast<std::size_t>(std::max<std::int64_t>(written, 0));
  if (limited && unused > 0) {
    std::lock_guard lock(mutex_);
    // Looked at again because heal() may have removed the limit while the write was under way.
    if (space_) space_->bytes += unused;
  }
  return written;
}

std::int64_t FaultyFileSystem::readInPieces(int fd, void* buffer, std::size_t count) {
  std::size_t limit = 0;
  std::size_t piece = 0;
  bool inPieces = false;
  {
    std::lock_guard lock(mutex_);
    inPieces = !readLimits_.empty();
    if (inPieces) {
      // Taken under the mutex, so that reads on several threads each get a number of their own.
      // With limits {3, 0}, reads get at most 3 bytes and as many as asked, by turns.
      piece = nextReadLimit_++;
      limit = readLimits_[piece % readLimits_.size()];
    }
  }
  const std::int64_t n = below_.read(fd, buffer, limit != 0 && count > limit ? limit : count);
  if (n < 0 || !inPieces) return n;
  // Starting at another of its characters each time, so that any of them comes first.
  static constexpr char junk[] = "\n\",\r\n1\",\r\n\"x";
  char* after = static_cast<char*>(buffer) + n;
  // For 10 bytes asked and 3 read, the junk fills the 7 left and stays inside the caller's buffer.
  // At the end of the file n is 0 and it starts at the buffer's first byte.
  const std::size_t room = count - static_cast<std::size_t>(n);
  for (std::size_t i = 0; i < room && i < 64; ++i) {
    // The - 1 leaves out the string's closing zero, so only the written characters come up.
    after[i] = junk[(piece + 1 + i) % (sizeof junk - 1)];
  }
  return n;
}

int FaultyFileSystem::renamed(int result, const char* to) {
  if (result != 0) return result;
  const std::string name = std::filesystem::path(to).filename().string();
  std::optional<double> keptShare;
  {
    std::lock_guard lock(mutex_);
    for (LostEnd& lost : lostEnds_) {
      // The name must match in full, without its folder. An entry whose times have run down to 0
      // is spent; a negative one never runs down.
      if (lost.name != name || lost.times == 0) continue;
      if (lost.times > 0) --lost.times;
      keptShare = lost.keptShare;
    }
  }
  // Cut after the mutex is released. The result stays 0 whatever becomes of the cut, so the
  // renamer sees a plain success.
  if (keptShare) cutEnd(to, *keptShare);
  return result;
}

// Works on below_ directly, so its calls are neither counted nor met by faults. The new length is
// rounded down: a share of 0.5 of 101 bytes keeps 50.
void FaultyFileSystem::cutEnd(const char* path, double keptShare) {
  const int fd = below_.open(path, OpenFlags::write);
  FileStatus status;
  if (fd < 0) return;
  if (below_.fstat(fd, status) == 0) {
    below_.ftruncate(fd, static_cast<std::int64_t>(static_cast<double>(status.size) * keptShare));
  }
  below_.close(fd);
}

}  // namespace shelfmark::testing
