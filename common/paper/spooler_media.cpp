#include "common/paper/spooler_media.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "common/paper/stationery.h"

namespace shelfmark::paper {
namespace {

// Two sizes are one when they differ by less than this: A4 in points is no whole number.
constexpr double samePt = 0.5;

struct NamedMedia {
  double shortSide;  // points
  double longSide;
  std::string_view name;
};
constexpr std::array namedMedia{
    NamedMedia{3 * pointsPerInch, 5 * pointsPerInch, "na_index-3x5_3x5in"},
    NamedMedia{8.5 * pointsPerInch, 11 * pointsPerInch, "na_letter_8.5x11in"},
    NamedMedia{210 * pointsPerMillimetre, 297 * pointsPerMillimetre, "iso_a4_210x297mm"},
};

bool near(double a, double b) {
  return std::fabs(a - b) < samePt;
}

// A length in `unit` points as PWG writes it: up to three decimals, no trailing zeros.
std::string decimal(double points, double unit) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", points / unit);
  std::string digits = text;
  while (digits.back() == '0') digits.pop_back();
  if (digits.back() == '.') digits.pop_back();
  return digits;
}

// Whole hundredths of an inch: the size was measured in inches.
bool inInches(double points) {
  const double hundredths = points / pointsPerInch * 100;
  return std::fabs(hundredths - std::round(hundredths)) < 1e-6;
}

}  // namespace

PageSize pdfPageSize(PrintStock stock, const PdfSettings& settings) {
  const SheetChoice sheet = stock == PrintStock::Card    ? settings.cardSheet
                            : stock == PrintStock::Label ? settings.labelSheet
                                                         : SheetChoice{};
  if (sheet.layout != nullptr) return {sheet.layout->width, sheet.layout->height};
  const Stationery form = stationeryFor(stock, settings.labelWidthMm);
  return {form.width, form.height};
}

std::string spoolerMediaName(PageSize page) {
  const double shortSide = std::fmin(page.width, page.height);
  const double longSide = std::fmax(page.width, page.height);
  for (const NamedMedia& media : namedMedia) {
    if (near(shortSide, media.shortSide) && near(longSide, media.longSide)) {
      return std::string(media.name);
    }
  }
  const bool inches = inInches(page.width) && inInches(page.height);
  const double unit = inches ? pointsPerInch : pointsPerMillimetre;
  const std::string size =
      decimal(page.width, unit) + "x" + decimal(page.height, unit) + (inches ? "in" : "mm");
  return "custom_" + size + "_" + size;
}

}  // namespace shelfmark::paper
