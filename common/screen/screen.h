#pragma once
// The 80 x 25 text screen as a value: cells, cursor with its pending wrap, and the scrolling
// window of rows 1 to 24. Row 25 is the function-key line and stays blank.

#include <array>
#include <string>

namespace shelfmark {

class Screen {
 public:
  static constexpr int rows = 25;
  static constexpr int columns = 80;
  static constexpr int windowRows = 24;  // the text window that scrolls

  Screen() { clear(); }

  void clear();                      // blank every cell, cursor to row 1, column 1
  void locate(int row, int column);  // row 1..24, column 1..80
  void put(unsigned char c);         // one printable cell at the cursor; wraps a pending column 81
  void endLine();                    // column 1 of the next row, scrolling at row 24
  void scrollUp();                   // the window moves up one row, row 24 blanked
  void setCell(int row, int column, unsigned char c);

  int row() const { return row_; }
  int column() const { return column_; }  // 81 after a character in column 80 (pending wrap)
  unsigned char cell(int row, int column) const { return cells_[row - 1][column - 1]; }

  std::string rowText(int row) const;  // the 80 cells of a row, as code page 437 bytes
  // Every row with its trailing blanks removed, each followed by "\n", the empty rows at the
  // bottom left out: what a test compares with a multi-line literal.
  std::string text() const;

  bool operator==(const Screen&) const = default;

 private:
  std::array<std::array<unsigned char, columns>, rows> cells_{};  // code page 437 bytes
  int row_ = 1;                                                   // cursor row, 1..24
  int column_ = 1;                                                // cursor column, 1..81
};

}  // namespace shelfmark
