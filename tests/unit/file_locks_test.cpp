// Locks between programs: the wait for another program's lock on a clock turned by hand, the
// open again when a replacement renamed another file onto the name, and what a record file, a
// command of the interpreter and a sort meet when another open file holds the host's lock. Host
// locks belong to an open file, so a second open in this process stands for another program.

#include "common/files/file_locks.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/console/console.h"
#include "common/files/record_file.h"
#include "common/host/host_environment.h"
#include "common/records/sorted_replacement.h"
#include "common/shell/command_shell.h"
#include "common/testing/scripted_terminal.h"
#include "tests/real_disk.h"
#include "tests/support/failure_of.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/run_services.h"
#include "tests/support/temporary_drives.h"

namespace shelfmark::testing {
namespace {

using std::chrono::milliseconds;

// Time passes only in the waits asked for.
class HandClock : public WaitClock {
 public:
  std::chrono::steady_clock::time_point now() override { return now_; }
  void sleepFor(milliseconds span) override {
    now_ += span;
    ++sleeps;
  }
  int sleeps = 0;

 private:
  std::chrono::steady_clock::time_point now_{};
};

constexpr LockWait noWait{.limit = milliseconds(0)};

std::string readAllOf(FileSystem& fs, int fd) {
  char bytes[64];
  const std::int64_t got = readAll(fs, fd, bytes, sizeof bytes);
  return got < 0 ? "<read failed>" : std::string(bytes, static_cast<std::size_t>(got));
}

class FileLocksTest : public ::testing::Test {
 protected:
  FileLocksTest() { writeBytes(path(), "old\r\n"); }
  std::string path() const { return temp.on('A', "PATRON.DAT").string(); }

