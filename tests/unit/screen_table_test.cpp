/*
 * Draws small tables of lines on a console over a scripted terminal and compares the resulting
 * screen text. A line consists of a row, a column and a text; tables of ScreenLine give the place
 * on the screen, while those of SpacedLine count only by the distance between their rows. The
 * question helpers draw such a table and then read an answer on the line after it.
 */
#include "common/console/screen_table.h"

#include <gtest/gtest.h>

#include <string>

#include "common/testing/scripted_terminal.h"

namespace shelfmark {
namespace {

class ScreenTableTest : public ::testing::Test {
 protected:
  ScriptedTerminal terminal;
  Console console{terminal};
};

TEST_F(ScreenTableTest, DrawScreenPlacesTheFirstLineAndTabsTheOthers) {
  // Row 3, column 10 gives two empty rows and nine blanks before TITLE. Going from row 4 to row 6
  // leaves one empty row.
  const ScreenLine lines[] = {{3, 10, "TITLE"}, {4, 5, "second"}, {6, 1, "after a gap"}};
  console.printText("old");
  drawScreen(console, lines);
  EXPECT_EQ(console.screen().text(), "\n\n         TITLE\n    second\n\nafter a gap\n");
  EXPECT_EQ(console.screen().row(), 7);  // the last line is ended too
  EXPECT_EQ(console.screen().column(), 1);
}

TEST_F(ScreenTableTest, ALineThatWrapsPushesTheFollowingLinesDown) {
  // On 80 columns the 85 characters fill row 1 and five places of row 2. The step from table row 1
  // to 2 is one line end, so "next" lands on row 3 and doesn't overwrite the rest.
  const std::string longLine(85, 'x');
  const ScreenLine lines[] = {{1, 1, longLine.c_str()}, {2, 3, "next"}};
  drawScreen(console, lines);
  EXPECT_EQ(console.screen().text(), std::string(80, 'x') + "\nxxxxx\n  next\n");
}

TEST_F(ScreenTableTest, KeepingTheScreenDrawsAtTheTablesRowsOverWhatIsThere) {
  const ScreenLine lines[] = {{2, 4, "two"}, {4, 2, "four"}};
  for (int row = 1; row <= 5; ++row) {  // the tab to a line's column prints blanks too
    console.locate(row, 1);
    console.printText("row" + std::to_string(row) + "......");
  }
  // The first line is placed directly, so "row" survives in front of "two". "four" is reached by a
  // tab from column 1, which blanks the r, and the text then covers "ow4" and one dot.
  drawScreen(console, lines, Clearing::keepScreen);
  EXPECT_EQ(console.screen().text(),
            "row1......\nrowtwo....\nrow3......\n four.....\nrow5......\n");
  EXPECT_EQ(console.screen().row(), 5);
}

TEST_F(ScreenTableTest, DrawBelowStartsOnTheCursorRowAndScrollsAtTheBottom) {
  // Rows 10 and 12 only mean "two rows apart". Drawing starts on row 23, and two scrolls lift
  // "one" to row 21 and "three" to 23; "kept" leaves the screen at the top. The cursor's column 7
  // has no effect.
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
  // The first line goes to row 2 in place of 21, and the second keeps its distance of two, so it
  // lands on row 4.
  drawScreenFrom(console, 2, lines);
  EXPECT_EQ(console.screen().text(), "\n  first\n\n third\n");
}

// Each question drawn after an answer on row 1, and answered with the same typed line: kept whole
// by a whole-line read, its outer blanks dropped as a text item.
TEST_F(ScreenTableTest, QuestionsDrawTheirLinesAndTakeTheAnswerOnTheLineAfterThem) {
  // Static constants can be used by lambdas without a capture, and only such lambdas convert to
  // the plain function pointer `ask`.
  static constexpr ScreenLine onCleared[] = {{3, 5, "Cleared?"}};
  static constexpr SpacedLine below[] = {{9, 5, "Below?"}};
  struct Case {
    const char* what;
    std::string (*ask)(Console&);
    const char* screen;  // once the answer is taken
    const char* answer;
  } cases[] = {
      {"whole line on a cleared screen", [](Console& c) { return askLineOnCleared(c, onCleared); },
       "\n\n    Cleared?\n  Jo Jr.\n", "  Jo Jr. "},
      {"text on a cleared screen", [](Console& c) { return askTextOnCleared(c, onCleared); },
       "\n\n    Cleared?\n?   Jo Jr.\n", "Jo Jr."},
      {"whole line below an empty line", [](Console& c) { return askLineBelow(c, below); },
       "answer\n\n    Below?\n  Jo Jr.\n", "  Jo Jr. "},
      {"text below an empty line", [](Console& c) { return askTextBelow(c, below); },
       "answer\n\n    Below?\n?   Jo Jr.\n", "Jo Jr."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh terminal and console for each case, so "answer" is the only text present before the
    // question.
    ScriptedTerminal keys;
    Console asked{keys};
    keys.type("  Jo Jr. <enter>");
    asked.printText("answer");
    asked.endLine();
    EXPECT_EQ(c.ask(asked), c.answer);
    EXPECT_EQ(asked.screen().text(), c.screen);
  }
}

}  // namespace
}  // namespace shelfmark
