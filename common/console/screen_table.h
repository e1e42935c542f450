#pragma once
// Screens given as tables of (row, column, text), drawn by the rule the programs keep: the first
// line is placed with locate, each further line starts at column 1 of the next row and reaches
// its column with tab, and a skipped row is an empty line. So a screen that scrolls or is pushed
// down by an earlier line behaves as the programs' own print statements would.
//
// A table of ScreenLine stands at its own rows. A table of SpacedLine is drawn below whatever the
// screen already shows, so its rows only say how far apart its lines are: what they carry is the
// row of their place in the dialogue, not a row of the screen. Every table is spelled alike:
//   constexpr ScreenLine menuScreen[] = {{5, 30, "MENU"}, {7, 25, "1)  Enter data"}};
// (static constexpr inside a function, const where a text or column is known only at run time).

#include <span>

#include "common/console/console.h"

namespace shelfmark {

struct ScreenLine {
  int row;           // 1..24; rows must increase down the table
  int column;        // 1..80
  const char* text;  // printed as one text item
};

struct SpacedLine {
  int row;           // only its distance from the other rows of the table counts
  int column;        // 1..80
  const char* text;  // printed as one text item
};

using ScreenTable = std::span<const ScreenLine>;
using SpacedTable = std::span<const SpacedLine>;

enum class Clearing {
  clearFirst,  // the table alone on the screen
  keepScreen,  // over what the screen shows: the rows the table does not reach stay as they are
};

// The table at its own rows; ends the last line.
void drawScreen(Console& console, ScreenTable lines, Clearing clearing = Clearing::clearFirst);
// The first line on the cursor's row (a locate to that row), the others spaced as their rows
// are, scrolling at the bottom of the screen; ends the last line.
void drawBelow(Console& console, SpacedTable lines);
// Clears the screen and draws the lines from `row` on.
void drawScreenFrom(Console& console, int row, SpacedTable lines);

}  // namespace shelfmark