  TemporaryDrives temp;
  FaultyFileSystem fs{realDisk()};
  HandClock clock;
};

TEST_F(FileLocksTest, TheWaitAsksAgainEachPauseUntilTheLimitThenTheFileIsInUse) {
  struct Case {
    int busyTries;  // the lock's first answers that another open file holds it; -1: every one
    int error;      // what those answers are
    milliseconds limit;
    int result;
    int errnoAfter;
    int sleeps;
  } cases[] = {
      {0, EAGAIN, milliseconds(100), 0, 0, 0},
      {3, EAGAIN, milliseconds(100), 0, 0, 3},         // let go within the wait
      {4, EAGAIN, milliseconds(100), 0, 0, 4},         // let go at the last try
      {-1, EAGAIN, milliseconds(100), -1, EAGAIN, 4},  // tries at 0, 25, 50, 75, 100 ms
      {-1, EAGAIN, milliseconds(0), -1, EAGAIN, 0},
      {-1, EIO, milliseconds(100), -1, EIO, 0},  // no lock to be had: no waiting for one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.busyTries << " " << c.error << " " << c.limit.count());
    fs.heal();
    clock.sleeps = 0;
    fs.fail({.call = FileCall::tryLock, .error = c.error, .times = c.busyTries});
    const int fd = fs.open(path().c_str(), OpenFlags::read);
    ASSERT_GE(fd, 0);
    errno = 0;
    EXPECT_EQ(
        lockWaiting(fs, fd, LockKind::shared, {.limit = c.limit, .pause = milliseconds(25)}, clock),
        c.result);
    if (c.result != 0) {
      EXPECT_EQ(errno, c.errnoAfter);
    }
    EXPECT_EQ(clock.sleeps, c.sleeps);
    fs.close(fd);
  }
}

TEST_F(FileLocksTest, AFileRenamedOntoTheNameBeforeTheLockIsOpenedInstead) {
  const std::string replacement = temp.on('A', "SORTED.DAT").string();
  writeBytes(replacement, "new\r\n");
  // Between the open and the lock, as a sort's replacement does it.
  fs.fail({.call = FileCall::tryLock, .times = 1, .instead = [&] {
             std::filesystem::rename(replacement, path());
           }});
  const int fd = openLocked(fs, path().c_str(), OpenFlags::read, LockKind::shared, noWait, clock);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(readAllOf(fs, fd), "new\r\n");
  EXPECT_EQ(fs.openFiles(), 1u);  // the replaced file closed
  fs.close(fd);
}

TEST_F(FileLocksTest, ANameReplacedAtEveryLockIsGivenUpAsInUse) {
  int replacements = 0;
  fs.fail({.call = FileCall::tryLock, .instead = [&] {
             writeBytes(temp.on('A', "SORTED.DAT"), std::to_string(++replacements));
             std::filesystem::rename(temp.on('A', "SORTED.DAT"), path());
           }});
  EXPECT_EQ(openLocked(fs, path().c_str(), OpenFlags::read, LockKind::shared, noWait, clock), -1);
  EXPECT_EQ(errno, EAGAIN);
  EXPECT_GT(replacements, 1);
  EXPECT_EQ(fs.openFiles(), 0u);
}

TEST_F(FileLocksTest, ALockSharedWithThisProcessLetsItsOwnOpensThroughAndNoOtherOpen) {
  for (const bool shared : {false, true}) {
    SCOPED_TRACE(shared);
    LockedFile held(realDisk());
    ASSERT_EQ(held.lock(path(), LockKind::exclusive, noWait, clock), 0);
    if (shared) {
      ASSERT_EQ(held.shareWithThisProcess(), 0);
    }
    const int fd = openLocked(fs, path().c_str(), OpenFlags::read, LockKind::shared, noWait, clock);
    EXPECT_EQ(fd >= 0, shared);
    if (fd >= 0) fs.close(fd);
  }
  // Given up with the lock: another open locks the file again.
  const int fd = openLocked(fs, path().c_str(), OpenFlags::read | OpenFlags::write,
                            LockKind::exclusive, noWait, clock);
  EXPECT_GE(fd, 0);
  fs.close(fd);
}

TEST_F(FileLocksTest, ALockThatCannotBeSharedSaysWhyAndIsNotShared) {
  LockedFile held(fs);
  ASSERT_EQ(held.lock(path(), LockKind::exclusive, noWait, clock), 0);
  fs.fail({.call = FileCall::fstat, .error = EIO, .times = 1});
  errno = 0;
  EXPECT_EQ(held.shareWithThisProcess(), -1);
  EXPECT_EQ(errno, EIO);
  EXPECT_EQ(openLocked(fs, path().c_str(), OpenFlags::read, LockKind::shared, noWait, clock), -1);
  EXPECT_EQ(errno, EAGAIN);
  ASSERT_EQ(held.shareWithThisProcess(), 0);  // the disk well again
  const int fd = openLocked(fs, path().c_str(), OpenFlags::read, LockKind::shared, noWait, clock);
  EXPECT_GE(fd, 0);
  fs.close(fd);
}

// A record file another program has open, by the lock it holds and the mode of the open.
TEST_F(FileLocksTest, ARecordFileInUseByAnotherProgramIsPermissionDeniedAndLeftWhole) {
  struct Case {
    LockKind held;
    const char* mode;
    const char* failure;
  } cases[] = {
      {LockKind::shared, "I", "no failure"},  // many may read
      {LockKind::exclusive, "I", "Permission denied"},
      {LockKind::shared, "O", "Permission denied"},
      {LockKind::shared, "A", "Permission denied"},
      {LockKind::exclusive, "A", "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    RecordFiles files(temp.folders(), realDisk());
    files.setLockWait({.limit = milliseconds(50)}, clock);
    LockedFile other(realDisk());
    ASSERT_EQ(other.lock(path(), c.held, noWait, clock), 0);
    EXPECT_EQ(failureOf([&] { files.openRecordFile(c.mode, 1, "A:PATRON.DAT"); }), c.failure);
    EXPECT_EQ(fileBytes(path()), "old\r\n");
    EXPECT_EQ(failureOf([&] { files.closeAll(); }), "no failure");
  }
}

TEST_F(FileLocksTest, ARecordFileOpenHereHoldsItsLockUntilClosed) {
  RecordFiles files(temp.folders(), realDisk());
  files.openRecordFile("A", 1, "A:PATRON.DAT");
  LockedFile other(realDisk());
  EXPECT_EQ(other.lock(path(), LockKind::shared, noWait, clock), -1);
  files.closeChannel(1);
  EXPECT_EQ(other.lock(path(), LockKind::shared, noWait, clock), 0);
}

TEST_F(FileLocksTest, ACommandOnAFileAnotherProgramWritesIsAccessDeniedAndChangesNothing) {
  struct Case {
    const char* line;
    const char* shown;
  } cases[] = {
      {"SORT <A:PATRON.DAT >A:SORTED.DAT", "Access denied"},
      {"REN A:PATRON.DAT PATRON.OLD", "Access denied"},
      {"COPY A:PATRON.DAT", "        0 file(s) copied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ScriptedTerminal terminal;
    Console console(terminal);
    CommandShell shell(console, temp.folders(), realDisk(), temp.sortOptions());
    shell.setLockWait({.limit = milliseconds(50)}, clock);
    LockedFile other(realDisk());
    ASSERT_EQ(other.lock(path(), LockKind::exclusive, noWait, clock), 0);
    shell.run(c.line);
    const std::string screen = console.screen().text();
    EXPECT_NE(screen.find("Access denied"), std::string::npos) << screen;
    EXPECT_NE(screen.find(c.shown), std::string::npos) << screen;
    EXPECT_EQ(fileBytes(path()), "old\r\n");
    for (const char* other_name : {"A:SORTED.DAT", "A:PATRON.OLD", "C:PATRON.DAT"}) {
      EXPECT_FALSE(std::filesystem::exists(temp.on(other_name[0], other_name + 2)));
    }
  }
}

// Readers as well as writers: the sort's lock keeps them all out, so that none may write between
// the sort's reading and the replacement.
TEST(SortedReplacementLock, AFileAnotherProgramHasOpenIsLeftUnsortedAsItWas) {
  for (const LockKind held : {LockKind::shared, LockKind::exclusive}) {
    RunServices run(realDisk(), true);
    HandClock clock;
    run.files.setLockWait({.limit = milliseconds(50)}, clock);
    const std::string unsorted = "\"b\"\r\n\"a\"\r\n";
    run.write('A', "PATRON.DAT", unsorted);
    LockedFile other(realDisk());
    ASSERT_EQ(other.lock(run.on('A', "PATRON.DAT"), held, noWait, clock), 0);
    EXPECT_FALSE(run.runPart([&] { sortAndReplace(run.rt, "A:PATRON.DAT", "A:SORTED.DAT"); }));
    const std::string screen = run.screenNow();
    EXPECT_NE(screen.find("Access denied"), std::string::npos) << screen;
    EXPECT_NE(screen.find("A:PATRON.DAT left unsorted"), std::string::npos) << screen;
    EXPECT_EQ(run.bytesOn('A', "PATRON.DAT"), unsorted);
    EXPECT_FALSE(run.existsOn('A', "SORTED.DAT"));
  }
}

// The look-up of the file just locked failing (a disk going bad under the sort): the disk's own
// error, not the sort's own opens meeting the lock as another program's, waiting it out and
// reporting the file in use.
TEST(SortedReplacementLock, AFailingLookUpOfTheLockedOriginalIsTheDiskError) {
  RunServices run(realDisk(), true);
  HandClock clock;
  run.files.setLockWait({.limit = milliseconds(50)}, clock);
  const std::string unsorted = "\"b\"\r\n\"a\"\r\n";
  run.write('A', "PATRON.DAT", unsorted);
  // The first is the lock's own open checking what it opened; the second makes the lock this
  // process's.
  run.disk.fail(
      {.call = FileCall::fstat, .error = EIO, .after = 1, .times = 1, .path = "PATRON.DAT"});
  run.shell->setLockWait({.limit = milliseconds(50)}, clock);
  std::string failure = "no failure";
  run.runPart([&] {
    failure = failureOf([&] { sortAndReplace(run.rt, "A:PATRON.DAT", "A:SORTED.DAT"); });
  });
  EXPECT_EQ(failure, message::diskMediaError) << run.screenNow();
  EXPECT_EQ(run.disk.faultsMet(), 1);
  EXPECT_EQ(clock.sleeps, 0);  // no wait for a lock of its own
  EXPECT_EQ(run.bytesOn('A', "PATRON.DAT"), unsorted);
  EXPECT_FALSE(run.existsOn('A', "SORTED.DAT"));
}

TEST(LockWaitSetting, AWholeNumberOfMillisecondsElseTheDefault) {
  const char* saved = std::getenv("SHELFMARK_LOCK_WAIT_MS");
  const std::string before = saved == nullptr ? "" : saved;
  struct Case {
    const char* setting;  // nullptr: not set
    milliseconds limit;
  } cases[] = {
      {nullptr, LockWait{}.limit}, {"200", milliseconds(200)}, {"0", milliseconds(0)},
      {"", LockWait{}.limit},      {"-5", LockWait{}.limit},   {"2s", LockWait{}.limit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting == nullptr ? "unset" : c.setting);
    if (c.setting == nullptr) {
      ::unsetenv("SHELFMARK_LOCK_WAIT_MS");
    } else {
      ::setenv("SHELFMARK_LOCK_WAIT_MS", c.setting, 1);
    }
    EXPECT_EQ(lockWaitFromEnvironment().limit, c.limit);
  }
  if (saved == nullptr) {
    ::unsetenv("SHELFMARK_LOCK_WAIT_MS");
  } else {
    ::setenv("SHELFMARK_LOCK_WAIT_MS", before.c_str(), 1);
  }
}

}  // namespace
}  // namespace shelfmark::testing
