// The faulty file system the tests put in front of the disk: each way of going wrong meets the
// calls a test means, and no others, for the suites that rely on it to show a fault.

#include "tests/support/faulty_file_system.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/real_disk.h"
#include "tests/support/temporary_drives.h"

namespace shelfmark::testing {
namespace {

// Removals of files that do not exist: ENOENT from the disk, or the fault's EIO.
TEST(FaultyFileSystem, AFaultMeetsTheCallsItNamesAfterTheFirstOnesForAsManyAsItSays) {
  struct Case {
    const char* what;
    Fault fault;
    std::vector<std::string> removed;  // under the temporary folder
    std::vector<int> errors;
  } cases[] = {
      {"after one, two",
       {.call = FileCall::unlink, .after = 1, .times = 2},
       {"a", "a", "a", "a"},
       {ENOENT, EIO, EIO, ENOENT}},
      {"every one", {.call = FileCall::unlink}, {"a", "b", "c"}, {EIO, EIO, EIO}},
      {"the first of each file",
       {.call = FileCall::unlink, .times = 1, .eachFileApart = true},
       {"a", "b", "a", "b"},
       {EIO, EIO, ENOENT, ENOENT}},
      {"a file on its path",
       {.call = FileCall::unlink, .path = "/A/"},
       {"A/x", "B/x"},
       {EIO, ENOENT}},
      {"another call", {.call = FileCall::stat}, {"a"}, {ENOENT}},
      {"the third call of any kind",
       {.after = 2, .times = 1},
       {"a", "a", "a", "a"},
       {ENOENT, ENOENT, EIO, ENOENT}},
  };
  for (const Case& c : cases) {
    TemporaryFolder temp;
    FaultyFileSystem disk(realDisk());
    disk.fail(c.fault);
    std::vector<int> errors;
    for (const std::string& name : c.removed) {
      errno = 0;
      EXPECT_EQ(disk.unlink((temp.root() / name).c_str()), -1) << c.what;
      errors.push_back(errno);
    }
    EXPECT_EQ(errors, c.errors) << c.what;
    EXPECT_EQ(disk.calls(), static_cast<int>(c.removed.size())) << c.what;
  }
}

int writeOn(FaultyFileSystem& disk, int fd, const std::string& bytes) {
  return static_cast<int>(disk.write(fd, bytes.data(), bytes.size()));
}

TEST(FaultyFileSystem, NewFilesOnlyAreTheFilesMadeWithExclusive) {
  TemporaryFolder temp;
  FaultyFileSystem disk(realDisk());
  disk.fail({.call = FileCall::write, .error = ENOSPC, .newFilesOnly = true});
  const int made = disk.open((temp.root() / "NEW").c_str(),
                             OpenFlags::write | OpenFlags::create | OpenFlags::exclusive);
  const int old = disk.open((temp.root() / "OLD").c_str(), OpenFlags::write | OpenFlags::create);
  EXPECT_EQ(writeOn(disk, made, "abc"), -1);
  EXPECT_EQ(errno, ENOSPC);
  EXPECT_EQ(writeOn(disk, old, "abc"), 3);
  EXPECT_EQ(disk.openFiles(), 2u);
  disk.close(made);
  disk.close(old);
  EXPECT_EQ(disk.openFiles(), 0u);
}

TEST(FaultyFileSystem, ALimitedDiskTakesWhatFitsOnItsFilesThenIsFull) {
  TemporaryFolder temp;
  FaultyFileSystem disk(realDisk());
  disk.limitSpace(5, "/LIMITED");
  const OpenFlags writing = OpenFlags::write | OpenFlags::create;
  const int limited = disk.open((temp.root() / "LIMITED").c_str(), writing);
  const int other = disk.open((temp.root() / "OTHER").c_str(), writing);
  EXPECT_EQ(writeOn(disk, limited, "abc"), 3);
  EXPECT_EQ(writeOn(disk, other, "abcdefgh"), 8);
  EXPECT_EQ(writeOn(disk, limited, "def"), 2);
  EXPECT_EQ(writeOn(disk, limited, "f"), -1);
  EXPECT_EQ(errno, ENOSPC);
  disk.close(limited);
  disk.close(other);
  EXPECT_EQ(fileBytes(temp.root() / "LIMITED"), "abcde");
}

// As a disk that fills up in the middle of a write: the failing write is short, and the next
// one on that file, a part of the same failing call, fails uncounted.
TEST(FaultyFileSystem, AWriteCutShortTakesHalfAndRefusesTheRest) {
  TemporaryFolder temp;
  FaultyFileSystem disk(realDisk());
  const int fd = disk.open((temp.root() / "F").c_str(), OpenFlags::write | OpenFlags::create);
  disk.fail({.call = FileCall::write, .error = EIO, .times = 1, .cutsShort = true});
  EXPECT_EQ(writeOn(disk, fd, "abcdefgh"), 4);
  EXPECT_EQ(writeOn(disk, fd, "efgh"), -1);
  EXPECT_EQ(errno, EIO);
  EXPECT_EQ(writeOn(disk, fd, "ef"), 2);
  EXPECT_EQ(disk.calls(), 3);  // the open, the short write, the last write
  EXPECT_EQ(disk.faultsMet(), 1);
  disk.close(fd);
  EXPECT_EQ(fileBytes(temp.root() / "F"), "abcdef");
}

TEST(FaultyFileSystem, ARenamedFileLosesItsEndAsOftenAsAsked) {
  TemporaryFolder temp;
  FaultyFileSystem disk(realDisk());
  disk.loseEndOnRename("B", 0.5, 1);
  for (const char* kept : {"abcd", "abcdefgh"}) {
    writeBytes(temp.root() / "A", "abcdefgh");
    ASSERT_EQ(disk.rename((temp.root() / "A").c_str(), (temp.root() / "B").c_str()), 0);
    EXPECT_EQ(fileBytes(temp.root() / "B"), kept);
  }
}

TEST(FaultyFileSystem, WhatIsDoneInsteadLetsTheCallGoThrough) {
  TemporaryFolder temp;
  FaultyFileSystem disk(realDisk());
  int done = 0;
  disk.fail({.call = FileCall::makeFolder, .instead = [&done] { ++done; }});
  EXPECT_EQ(disk.makeFolder((temp.root() / "made").c_str()), 0);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(disk.faultsMet(), 1);
}

}  // namespace
}  // namespace shelfmark::testing
