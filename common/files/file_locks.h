#pragma once
// Locks between programs, so that a file has one writer at a time and no reader sees it half
// written: a record file is locked for as long as it is open, shared for input and exclusive
// for output and append. An open that meets another program's lock waits a little (the other
// program is usually about to close it), then fails as a file in use, "Permission denied". The
// waiting is pure code over the seam, on a clock it is given.

#include <chrono>
#include <set>

#include "common/files/file_system.h"

namespace shelfmark {

// How long an open waits for another program's lock, and how often it asks again.
struct LockWait {
  std::chrono::milliseconds limit{3000};
  std::chrono::milliseconds pause{25};
};

// The passing of time, for the wait: the host's own, or one a test turns by hand.
class WaitClock {
 public:
  virtual ~WaitClock() = default;
  virtual std::chrono::steady_clock::time_point now() = 0;
  virtual void sleepFor(std::chrono::milliseconds span) = 0;
};

// The steady clock of the standard library, sleeping the thread.
WaitClock& steadyWaitClock();

// The lock of `kind` on the file open on `fd`, asked for again each `wait.pause` until
// `wait.limit` has passed. 0 when taken; -1 with EAGAIN when another open file still holds a
// conflicting lock after the wait (the file is in use), with the lock call's own errno when it
// failed otherwise.
int lockWaiting(FileSystem& fs, int fd, LockKind kind, const LockWait& wait, WaitClock& clock);

// Opens `path` with `flags` and locks it. A replacement may have renamed another file onto the
// name between the open and the lock: when the name no longer names the file locked, that file
// is closed and the name opened again. The descriptor, or -1 with errno (EAGAIN: in use by
// another program). A file this process holds already (LocksHeldHere) is opened unlocked.
int openLocked(FileSystem& fs, const char* path, OpenFlags flags, LockKind kind,
               const LockWait& wait, WaitClock& clock);

// A file held under a lock across several steps, for as long as this lives.
class LockedFile {
 public:
  explicit LockedFile(FileSystem& fs) : fs_(fs) {}
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;
  ~LockedFile();

  // Opens and locks `path` (openLocked); a shared lock reads it, an exclusive one writes it.
  // 0, or -1 with errno (EAGAIN: in use by another program).
  int lock(const std::string& path, LockKind kind, const LockWait& wait, WaitClock& clock);
  // The process's own opens of the file go on under this lock (LocksHeldHere) until it ends.
  // 0, or -1 with errno when the file locked cannot be looked up (a disk going bad): the lock is
  // then not shared, and the process's own opens would meet it as another program's, wait it
  // out and take the file for one in use, so that the caller reports this errno instead.
  [[nodiscard]] int shareWithThisProcess();

 private:
  FileSystem& fs_;
  int fd_ = -1;
  bool sharedHere_ = false;
  FileIdentity identity_;
};

// The files this process holds an exclusive lock of across steps of its own (a sort and the
// replacement of the original by its copy): the process's own steps on them go on under that
// lock instead of meeting it. A host lock belongs to an open file, so that another open of the
// same file in the same process would otherwise meet it as another program's.
class LocksHeldHere {
 public:
  static void add(FileIdentity identity);
  static void remove(FileIdentity identity);
  static bool holds(FileIdentity identity);
};

}  // namespace shelfmark
