#pragma once
// The paper the line printer printed on, measured for a page printer: the size of a card, a label
// row or a fanfold sheet, where each character of the 10-per-inch, 6-lines-per-inch grid falls on
// it, and the sheets that carry several cards or label rows at once.

#include <optional>
#include <span>
#include <string_view>

#include "common/paper/print_stock.h"

namespace shelfmark::paper {

// Lengths are in PDF points, 72 to the inch.
inline constexpr double pointsPerInch = 72.0;
inline constexpr double pointsPerMillimetre = pointsPerInch / 25.4;
inline constexpr double columnPitch = pointsPerInch / 10;  // 10 characters per inch
inline constexpr double linePitch = pointsPerInch / 6;     // 6 lines per inch
inline constexpr int carriageColumns = 80;                 // the printer's line

// Continuous label stock as wide as the printer's line, unless the user names another width.
inline constexpr double defaultLabelWidthMm = carriageColumns * columnPitch / pointsPerMillimetre;

// One form of the continuous stock: its size, how many lines the tractor moves through it, and
// where the carriage's first column stands on it.
struct Stationery {
  double width = 0;  // points
  double height = 0;
  int linesPerPage = 0;
  double firstColumnX = 0;  // column 1's left edge from the form's left edge; left of it if < 0
};

Stationery stationeryFor(PrintStock stock, double labelWidthMm = defaultLabelWidthMm);

// Where the user's printer puts the page, against where it ought to: every character moves by
// this much (positive: right and down).
struct PrintOffset {
  double leftMm = 0;
  double topMm = 0;
  bool operator==(const PrintOffset&) const = default;
};

// The top left corner of a character cell, `column` and `line` counted from 0, on a form whose
// top left corner is (originX, originY) on its sheet.
struct CellCorner {
  double x = 0;
  double y = 0;
};
CellCorner cellCorner(int column, int line, PrintOffset offset, const Stationery& form,
                      double originX = 0, double originY = 0);

// A place on a sheet that takes one card or label row: its top left corner, in points from the
// sheet's top left corner.
struct SheetSlot {
  double x = 0;
  double y = 0;
};

// A Letter or A4 sheet of index cards or label rows. Its forms lie one under the other, each
// centred across the sheet, the first `top` below the sheet's top edge.
struct SheetLayout {
  std::string_view name;
  PrintStock stock;
  double width = 0;  // the sheet, points
  double height = 0;
  double top = 0;  // the sheet's margin above the first form
  int count = 0;   // forms on a sheet
};

std::span<const SheetLayout> sheetLayouts();
const SheetLayout* findSheetLayout(std::string_view name);

// Place `index` (from 0) of `sheet` for forms of `form`'s size.
SheetSlot slotOnSheet(const SheetLayout& sheet, int index, const Stationery& form);

struct SheetChoice {
  const SheetLayout* layout = nullptr;  // none: each form is a page of its own size
  int start = 1;                        // the first place used on the first sheet, from 1
  bool operator==(const SheetChoice&) const = default;
};

// Where each printed form goes: on a page of its own size, or in the next place of a sheet,
// a new sheet when the last one is full.
class FormPlacer {
 public:
  struct Placement {
    bool newSheet = false;  // the form starts a sheet (a page of the PDF)
    double sheetWidth = 0;
    double sheetHeight = 0;
    SheetSlot slot;  // the form's top left corner on the sheet
  };
  FormPlacer(Stationery form, SheetChoice sheet);
  Placement next();

 private:
  Stationery form_;
  SheetChoice sheet_;
  int place_;             // the next place on the sheet, from 0; the count when it is full
  bool started_ = false;  // a form was placed
};

}  // namespace shelfmark::paper
