#pragma once
// What the user sets for printing on a page printer: the offset that corrects the printer's own
// margins, the width of the label stock, and the sheets of cards or labels to print on. They come
// from a small settings file in the Shelfmark folder, and each may be overridden by a variable
// of the environment:
//   offset = LEFT,TOP          SHELFMARK_PRINTER_OFFSET   millimetres, either may be negative
//   label-width = MM           SHELFMARK_LABEL_WIDTH      millimetres
//   card-sheet = NAME[:START]  SHELFMARK_CARD_SHEET       a sheet of index cards, "none" for none
//   label-sheet = NAME[:START] SHELFMARK_LABEL_SHEET      a sheet of label rows
// START is the first free place of a half-used sheet, from 1. The same file names where printing
// goes (destination = VALUE, under SHELFMARK_PRINTER), a line the page printer passes over.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/paper/stationery.h"

namespace shelfmark::paper {

struct PdfSettings {
  PrintOffset offset;
  double labelWidthMm = defaultLabelWidthMm;
  SheetChoice cardSheet;
  SheetChoice labelSheet;
  bool operator==(const PdfSettings&) const = default;
};

std::optional<PrintOffset> parseOffset(std::string_view text);
std::optional<double> parseLabelWidth(std::string_view text);  // 10 to 1000 mm
std::optional<SheetChoice> parseSheet(std::string_view text, PrintStock stock);

// One setting by its key ("offset", "label-width", "card-sheet", "label-sheet"); false, with
// `settings` unchanged, for an unknown key or a value it cannot take.
bool applySetting(PdfSettings& settings, std::string_view key, std::string_view value);

// Settings that each read well but cannot be printed together: a label row wider than the
// label sheet chosen. The text names them; none when they go together.
std::optional<std::string> settingsConflict(const PdfSettings& settings);

// The settings file's text over `settings`: lines "key = value", blank lines and "#" comments,
// on a line of their own or after a value.
// Each line it cannot take is named in `problems`; the destination's line is not the page
// printer's and is passed over.
void applySettingsText(PdfSettings& settings, std::string_view text,
                       std::vector<std::string>& problems);

// The settings file's key for where printing goes.
inline constexpr std::string_view destinationKey = "destination";

// The value of the settings file's destination line (the last, when there are several); empty
// when the file names none.
std::string destinationSetting(std::string_view text);

}  // namespace shelfmark::paper
