/*
 * Checks what CommandShell does with SORT, REN, COPY and DIR lines: the text it leaves on the
 * console and the bytes it leaves in the drive folders. A test lays files on the host, gives a
 * command line to the fixture's run, then compares the screen and the files. The shell reaches the
 * disk through a file system that can run out of space or fail, while the test lays and reads its
 * files past it. Console and drives last for a whole test, so tests that check the screen after
 * several commands clear it in between.
 */
#include "common/shell/command_shell.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "common/console/console.h"
#include "common/testing/scripted_terminal.h"
#include "tests/real_disk.h"
#include "tests/support/failure_of.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/temporary_drives.h"

namespace shelfmark {
namespace {

using testing::fileBytes;
using testing::writeBytes;

class CommandShellTest : public ::testing::Test {
 protected:
  // 241 × 4096 is 987136, the number of free bytes that the DIR test expects.
  CommandShellTest() { fs.fixFreeSpace(241 * 4096); }  // so that DIR's last line can be pinned

  // Makes a new shell for each line, so nothing kept inside a shell passes from one command to the
  // next; what carries over is in the console, the drives and `fs`.
  void run(std::string_view line) {
    CommandShell shell(console, temp.folders(), fs, sortOptions());
    shell.setSortMemory(4096);  // several runs even for small files
    shell.run(line);
  }
  // The runs beside the drives, on threads of the sort's own.
  SortOptions sortOptions() const { return {.runFolder = temp.root().string(), .threads = 4}; }
  std::string screen() const { return console.screen().text(); }
  std::filesystem::path path(char drive, const std::string& name) const {
    return temp.on(drive, name);
  }
  bool exists(char drive, const std::string& name) const {
    return std::filesystem::exists(path(drive, name));
  }

