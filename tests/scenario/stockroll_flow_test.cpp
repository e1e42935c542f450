// STOCKROLL's run before the first section and after the last: its screens at every key wait,
// the dates, the work files, the end, and the failure screen.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/stockroll_run.h"

namespace shelfmark::stockroll {
namespace {

using shelfmark::testing::FileCall;
using testing::at;
using testing::registerOf;
using testing::StockrollRun;
using testing::walkKeys;

// The screen's rows from `first` (counted from 1) down to its last written row.
std::string rowsFrom(const std::string& screen, int first) {
  const std::vector<std::string> rows = shelfmark::testing::rowsOf(screen);
  std::string kept;
  for (std::size_t n = first; n <= rows.size(); ++n) kept += rows[n - 1] + "\n";
  return kept;
}

const std::string titleScreen =
    "\n\n\n\n" + at(13, "-={ Accession Records Printing Program  }=-") + "\n\n\n\n" +
    at(28, "Shelfmark " SHELFMARK_VERSION) + "\n\n\n\n\n" +
    at(11, "Prepare fanfold paper for printing.  Each category") + "\n" +
    at(12, "will be printed on a separate sheet of paper with") + "\n" +
    at(16, "continuation on other pages if necessary.") + "\n\n" +
    at(9, "Insert your data disk containing ACCESS.DAT in drive A:") + "\n\n" +
    at(9, "Press any key to continue, Control plus Break to abort.") + "\n";

// Rows 10 to 19 of the note; the directory listing stands above them.
const std::string noteRows = at(26, ">>-->  NOTE  <--<<") + "\n\n" + at(30, "See above!") + "\n" +
                             at(14, "You must have slightly more free space on your") + "\n" +
                             at(10, "data disk than occupied by the ACCESS.DAT file in order") +
                             "\n" + at(12, "to store the secondary files created by the program.") +
                             "\n\n" + at(15, "If you have sufficient free space to proceed,") +
                             "\n" + at(24, "Press any ONE key to continue.") + "\n" +
                             at(20, "If not, then press Control plus Break.") + "\n";

const std::string failureScreen =
    "\n\n\n\n" + at(32, "PROBLEM!") + "\n\n" +
    at(15, "You must have the files ACCESS.DAT, COMMAND.COM") + "\n" +
    at(20, "and SORT.EXE on the disk in drive A:") + "\n\n" +
    at(17, "If your ACCESS.DAT file has been corrupted,") + "\n" +
    at(15, "you will have to re-edit using the NON-document") + "\n" +
    at(15, "mode of a word processor.  The file, ACCESS.DAT") + "\n" +
    at(15, "must be in ASCII and in the prescribed form used") + "\n" +
    at(14, "by BOOKSLIP in creating it.  ALWAYS make a duplicate") + "\n" +
    at(13, "BEFORE attempting to edit or otherwise modify a file.") + "\n\n" +
    at(32, "Good luck!") + "\n";

TEST(StockrollFlow, TitleScreenAndDiskSpaceNoteBelowTheDirectoryListing) {
  StockrollRun r;
  const std::string reg = registerOf({{.AU = "Doig, Ivan", .CAT = "F", .T1 = "English Creek"}});
  r.layRegister(reg);
  r.run("x");
  ASSERT_TRUE(r.scriptEnded);
  ASSERT_EQ(r.terminal.waits.size(), 2u);
  EXPECT_EQ(r.screenAtWait(0), titleScreen);
  const std::string note = r.screenAtWait(1);
  EXPECT_EQ(rowsFrom(note, 6), "\n\n\n\n" + noteRows);
  EXPECT_EQ(rowsFrom(note, 1).rfind(" Volume in drive A has no label\n", 0), 0u) << note;
  EXPECT_NE(note.find("\nACCESS   DAT        " + std::to_string(reg.size()) + "  "),
            std::string::npos)
      << note;
  EXPECT_NE(note.find("1 File(s)"), std::string::npos) << note;
}

// The questions run on below the note, and the screen scrolls up as they pass its bottom.
TEST(StockrollFlow, TheDateQuestionsScrollTheNoteUp) {
  StockrollRun r;
  r.layRegister("");
  r.run(
      "xx1/7/85<enter>"
      "30/6/86<enter>");
  ASSERT_TRUE(r.scriptEnded);
  const std::string beginQuestion = r.terminal.waits.at(2);
  EXPECT_EQ(rowsFrom(beginQuestion, 8),
            noteRows + "\n" + at(10, "The dates you enter are for a summary sheet at the") + "\n" +
                at(25, "conclusion of the program.") + "\n\n\n" +
                at(15, "Enter the beginning date. (day/month/year)") + "\n");
  EXPECT_EQ(r.console.screen().row(), 24);
  const std::string lastWait = r.terminal.waits.back();
  EXPECT_EQ(rowsFrom(lastWait, 12),
            "\n" + at(10, "The dates you enter are for a summary sheet at the") + "\n" +
                at(25, "conclusion of the program.") + "\n\n\n" +
                at(15, "Enter the beginning date. (day/month/year)") + "\n" + "1/7/85\n\n" +
                at(15, "Enter the ending date.  (day/month/year).") + "\n" + "30/6/86\n\n" +
                at(20, "Press any ONE key to continue.") + "\n");
}

TEST(StockrollFlow, DatesAreKeptExactlyAsTyped) {
  struct Case {
    const char* begin;
    const char* end;
  } cases[] = {
      {"1/7/85", "30/6/86"},
      {"", "someday"},
      {"  1, \"July\" 85 ", ""},
  };
  for (const Case& c : cases) {
    StockrollRun r;
    r.layRegister("");
    r.run(walkKeys(c.begin, c.end));
    EXPECT_EQ(r.status, exitNormal) << c.begin;
    EXPECT_EQ(r.program.beginDate, c.begin);
    EXPECT_EQ(r.program.endDate, c.end);
  }
}

// Dewey numbers to the Dewey file with the code first, codes from "A" upwards to the author
// file as they stand in the register; each sorted, the sort outputs gone, the register intact.
TEST(StockrollFlow, WorkFilesHoldTheirRecordsSortedInTheirFieldOrder) {
  const std::string reg = registerOf({
      {.AU = "Zeta, Al", .CAT = "599.2", .R = "", .J = "J", .T1 = "Bears"},
      {.AU = "Doig, Ivan", .CAT = "F", .T1 = "English Creek", .T2 = "A Novel"},
      {.AU = "Alpha, Bo", .CAT = "60", .R = "NW", .T1 = "Rivers"},
      {.AU = "Blank, Cy", .CAT = " 5", .T1 = "Lost"},
      {.AU = "Beta, Di", .CAT = "100", .R = "R", .T1 = "Minds"},
      {.AU = "abbey, Ed", .CAT = "f", .T1 = "Desert"},
      {.AU = "Point, Ed", .CAT = ".9", .T1 = "Lost too"},
      {.AU = "Colon, Fy", .CAT = ":B", .T1 = "Lost three"},
      {.AU = "Caro, Gu", .CAT = "[X", .T1 = "Bracket"},
      {.AU = "Adams, Al", .CAT = "B", .T1 = "A Life"},
  });
  StockrollRun r;
  r.layRegister(reg);
  r.run(walkKeys());
  ASSERT_EQ(r.status, exitNormal);
  EXPECT_EQ(r.bytesOn('A', "ACCESS.DEW"),
            "\"100\",\"Beta, Di\",\"\",\"R\",\"\",\"Minds\",\"\",\"Pub\",\"1985\",\"G-9/85\","
            "\"9.95\"\r\n"
            "\"599.2\",\"Zeta, Al\",\"\",\"\",\"J\",\"Bears\",\"\",\"Pub\",\"1985\",\"G-9/85\","
            "\"9.95\"\r\n"
            "\"60\",\"Alpha, Bo\",\"\",\"NW\",\"\",\"Rivers\",\"\",\"Pub\",\"1985\",\"G-9/85\","
            "\"9.95\"\r\n");
  EXPECT_EQ(r.bytesOn('A', "ACCESS.AUT"),
            registerOf({
                {.AU = "abbey, Ed", .CAT = "f", .T1 = "Desert"},
                {.AU = "Adams, Al", .CAT = "B", .T1 = "A Life"},
                {.AU = "Caro, Gu", .CAT = "[X", .T1 = "Bracket"},
                {.AU = "Doig, Ivan", .CAT = "F", .T1 = "English Creek", .T2 = "A Novel"},
            }));
  EXPECT_EQ(r.bytesOn('A', "ACCESS.DAT"), reg);
  EXPECT_FALSE(r.existsOn('A', "SORTED.DEW"));
  EXPECT_FALSE(r.existsOn('A', "SORTED.AUT"));
}

TEST(StockrollFlow, TheClosingMessageStaysWithoutAKeyWait) {
  StockrollRun r;
  r.layRegister("");
  r.run(walkKeys());
  ASSERT_EQ(r.status, exitNormal);
  EXPECT_EQ(r.rt.finalScreen,
            "\n\n\n\n\n\n\n\n" + at(15, "This completes the current accession data.") + "\n");
  EXPECT_FALSE(r.scriptEnded) << "a key wait after the dates' last one";
}

// The two screens without a key wait are on the terminal, not only drawn, while the register
// is read and sorted: nothing else would show them before the first section prints.
TEST(StockrollFlow, ExtractionScreensAreOnViewThroughTheWork) {
  StockrollRun r;
  r.layRegister(registerOf({{.AU = "Doig, Ivan", .CAT = "F", .T1 = "English Creek"}}));
  showExtractionScreen(r.program);
  EXPECT_EQ(r.terminal.shown().text(),
            "\n\n\n\n\n\n\n\n\n" +
                at(10, "Now extracting information from A:ACCESS,DAT and sorting.") + "\n" +
                at(10, "There will be a delay while the computer processes data,") + "\n" +
                at(14, "after which printing will begin.  Please wait.") + "\n\n" +
                at(16, "Relaxen Sie und Watchen das Blinkenlights.") + "\n\n" +
                at(14, "Now sorting the file, A:ACCESS.DAT, by Dewey No.") + "\n" +
                at(17, "to create the ASCII file, A:ACCESS.DEW.") + "\n");
  buildAuthorFile(r.program);
  EXPECT_EQ(r.terminal.shown().text(),
            "\n\n\n\n" + at(14, "Now sorting the file, A:ACCESS.DAT, alphabetically") + "\n" +
                at(14, "by author to create the ASCII file, A:ACCESS.AUT.") + "\n");
}

// Every failure after start-up shows the one failure screen, without its message, and ends the
// run at once with nothing more printed.
TEST(StockrollFlow, FailuresShowTheFailureScreen) {
  const std::string oneBook = registerOf({{.AU = "Doig, Ivan", .CAT = "F", .T1 = "Creek"}});
  struct Case {
    const char* what;
    bool layRegister;
    std::string reg;
    std::size_t printerLimit;   // bytes the printer takes before it fails
    std::string printedBefore;  // what was printed before the failure
  } cases[] = {
      {"register missing", false, "", SIZE_MAX, ""},
      {"empty code", true, registerOf({{.AU = "A", .CAT = "5"}, {.AU = "B", .CAT = ""}}), SIZE_MAX,
       ""},
      {"record ends early", true, oneBook + "\"Short, Al\",\"F\"\r\n", SIZE_MAX, ""},
      {"printer off line", true, oneBook, 46, std::string(29, ' ') + "ADULT BIOGRAPHY\r\n"},
  };
  for (const Case& c : cases) {
    StockrollRun r;
    if (c.layRegister) r.layRegister(c.reg);
    r.printerDevice.limit = c.printerLimit;
    r.run(walkKeys());
    EXPECT_EQ(r.status, exitFailure) << c.what;
    EXPECT_EQ(r.console.screen().text(), failureScreen) << c.what;
    EXPECT_EQ(r.rt.finalScreen, failureScreen) << c.what;
    EXPECT_EQ(r.terminal.bells, 1) << c.what;
    EXPECT_FALSE(r.scriptEnded) << c.what << ": a key wait after the failure screen";
    EXPECT_EQ(r.printed(), c.printedBefore) << c.what;
    if (c.layRegister) {
      EXPECT_EQ(r.bytesOn('A', "ACCESS.DAT"), c.reg) << c.what;
    }
  }
}

// A sort whose output cannot be written leaves none, not even one left behind by an earlier
// run: the rename finds nothing to rename, and the failure screen ends the run before anything
// is printed. The Dewey file, deleted before the rename, is gone; the register is as it was.
TEST(StockrollFlow, ASortThatLeavesNoOutputEndsInTheFailureScreen) {
  StockrollRun r;
  // Drive A:'s disk is full for the sort's output, a new file; the files there take their lines.
  r.disk.fail({.call = FileCall::write, .error = ENOSPC, .path = "/A/", .newFilesOnly = true});
  const std::string reg = registerOf({{.AU = "Sagan, Carl", .CAT = "520", .T1 = "Cosmos"}});
  r.layRegister(reg);
  r.write('A', "SORTED.DEW", registerOf({{.AU = "Stale", .CAT = "1"}}));
  r.run(walkKeys());
  EXPECT_EQ(r.status, exitFailure);
  EXPECT_EQ(r.console.screen().text(), failureScreen);
  EXPECT_EQ(r.printed(), "");
  EXPECT_FALSE(r.existsOn('A', "ACCESS.DEW"));
  EXPECT_FALSE(r.existsOn('A', "SORTED.DEW"));
  EXPECT_EQ(r.bytesOn('A', "ACCESS.DAT"), reg);
}

// The program does not weigh what the sort wrote: an output that exists but holds nothing (a
// disk that lost it) becomes the work file, and the sections read from it list nothing.
TEST(StockrollFlow, AnEmptySortOutputLeavesTheSectionsOfItsWorkFileEmpty) {
  StockrollRun r;
  r.disk.loseEndOnRename("SORTED.AUT", 0);
  r.layRegister(
      registerOf({{.AU = "Sagan, Carl", .CAT = "520"}, {.AU = "Doig, Ivan", .CAT = "F"}}));
  r.run(walkKeys());
  ASSERT_EQ(r.status, exitNormal);
  EXPECT_EQ(r.bytesOn('A', "ACCESS.AUT"), "");
  std::array<float, sectionCount> counts{};
  counts[4] = 1;  // ADULT NON-FICTION, from the Dewey file
  EXPECT_EQ(r.program.counts, counts);
}

TEST(StockrollFlow, AMissingRegisterIsNotFoundByTheListingAndStopsTheRunAfterTheDates) {
  StockrollRun r;
  r.run(walkKeys());
  EXPECT_EQ(r.status, exitFailure);
  // The last key wait before the failure is the one after the dates.
  EXPECT_NE(r.terminal.waits.back().find("Enter the ending date."), std::string::npos)
      << r.terminal.waits.back();
  EXPECT_NE(r.screenAtWait(1).find("File not found"), std::string::npos) << r.screenAtWait(1);
  EXPECT_FALSE(r.existsOn('A', "ACCESS.DEW"));
}

// The records before a code-less one stay in the Dewey file as far as it was written.
TEST(StockrollFlow, AnEmptyCodeLeavesTheDeweyFileAsFarAsItWasWritten) {
  StockrollRun r;
  r.layRegister(registerOf({{.AU = "A", .CAT = "5"}, {.AU = "B", .CAT = ""}}));
  r.run(walkKeys());
  EXPECT_EQ(r.status, exitFailure);
  EXPECT_EQ(r.bytesOn('A', "ACCESS.DEW"),
            "\"5\",\"A\",\"\",\"\",\"\",\"\",\"\",\"Pub\",\"1985\",\"G-9/85\",\"9.95\"\r\n");
}

// Control plus Break at a key wait ends the run as a break, not through the failure screen.
TEST(StockrollFlow, ABreakAtAKeyWaitIsNoFailure) {
  StockrollRun r;
  r.layRegister("");
  r.run("x<c-c>x");
  EXPECT_EQ(r.status, exitBreak);
  EXPECT_NE(r.console.screen().text().find("*Break*"), std::string::npos);
  EXPECT_EQ(r.console.screen().text().find("PROBLEM!"), std::string::npos);
}

}  // namespace
}  // namespace shelfmark::stockroll
