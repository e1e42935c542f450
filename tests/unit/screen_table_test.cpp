/*
 * Draws tables of lines on a scripted console and compares the resulting screen text and cursor
 * position. One kind of table gives fixed screen rows; the other uses its row numbers only for the
 * distance between lines, with the first line placed by the cursor or by a row the caller gives.
 * Both end every line they draw, so the cursor is left on the row below the last one.
 */
#include "common/console/screen_table.h"

#include <gtest/gtest.h>

#include <string>

#include "common/testing/scripted_terminal.h"

namespace shelfmark {
namespace {

// The console works on the terminal, so the terminal is declared first.
class ScreenTableTest : public ::testing::Test {
 protected:
  ScriptedTerminal terminal;
  Console console{terminal};
};

TEST_F(ScreenTableTest, DrawScreenPlacesTheFirstLineAndTabsTheOthers) {
  const ScreenLine lines[] = {{3, 10, "TITLE"}, {4, 5, "second"}, {6, 1, "after a gap"}};
  console.printText("old");
  drawScreen(console, lines);
  EXPECT_EQ(console.screen().text(), "\n\n         TITLE\n    second\n\nafter a gap\n");
  EXPECT_EQ(console.screen().row(), 7);  // the last line is ended too
  EXPECT_EQ(console.screen().column(), 1);
}

TEST_F(ScreenTableTest, ALineThatWrapsPushesTheFollowingLinesDown) {
  // On 80 columns the 85 characters take two rows, 80 and 5, so "next" lands on row 3 although its
  // table entry says 2.
  const std::string longLine(85, 'x');
  const ScreenLine lines[] = {{1, 1, longLine.c_str()}, {2, 3, "next"}};
  drawScreen(console, lines);
  EXPECT_EQ(console.screen().text(), std::string(80, 'x') + "\nxxxxx\n  next\n");
}

TEST_F(ScreenTableTest, KeepingTheScreenDrawsAtTheTablesRowsOverWhatIsThere) {
  // The first line is placed directly at row 2, column 4, so "row" before it stays and the result
  // is "rowtwo....". The second is reached by a tab from column 1, whose blank wipes out the r of
  // "row4", giving " four.....".
  const ScreenLine lines[] = {{2, 4, "two"}, {4, 2, "four"}};
  for (int row = 1; row <= 5; ++row) {  // the tab to a line's column prints blanks too
    console.locate(row, 1);
    console.printText("row" + std::to_string(row) + "......");
  }
  drawScreen(console, lines, Clearing::keepScreen);
  EXPECT_EQ(console.screen().text(),
            "row1......\nrowtwo....\nrow3......\n four.....\nrow5......\n");
  EXPECT_EQ(console.screen().row(), 5);
}

TEST_F(ScreenTableTest, DrawBelowStartsOnTheCursorRowAndScrollsAtTheBottom) {
  // Only the difference of 2 between the rows counts. From row 23, "three" belongs on row 25 and
  // the cursor after it on 26, but the screen has 24 rows, so it scrolls up twice: "one" ends on
  // row 21, "three" on 23, and "kept" is pushed off the top.
  const SpacedLine lines[] = {{10, 4, "one"}, {12, 2, "three"}};
  console.locate(1, 1);
  console.printText("kept");
  console.locate(23, 7);
  drawBelow(console, lines);
  EXPECT_EQ(console.screen().text(),
            std::string(20, '\n') + "   one\n\n three\n");  // scrolled up twice
  EXPECT_EQ(console.screen().row(), 24);
}

TEST_F(ScreenTableTest, DrawScreenFromPutsSpacedLinesOnAClearedScreenAtTheRowGiven) {
  const SpacedLine lines[] = {{21, 3, "first"}, {23, 2, "third"}};
  console.printText("old");
  drawScreenFrom(console, 2, lines);
  EXPECT_EQ(console.screen().text(), "\n  first\n\n third\n");
}

}  // namespace
}  // namespace shelfmark
