/*
 * Types characters into a fresh Screen and checks the cursor and text left behind. Rows and
 * columns count from 1, and column 81 means that a row is full with its wrap still pending. Text
 * moves within rows 1 to 24, while row 25 takes no part in the scroll.
 */
#include "common/screen/screen.h"

#include <gtest/gtest.h>

#include <string>

namespace shelfmark {
namespace {

void putText(Screen& screen, const std::string& text) {
  // Plain char may be signed, so the cast keeps codes from 128 up from turning negative.
  for (char c : text) screen.put(static_cast<unsigned char>(c));
}

TEST(Screen, ClearBlanksEveryRowAndHomesTheCursor) {
  Screen screen;
  screen.locate(12, 40);
  putText(screen, "x");
  screen.clear();
  EXPECT_EQ(screen.text(), "");
  EXPECT_EQ(screen.rowText(12), std::string(80, ' '));
  EXPECT_EQ(screen.row(), 1);
  EXPECT_EQ(screen.column(), 1);
}

TEST(Screen, TextDropsTrailingBlanksAndTheEmptyRowsBelow) {
  Screen screen;
  screen.locate(2, 3);
  putText(screen, "ab  ");
  screen.locate(4, 1);
  putText(screen, "c");
  // Rows 1 and 3 give bare line ends; row 2 keeps its two leading blanks but loses the typed
  // trailing ones.
  EXPECT_EQ(screen.text(), "\n  ab\n\nc\n");
}

TEST(Screen, ColumnEightyLeavesAPendingWrapThatOnlyTheNextCharacterTakes) {
  Screen screen;
  screen.locate(3, 79);
  putText(screen, "ab");
  EXPECT_EQ(screen.row(), 3);
  EXPECT_EQ(screen.column(), 81);
  putText(screen, "c");
  EXPECT_EQ(screen.row(), 4);
  EXPECT_EQ(screen.column(), 2);
  EXPECT_EQ(screen.cell(4, 1), 'c');
}

TEST(Screen, EndLineAfterAFullRowGoesToTheNextRowOnly) {
  Screen screen;
  putText(screen, std::string(80, 'x'));
  screen.endLine();
  // The line end uses up the pending wrap; taking both would land on row 3.
  EXPECT_EQ(screen.row(), 2);
  EXPECT_EQ(screen.column(), 1);
}

TEST(Screen, RowTwentyFourScrollsTheWindowAndRowTwentyFiveStaysBlank) {
  Screen screen;
  putText(screen, "top");
  screen.locate(2, 1);
  putText(screen, "second");
  screen.locate(24, 1);
  putText(screen, "bottom");
  screen.endLine();
  EXPECT_EQ(screen.row(), 24);
  EXPECT_EQ(screen.column(), 1);
  // The scroll puts "second" on row 1 and "bottom" on row 23, leaving 21 empty rows between.
  EXPECT_EQ(screen.text(), "second\n" + std::string(21, '\n') + "bottom\n");
  EXPECT_EQ(screen.rowText(25), std::string(80, ' '));
}

TEST(Screen, WrapOnRowTwentyFourScrolls) {
  Screen screen;
  screen.locate(24, 1);
  putText(screen, std::string(80, 'a') + "b");
  EXPECT_EQ(screen.row(), 24);
  EXPECT_EQ(screen.column(), 2);
  EXPECT_EQ(screen.rowText(23), std::string(80, 'a'));
  EXPECT_EQ(screen.cell(24, 1), 'b');
  EXPECT_EQ(screen.rowText(25), std::string(80, ' '));
}

}  // namespace
}  // namespace shelfmark
