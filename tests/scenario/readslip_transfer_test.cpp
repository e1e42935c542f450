// READSLIP's transfer: the new patrons appended to the master on A:, the master sorted and
// copied into the working directory (C:); a sort that does not complete leaves the master whole;
// and the failures that end the run before or during the transfer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/scenario/golden_file.h"
#include "tests/support/readslip_run.h"

namespace shelfmark::readslip::testing {
namespace {

using shelfmark::testing::FileCall;
using shelfmark::testing::printedLines;

const std::string baker = patronLine(
    {"Baker", "Ann", "A0007", "12/90", "Route 2, Box 40", "Crossroads", "ID"}, "96691", "555-0007");
const std::string smithZoe = patronLine(
    {"Smith", "Zoe", "A0009", "05/91", "3 Oak Ave.", "Crossroads", "ID"}, "96691", "555-0009");
const std::string smithJo = patronLine(
    {"Smith", "Jo", "B1001", "03/91", "12 Elm St.", "Crossroads", "ID"}, "96691", "555-1234");
// Written with a leading zero elsewhere; the transfer writes the number afresh.
const std::string alvarezAsTyped =
    patronLine({"Alvarez", "Maria T.", "B1002", "06/92", "P.O. Box 17", "Lewiston", "ID"}, "01234",
               "555-0199");
const std::string alvarez = patronLine(
    {"Alvarez", "Maria T.", "B1002", "06/92", "P.O. Box 17", "Lewiston", "ID"}, "1234", "555-0199");

const std::string standBy = "\n\n\n\n" + at(25, "PRINTING COMPLETED") + "\n\n" +
                            at(20, "Please stand by for data transfer and sorting.") + "\n\n";
const std::string copied = "        1 file(s) copied\n";
const std::string ending = at(25, "PROGRAM ENDING") + "\n";

TEST(ReadslipTransfer, AppendsSortsAndCopiesTheMasterAndLeavesTheTransferFile) {
  ReadslipRun r;
  r.write('A', "PATRON.DAT", baker + smithZoe);
  r.write('B', "PATRON.DAT", smithJo + alvarezAsTyped);
  r.write('C', "PATRON.DAT", baker);  // an older copy
  r.run(oneTestCard);
  ASSERT_EQ(r.status, 0) << r.failure;
  // By last name, then first name; the zip code 01234 arrives as 1234.
  const std::string sorted = alvarez + baker + smithJo + smithZoe;
  EXPECT_EQ(r.bytesOn('A', "PATRON.DAT"), sorted);
  EXPECT_EQ(r.bytesOn('B', "PATRON.DAT"), smithJo + alvarezAsTyped);
  EXPECT_EQ(r.bytesOn('C', "PATRON.DAT"), sorted);
  EXPECT_FALSE(r.existsOn('A', "SORTED.DAT"));
  EXPECT_EQ(printedLines(r.printed()).size(), 18u + 4 * 18u);  // test card, two cards each
  // No key is awaited after the transfer: the screen as the program ended.
  EXPECT_EQ(r.screenNow(), standBy + copied + ending);
  EXPECT_EQ(r.terminal.waits.size(), 3u);  // start screen, the question and its Enter
}

TEST(ReadslipTransfer, MastersOfEveryStartEndSortedOnAAndC) {
  const std::string unsortedMaster = smithZoe + baker;
  const std::string lastLineOpen = baker.substr(0, baker.size() - 2);  // written elsewhere
  struct Start {
    const std::string* master;
    std::string transfer;
    std::string sorted;
    std::size_t newPatrons;  // each gets two cards after the test card
    const char* what;
  } starts[] = {
      {nullptr, smithJo + alvarezAsTyped, alvarez + smithJo, 2, "no master yet"},
      {&unsortedMaster, "", baker + smithZoe, 0, "an empty transfer file still sorts the master"},
      {&lastLineOpen, smithJo, baker + smithJo, 1, "a master whose last line has no line end"},
      {nullptr, "", "", 0, "no master and no new patron: an empty master"},
  };
  for (const Start& s : starts) {
    ReadslipRun r;
    if (s.master) r.write('A', "PATRON.DAT", *s.master);
    r.write('B', "PATRON.DAT", s.transfer);
    r.run(oneTestCard);
    ASSERT_EQ(r.status, 0) << s.what << ": " << r.failure;
    EXPECT_EQ(r.bytesOn('A', "PATRON.DAT"), s.sorted) << s.what;
    EXPECT_EQ(r.bytesOn('C', "PATRON.DAT"), s.sorted) << s.what;
    EXPECT_EQ(r.bytesOn('B', "PATRON.DAT"), s.transfer) << s.what;
    EXPECT_EQ(printedLines(r.printed()).size(), 18 + 36 * s.newPatrons) << s.what;
  }
}

// ---- a sort that does not complete ----------------------------------------------------------

// The append fails part way: the master keeps its patrons and the new ones that reached it
// whole, and nothing is sorted, deleted or copied.
TEST(ReadslipFullDataDiskette, EndsTheRunDuringTheAppendWithTheMasterUnsorted) {
  ReadslipRun r;
  // Room on A: for one new patron in the master and a part of the next.
  r.disk.limitSpace(smithJo.size() + 10, "/A/PATRON.DAT");
  r.write('A', "PATRON.DAT", smithZoe + baker);
  r.write('B', "PATRON.DAT", smithJo + alvarezAsTyped);
  r.run(std::string(oneTestCard) + "x");  // and a key for the report
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.failure, "Disk full in module READSLIP");
  EXPECT_EQ(r.bytesOn('A', "PATRON.DAT"), smithZoe + baker + smithJo);
  EXPECT_FALSE(r.existsOn('A', "SORTED.DAT"));
  EXPECT_FALSE(r.existsOn('C', "PATRON.DAT"));
  EXPECT_EQ(r.bytesOn('B', "PATRON.DAT"), smithJo + alvarezAsTyped);
  EXPECT_EQ(printedLines(r.printed()).size(), 18u + 4 * 18u);  // every card was printed first
  EXPECT_EQ(r.terminal.waits.back().find(standBy), 0u) << r.terminal.waits.back();
}

TEST(ReadslipIncompleteSort, KeepsTheMasterWholeSaysSoAndCopiesItAsItIs) {
  struct Case {
    const char* what;
    bool fullDisk;         // else the disk that loses the file's end
    std::string sortText;  // the sort's own line on row 9, if any
  } cases[] = {
      {"the disk of A: is full", true, "Insufficient disk space\n"},
      {"the sort output lost its end", false, ""},
  };
  for (const Case& c : cases) {
    ReadslipRun r;
    if (c.fullDisk) {
      r.disk.fail({.call = FileCall::write, .error = ENOSPC, .path = "/A/", .newFilesOnly = true});
    } else {
      r.disk.loseEndOnRename("SORTED.DAT", 0.5);
    }
    r.write('A', "PATRON.DAT", smithZoe + baker);
    r.write('B', "PATRON.DAT", smithJo);
    r.run(std::string(oneTestCard) + "x");
    ASSERT_EQ(r.status, 0) << c.what << ": " << r.failure;
    const std::string master = smithZoe + baker + smithJo;  // appended to, not sorted
    EXPECT_EQ(r.bytesOn('A', "PATRON.DAT"), master) << c.what;
    EXPECT_FALSE(r.existsOn('A', "SORTED.DAT")) << c.what;
    EXPECT_EQ(r.bytesOn('C', "PATRON.DAT"), master) << c.what;
    const std::string told = standBy + c.sortText +
                             "A:PATRON.DAT left unsorted: the sort did not complete.\n"
                             "Hit any key to continue\n";
    EXPECT_EQ(r.terminal.waits.back(), told) << c.what;
    // No REN was sent: it would have shown that there was no A:SORTED.DAT to rename.
    EXPECT_EQ(r.screenNow(), told + copied + ending) << c.what;
  }
}

// The master's patrons after a Control-Z (two files joined, or bytes a DOS editor left) are no
// part of the sort's copy: the master stays whole, the new patron with it, and the notice says
// so. A Control-Z that only ends the file is sorted away as before.
TEST(ReadslipIncompleteSort, AMasterWithDataAfterAControlZStaysWhole) {
  const std::string z(1, '\x1a');
  const std::string after = z + std::string(200, 'q');
  struct Case {
    const char* what;
    std::string master;
    std::string on;  // the master on A: and its copy on C: afterwards
    bool notice;
  } cases[] = {
      {"bytes after a Control-Z", baker + after, baker + after + "\r\n" + smithJo, true},
      {"a Control-Z that ends the file", smithZoe + baker + z, baker + smithJo + smithZoe, false},
  };
  for (const Case& c : cases) {
    ReadslipRun r;
    r.write('A', "PATRON.DAT", c.master);
    r.write('B', "PATRON.DAT", smithJo);
    r.run(std::string(oneTestCard) + "x");
    ASSERT_EQ(r.status, 0) << c.what << ": " << r.failure;
    EXPECT_EQ(r.bytesOn('A', "PATRON.DAT"), c.on) << c.what;
    EXPECT_EQ(r.bytesOn('C', "PATRON.DAT"), c.on) << c.what;
    EXPECT_FALSE(r.existsOn('A', "SORTED.DAT")) << c.what;
    const std::string notice = "A:PATRON.DAT left unsorted: the sort did not complete.\n";
    EXPECT_EQ(r.screenNow().find(notice) != std::string::npos, c.notice) << r.screenNow();
  }
}

// ---- failures that end the run ---------------------------------------------------------------

TEST(ReadslipFailures, EndTheRunWithTheReportAndLeaveTheMasterAsItWas) {
  const std::string smithShort = smithJo.substr(0, smithJo.find(",\"555-1234\"")) + "\r\n";
  struct Case {
    const char* what;
    std::function<void(ReadslipRun&)> prepare;
    const char* message;
    std::size_t printedLines;  // the test card, and the cards printed before the failure
  } cases[] = {
      {"no B:PATRON.DAT", [](ReadslipRun&) {}, "File not found", 18},
      {"no diskette in drive B:",
       [](ReadslipRun& r) { std::filesystem::remove_all(r.drives.folders().b.path); },
       "Disk not ready", 18},
      // The short line takes its last field from the next line; the rest of that line is too
      // short for a patron: two misplaced cards, then the end of the data.
      {"a record line with eight fields",
       [&](ReadslipRun& r) { r.write('B', "PATRON.DAT", smithShort + alvarezAsTyped); },
       "Input past end of file", 54},
      {"an empty line after the last patron",
       [](ReadslipRun& r) { r.write('B', "PATRON.DAT", smithJo + "\r\n"); },
       "Input past end of file", 54},
      {"no diskette in drive A:",
       [](ReadslipRun& r) {
         r.write('B', "PATRON.DAT", smithJo);
         std::filesystem::remove_all(r.drives.folders().a.path);
       },
       "Disk not ready", 54},
  };
  for (const Case& c : cases) {
    ReadslipRun r;
    r.write('A', "PATRON.DAT", smithZoe + baker);
    c.prepare(r);
    const std::string transfer = r.bytesOn('B', "PATRON.DAT");
    r.run(std::string(oneTestCard) + "x");  // and a key for the report
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_EQ(r.failure, std::string(c.message) + " in module READSLIP") << c.what;
    EXPECT_NE(r.terminal.waits.back().find(r.failure + "\nHit any key to return to system"),
              std::string::npos)
        << c.what << "\n"
        << r.terminal.waits.back();
    EXPECT_EQ(printedLines(r.printed()).size(), c.printedLines) << c.what;
    if (r.existsOn('A', "PATRON.DAT")) {
      EXPECT_EQ(r.bytesOn('A', "PATRON.DAT"), smithZoe + baker) << c.what;
    }
    EXPECT_EQ(r.bytesOn('B', "PATRON.DAT"), transfer) << c.what;
    EXPECT_FALSE(r.existsOn('C', "PATRON.DAT")) << c.what;
  }
}

}  // namespace
}  // namespace shelfmark::readslip::testing
