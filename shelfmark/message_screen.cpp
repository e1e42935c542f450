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
constexpr std::size_t lineRows = keyRow - 1 - firstLineRow;  // a blank row above the key line

// One line's rows of at most `width` characters.
void wrapInto(std::string_view line, std::vector<std::string>& rows) {
  while (line.size() > width) {
    std::size_t cut = line.rfind(' ', width);
    const bool atSpace = cut != std::string_view::npos && cut > 0;
    if (!atSpace) cut = width;
    rows.emplace_back(line.substr(0, cut));
    line.remove_prefix(atSpace ? cut + 1 : cut);
  }
  rows.emplace_back(line);
}

}  // namespace

std::vector<std::string> fitLines(const std::vector<std::string>& lines, std::size_t rows) {
  std::vector<std::string> fitted;
  for (const std::string& line : lines) {
    for (const std::string& part : splitLines(line)) wrapInto(part, fitted);
  }
  if (fitted.size() > rows && rows > 0) {
    const std::size_t more = fitted.size() - (rows - 1);
    fitted.resize(rows - 1);
    fitted.push_back("(" + std::to_string(more) + " more lines)");
  }
  return fitted;
}

std::string screenText(std::string_view utf8) {
  std::string text;
  while (!utf8.empty()) {
    const int length = utf8SequenceLength(static_cast<unsigned char>(utf8.front()));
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
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

void showLines(Console& console, const std::string& title, const std::vector<std::string>& lines) {
  std::vector<std::string> rows;
  rows.reserve(lines.size());
  for (const std::string& line : lines) rows.push_back(screenText(line));
  rows = fitLines(rows, lineRows);
  std::vector<ScreenLine> table = {{titleRow, 1, title.c_str()}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    table.push_back({firstLineRow + static_cast<int>(i), 1, rows[i].c_str()});
  }
  table.push_back({keyRow, 22, "Press any key to return to the menu."});
  drawScreen(console, table);
  console.waitForKey();
}

}  // namespace shelfmark::launcher
