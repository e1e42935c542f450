/*
 * Runs the whole program on a script of keys and compares the screens it shows while waiting for
 * input, from the title through the menu to the exit. Two keys pass the opening screens, so waits
 * 0 and 1 are those screens and wait 2 is the menu. A run either uses up its script with the
 * program still going, checked by scriptEnded, or ends with an exit status and a final screen.
 * Each case has its own BookslipRun, because an answer at the menu moves the program on.
 */
#include <gtest/gtest.h>

#include "tests/support/bookslip_run.h"

namespace shelfmark::bookslip {
namespace {

using testing::at;
using testing::BookslipRun;

// Keys that pass the title and instruction screens.
constexpr const char* openingKeys = "xx";

// Line feeds give the row and at() the column, so the two feeds before "BOOKSLIP" put it in row 3.
TEST(BookslipFrame, OpeningScreensAndMenuStandAtTheirRowsAndColumns) {
  BookslipRun r;
  r.run(openingKeys);
  ASSERT_TRUE(r.scriptEnded);
  // Stops the test before the waits 0 to 2 are read if the program paused fewer times.
  ASSERT_GE(r.terminal.waits.size(), 3u);
  EXPECT_EQ(r.screenAtWait(0),
            "\n\n" + at(25, "BOOKSLIP") + "\n\n" +                                    //
                at(14, "Program for typing library filecards,") + "\n" +              //
                at(11, "spine labels and keeping accession records.") + "\n\n\n\n" +  //
                at(33, "Shelfmark " SHELFMARK_VERSION) + "\n\n\n\n" +                 //
                at(11, "-={>>>>>>>>>>>>>---***---<<<<<<<<<<<<<}=-") + "\n\n" +        //
                at(6, "You can abort this program at any time by pressing") + "\n" +
                at(22, "Control plus Break") + "\n\n" +
                at(11, ">>-->*   Press any key to continue   *<--<<") + "\n");
  EXPECT_EQ(r.screenAtWait(1),
            "\n\n\n\n" + at(16, "BOOKSLIPS & SPINE LABELS PROGRAM") + "\n\n" +
                at(12, "Insert your data disk (formatted) in drive A.") + "\n" +
                at(11, "An accession record will be kept automatically.") + "\n\n" +
                at(10, "Now, simply follow the directions which will appear") + "\n" +
                at(11, "on the screen as you proceed.   Although you will") + "\n" +
                at(11, "have opportunity to correct any mistaken entries,") + "\n" +
                at(8, "it will be easier if you do it correctly the first time.") + "\n\n" +
                at(14, "-={ Press any key when ready to proceed. }=-") + "\n");
  EXPECT_EQ(r.screenAtWait(2),
            "\n\n\n\n" + at(30, "MENU") + "\n\n" + at(25, "1)  Enter data") + "\n\n" +
                at(25, "2)  Print cards") + "\n\n" + at(25, "3)  Print Spine & pocket labels") +
                "\n\n" + at(25, "4)  Exit Program") + "\n\n" + at(26, "Enter a number") + "\n?\n");
  // The menu's "?" is in row 16, and the cursor waits in column 3, after the mark and one blank.
  EXPECT_EQ(r.console.screen().row(), 16);
  EXPECT_EQ(r.console.screen().column(), 3);
}

// The answer is rounded with halves to even, so 2.5 prints cards like 2, and 3.5 asks about the
// exit like 4. An empty answer, 0.4 and the numbers from 5 to 255 listed here all lead to data
// entry.
TEST(BookslipFrame, MenuAnswersChooseTheirJobs) {
  struct Case {
    const char* answer;
    // Looked for anywhere on the screen that follows the answer, so it should be text that the
    // other jobs do not show.
    const char* firstScreenHolds;
  } cases[] = {
      {"", "Is this a Juvenile or YA book?"},
      {"1", "Is this a Juvenile or YA book?"},
      {"0.4", "Is this a Juvenile or YA book?"},
      {"5", "Is this a Juvenile or YA book?"},
      {"7", "Is this a Juvenile or YA book?"},
      {"255", "Is this a Juvenile or YA book?"},
      {"2", "Is filecard stock inserted in printer with top edge"},
      {"2.5", "Is filecard stock inserted in printer with top edge"},
      {"3", "SPINE LABELS"},
      {"4", "DO YOU WISH TO EXIT THE PROGRAM?  (Y/N)"},
      {"3.5", "DO YOU WISH TO EXIT THE PROGRAM?  (Y/N)"},
  };
  for (const Case& c : cases) {
    BookslipRun r;
    r.run(std::string(openingKeys) + c.answer + "<enter>");
    ASSERT_TRUE(r.scriptEnded) << c.answer;
    EXPECT_NE(r.lastWait().find(c.firstScreenHolds), std::string::npos)
        << "answer '" << c.answer << "' gave\n"
        << r.lastWait();
  }
}

// The menu is not redrawn: the refused word stays on its row, and the message and a new "?" come
// below it.
TEST(BookslipFrame, AWordIsAskedAgainBelowTheMenu) {
  BookslipRun r;
  r.run(std::string(openingKeys) + "abc<enter>");
  ASSERT_TRUE(r.scriptEnded);
  EXPECT_NE(r.lastWait().find(at(26, "Enter a number") + "\n? abc\n\nRedo from start\n?\n"),
            std::string::npos)
      << r.lastWait();
}

TEST(BookslipFrame, MenuAnswersOutsideTheByteRangeEndWithTheFailureReport) {
  // 255.5 rounds to the even 256 and so fails, while 255 itself is accepted as an answer above.
  for (const char* answer : {"256", "-1", "255.5"}) {
    BookslipRun r;
    // The last key, k, answers the report's "Hit any key", so that the run can end and give its
    // status.
    r.run(std::string(openingKeys) + answer + "<enter>k");
    EXPECT_EQ(r.status, exitFailure) << answer;
    std::string screen = r.console.screen().text();
    EXPECT_NE(screen.find("? " + std::string(answer) +
                          "\nIllegal function call in module BOOKSLIP\n"
                          "Hit any key to return to system"),
              std::string::npos)
        << screen;
  }
}

// Only a single n or N goes back to the menu. An empty answer and even "no" end the program, the
// reverse of the review's confirmation, where anything but y means no.
TEST(BookslipFrame, ExitQuestion) {
  struct Case {
    const char* answer;
    bool ends;
  } cases[] = {
      {"n", false}, {"N", false}, {"Y", true}, {"y", true}, {"", true}, {"no", true},
  };
  for (const Case& c : cases) {
    BookslipRun r;
    r.run(std::string(openingKeys) + "4<enter>" + c.answer + "<enter>");
    if (c.ends) {
      EXPECT_EQ(r.status, exitNormal) << c.answer;
      EXPECT_EQ(r.console.screen().text(), "\n\n\n\n" + at(30, "PROGRAM ENDING!") + "\n\n\n" +
                                               at(23, "To restart, type BOOKSLIP and Enter.") +
                                               "\n")
          << c.answer;
    } else {
      ASSERT_TRUE(r.scriptEnded) << c.answer;
      // The menu again, drawn on a cleared screen; the opening screens are not shown again.
      for (std::size_t i = 2; i < r.terminal.waits.size(); ++i) {
        EXPECT_EQ(r.screenAtWait(i).find("Press any key"), std::string::npos) << c.answer;
      }
      // Finding the text at position 0 means that the screen begins with the menu, so nothing is
      // left above it.
      EXPECT_EQ(r.lastWait().rfind("\n\n\n\n" + at(30, "MENU") + "\n", 0), 0u) << c.answer;
      EXPECT_NE(r.lastWait().find("Enter a number\n?\n"), std::string::npos) << c.answer;
      EXPECT_EQ(r.lastWait().find("DO YOU WISH"), std::string::npos) << c.answer;
    }
  }
}

TEST(BookslipFrame, ExitQuestionScreen) {
  BookslipRun r;
  r.run(std::string(openingKeys) + "4<enter>");
  ASSERT_TRUE(r.scriptEnded);
  EXPECT_EQ(r.lastWait(), "\n\n\n\n" + at(17, "DO YOU WISH TO EXIT THE PROGRAM?  (Y/N)") + "\n?\n");
}

// The break is reported directly under the waiting "?" without a module name, and it has an exit
// status of its own. The k answers the closing "Hit any key".
TEST(BookslipFrame, BreakAtTheMenu) {
  BookslipRun r;
  r.run(std::string(openingKeys) + "<c-c>k");
  EXPECT_EQ(r.status, exitBreak);
  EXPECT_NE(r.console.screen().text().find("?\n*Break*\nHit any key to return to system"),
            std::string::npos)
      << r.console.screen().text();
}

}  // namespace
}  // namespace shelfmark::bookslip