  testing::TemporaryDrives temp;
  testing::FaultyFileSystem fs{testing::realDisk()};
  // Declared before console, which is built on it.
  ScriptedTerminal terminal;
  Console console{terminal};
};

// Four records out of order. In plain byte order "adams" would come last, after "Smith", since
// small letters follow capitals; with case ignored it comes first, and Al before Ann settles the
// two lines of that name.
const std::string patrons =
    "\"Smith\",\"Jo\",\"104233\",\"12/31/92\",\"12 Elm "
    "St.\",\"Salem\",\"NY\",96691,\"555-1234\"\r\n"
    "\"adams\",\"Al\",\"982788\",\"04/20/91\",\"8 Oak Ave\",\"Dover\",\"NH\",3820,\"555-0020\"\r\n"
    "\"BROWN\",\"Bea\",\"384020\",\"11/24/86\",\"5 Mill Rd\",\"Troy\",\"OH\",45373,\"555-2089\"\r\n"
    "\"Adams\",\"Ann\",\"4251\",\"10/16/86\",\"1 Main "
    "St.\",\"Salem\",\"NY\",96691,\"555-7766\"\r\n";

// By last name with capital and small letters together, then by first name.
const std::string sortedPatrons =
    "\"adams\",\"Al\",\"982788\",\"04/20/91\",\"8 Oak Ave\",\"Dover\",\"NH\",3820,\"555-0020\"\r\n"
    "\"Adams\",\"Ann\",\"4251\",\"10/16/86\",\"1 Main St.\",\"Salem\",\"NY\",96691,\"555-7766\"\r\n"
    "\"BROWN\",\"Bea\",\"384020\",\"11/24/86\",\"5 Mill Rd\",\"Troy\",\"OH\",45373,\"555-2089\"\r\n"
    "\"Smith\",\"Jo\",\"104233\",\"12/31/92\",\"12 Elm "
    "St.\",\"Salem\",\"NY\",96691,\"555-1234\"\r\n";

TEST_F(CommandShellTest, SortWritesTheSortedCopyAndPrintsNothing) {
  writeBytes(path('A', "PATRON.DAT"), patrons);
  // An output already there shows that SORT replaces the file and does not add to it.
  writeBytes(path('A', "SORTED.DAT"), "an older output\r\n");
  run("SORT <A:PATRON.DAT >A:SORTED.DAT");
  EXPECT_EQ(fileBytes(path('A', "SORTED.DAT")), sortedPatrons);
  EXPECT_EQ(fileBytes(path('A', "PATRON.DAT")), patrons);
  EXPECT_EQ(screen(), "");
}

TEST_F(CommandShellTest, WhatTheProgramDrewIsOnTheTerminalWhileTheCommandRuns) {
  writeBytes(path('A', "PATRON.DAT"), patrons);
  console.printText("Please wait.");
  run("SORT <A:PATRON.DAT >A:SORTED.DAT");
  // Reads the terminal's screen, not the console's: the test itself sends nothing on after
  // printText, so the text must have got there during run.
  EXPECT_EQ(terminal.shown().text(), "Please wait.\n");
}

TEST_F(CommandShellTest, SortOnTheCurrentDriveFindsAFileOfAnyCase) {
  // The file has a small-letter name on the host while the command asks for it in capitals, and
  // without a drive letter, which means drive C.
  writeBytes(path('C', "patron.dat"), patrons);
  run("SORT <PATRON.DAT >NEWDAT.DAT");
  EXPECT_EQ(fileBytes(path('C', "NEWDAT.DAT")), sortedPatrons);
  EXPECT_EQ(screen(), "");
}

TEST_F(CommandShellTest, SortOfAMissingFileIsShownAndLeavesNoOutput) {
  // An earlier output must be gone as well: if it stayed, its old lines could pass for the result
  // of the SORT that failed.
  writeBytes(path('A', "SORTED.DEW"), "the output of an earlier run\r\n");
  run("SORT <A:ACCESS.DEW >A:SORTED.DEW");
  EXPECT_EQ(screen(), "File not found\n");
  EXPECT_FALSE(exists('A', "SORTED.DEW"));
}

TEST_F(CommandShellTest, SortOntoAFullDiskIsShownAndLeavesNoOutput) {
  writeBytes(path('A', "PATRON.DAT"), patrons);
  // The four records are longer than 100 bytes, so the sorted copy cannot fit. The input was laid
  // past `fs` and does not count against the limit.
  fs.limitSpace(100);
  run("SORT <A:PATRON.DAT >A:SORTED.DAT");
  EXPECT_EQ(screen(), "Insufficient disk space\n");
  EXPECT_FALSE(exists('A', "SORTED.DAT"));
  EXPECT_EQ(fileBytes(path('A', "PATRON.DAT")), patrons);
}

TEST_F(CommandShellTest, Rename) {
  struct Case {
    const char* name;
    const char* command;
    bool targetThere;    // A:PATRON.DAT exists before
    const char* screen;  // what the interpreter shows
    bool renamed;        // SORTED.DAT now bears the new name
  };
  const Case cases[] = {
      {"the READSLIP rename", "REN A:SORTED.DAT  A:PATRON.DAT", false, "", true},
      {"new name without drive stays on the drive", "REN A:SORTED.DAT PATRON.DAT", false, "", true},
      {"new name taken", "REN A:SORTED.DAT A:PATRON.DAT", true,
       "Duplicate file name or file not found\n", false},
      {"across drives", "REN A:SORTED.DAT B:PATRON.DAT", false, "Invalid parameter\n", false},
      {"old name missing", "REN A:SORTED.XXX A:PATRON.DAT", false,
       "Duplicate file name or file not found\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one set of drives. A rename that worked leaves A:PATRON.DAT behind, and the
    // next case would find its new name taken, so the file goes first and SORTED.DAT is laid
    // afresh.
    std::filesystem::remove(path('A', "PATRON.DAT"));
    writeBytes(path('A', "SORTED.DAT"), sortedPatrons);
    if (c.targetThere) writeBytes(path('A', "PATRON.DAT"), patrons);
    console.clearScreen();
    run(c.command);
    EXPECT_EQ(screen(), c.screen);
    // A refused rename must leave the old name in place. In the case with the missing old name,
    // SORTED.DAT is not named in the command and must stay too.
    EXPECT_EQ(exists('A', "SORTED.DAT"), !c.renamed);
    if (c.renamed) {
      EXPECT_EQ(fileBytes(path('A', "PATRON.DAT")), sortedPatrons);
    }
    if (c.targetThere) {
      // The file that already had the name keeps its own bytes.
      EXPECT_EQ(fileBytes(path('A', "PATRON.DAT")), patrons);
    }
    // Holds for every case, above all the one across drives: a refused rename must not leave a
    // copy on B.
    EXPECT_FALSE(exists('B', "PATRON.DAT"));
  }
}

TEST_F(CommandShellTest, CopyReplacesTheOlderCopyOnTheCurrentDrive) {
  writeBytes(path('A', "PATRON.DAT"), sortedPatrons);
  // The older copy is longer than the new one, so any of its bytes left at the end would show in
  // the comparison.
  writeBytes(path('C', "PATRON.DAT"), "an older copy, longer than the new one will be" + patrons);
  run("COPY A:PATRON.DAT");
  EXPECT_EQ(fileBytes(path('C', "PATRON.DAT")), sortedPatrons);
  EXPECT_EQ(screen(), "        1 file(s) copied\n");
}

TEST_F(CommandShellTest, CopyOntoItselfLeavesTheFileWhole) {
  // A: and C: now lead to one folder, so source and target are the same file. Emptying the target
  // before reading the source would lose the data.
  temp.folders().a = temp.folders().c;  // started with A: as the current directory
  writeBytes(path('C', "PATRON.DAT"), patrons);
  run("COPY A:PATRON.DAT");
  EXPECT_EQ(screen(), "File cannot be copied onto itself\n        0 file(s) copied\n");
  EXPECT_EQ(fileBytes(path('C', "PATRON.DAT")), patrons);
}

TEST_F(CommandShellTest, CopyThatFailsKeepsTheOlderCopy) {
  writeBytes(path('A', "PATRON.DAT"), sortedPatrons);
  writeBytes(path('C', "PATRON.DAT"), patrons);
  // Ten bytes are too few for the file, so the copy cannot be completed, and the older file must
  // still be whole afterwards.
  fs.limitSpace(10);
  run("COPY A:PATRON.DAT");
  EXPECT_EQ(screen(), "Insufficient disk space\n        0 file(s) copied\n");
  EXPECT_EQ(fileBytes(path('C', "PATRON.DAT")), patrons);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.root() / "C"),
                          std::filesystem::directory_iterator()),
            1);  // no temporary file left
  // The next COPY is meant to fail for its missing source, so the lack of space must not still be
  // in force.
  fs.heal();
  console.clearScreen();
  run("COPY A:NOSUCH.DAT");
  EXPECT_EQ(screen(), "File not found\n        0 file(s) copied\n");
}

