#include "common/screen/screen.h"

namespace shelfmark {

namespace {
constexpr unsigned char blank = ' ';
}

void Screen::clear() {
  for (auto& line : cells_) line.fill(blank);
  row_ = 1;
  column_ = 1;
}

void Screen::locate(int row, int column) {
  row_ = row;
  column_ = column;
}

void Screen::put(unsigned char c) {
  // A character written in column 80 leaves the cursor at 81; only the next character wraps,
  // so a line of exactly 80 characters does not leave an empty row behind it.
  if (column_ > columns) endLine();
  cells_[row_ - 1][column_ - 1] = c;
  ++column_;
}

void Screen::endLine() {
  column_ = 1;
  if (row_ < windowRows) {
    ++row_;
  } else {
    scrollUp();
  }
}

void Screen::scrollUp() {
  for (int r = 1; r < windowRows; ++r) cells_[r - 1] = cells_[r];
  cells_[windowRows - 1].fill(blank);
}

void Screen::setCell(int row, int column, unsigned char c) {
  cells_[row - 1][column - 1] = c;
}

std::string Screen::rowText(int row) const {
  const auto& line = cells_[row - 1];
  return std::string(line.begin(), line.end());
}

std::string Screen::text() const {
  std::string all;
  std::size_t lastFilled = 0;  // length of `all` after the last row that holds anything
  for (int r = 1; r <= rows; ++r) {
    std::string line = rowText(r);
    line.erase(line.find_last_not_of(blank) + 1);
    all += line;
    all += '\n';
    if (!line.empty()) lastFilled = all.size();
  }
  all.resize(lastFilled);
  return all;
}

}  // namespace shelfmark
