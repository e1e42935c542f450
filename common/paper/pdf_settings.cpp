/*
 * Turns settings text into PdfSettings and reports what it cannot take. Lines are split into key
 * and value, applySetting picks the parser for the key, and a parser that returns nothing leaves
 * the earlier setting standing, so defaults and earlier sources show through and a later good line
 * wins. Whether the label width fits the label sheet is asked separately by settingsConflict, once
 * both are known, because they may be set in either order.
 */
#include "common/paper/pdf_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>

namespace shelfmark::paper {
namespace {

constexpr double largestOffsetMm = 100;  // more is a typing error, not a printer's margin
constexpr double narrowestLabelMm = 10;
constexpr double widestLabelMm = 1000;

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The whole trimmed text has to be the number: "2.5" and "+2.5" are read, "2.5 mm" is refused
// because from_chars stops before the end.
std::optional<double> parseNumber(std::string_view text) {
  text = trimmed(text);
  // One sign: from_chars takes a minus of its own, so a plus is taken only before a digit.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return {};
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  // from_chars also reads "inf" and "nan". A nan would slip through the range checks of the
  // callers, since its comparisons with the limits are all false.
  if (!std::isfinite(value)) return {};
  return value;
}

// Whole numbers only, and without a plus, which from_chars does not take. A value too large for
// int comes back as an error and is refused.
std::optional<int> parseCount(std::string_view text) {
  text = trimmed(text);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  return value;
}

// Each "key = value" line of the settings file in turn, with its number and its text; `line` is
// called with an empty key for a line that has no "=".
void forEachSettingLine(
    std::string_view text,
    const std::function<void(int number, std::string_view line, std::string_view key,
                             std::string_view value)>& line) {
  int lineNumber = 0;
  while (!text.empty()) {
    // The search for "#" runs over all the remaining text; one on a later line lies beyond the
    // line's end, so the smaller position is still right. On a last line without a newline, end is
    // npos and substr takes the rest.
    const auto end = text.find('\n');
    // A "#" begins a comment, on a line of its own or after a value; no value holds one.
    const std::string_view content = trimmed(text.substr(0, std::min(end, text.find('#'))));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before blank and comment lines are skipped, so the number agrees with the file as an
    // editor shows it.
    ++lineNumber;
    if (content.empty()) continue;
    // The first "=" divides the line; any further ones stay in the value.
    const auto equals = content.find('=');
    if (equals == std::string_view::npos) {
      line(lineNumber, content, {}, {});
    } else {
      line(lineNumber, content, trimmed(content.substr(0, equals)),
           trimmed(content.substr(equals + 1)));
    }
  }
}

}  // namespace

// "2,-1.5" gives left 2 and top -1.5. A second comma falls into the top part and makes that number
// unreadable, so the whole offset is refused.
std::optional<PrintOffset> parseOffset(std::string_view text) {
  const auto comma = text.find(',');
  if (comma == std::string_view::npos) return {};
  const auto left = parseNumber(text.substr(0, comma));
  const auto top = parseNumber(text.substr(comma + 1));
  if (!left || !top) return {};
  if (std::fabs(*left) > largestOffsetMm || std::fabs(*top) > largestOffsetMm) return {};
  return PrintOffset{*left, *top};
}

std::optional<double> parseLabelWidth(std::string_view text) {
  const auto width = parseNumber(text);
  if (!width || *width < narrowestLabelMm || *width > widestLabelMm) return {};
  return width;
}

std::optional<SheetChoice> parseSheet(std::string_view text, PrintStock stock) {
  text = trimmed(text);
  // No sheet is a valid answer, not a failure: it replaces a sheet chosen earlier, as does a key
  // with nothing after its "=".
  if (text == "none" || text.empty()) return SheetChoice{};
  const auto colon = text.find(':');
  const SheetLayout* layout = findSheetLayout(trimmed(text.substr(0, colon)));
  if (layout == nullptr || layout->stock != stock) return {};
  int start = 1;
  if (colon != std::string_view::npos) {
    const auto place = parseCount(text.substr(colon + 1));
    // A colon calls for a place: "NAME:" is refused, as are 0 and anything above the sheet's
    // count. Without a colon printing starts at place 1.
    if (!place || *place < 1 || *place > layout->count) return {};
    start = *place;
  }
  return SheetChoice{layout, start};
}

bool applySetting(PdfSettings& settings, std::string_view key, std::string_view value) {
  if (key == "offset") {
    const auto offset = parseOffset(value);
    if (offset) settings.offset = *offset;
    return offset.has_value();
  }
  if (key == "label-width") {
    const auto width = parseLabelWidth(value);
    if (width) settings.labelWidthMm = *width;
    return width.has_value();
  }
  const bool cards = key == "card-sheet";
  if (!cards && key != "label-sheet") return false;
  const auto sheet = parseSheet(value, cards ? PrintStock::Card : PrintStock::Label);
  if (sheet) (cards ? settings.cardSheet : settings.labelSheet) = *sheet;
  return sheet.has_value();
}

void applySettingsText(PdfSettings& settings, std::string_view text,
                       std::vector<std::string>& problems) {
  forEachSettingLine(
      text, [&](int number, std::string_view line, std::string_view key, std::string_view value) {
        // Where printing goes is the destination's to read; it draws nothing.
        if (key == destinationKey) return;
        if (key.empty() || !applySetting(settings, key, value)) {
          problems.push_back("line " + std::to_string(number) + ": " + std::string(line));
        }
      });
}

std::string destinationSetting(std::string_view text) {
  std::string destination;
  forEachSettingLine(text,
                     [&](int, std::string_view, std::string_view key, std::string_view value) {
                       // Each match overwrites the last, so a final "destination =" with no value
                       // gives an empty result even after a filled one.
                       if (key == destinationKey) destination = value;
                     });
  return destination;
}

std::optional<std::string> settingsConflict(const PdfSettings& settings) {
  const SheetLayout* sheet = settings.labelSheet.layout;
  if (sheet == nullptr) return {};
  const Stationery label = stationeryFor(PrintStock::Label, settings.labelWidthMm);
  constexpr double roundingPt = 1e-6;  // 215.9 mm is Letter's width, to the last digit
  if (label.width <= sheet->width + roundingPt) return {};
  char text[128];
  // The name is copied into a std::string because %s needs a terminated text; the copy lives until
  // the call is over.
  std::snprintf(text, sizeof text, "label-width = %g is wider than a %s sheet",
                settings.labelWidthMm, std::string(sheet->name).c_str());
  return std::string(text);
}

}  // namespace shelfmark::paper
