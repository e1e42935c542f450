/*
 * Starts real shell scripts through the launcher's child runner and checks what comes back: the
 * exit status, the signal handling, the folder and settings given to the program, and the error
 * when it cannot start. The last test covers the private file through which a program hands text
 * back.
 */
#include "common/host/child_process.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

#include "tests/support/temporary_drives.h"

namespace shelfmark {
namespace {

struct StatusCase {
  const char* script;
  int status;
};

TEST(ChildProcess, TheStatusIsWhatAShellReports) {
  // A program ended by a signal reports 128 plus the signal's number, so SIGTERM, 15, gives 143.
  const StatusCase cases[] = {
      {"exit 0", 0},
      {"exit 3", 3},
      {"kill -TERM $$", 128 + 15},
      {"kill -HUP $$", 128 + 1},
      // SIGINT is ignored by the launcher while the program runs, but not in the program.
      {"kill -INT $$", 128 + 2},
  };
  for (const StatusCase& c : cases) {
    EXPECT_EQ(runChildProgram({"/bin/sh", {"sh", "-c", c.script}, "/", {}}), c.status) << c.script;
  }
}

TEST(ChildProcess, TheLauncherIgnoresControlCAndQuitOnlyWhileTheProgramRuns) {
  // Saved to show that the handler is put back afterwards.
  struct sigaction before {};
  sigaction(SIGINT, nullptr, &before);
  // Sent to the launcher (here the test itself), they would end it unless ignored.
  EXPECT_EQ(
      runChildProgram({"/bin/sh", {"sh", "-c", "kill -INT $PPID; kill -QUIT $PPID"}, "/", {}}), 0);
  struct sigaction after {};
  sigaction(SIGINT, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST(ChildProcess, StartsInItsFolderWithItsSettingsOverTheLaunchersOwn) {
  testing::TemporaryFolder folder;
  const ChildProgram program{"/bin/sh",
                             {"sh", "-c", "pwd > seen; echo \"$HOME|$SHELFMARK_X\" >> seen"},
                             folder.root().string(),
                             {{"HOME", "/srv/library"}, {"SHELFMARK_X", "a b"}}};
  ASSERT_EQ(runChildProgram(program), 0);
  EXPECT_EQ(testing::fileBytes(folder.root() / "seen"),
            folder.root().string() + "\n/srv/library|a b\n");
}

TEST(ChildProcess, AProgramThatCannotBeStartedSaysWhy) {
  // Cleared so that ENOENT below must come from this call.
  errno = 0;
  EXPECT_EQ(runChildProgram({"/no/such/program", {"program"}, "/", {}}), -1);
  EXPECT_EQ(errno, ENOENT);
}

TEST(ChildProcess, APrivateTemporaryFileIsReadBackAndRemoved) {
  // Kept outside the block, since the path is needed after the file object is gone.
  std::string path;
  {
    const PrivateTemporaryFile file;
    path = file.path();
    EXPECT_EQ(file.contents(), "");
    // The argument after the script becomes its $0, which spares quoting the path inside the
    // script.
    ASSERT_EQ(
        runChildProgram({"/bin/sh", {"sh", "-c", "printf 'one\\ntwo\\n' > \"$0\"", path}, "/", {}}),
        0);
    EXPECT_EQ(file.contents(), "one\ntwo\n");
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace shelfmark