TEST_F(CommandShellTest, DirShowsTheEntryAndTheFreeSpace) {
  writeBytes(path('A', "access.dat"), std::string(123, 'x'));
  std::tm local{};
  // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 mean December 2026, listed as
  // 12-03-26. With tm_isdst at -1, mktime finds out by itself whether summer time applies, and
  // 12:34 stays local time.
  local.tm_year = 126, local.tm_mon = 11, local.tm_mday = 3, local.tm_hour = 12, local.tm_min = 34,
  local.tm_isdst = -1;
  std::time_t when = std::mktime(&local);
  // The file clock may count from another starting point than the system clock, so the time is
  // carried over as a distance from now: the same distance is added to the file clock's now.
  std::filesystem::last_write_time(
      path('A', "access.dat"),
      std::filesystem::file_time_type::clock::now() +
          (std::chrono::system_clock::from_time_t(when) - std::chrono::system_clock::now()));
  run("DIR A:ACCESS.DAT");
  EXPECT_EQ(screen(),
            " Volume in drive A has no label\n"
            " Directory of A:\\\n"
            "\n"
            "ACCESS   DAT       123  12-03-26  12:34p\n"
            "        1 File(s)    987136 bytes free\n");
  console.clearScreen();
  // A missing file still gets the volume and directory heading, but no line with the count and the
  // free space.
  run("DIR B:ACCESS.DAT");
  EXPECT_EQ(screen(),
            " Volume in drive B has no label\n"
            " Directory of B:\\\n"
            "\n"
            "File not found\n");
}

