#pragma once
// A screen of lines the launcher has to show between its menus: what a program said after its
// end, where the data is, why a task was refused. Shown until the next key.

#include <string>
#include <string_view>
#include <vector>

#include "common/console/console.h"

namespace shelfmark::launcher {

// The rows the lines take on an 80-column screen: a long line wrapped at its last space within
// 80 columns (cut at 80 when it has none), a line break within a line a row of its own.
std::vector<std::string> fitLines(const std::vector<std::string>& lines);

// The rows in pages of `rows` rows each (at least one page, empty when there are no rows).
std::vector<std::vector<std::string>> pagesOf(const std::vector<std::string>& fitted,
                                              std::size_t rows);

// UTF-8 text (a path, a program's line) in the screen's code page 437; '?' for a character it
// lacks.
std::string screenText(std::string_view utf8);

// The text's lines, split at each line feed; no empty last line for a final line feed.
std::vector<std::string> splitLines(std::string_view text);

// The title, the lines fitted below it, "Press any key to return to the menu." and the key; lines
// that take more than a screen are shown a page at a time, a key for the next, Escape back.
void showLines(Console& console, const std::string& title, const std::vector<std::string>& lines);

}  // namespace shelfmark::launcher
