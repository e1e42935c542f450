#include "common/files/file_locks.h"

#include <cerrno>
#include <mutex>
#include <thread>

namespace shelfmark {

namespace {

class SteadyWaitClock : public WaitClock {
 public:
  std::chrono::steady_clock::time_point now() override { return std::chrono::steady_clock::now(); }
  void sleepFor(std::chrono::milliseconds span) override { std::this_thread::sleep_for(span); }
};

// A name that keeps being replaced under the open is given up as in use after these.
constexpr int opensBeforeGivingUp = 8;

void closeKeepingErrno(FileSystem& fs, int fd) {
  const int error = errno;
  fs.close(fd);
  errno = error;
}

std::mutex heldMutex;
std::set<std::pair<std::uint64_t, std::uint64_t>>& heldFiles() {
  static std::set<std::pair<std::uint64_t, std::uint64_t>> held;
  return held;
}

}  // namespace

WaitClock& steadyWaitClock() {
  static SteadyWaitClock clock;
  return clock;
}

int lockWaiting(FileSystem& fs, int fd, LockKind kind, const LockWait& wait, WaitClock& clock) {
  const auto giveUpAt = clock.now() + wait.limit;
  for (;;) {
    if (fs.tryLock(fd, kind) == 0) return 0;
    if (errno != EAGAIN) return -1;
    if (clock.now() >= giveUpAt) return -1;
    clock.sleepFor(wait.pause);
  }
}

int openLocked(FileSystem& fs, const char* path, OpenFlags flags, LockKind kind,
               const LockWait& wait, WaitClock& clock) {
  for (int opens = 0; opens < opensBeforeGivingUp; ++opens) {
    const int fd = fs.open(path, flags);
    if (fd < 0) return -1;
    FileStatus status;
    if (fs.fstat(fd, status) != 0) {
      closeKeepingErrno(fs, fd);
      return -1;
    }
    if (LocksHeldHere::holds(status.identity)) return fd;
    if (lockWaiting(fs, fd, kind, wait, clock) != 0) {
      closeKeepingErrno(fs, fd);
      return -1;
    }
    FileStatus named;
    if (fs.stat(path, named) == 0 && named.identity == status.identity) return fd;
    fs.close(fd);  // another file has the name now: that one is the file to open
  }
  errno = EAGAIN;
  return -1;
}

LockedFile::~LockedFile() {
  if (fd_ < 0) return;
  if (sharedHere_) LocksHeldHere::remove(identity_);
  fs_.close(fd_);
}

int LockedFile::lock(const std::string& path, LockKind kind, const LockWait& wait,
                     WaitClock& clock) {
  const OpenFlags flags =
      kind == LockKind::shared ? OpenFlags::read : OpenFlags::read | OpenFlags::write;
  fd_ = openLocked(fs_, path.c_str(), flags, kind, wait, clock);
  return fd_ < 0 ? -1 : 0;
}

int LockedFile::shareWithThisProcess() {
  if (fd_ < 0) {
    errno = EBADF;
    return -1;
  }
  FileStatus status;
  if (fs_.fstat(fd_, status) != 0) return -1;
  identity_ = status.identity;
  LocksHeldHere::add(identity_);
  sharedHere_ = true;
  return 0;
}

void LocksHeldHere::add(FileIdentity identity) {
  std::lock_guard lock(heldMutex);
  heldFiles().insert({identity.device, identity.inode});
}

void LocksHeldHere::remove(FileIdentity identity) {
  std::lock_guard lock(heldMutex);
  heldFiles().erase({identity.device, identity.inode});
}

bool LocksHeldHere::holds(FileIdentity identity) {
  std::lock_guard lock(heldMutex);
  return heldFiles().contains({identity.device, identity.inode});
}

}  // namespace shelfmark
