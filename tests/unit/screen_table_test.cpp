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
  const ScreenLine lines[] = {{3, 10, "TITLE"}, {4, 5, "second"}, {6, 1, "after a gap"}};
  console.printText("old");
  drawScreen(console, lines);
  EXPECT_EQ(console.screen().text(), "\n\n         TITLE\n    second\n\nafter a gap\n");
  EXPECT_EQ(console.screen().row(), 7);  // the last line is ended too
  EXPECT_EQ(console.screen().column(), 1);
}

TEST_F(ScreenTableTest, ALineThatWrapsPushesTheFollowingLinesDown) {
  const std::string longLine(85, 'x');
  const ScreenLine lines[] = {{1, 1, longLine.c_str()}, {2, 3, "next"}};
  drawScreen(console, lines);
  EXPECT_EQ(console.screen().text(), std::string(80, 'x') + "\nxxxxx\n  next\n");
}

TEST_F(ScreenTableTest, DrawLinesStartsOnTheCursorRowAndScrollsAtTheBottom) {
  const ScreenLine lines[] = {{10, 4, "one"}, {12, 2, "three"}};
  console.locate(1, 1);
  console.printText("kept");
  console.locate(23, 7);
  drawLines(console, lines);
  EXPECT_EQ(console.screen().text(),
            std::string(20, '\n') + "   one\n\n three\n");  // scrolled up twice
  EXPECT_EQ(console.screen().row(), 24);
}

}  // namespace
}  // namespace shelfmark
