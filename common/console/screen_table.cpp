#include "common/console/screen_table.h"

namespace shelfmark {

namespace {

// Each line after the first is reached the way a print statement reaches it: by ending the rows
// in between (a skipped row stays an empty line) and a tab to its column.
template <class Line>
void drawFrom(Console& console, int firstRow, std::span<const Line> lines) {
  if (lines.empty()) return;
  console.locate(firstRow, lines.front().column);
  console.printText(lines.front().text);
  int row = lines.front().row;
  for (const Line& line : lines.subspan(1)) {
    for (; row < line.row; ++row) console.endLine();
    console.tab(line.column);
    console.printText(line.text);
  }
  console.endLine();
}

}  // namespace

void drawScreen(Console& console, ScreenTable lines, Clearing clearing) {
  if (clearing == Clearing::clearFirst) console.clearScreen();
  if (!lines.empty()) drawFrom(console, lines.front().row, lines);
}

void drawBelow(Console& console, SpacedTable lines) {
  drawFrom(console, console.screen().row(), lines);
}

void drawScreenFrom(Console& console, int row, SpacedTable lines) {
  console.clearScreen();
  drawFrom(console, row, lines);
}

}  // namespace shelfmark
