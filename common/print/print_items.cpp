#include "common/print/print_items.h"

#include <algorithm>
#include <string>

#include "common/numbers/number_layout.h"

namespace shelfmark {

namespace {

constexpr int width = 80;

constexpr std::string_view blanks =
    "                                                                                ";
static_assert(blanks.size() == width);

void emitSpaces(PrintLine& line, int count) {
  line.emitAll(blanks.substr(0, static_cast<std::size_t>(std::clamp(count, 0, width))));
}

// An item that does not fit the rest of the line starts a new one; at the start of a line an
// item is never moved, however long it is.
void fitItem(PrintLine& line, std::size_t length) {
  int used = line.currentColumn() - 1;
  if (used > 0 && length > static_cast<std::size_t>(width - used)) line.endLine();
}

}  // namespace

void printTextItem(PrintLine& line, std::string_view text) {
  if (text.empty()) return;  // the programs' leading empty texts change nothing
  fitItem(line, text.size());
  line.emitAll(text);
}

void printNumberItem(PrintLine& line, float value) {
  printTextItem(line, numberText(value));
}

void tabItem(PrintLine& line, int n) {
  int target = (std::max(n, 1) - 1) % width + 1;
  int column = line.currentColumn();
  if (column > target) {
    line.endLine();
    column = 1;
  }
  emitSpaces(line, target - column);
}

void spacesItem(PrintLine& line, int n) {
  emitSpaces(line, std::max(n, 0) % width);
}

}  // namespace shelfmark