TEST_F(CommandShellTest, DirShowsANameOnceWhateverItsSpellings) {
  // On a host that tells capitals from small letters these are three files, though one name to
  // DIR. Their sizes 5, 123 and 7 show which one is listed: the one spelled in capitals, with 123
  // bytes.
  writeBytes(path('A', "access.dat"), std::string(5, 'x'));
  writeBytes(path('A', "ACCESS.DAT"), std::string(123, 'x'));
  writeBytes(path('A', "Access.Dat"), std::string(7, 'x'));
  run("DIR A:*.DAT");
  const std::string listing = screen();
  EXPECT_NE(listing.find("ACCESS   DAT       123  "), std::string::npos) << listing;
  EXPECT_NE(listing.find("        1 File(s)"), std::string::npos) << listing;
}

// A copy or a sorted file put in the place of a file reached through a symbolic link goes where
// the link points: the link stays, and shows the new bytes.
TEST_F(CommandShellTest, CopyOntoALinkReplacesTheLinkedFile) {
  writeBytes(path('A', "PATRON.DAT"), sortedPatrons);
  // The linked file lies beside the drive folders, not in one, so the link and the file it points
  // to can be checked apart.
  writeBytes(temp.root() / "master.dat", patrons);
  std::filesystem::create_symlink(temp.root() / "master.dat", path('C', "PATRON.DAT"));
  run("COPY A:PATRON.DAT");
  EXPECT_EQ(screen(), "        1 file(s) copied\n");
  EXPECT_TRUE(std::filesystem::is_symlink(path('C', "PATRON.DAT")));
  EXPECT_EQ(fileBytes(temp.root() / "master.dat"), sortedPatrons);
}

TEST_F(CommandShellTest, LinesTheInterpreterCannotRun) {
  struct Case {
    const char* command;
    const char* screen;
  };
  // Each line fails for its own reason, and the message tells which: an unknown command, too few
  // parameters, a > with no name after it, or a name of ten letters where eight are allowed before
  // the dot. The empty line is no error and shows nothing.
  const Case cases[] = {
      {"FORMAT A:", "Bad command or file name\n"},
      {"COPY", "Invalid number of parameters\n"},
      {"REN A:SORTED.DAT", "Invalid number of parameters\n"},
      {"SORT A:PATRON.DAT", "Invalid number of parameters\n"},
      {"SORT <A:PATRON.DAT >", "Syntax error\n"},
      {"SORT <A:PATRONFILE.DAT >A:SORTED.DAT", "Invalid filename or file not found\n"},
      {"", ""},
  };
  for (const Case& c : cases) {
    console.clearScreen();
    run(c.command);
    EXPECT_EQ(screen(), c.screen) << c.command;
  }
}

// A fault inside a command (here a file system that throws) is the failure a program knows, not
// an exception it has no words for.
TEST_F(CommandShellTest, AFaultInsideACommandIsIllegalFunctionCall) {
  testing::FaultyFileSystem faulty(testing::realDisk());
  for (testing::FileCall call :
       {testing::FileCall::open, testing::FileCall::stat, testing::FileCall::listFolder}) {
    // `call` is captured by value because the lambda runs after the loop variable is gone. The
    // exception is a standard library one, not a RunFailure, so the shell has to translate it.
    faulty.fail({.call = call, .instead = [call] { throw std::out_of_range(callName(call)); }});
  }
  writeBytes(path('A', "PATRON.DAT"), patrons);
  for (const char* command : {"SORT <A:PATRON.DAT >A:SORTED.DAT", "REN A:PATRON.DAT OLD.DAT",
                              "COPY A:PATRON.DAT", "DIR A:PATRON.DAT"}) {
    // Built here and not through run, which would use the fixture's own file system.
    CommandShell shell(console, temp.folders(), faulty, sortOptions());
    EXPECT_EQ(testing::failureOf([&] { shell.run(command); }), message::illegalFunctionCall)
        << command;
  }
  // None of the four commands, REN included, may have moved or changed the file before failing.
  EXPECT_EQ(fileBytes(path('A', "PATRON.DAT")), patrons);
}

}  // namespace
}  // namespace shelfmark
