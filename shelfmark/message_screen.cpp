/*
 * Shows lines of text on the console, a page at a time. showLines() turns each line into code page
 * 437 first, then fitLines() wraps them to the screen's width, pagesOf() deals the rows out, and
 * showPage() draws one page and waits for its key. The conversion must come before the wrapping,
 * which counts bytes as columns: in UTF-8 an accented letter would count as two.
 */
#include "shelfmark/message_screen.h"

#include "common/console/screen_table.h"
#include "common/screen/cp437.h"
#include "common/screen/screen.h"

namespace shelfmark::launcher {
namespace {

constexpr std::size_t width = Screen::columns;
constexpr int titleRow = 2;
constexpr int firstLineRow = 4;
// The last line's end moves the cursor a row down: from row 24 it would scroll the screen.
constexpr int keyRow = 23;
// 23 - 1 - 4 = 18 rows, from row 4 to row 21, with row 22 left blank.
constexpr std::size_t lineRows = keyRow - 1 - firstLineRow;  // a blank row above the key line

// One line's rows of at most `width` characters.
void wrapInto(std::string_view line, std::vector<std::string>& rows) {
  while (line.size() > width) {
    // A space at index 80 counts too, so a row may be filled to its last column: a line of 85
    // characters with its last space there gives rows of 80 and 4, the space itself dropped. A
    // space at index 0 is no place to cut, as it would give an empty row.
    std::size_t cut = line.rfind(' ', width);
    const bool atSpace = cut != std::string_view::npos && cut > 0;
    if (!atSpace) cut = width;
    rows.emplace_back(line.substr(0, cut));
    line.remove_prefix(atSpace ? cut + 1 : cut);
  }
  rows.emplace_back(line);
}

// One page with its key line; false when the key was Escape before the last page.
bool showPage(Console& console, const std::string& title, const std::vector<std::string>& rows,
              bool last) {
  std::vector<ScreenLine> table = {{titleRow, 1, title.c_str()}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    table.push_back({firstLineRow + static_cast<int>(i), 1, rows[i].c_str()});
  }
  table.push_back(last ? ScreenLine{keyRow, 22, "Press any key to return to the menu."}
                       : ScreenLine{keyRow, 9,
                                    "Press any key for the next page, Escape to return to the "
                                    "menu."});
  drawScreen(console, table);
  const Key key = console.keyboard().waitForKey(console.screen());
  return last || key.kind != Key::Kind::Escape;
}

}  // namespace

// Each line is split at its line breaks before it is wrapped, so that the width is counted afresh
// after each of them.
std::vector<std::string> fitLines(const std::vector<std::string>& lines) {
  std::vector<std::string> fitted;
  for (const std::string& line : lines) {
    for (const std::string& part : splitLines(line)) wrapInto(part, fitted);
  }
  return fitted;
}

std::vector<std::vector<std::string>> pagesOf(const std::vector<std::string>& fitted,
                                              std::size_t rows) {
  std::vector<std::vector<std::string>> pages(1);
  for (const std::string& row : fitted) {
    // A page is opened only when a further row needs it: 18 rows make one page, 40 make pages of
    // 18, 18 and 4.
    if (pages.back().size() == rows) pages.emplace_back();
    pages.back().push_back(row);
  }
  return pages;
}

std::string screenText(std::string_view utf8) {
  std::string text;
  while (!utf8.empty()) {
    const int length = utf8SequenceLength(static_cast<unsigned char>(utf8.front()));
    // A byte that cannot start a sequence is taken alone, and a sequence cut short by the end of
    // the text takes what is left. At least one byte goes each time round, so the loop ends on
    // malformed text too.
    const std::size_t taken = length > 0 ? std::min<std::size_t>(length, utf8.size()) : 1;
    const std::optional<char32_t> character = decodeUtf8(utf8.substr(0, taken));
    const std::optional<unsigned char> cell =
        character ? cp437FromTyped(*character) : std::optional<unsigned char>();
    text += cell ? static_cast<char>(*cell) : '?';
    utf8.remove_prefix(taken);
  }
  return text;
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    // The last line had no line feed; substr() has already taken the whole rest.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

void showLines(Console& console, const std::string& title, const std::vector<std::string>& lines) {
  std::vector<std::string> rows;
  rows.reserve(lines.size());
  for (const std::string& line : lines) rows.push_back(screenText(line));
  const std::vector<std::vector<std::string>> pages = pagesOf(fitLines(rows), lineRows);
  for (std::size_t page = 0; page < pages.size(); ++page) {
    const bool last = page + 1 == pages.size();
    if (!showPage(console, title, pages[page], last)) return;
  }
}

}  // namespace shelfmark::launcher
