#pragma once
// Screens given as tables of (row, column, text), drawn by the rule the programs keep: the first
// line is placed with locate, each further line starts at column 1 of the next row and reaches
// its column with tab, and a skipped row is an empty line. So a screen that scrolls or is pushed
// down by an earlier line behaves as the programs' own print statements would.

#include <span>

#include "common/console/console.h"

namespace shelfmark {

struct ScreenLine {
  int row;           // 1..24; rows must increase down the table
  int column;        // 1..80
  const char* text;  // printed as one text item
};

// Clears the screen, then draws the table.
void drawScreen(Console& console, std::span<const ScreenLine> lines);
// Draws the table from the cursor's row without clearing: its first line is placed on the
// current row (a locate to that row), the rows after it as above; ends the last line.
void drawLines(Console& console, std::span<const ScreenLine> lines);

}  // namespace shelfmark
