/*
 * Turns placed texts into the plain text of a screen, and such a text back into rows. screenOf
 * paints on a grid of 25 rows by 80 columns, then trims it, so an expected screen can be compared
 * directly with a real one.
 */
#include "tests/support/screens.h"

#include <sstream>

namespace shelfmark::testing {

std::string screenOf(const std::vector<At>& placed) {
  std::vector<std::string> rows(25, std::string(80, ' '));
  // Rows and columns count from 1. A later text replaces the characters under it, so the order of
  // `placed` matters.
  for (const At& at : placed) rows[at.row - 1].replace(at.column - 1, at.text.size(), at.text);
  std::string text;
  std::size_t last = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // For a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
    // erased.
    rows[i].erase(rows[i].find_last_not_of(' ') + 1);
    if (!rows[i].empty()) last = i + 1;
  }
  // Blank rows above the last text stay as empty lines, which keeps the row numbers right for
  // rowOf.
  for (std::size_t i = 0; i < last; ++i) text += rows[i] + "\n";
  return text;
}

std::vector<At> with(std::vector<At> a, const std::vector<At>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string at(int column, const std::string& text) {
  return std::string(column - 1, ' ') + text;
}

std::string rowOf(const std::string& screenText, int row) {
  const std::vector<std::string> rows = rowsOf(screenText);
  return row >= 1 && row <= static_cast<int>(rows.size()) ? rows[row - 1] : "";
}

std::vector<std::string> rowsOf(const std::string& screenText) {
  std::vector<std::string> rows;
  std::istringstream lines(screenText);
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  return rows;
}

}  // namespace shelfmark::testing
