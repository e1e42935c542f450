/*
 * Plays typed keys into the launcher's menu and checks the screens, the exit status, the bell and
 * the files on the drives. The scripted terminal keeps a screen for each wait for a key, and
 * screenAt() picks one by its number. run() builds a fresh console and menu context per call,
 * while the terminal, the drives and the clock belong to the fixture and carry over from run to
 * run. Programs are not started: a callback notes their names and returns endLines. The last tests
 * call the message screen's wrapping, paging and code page functions directly.
 */
#include "shelfmark/menu.h"

#include <gtest/gtest.h>

#include <ostream>

#include "common/testing/scripted_terminal.h"
#include "shelfmark/backup_stamp.h"
#include "shelfmark/message_screen.h"
#include "tests/launcher/data_tasks_fixture.h"
#include "tests/support/screens.h"

namespace shelfmark::launcher {
namespace {

using testing::At;
using testing::rowOf;
using testing::screenOf;

// A find of the test's own: it says the words it was given.
int sayWords(Launch& launch) {
  launch.out << "found:";
  for (const std::string& word : launch.args) launch.out << " " << word;
  launch.out << "\n";
  return 0;
}

constexpr LauncherCommand withFind[] = {{"find", "find WORDS...", sayWords}};

// Row, column and text of the plain menu. Rows 15, 16 and 20 are missing here because the earlier
// batch, the sample data and the backup notice appear there when they apply.
const std::vector<At> menuRowsShown = {
    {2, 32, "S H E L F M A R K"},
    {3, 19, "The library's programs and the tasks around them"},
    {5, 12, "1)  BOOKSLIP    catalogue new books, print cards and labels"},
    {6, 12, "2)  STOCKROLL   the accession register report"},
    {7, 12, "3)  READREG     the patron register and list"},
    {8, 12, "4)  READSLIP    patron cards and the transfer into the master"},
    {10, 12, "5)  Send new patrons to the transfer diskette"},
    {11, 12, "6)  Find a book or a patron"},
    {12, 12, "7)  Back up"},
    {13, 12, "8)  Where is my data"},
    {18, 12, "Q)  Quit"},
    {21, 20, "Press the number or letter of your choice."},
};

class MenuTest : public DataTasks, public ::testing::Test {
 protected:
  MenuTest() {
    lay('A', "ACCESS.DAT", "\"a register\"\r\n");  // drives in use: no samples row
    noteBackupTime(folders, testing::realDisk(), lastBackup, 4711);  // and no backup overdue
  }

  // The menu on `keys` until it ends or the keys run out; its exit status, -1 for the latter.
  int run(std::string_view keys) {
    terminal.type(keys);
    Console console(terminal);
    MenuContext context{folders, access, examples, commands, [&](const ProgramRow& program) {
                          programsRun.emplace_back(program.module);
                          return endLines;
                        }};
    // Reads the fixture's now through a reference, so a test sets the time by changing that member
    // before run().
    context.now = [&] { return now; };
    // A menu that still waits when the keys run out ends in ScriptEnded. That is the normal end
    // for most tests here, and -1 cannot be mistaken for the statuses 0 and 130.
    try {
      return runMenu(console, context);
    } catch (const ScriptEnded&) {
      return -1;
    }
  }
  // Waits pile up over several runs, so a test clears them before it counts from 0 again. at()
  // throws when there were fewer waits than expected.
  const std::string& screenAt(std::size_t wait) const { return terminal.waits.at(wait); }

