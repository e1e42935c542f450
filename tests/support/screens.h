#pragma once
// Screens as the tests expect them: texts placed at their rows and columns, turned into the text
// that Screen::text gives (rows without their trailing blanks, nothing after the last text),
// and the rows of such a text.

#include <string>
#include <vector>

namespace shelfmark::testing {

struct At {
  int row;
  int column;
  std::string text;
};

std::string screenOf(const std::vector<At>& placed);
// The texts of both, `b` placed after (and so over) `a`.
std::vector<At> with(std::vector<At> a, const std::vector<At>& b);
// A screen row as text: `column` - 1 blanks, then the text.
std::string at(int column, const std::string& text);

// The rows of a screen text, counted from 1; rows past its end are empty.
std::string rowOf(const std::string& screenText, int row);
std::vector<std::string> rowsOf(const std::string& screenText);

}  // namespace shelfmark::testing
