// The print settings as typed by the user, and where cards and label rows go on a sheet.

#include "common/paper/pdf_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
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
      {"+-11,2", std::nullopt},  // a sign is taken once
      {"-+11,2", std::nullopt},
      {"++1,0", std::nullopt},
      {"1,+-2", std::nullopt},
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

// The number after the colon is the place on the sheet where printing starts, counted from 1, and
// 1 when left out. "none" gives a choice that holds no sheet, which differs from nullopt, the
// answer for a refused text.
TEST(PdfSettings, ReadsSheets) {
  const SheetLayout* cards = findSheetLayout("letter-cards");
  const SheetLayout* labels = findSheetLayout("a4-labels");
  // The expected choices below hold these pointers, so a null one must stop the test before any
  // case is compared.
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
                    "label-width = 190   # a comment after the value\r\n"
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

// Where printing goes stands in the same file: the page printer passes over its line, and the
// destination reads the last one.
TEST(PdfSettings, LeavesTheDestinationLineToTheDestination) {
  const std::string text =
      "destination = lp-pdf:Office  # the office printer\n"
      "offset = 1,2\n"
      "destination=pdf:Cards\n";
  PdfSettings settings;
  std::vector<std::string> problems;
  applySettingsText(settings, text, problems);
  EXPECT_EQ(problems, std::vector<std::string>{});
  EXPECT_EQ(settings.offset, (PrintOffset{1, 2}));
  const struct {
    std::string text;
    std::string destination;
  } cases[] = {
      {text, "pdf:Cards"},
      {"offset = 1,2\n", ""},
      {"destination =   # none yet\n", ""},
      {"# destination = lp\n", ""},
      {"destination = /home/jo/my printer.prn\r\n", "/home/jo/my printer.prn"},
  };
  for (const auto& c : cases) EXPECT_EQ(destinationSetting(c.text), c.destination) << c.text;
}

// README's own example, word for word: every line taken, its comments after the values too.
TEST(PdfSettings, TakesTheReadmeExample) {
  std::ifstream readme(std::string(SHELFMARK_SOURCE_DIR) + "/README.md");
  std::ostringstream whole;
  whole << readme.rdbuf();
  const std::string text = whole.str();
  const auto start = text.find("# $SHELFMARK_HOME/printer.conf\n");
  ASSERT_NE(start, std::string::npos) << "README shows no printer.conf";
  const std::string example = text.substr(start, text.find("```", start) - start);
  PdfSettings settings;
  std::vector<std::string> problems;
  applySettingsText(settings, example, problems);
  EXPECT_EQ(problems, std::vector<std::string>{});
  PdfSettings expected;
  expected.offset = {1.5, -2};
  expected.labelWidthMm = 190;
  expected.cardSheet = {findSheetLayout("letter-cards"), 2};
  expected.labelSheet = {findSheetLayout("letter-labels"), 4};
  EXPECT_EQ(settings, expected);
  EXPECT_EQ(settingsConflict(settings), std::nullopt);
}

// A label row wider than the sheet chosen for it would be centred off the sheet: the two
// settings are refused together.
TEST(PdfSettings, RefusesALabelRowWiderThanItsSheet) {
  struct Case {
    double widthMm;
    const char* sheet;  // nullptr: label rows on pages of their own
    bool fits;
  };
  const Case cases[] = {
      {190, "letter-labels", true},  {215.9, "letter-labels", true}, {216, "letter-labels", false},
      {400, "letter-labels", false}, {210, "a4-labels", true},       {211, "a4-labels", false},
      {400, nullptr, true},
  };
  for (const Case& c : cases) {
    PdfSettings settings;
    settings.labelWidthMm = c.widthMm;
    if (c.sheet) settings.labelSheet = {findSheetLayout(c.sheet), 1};
    EXPECT_EQ(!settingsConflict(settings).has_value(), c.fits)
        << c.widthMm << " " << (c.sheet ? c.sheet : "none");
  }
  PdfSettings settings;
  settings.labelWidthMm = 400;
  settings.labelSheet = {findSheetLayout("letter-labels"), 1};
  EXPECT_EQ(settingsConflict(settings), "label-width = 400 is wider than a letter-labels sheet");
}

// The first and the last place of every sheet: the forms centred across, the first `top` below
// the sheet's top edge, the last one's bottom edge as far above its bottom edge where the sheet
// is centred. A4 is 210 x 297 mm.
TEST(SheetLayout, PutsTheFirstAndLastFormsInTheirPlaces) {
  constexpr double a4Width = 595.2756, a4Height = 841.8898;
  struct Case {
    const char* sheet;
    PrintStock stock;
    int count;
    double width, height;
    SheetSlot first, last;
  };
  const Case cases[] = {
      {"letter-cards", PrintStock::Card, 3, 612, 792, {126, 72}, {126, 72 + 2 * 216}},
      // (297 mm - 9 inches) / 2 above and below three cards.
      {"a4-cards",
       PrintStock::Card,
       3,
       a4Width,
       a4Height,
       {117.6378, 96.9449},
       {117.6378, 96.9449 + 2 * 216}},
      // Ten rows below half an inch; 8-inch rows leave a quarter inch at each side.
      {"letter-labels", PrintStock::Label, 10, 612, 792, {18, 36}, {18, 36 + 9 * 72}},
      // (297 mm - 11 inches) / 2 above and below eleven rows.
      {"a4-labels",
       PrintStock::Label,
       11,
       a4Width,
       a4Height,
       {9.6378, 24.9449},
       {9.6378, 24.9449 + 10 * 72}},
  };
  for (const Case& c : cases) {
    const SheetLayout* sheet = findSheetLayout(c.sheet);
    ASSERT_NE(sheet, nullptr) << c.sheet;
    EXPECT_EQ(sheet->stock, c.stock) << c.sheet;
    EXPECT_EQ(sheet->count, c.count) << c.sheet;
    EXPECT_NEAR(sheet->width, c.width, 1e-3) << c.sheet;
    EXPECT_NEAR(sheet->height, c.height, 1e-3) << c.sheet;
    const Stationery form = stationeryFor(c.stock);
    FormPlacer placer(form, {sheet, 1});
    std::vector<FormPlacer::Placement> placed;
    for (int place = 0; place <= c.count; ++place) placed.push_back(placer.next());
    EXPECT_TRUE(placed.front().newSheet) << c.sheet;
    EXPECT_NEAR(placed.front().slot.x, c.first.x, 1e-3) << c.sheet;
    EXPECT_NEAR(placed.front().slot.y, c.first.y, 1e-3) << c.sheet;
    EXPECT_FALSE(placed[c.count - 1].newSheet) << c.sheet;
    EXPECT_NEAR(placed[c.count - 1].slot.x, c.last.x, 1e-3) << c.sheet;
    EXPECT_NEAR(placed[c.count - 1].slot.y, c.last.y, 1e-3) << c.sheet;
    EXPECT_LE(placed[c.count - 1].slot.y + form.height, c.height) << c.sheet << " runs off";
    EXPECT_TRUE(placed[c.count].newSheet) << c.sheet << ": the next form starts a sheet";
    EXPECT_NEAR(placed[c.count].slot.y, c.first.y, 1e-3) << c.sheet;
  }
}

// Starting at place 2 of three, the forms take places 2 and 3, then places 1 and 2 of a new sheet,
// so the starting place counts for the first sheet alone. Places are 216 points apart, the height
// of a card.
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
  // With no sheet chosen, each form is a page of its own in the size of the card, 5 x 3 inches or
  // 360 x 216 points.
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
  // Six columns of 7.2 points from -21.6 come to 21.6, and two lines of 12 points to 24. The
  // offset is in millimetres, turned into points by 72 / 25.4, and a negative second number moves
  // up.
  EXPECT_NEAR(corner.x, 21.6 + 2 * 72 / 25.4, 1e-9);
  EXPECT_NEAR(corner.y, 24 - 72 / 25.4, 1e-9);
}

}  // namespace
}  // namespace shelfmark::paper