  ScriptedTerminal terminal;
  std::span<const LauncherCommand> commands = withFind;
  std::string examples;
  std::vector<std::string> endLines;  // what each program run leaves
  std::vector<std::string> programsRun;
  // 57 years of 365 days are 20,805 days after the clock's epoch, in December 2026. The time of
  // the menu is one day later, too soon for the overdue notice.
  Moment lastBackup = Moment{} + std::chrono::hours(24 * 365 * 57);
  Moment now = lastBackup + std::chrono::hours(24);
};

TEST_F(MenuTest, ShowsTheProgramsAndTheTasksAtTheirRows) {
  EXPECT_EQ(run(""), -1);
  EXPECT_EQ(screenAt(0), screenOf(menuRowsShown));
}

TEST_F(MenuTest, ABackupOverdueOrNeverMadeIsSaidAboveThePrompt) {
  const std::pair<std::optional<std::chrono::hours>, const char*> cases[] = {
      {std::chrono::hours(24 * 9), "The last backup was 9 days ago: choose Back up"},
      {std::nullopt, "No backup has been made yet: choose Back up"},
  };
  // The case without a backup must come last: it deletes the stamp file, and nothing writes it
  // again.
  for (const auto& [since, line] : cases) {
    if (since) {
      now = lastBackup + *since;
    } else {
      std::filesystem::remove(backupStampFile(folders));
    }
    terminal.waits.clear();
    EXPECT_EQ(run(""), -1);
    std::vector<At> expected = menuRowsShown;
    expected.push_back({20, 12, line});
    EXPECT_EQ(screenAt(0), screenOf(expected)) << line;
  }
}

TEST_F(MenuTest, EachNumberStartsItsProgramAndTheMenuComesBack) {
  const std::pair<const char*, const char*> cases[] = {
      {"1", "BOOKSLIP"}, {"2", "STOCKROLL"}, {"3", "READREG"}, {"4", "READSLIP"}};
  for (const auto& [key, program] : cases) {
    programsRun.clear();
    terminal.waits.clear();
    EXPECT_EQ(run(key), -1);
    EXPECT_EQ(programsRun, std::vector<std::string>{program});
    ASSERT_EQ(terminal.waits.size(), 2u) << key;  // no end lines: straight back to the menu
    EXPECT_EQ(screenAt(1), screenOf(menuRowsShown));
  }
}

TEST_F(MenuTest, AProgramsLinesAfterTheEndStandOnAScreenOfTheirOwnUntilAKey) {
  // The path has 16 + 40 + 12 = 68 characters and the words before it 21, together 89. That is
  // over the 80 of a row, but the path fits on a row of its own.
  const std::string longPath = "/home/librarian/" + std::string(40, 'x') + "/printer.prn";
  endLines = {"Printed 216 bytes to " + longPath, "File not found in module READREG: B:X"};
  EXPECT_EQ(run("3 "), -1);
  const std::string shown = screenAt(1);
  EXPECT_EQ(rowOf(shown, 2), "READREG has ended.");
  EXPECT_EQ(rowOf(shown, 4), "Printed 216 bytes to");  // wrapped at its last space
  EXPECT_EQ(rowOf(shown, 5), longPath);
  EXPECT_EQ(rowOf(shown, 6), "File not found in module READREG: B:X");
  EXPECT_EQ(rowOf(shown, 23), testing::at(22, "Press any key to return to the menu."));
  EXPECT_EQ(screenAt(2), screenOf(menuRowsShown));
}

TEST_F(MenuTest, LinesPastAScreenArePagedAndEscapeLeavesThem) {
  for (int i = 1; i <= 40; ++i) endLines.push_back("line " + std::to_string(i));
  EXPECT_EQ(run("3 <esc>"), -1);
  ASSERT_EQ(terminal.waits.size(), 4u);
  EXPECT_EQ(rowOf(screenAt(1), 4), "line 1");
  EXPECT_NE(rowOf(screenAt(1), 23).find("next page, Escape"), std::string::npos);
  EXPECT_EQ(rowOf(screenAt(2), 4), "line 19");
  EXPECT_EQ(screenAt(3), screenOf(menuRowsShown));  // Escape before the third page
}

TEST_F(MenuTest, QuitEscapeAndBreakEndTheMenuAndOtherKeysSoundTheBell) {
  // In the last case x, 9 and F1 each ring once and q then quits, which makes 3 bells. 130 is the
  // shell's usual status for a program ended by Ctrl-C, 128 + 2.
  const std::pair<const char*, int> cases[] = {
      {"q", 0}, {"Q", 0}, {"<esc>", 0}, {"<c-c>", 130}, {"x9<f1>q", 0}};
  for (const auto& [keys, status] : cases) {
    terminal.bells = 0;
    EXPECT_EQ(run(keys), status) << keys;
    EXPECT_EQ(terminal.bells, std::string_view(keys) == "x9<f1>q" ? 3 : 0) << keys;
  }
  EXPECT_TRUE(programsRun.empty());
}

TEST_F(MenuTest, FindAsksForTheWordsAndRunsTheCommandWordWithThem) {
  // The two spaces between the words must not yield an empty word, which sayWords would show as a
  // second space. The last key, a space, leaves the result screen.
  EXPECT_EQ(run("6shipping  news<enter> "), -1);
  ASSERT_GE(terminal.waits.size(), 3u);
  EXPECT_NE(screenAt(1).find("type the words to look for"), std::string::npos) << screenAt(1);
  // Counted from the end, because the number of waits before it depends on how many keys the
  // question takes. The check for at least 3 waits keeps the index within the list.
  const std::string shown = terminal.waits.end()[-2];  // before the key back to the menu
  EXPECT_NE(shown.find("found: shipping news"), std::string::npos) << shown;
}

TEST_F(MenuTest, ATaskWhoseCommandWordIsMissingSaysSo) {
  commands = {};
  EXPECT_EQ(run("7"), -1);
  EXPECT_NE(screenAt(1).find("Back up is not in this launcher yet (shelfmark backup)."),
            std::string::npos)
      << screenAt(1);
}

TEST_F(MenuTest, SendingPatronsShowsTheRefusalOrAsksBeforeReplacing) {
  lay('A', "PATRON.DAT", "\"master\"\r\n");
  EXPECT_EQ(run("5"), -1);
  EXPECT_NE(screenAt(1).find("C:PATRON.DAT holds no patrons"), std::string::npos) << screenAt(1);

  lay('C', "PATRON.DAT", "\"new\"\r\n");
  lay('B', "PATRON.DAT", "\"old\"\r\n");
  terminal.waits.clear();
  EXPECT_EQ(run("5xn"), -1);  // x is no answer: the bell, and the question stays
  EXPECT_NE(rowOf(screenAt(1), 23).find("Replace it? (Y/N)"), std::string::npos);
  EXPECT_EQ(bytesOf('B', "PATRON.DAT"), "\"old\"\r\n");
  // The bell is not reset in this test, so the count also shows that the refusal in the first run
  // was silent.
  EXPECT_EQ(terminal.bells, 1);

  terminal.waits.clear();
  EXPECT_EQ(run("5y"), -1);
  EXPECT_EQ(bytesOf('B', "PATRON.DAT"), "\"new\"\r\n");
  EXPECT_NE(terminal.waits.back().find("Sent 1 patron to B:PATRON.DAT"), std::string::npos);
}

TEST_F(MenuTest, TheEarlierBatchIsOfferedWhileTheCardFileIsEmptyAndBroughtBackAfterAYes) {
  lay('A', "CARDFILE.DAT", "");
  lay('A', "CARDFILE.BAK", "\"F\",\"One\"\r\n\"F\",\"Two\"\r\n");
  // The offer needs an empty card file beside a backup that has records; its two lines give the "2
  // books" of the row. Answering n must leave the card file empty, so that the offer is there
  // again for the second run.
  EXPECT_EQ(run("bn"), -1);
  EXPECT_EQ(rowOf(screenAt(0), 15), testing::at(12, "B)  Bring back the earlier batch of 2 books"));
  EXPECT_EQ(bytesOf('A', "CARDFILE.DAT"), "");

  terminal.waits.clear();
  EXPECT_EQ(run("by "), -1);
  EXPECT_EQ(bytesOf('A', "CARDFILE.DAT"), "\"F\",\"One\"\r\n\"F\",\"Two\"\r\n");
  EXPECT_EQ(terminal.waits.back(), screenOf(menuRowsShown));  // the row is gone
}

TEST_F(MenuTest, EmptyDrivesAreOfferedTheSamplesOnce) {
  // The constructor's register has to go first, since the samples are offered on empty drives
  // alone. Once loaded, they count as data and the row disappears.
  lay('A', "ACCESS.DAT", std::nullopt);
  examples = (drives.root() / "examples").string();
  std::filesystem::create_directories(drives.root() / "examples" / "A");
  testing::writeBytes(drives.root() / "examples" / "A" / "ACCESS.DAT", "\"sample\"\r\n");
  EXPECT_EQ(run("l "), -1);
  EXPECT_EQ(rowOf(screenAt(0), 16), testing::at(12, "L)  Load the sample data"));
  EXPECT_NE(screenAt(1).find("Loaded 1 sample files"), std::string::npos) << screenAt(1);
  EXPECT_EQ(bytesOf('A', "ACCESS.DAT"), "\"sample\"\r\n");
  EXPECT_EQ(terminal.waits.back(), screenOf(menuRowsShown));
}

struct FitCase {
  std::vector<std::string> lines;
  std::vector<std::string> fitted;
};

TEST(MessageScreen, LinesAreWrappedAtASpaceAndCutWithoutOne) {
  const std::string eighty(80, 'a');
  // 80 characters still fit on a row. 82 without a space are cut into 80 and 2, while "word " + 80
  // breaks at the space, which is dropped. A newline starts a new row, and the empty line after it
  // adds none.
  const FitCase cases[] = {
      {{"short"}, {"short"}},
      {{eighty}, {eighty}},
      {{eighty + "bc"}, {eighty, "bc"}},
      {{"word " + eighty}, {"word", eighty}},
      {{"one\ntwo", ""}, {"one", "two"}},
  };
  for (const FitCase& c : cases) EXPECT_EQ(fitLines(c.lines), c.fitted) << c.lines[0];
}

TEST(MessageScreen, RowsPastAScreenGoOnTheNextPage) {
  using Pages = std::vector<std::vector<std::string>>;
  // No rows still make one page, an empty one, and not an empty list of pages.
  EXPECT_EQ(pagesOf({}, 2), Pages{{}});
  EXPECT_EQ(pagesOf({"1", "2"}, 2), (Pages{{"1", "2"}}));
  EXPECT_EQ(pagesOf({"1", "2", "3"}, 2), (Pages{{"1", "2"}, {"3"}}));
}

TEST(MessageScreen, Utf8IsShownInTheScreensCodePage) {
  // The two UTF-8 bytes of é become the single byte 82 hex. A character the code page lacks gives
  // one question mark, not one per byte, and so does a sequence that breaks off.
  EXPECT_EQ(screenText("/home/jos\xC3\xA9/caf\xC3\xA9"), "/home/jos\x82/caf\x82");
  EXPECT_EQ(screenText("10 \xE2\x82\xAC"), "10 ?");  // the euro sign is not in code page 437
  EXPECT_EQ(screenText("bad \xC3"), "bad ?");
}

}  // namespace
}  // namespace shelfmark::launcher
