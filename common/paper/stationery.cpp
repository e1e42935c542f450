#include "common/paper/stationery.h"

#include <array>

namespace shelfmark::paper {
namespace {

constexpr double inch = pointsPerInch;
constexpr double letterWidth = 8.5 * inch;
constexpr double letterHeight = 11 * inch;
constexpr double a4Width = 210 * pointsPerMillimetre;
constexpr double a4Height = 297 * pointsPerMillimetre;
constexpr double cardHeight = 3 * inch;
constexpr double labelRowHeight = 1 * inch;

// The perforated sheets sold for page printers: three 3 x 5 inch cards to a sheet, a one-inch
// margin above them on Letter and the same space above and below on A4; ten one-inch label rows
// below a half-inch margin on Letter (the 30- and 20-up address label sheets), eleven with equal
// margins on A4.
constexpr std::array layouts{
    SheetLayout{"letter-cards", PrintStock::Card, letterWidth, letterHeight, 1 * inch, 3},
    SheetLayout{"a4-cards", PrintStock::Card, a4Width, a4Height, (a4Height - 3 * cardHeight) / 2,
                3},
    SheetLayout{"letter-labels", PrintStock::Label, letterWidth, letterHeight, 0.5 * inch, 10},
    SheetLayout{"a4-labels", PrintStock::Label, a4Width, a4Height,
                (a4Height - 11 * labelRowHeight) / 2, 11},
};

}  // namespace

// A card is 50 columns wide, and the cards use columns 7 to 53: the card's left edge stands at
// column 4, so that the call number is 0.3 inch in and the paperback mark ends at the right
// edge. A label row starts at column 1. The 80 columns stand in the middle of a fanfold sheet,
// a quarter inch on either side, as on fanfold paper with its tractor strips torn off.
Stationery stationeryFor(PrintStock stock, double labelWidthMm) {
  switch (stock) {
    case PrintStock::Card:
      return {5 * inch, cardHeight, 18, -3 * columnPitch};
    case PrintStock::Label:
      return {labelWidthMm * pointsPerMillimetre, labelRowHeight, 6, 0};
    case PrintStock::Fanfold:
      break;
  }
  return {8.5 * inch, 11 * inch, 66, 0.25 * inch};
}

CellCorner cellCorner(int column, int line, PrintOffset offset, const Stationery& form,
                      double originX, double originY) {
  return {originX + form.firstColumnX + offset.leftMm * pointsPerMillimetre + column * columnPitch,
          originY + offset.topMm * pointsPerMillimetre + line * linePitch};
}

std::span<const SheetLayout> sheetLayouts() {
  return layouts;
}

const SheetLayout* findSheetLayout(std::string_view name) {
  for (const SheetLayout& layout : layouts) {
    if (layout.name == name) return &layout;
  }
  return nullptr;
}

SheetSlot slotOnSheet(const SheetLayout& sheet, int index, const Stationery& form) {
  return {(sheet.width - form.width) / 2, sheet.top + index * form.height};
}

FormPlacer::FormPlacer(Stationery form, SheetChoice sheet)
    : form_(form), sheet_(sheet), place_(sheet.layout ? sheet.start - 1 : 0) {}

FormPlacer::Placement FormPlacer::next() {
  if (sheet_.layout == nullptr) return {true, form_.width, form_.height, {}};
  const SheetLayout& sheet = *sheet_.layout;
  // The first form of a job starts a sheet even in a later place: the places above it are the
  // half-used sheet's used ones.
  const bool first = place_ == sheet_.start - 1 && !started_;
  if (place_ == sheet.count) place_ = 0;
  const bool newSheet = first || place_ == 0;
  started_ = true;
  return {newSheet, sheet.width, sheet.height, slotOnSheet(sheet, place_++, form_)};
}

}  // namespace shelfmark::paper
