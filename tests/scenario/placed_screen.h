#pragma once
// A screen as the tests expect it: texts placed at their rows and columns, turned into the text
// that Screen::text gives (rows without their trailing blanks, nothing after the last text).

#include <string>
#include <vector>

namespace shelfmark::testing {

struct At {
  int row;
  int column;
  std::string text;
};

inline std::string screenOf(const std::vector<At>& placed) {
  std::vector<std::string> rows(25, std::string(80, ' '));
  for (const At& at : placed) rows[at.row - 1].replace(at.column - 1, at.text.size(), at.text);
  std::string text;
  std::size_t last = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i].erase(rows[i].find_last_not_of(' ') + 1);
    if (!rows[i].empty()) last = i + 1;
  }
  for (std::size_t i = 0; i < last; ++i) text += rows[i] + "\n";
  return text;
}

}  // namespace shelfmark::testing
