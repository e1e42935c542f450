// The print settings as typed by the user, and where cards and label rows go on a sheet.

#include "common/paper/pdf_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shelfmark::paper {
namespace {

TEST(PdfSettings, ReadsOffsets) {
  struct Case {
    const char* text;
    std::optional<PrintOffset> offset;
  };
  const Case cases[] = {
      {"1.5,-2", PrintOffset{1.5, -2}},
      {" 2 , 3 ", PrintOffset{2, 3}},
      {"+0.5,0", PrintOffset{0.5, 0}},
      {"-100,100", PrintOffset{-100, 100}},
      {"1", std::nullopt},      // one number
      {"1,2,3", std::nullopt},  // three
      {"a,b", std::nullopt},    // words
      {"1mm,2", std::nullopt},  // a unit after the number
      {"101,0", std::nullopt},  // a typing error, not a margin
      {"nan,0", std::nullopt},  // not a length
      {",", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseOffset(c.text), c.offset) << c.text;
}

TEST(PdfSettings, ReadsSheets) {
  const SheetLayout* cards = findSheetLayout("letter-cards");
  const SheetLayout* labels = findSheetLayout("a4-labels");
  ASSERT_NE(cards, nullptr);
  ASSERT_NE(labels, nullptr);
  struct Case {
    const char* text;
    PrintStock stock;
    std::optional<SheetChoice> sheet;
  };
  const Case cases[] = {
      {"letter-cards", PrintStock::Card, SheetChoice{cards, 1}},
      {"letter-cards:3", PrintStock::Card, SheetChoice{cards, 3}},
      {"letter-cards:4", PrintStock::Card, std::nullopt},  // three cards to a sheet
      {"letter-cards:0", PrintStock::Card, std::nullopt},
      {"letter-cards", PrintStock::Label, std::nullopt},  // a card sheet for labels
      {"a4-labels:11", PrintStock::Label, SheetChoice{labels, 11}},
      {"none", PrintStock::Card, SheetChoice{}},
      {"legal-cards", PrintStock::Card, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseSheet(c.text, c.stock), c.sheet) << c.text;
}

TEST(PdfSettings, ReadsTheSettingsFileAndNamesWhatItCannotTake) {
  PdfSettings settings;
  std::vector<std::string> problems;
  applySettingsText(settings,
                    "# my printer\n"
                    "offset = 1.5, -2\n"
                    "\n"
                    "label-width = 190\r\n"
                    "card-sheet = a4-cards:2\n"
                    "label-sheet = letter-cards\n"
                    "colour = red\n"
                    "offset 3,3\n",
                    problems);
  PdfSettings expected;
  expected.offset = {1.5, -2};
  expected.labelWidthMm = 190;
  expected.cardSheet = {findSheetLayout("a4-cards"), 2};
  EXPECT_EQ(settings, expected);
  EXPECT_EQ(problems, (std::vector<std::string>{"line 6: label-sheet = letter-cards",
                                                "line 7: colour = red", "line 8: offset 3,3"}));
}

TEST(FormPlacer, FillsSheetsFromTheStartingPlace) {
  const Stationery card = stationeryFor(PrintStock::Card);
  FormPlacer placer(card, {findSheetLayout("letter-cards"), 2});
  struct Expected {
    bool newSheet;
    double x, y;
  };
  // Three cards of 3 x 5 inches on an 8.5 x 11 inch sheet: 1.75 inch at the sides, 1 inch above.
  const Expected expected[] = {
      {true, 126, 72 + 216}, {false, 126, 72 + 432}, {true, 126, 72}, {false, 126, 288}};
  for (const Expected& e : expected) {
    const FormPlacer::Placement placement = placer.next();
    EXPECT_EQ(placement.newSheet, e.newSheet);
    EXPECT_DOUBLE_EQ(placement.sheetWidth, 612);
    EXPECT_DOUBLE_EQ(placement.slot.x, e.x);
    EXPECT_DOUBLE_EQ(placement.slot.y, e.y);
  }
  FormPlacer alone(card, {});
  for (int form = 0; form < 2; ++form) {
    const FormPlacer::Placement placement = alone.next();
    EXPECT_TRUE(placement.newSheet);
    EXPECT_DOUBLE_EQ(placement.sheetWidth, 360);
    EXPECT_DOUBLE_EQ(placement.sheetHeight, 216);
  }
}

TEST(Stationery, MeasuresEachStock) {
  struct Case {
    PrintStock stock;
    double labelWidthMm;
    Stationery form;
  };
  const Case cases[] = {
      {PrintStock::Card, defaultLabelWidthMm, {360, 216, 18, -21.6}},
      {PrintStock::Label, defaultLabelWidthMm, {576, 72, 6, 0}},
      {PrintStock::Label, 127, {360, 72, 6, 0}},
      {PrintStock::Fanfold, defaultLabelWidthMm, {612, 792, 66, 18}},
  };
  for (const Case& c : cases) {
    const Stationery form = stationeryFor(c.stock, c.labelWidthMm);
    EXPECT_NEAR(form.width, c.form.width, 1e-9);
    EXPECT_DOUBLE_EQ(form.height, c.form.height);
    EXPECT_EQ(form.linesPerPage, c.form.linesPerPage);
    EXPECT_NEAR(form.firstColumnX, c.form.firstColumnX, 1e-9);
  }
  // Column 7, line 3 on a card moved 2 mm right and 1 mm up: 0.3 inch in, 1/3 inch down.
  const CellCorner corner = cellCorner(6, 2, {2, -1}, stationeryFor(PrintStock::Card));
  EXPECT_NEAR(corner.x, 21.6 + 2 * 72 / 25.4, 1e-9);
  EXPECT_NEAR(corner.y, 24 - 72 / 25.4, 1e-9);
}

}  // namespace
}  // namespace shelfmark::paper
