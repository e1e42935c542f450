// STOCKROLL's report: which section lists which record, the pages broken by the line counter,
// the counts and the summary sheet, and the printed report of a mixed register.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "stockroll/sections.h"
#include "tests/scenario/golden_file.h"
#include "tests/support/print_jobs.h"
#include "tests/support/stockroll_run.h"

namespace shelfmark::stockroll {
namespace {

using shelfmark::testing::matchesGolden;
using shelfmark::testing::printedLines;
using testing::at;
using testing::RegisterEntry;
using testing::registerLine;
using testing::registerOf;
using testing::screenOf;
using testing::StockrollRun;
using testing::walkKeys;

// The form feed and the line end after it: the next page's first line is its second.
const std::string eject = "\f\r\n";

// The printed bytes cut after each page eject.
std::vector<std::string> pages(const std::string& printed) {
  std::vector<std::string> cut;
  std::size_t start = 0;
  for (std::size_t end; (end = printed.find(eject, start)) != std::string::npos;) {
    cut.push_back(printed.substr(start, end + eject.size() - start));
    start = end + eject.size();
  }
  if (start < printed.size()) cut.push_back(printed.substr(start));
  return cut;
}

// The entries on a page: their second lines, which begin with the title at column 14.
int entriesOn(const std::string& page) {
  const auto lines = printedLines(page);
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind(at(14, "Title "), 0) == 0;
  }));
}

const std::string headerBlock =
    "    Code    Author & Title            Publisher             Pub. Source  Cost\r\n"
    "    -------------------------------------------------------------------------\r\n"
    "\r\n";

// Each kind of record the section tests tell apart, and the one section (0: none) that lists it.
// "\x90" is a code page 437 capital E acute: above 127, so a letter code like any other. The
// first character's bounds: "0" to "9" the Dewey file, from "A" on the author file (every byte
// of 128 and more included), "/", ":" and "@" neither; the summary sheet counts the book too.
TEST(StockrollReport, EachKindOfRecordIsListedInItsOneSection) {
  struct Case {
    const char* CAT;
    const char* R;
    const char* J;
    int section;
  } cases[] = {
      {"B", "", "", 1},     {"B", "", "X", 1},      {"B", "", "J", 2},    {"B", "", "YA", 2},
      {"599", "NW", "", 3}, {"599", "NW", "YA", 3}, {"599", "R", "J", 4}, {"599", "", "", 5},
      {"599", "", "j", 5},  {"F", "", "", 6},       {"b", "", "", 6},     {"SF", "", "X", 6},
      {"F", "NW", "J", 7},  {"F", "LP", "", 8},     {"B", "LP", "J", 8},  {"BE", "LP", "", 8},
      {"599", "", "J", 9},  {"F", "", "YA", 10},    {"F", "", "J", 11},   {"BE", "", "J", 12},
      {"BR", "", "J", 13},  {"F", "V", "", 14},     {"B", "V", "YA", 14}, {"599", "LP", "", 0},
      {"599", "V", "", 0},  {"599", "", "YA", 0},   {"F", "R", "", 0},    {"B", "NW", "", 0},
      {"BE", "", "", 0},    {"BE", "", "YA", 0},    {"BR", "", "", 0},    {"BX", "", "J", 0},
      {"BIO", "", "", 0},   {"F", "X", "", 0},      {"599", "lp", "", 0}, {" 5", "", "", 0},
      {".5", "", "", 0},    {":F", "", "", 0},      {"@F", "", "", 0},    {"\x90X", "", "", 6},
      {"A", "", "", 6},     {"Z", "", "", 6},       {"z", "", "", 6},     {"\x80", "", "", 6},
      {"\xff", "", "", 6},  {"0", "", "", 5},       {"9", "", "", 5},     {"/", "", "", 0},
      {":", "", "", 0},     {"@", "", "", 0},       {"A", "V", "", 14},   {"\xff", "V", "", 14},
      {"0", "V", "", 0},
  };
  for (const Case& c : cases) {
    StockrollRun r;
    r.layRegister(registerOf({{.AU = "Doig, Ivan", .CAT = c.CAT, .R = c.R, .J = c.J}}));
    r.run(walkKeys());
    ASSERT_EQ(r.status, exitNormal) << c.CAT;
    std::array<float, sectionCount> expected{};
    if (c.section) expected[c.section - 1] = 1;
    EXPECT_EQ(r.program.counts, expected)
        << "CAT '" << c.CAT << "' R '" << c.R << "' J '" << c.J << "'";
    // Sections 1 to 13 count as books on the summary sheet, section 14 as a cassette.
    const std::string books = c.section >= 1 && c.section <= 13 ? " 1 " : " 0 ";
    const std::string cassettes = c.section == 14 ? " 1 " : " 0 ";
    const std::string summary = pages(r.printed()).back();
    EXPECT_NE(summary.find(at(32, "Total books = " + books) + "\r\n" +
                           at(32, "Total VHS cassettes = " + cassettes)),
              std::string::npos)
        << "CAT '" << c.CAT << "' R '" << c.R << "'\n"
        << summary;
  }
}

// One section run on its own work file of `items` entries, titles "Title 01", "Title 02", ...
struct SectionRun {
  StockrollRun r;
  SectionRun(int order, int items, const char* CAT, const char* R, const char* J = "") {
    const CategorySection& section = categorySections()[order - 1];
    std::string file;
    for (int n = 1; n <= items; ++n) {
      const std::string number = (n < 10 ? "0" : "") + std::to_string(n);
      RegisterEntry item{.AU = std::string("Author ") + number,
                         .CAT = CAT,
                         .R = R,
                         .J = J,
                         .T1 = std::string("Title ") + number};
      // The Dewey file carries its code first.
      if (section.workFile == WorkFile::Dewey) std::swap(item.AU, item.CAT);
      file += registerLine(item);
    }
    r.write('A', section.workFile == WorkFile::Dewey ? "ACCESS.DEW" : "ACCESS.AUT", file);
    runSection(r.program, section);
  }
};

// The line counter takes two lines for each entry, however many the printer needs for it: a code
// too long for its column puts the author on a line of its own, and the page still takes 24.
TEST(StockrollReport, AFullPageHoldsTwentyFourEntriesAndGoesOnBelowTheContinuationTitle) {
  struct Case {
    int items;
    const char* CAT;
    std::vector<int> entriesPerPage;
  } cases[] = {
      {0, "F", {0}},
      {1, "F", {1}},
      {23, "F", {23}},
      {24, "F", {24, 0}},
      {25, "F", {24, 1}},
      {49, "F", {24, 24, 1}},
      {25, "FICTION-LONG", {24, 1}},
  };
  for (const Case& c : cases) {
    SectionRun s(6, c.items, c.CAT, "");
    const auto cut = pages(s.r.printed());
    ASSERT_EQ(cut.size(), c.entriesPerPage.size()) << c.items;
    for (std::size_t p = 0; p < cut.size(); ++p) {
      EXPECT_EQ(entriesOn(cut[p]), c.entriesPerPage[p])
          << c.items << " items " << c.CAT << ", page " << p + 1;
      const std::string top = p == 0 ? at(32, "ADULT FICTION") + "\r\n\r\n\r\n"
                                     : at(32, "ADULT FICTION cont'd.") + "\r\n";
      EXPECT_EQ(cut[p].rfind(top + headerBlock, 0), 0u)
          << c.items << " items " << c.CAT << ", page " << p + 1;
    }
    EXPECT_EQ(s.r.program.counts[5], static_cast<float>(c.items));
  }
}

TEST(StockrollReport, AFullPageAtTheLastEntryLeavesAContinuationPageWithOnlyTheCount) {
  SectionRun s(5, 24, "599", "");
  const auto cut = pages(s.r.printed());
  ASSERT_EQ(cut.size(), 2u);
  // ADULT NON-FICTION's continuation title stands five columns right of its title.
  EXPECT_EQ(cut[1], at(35, "ADULT NON-FICTION cont'd.") + "\r\n" + headerBlock + "\r\n" +
                        at(15, " 24  Adult Non-fiction Books listed.") + "\r\n" + eject);
}

// The regional shelf's overflow gets the column header again on the same run of paper.
TEST(StockrollReport, RegionalNonFictionRepeatsOnlyTheColumnHeader) {
  SectionRun s(3, 30, "979.5", "NW");
  const auto cut = pages(s.r.printed());
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(entriesOn(cut[0]), 30);
  const std::size_t second = cut[0].find(headerBlock, cut[0].find(headerBlock) + 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(entriesOn(cut[0].substr(0, second)), 24);
  EXPECT_EQ(cut[0].find("cont'd"), std::string::npos);
}

TEST(StockrollReport, AnEmptySectionPrintsItsHeadingsAndACountOfNought) {
  SectionRun s(2, 0, "B", "");
  EXPECT_EQ(s.r.printed(),
            at(12, "JUVENILE AND YOUNG ADULT BIOGRAPHY") + "\r\n\r\n\r\n" + headerBlock + "\r\n" +
                at(15, " 0 Juvenile and Young Adult Biographies listed.") + "\r\n" + eject);
}

// The screen while a section prints and when it is done.
TEST(StockrollReport, SectionMessagesStandAtTheirRowsAndColumns) {
  StockrollRun r;
  r.write('A', "ACCESS.AUT", "");
  const CategorySection& first = categorySections()[0];
  r.printerDevice.limit = 0;  // the printer fails at its first byte: the start message stays
  EXPECT_THROW(runSection(r.program, first), RunFailure);
  EXPECT_EQ(r.console.screen().text(),
            std::string(9, '\n') + at(20, "Now printing Adult Biography accession data.") + "\n");
  r.printerDevice.limit = SIZE_MAX;
  runSection(r.program, first);
  EXPECT_EQ(r.console.screen().text(),
            std::string(9, '\n') + at(20, "Finished with Adult Biography.") + "\n");
}

// What each section shows and prints of its own: the start message on view while it prints,
// its title, the title of its further pages, its count line, and the finish message it leaves.
// 25 entries take each section onto a second page.
struct SectionTexts {
  int order;
  const char *CAT, *R, *J;  // a record the section lists
  std::string start;        // the screen while the section prints
  std::string title;        // the first printed line
  std::string continued;    // the first line of the second page; "": the page goes on
  std::string count;        // the count line from column 15
  std::string finish;       // the screen the section leaves
};

const SectionTexts sectionTexts[] = {
    {1, "B", "", "", screenOf({{10, 20, "Now printing Adult Biography accession data."}}),
     at(30, "ADULT BIOGRAPHY"), at(30, "ADULT BIOGRAPHY cont'd."), " 25  Adult Biographies listed.",
     screenOf({{10, 20, "Finished with Adult Biography."}})},
    {2, "B", "", "YA",
     screenOf({{10, 8, "Now printing Juvenile and Young Adult Biography accession sheet."}}),
     at(12, "JUVENILE AND YOUNG ADULT BIOGRAPHY"),
     at(12, "JUVENILE AND YOUNG ADULT BIOGRAPHY cont'd."),
     " 25 Juvenile and Young Adult Biographies listed.",
     screenOf({{10, 8, "Finished with Juvenile and Young Adult Biography."}})},
    {3, "979.5", "NW", "J", screenOf({{5, 15, "Now printing Regional (NorthWest) Non-Fiction"}}),
     at(20, "REGIONAL (NORTHWEST) NON-FICTION"), "",
     " 25  Regional (NorthWest) Non-Fiction books listed.",
     screenOf({{5, 12, "Finished with Regional (NorthWest) Non-Fiction data."}})},
    {4, "423", "R", "", screenOf({{5, 15, "Now printing Reference accession sheet."}}),
     at(35, "REFERENCE"), at(35, "REFERENCE cont'd."), " 25  Reference books listed.",
     screenOf({{10, 20, "Finished with Reference data."}})},
    {5, "520", "", "", screenOf({{3, 20, "Now Printing Adult Non-fiction listing."}}),
     at(30, "ADULT NON-FICTION"), at(35, "ADULT NON-FICTION cont'd."),
     " 25  Adult Non-fiction Books listed.",
     screenOf({{5, 15, "Finished with Adult Non-fiction data."}})},
    {6, "F", "", "", screenOf({{3, 15, "Now printing Adult Fiction accession data."}}),
     at(32, "ADULT FICTION"), at(32, "ADULT FICTION cont'd."), " 25  Adult Fiction books listed.",
     screenOf({{10, 20, "Finished with Adult Fiction data."}})},
    {7, "F", "NW", "",
     screenOf({{3, 10, "Now printing Northwest Regional Fiction accession data."}}),
     at(25, "NORTHWEST REGIONAL FICTION"), at(25, "NORTHWEST REGIONAL FICTION cont'd."),
     " 25  Northwest Regional Fiction books listed.",
     screenOf({{10, 15, "Finished with Northwest Regional Fiction data."}})},
    {8, "B", "LP", "", screenOf({{3, 15, "Now printing Large Print accession data."}}),
     at(30, "LARGE PRINT BOOKS"), at(30, "LARGE PRINT BOOKS cont'd."),
     " 25  Large Print books listed.",
     screenOf({{10, 20, "Finished with Large Print accession data."}})},
    {9, "523.4", "", "J", screenOf({{3, 12, "Now printing Juvenile Non-fiction accession data."}}),
     at(30, "JUVENILE NON-FICTION"), at(25, "JUVENILE NON-FICTION cont'd."),
     " 25  Juvenile Non-fiction books listed.",
     screenOf({{10, 15, "Finished with Juvenile Non-fiction data."}})},
    {10, "F", "", "YA", screenOf({{10, 12, "Now printing Young Adult Fiction Accession data."}}),
     at(30, "YOUNG ADULT FICTION"), at(25, "YOUNG ADULT FICTION cont'd."),
     " 25  Young Adult Fiction books listed.",
     screenOf({{10, 15, "Finished with Young Adult fiction."}})},
    {11, "F", "", "J", screenOf({{3, 15, "Now printing Juvenile Fiction accession data."}}),
     at(32, "JUVENILE FICTION"), at(27, "JUVENILE FICTION cont'd."),
     " 25  Juvenile Fiction books listed.",
     screenOf({{3, 15, "Finished with Juvenile Fiction data."}})},
    {12, "BE", "", "J", screenOf({{3, 12, "Now printing Juvenile Picture Books accession data."}}),
     at(30, "JUVENILE PICTURE BOOKS"), at(25, "JUVENILE PICTURE BOOKS cont'd."),
     " 25  Juvenile Picture Books listed.",
     screenOf({{5, 15, "Finished with Juvenile Picture Book data."}})},
    {13, "BR", "", "J", screenOf({{3, 12, "Now printing Juvenile Basic Reader accession data"}}),
     at(30, "JUVENILE BASIC READER"), at(25, "JUVENILE BASIC READER cont'd."),
     " 25  Juvenile Basic Readers listed.",
     screenOf({{5, 12, "Finished with Juvenile Basic Reader accession data."}})},
    // No finish message: the start message stays until the run's closing message.
    {14, "F", "V", "J", screenOf({{10, 25, "Now printing VHS cassette accession data."}}),
     at(30, "VHS CASSETTES"), at(30, "VHS CASSETTES cont'd."), " 25 VHS cassettes listed.",
     screenOf({{10, 25, "Now printing VHS cassette accession data."}})},
};

TEST(StockrollReport, EachSectionShowsAndPrintsItsOwnTexts) {
  for (const SectionTexts& c : sectionTexts) {
    SectionRun s(c.order, 25, c.CAT, c.R, c.J);
    const std::vector<std::string> shown{c.start};
    EXPECT_EQ(s.r.screensWhilePrinting, shown) << c.order;
    const auto cut = pages(s.r.printed());
    ASSERT_EQ(cut.size(), c.continued.empty() ? 1u : 2u) << c.order;
    EXPECT_EQ(printedLines(cut[0]).front(), c.title) << c.order;
    if (!c.continued.empty()) {
      EXPECT_EQ(printedLines(cut[1]).front(), c.continued) << c.order;
    }
    const std::string end = "\r\n" + at(15, c.count) + "\r\n" + eject;
    EXPECT_EQ(s.r.printed().substr(s.r.printed().size() - end.size()), end) << c.order;
    EXPECT_EQ(s.r.console.screen().text(), c.finish) << c.order;
  }
}

// The sections run in their fixed order, each message on view while its section prints, and
// the closing message while the summary sheet prints.
TEST(StockrollReport, TheSectionsRunInTheirOrderAndTheSummarySheetComesLast) {
  StockrollRun r;
  r.layRegister("");
  r.run(walkKeys());
  ASSERT_EQ(r.status, exitNormal);
  std::vector<std::string> expected;
  for (const SectionTexts& c : sectionTexts) expected.push_back(c.start);
  expected.push_back(screenOf({{9, 15, "This completes the current accession data."}}));
  EXPECT_EQ(r.screensWhilePrinting, expected);
}

// 3 adult biographies, 2 adult novels and 1 cassette; records listed nowhere count nowhere.
TEST(StockrollReport, TheSummarySheetTotalsTheBooksAndTheCassettes) {
  StockrollRun r;
  r.layRegister(registerOf({
      {.AU = "A", .CAT = "B"},
      {.AU = "B", .CAT = "B"},
      {.AU = "C", .CAT = "B"},
      {.AU = "D", .CAT = "F"},
      {.AU = "E", .CAT = "F"},
      {.AU = "F", .CAT = "F", .R = "V"},
      {.AU = "G", .CAT = "599", .J = "YA"},
      {.AU = "H", .CAT = ":F"},
  }));
  r.run(walkKeys("", "someday"));
  ASSERT_EQ(r.status, exitNormal);
  const auto cut = pages(r.printed());
  ASSERT_EQ(cut.size(), 15u);
  EXPECT_EQ(cut.back(), "\r\n\r\n\r\n" + at(33, "ACCESSION DATA ") + "\r\n\r\n" +
                            at(20, "From  to someday") + "\r\n\r\n" + at(32, "Total books =  5 ") +
                            "\r\n" + at(32, "Total VHS cassettes =  1 ") + "\r\n" + eject);
}

TEST(StockrollReport, AnEmptyRegisterPrintsEverySectionWithNoughtAndTotalsOfNought) {
  StockrollRun r;
  r.layRegister("");
  r.run(walkKeys());
  ASSERT_EQ(r.status, exitNormal);
  EXPECT_EQ(r.bytesOn('A', "ACCESS.DEW"), "");
  EXPECT_EQ(r.bytesOn('A', "ACCESS.AUT"), "");
  const auto cut = pages(r.printed());
  ASSERT_EQ(cut.size(), 15u);
  for (std::size_t s = 0; s < 14; ++s) {
    EXPECT_EQ(entriesOn(cut[s]), 0);
    EXPECT_NE(cut[s].find(at(15, " 0 ")), std::string::npos) << cut[s];
  }
  EXPECT_NE(cut.back().find("Total books =  0 \r\n"), std::string::npos);
  EXPECT_NE(cut.back().find("Total VHS cassettes =  0 \r\n"), std::string::npos);
}

// "ADULT BIOGRAPHY" -> "01_adult_biography.prn"
std::string goldenName(int order, const std::string& title) {
  char name[8];
  std::snprintf(name, sizeof name, "%02d_", order);
  std::string file = name;
  for (unsigned char c : title) {
    if (std::isalnum(c)) {
      file += static_cast<char>(std::tolower(c));
    } else if (file.back() != '_') {
      file += '_';
    }
  }
  while (file.back() == '_') file.pop_back();
  return "stockroll/" + file + ".prn";
}

// The report of a register with items for every section; one golden file per section and one
// for the summary sheet, which together are the whole printer output.
TEST(StockrollReport, TheReportOfAMixedRegisterMatchesItsGoldenFiles) {
  StockrollRun r;
  r.layRegister(
      shelfmark::testing::fileBytes(SHELFMARK_GOLDEN_DIR "/stockroll/mixed_register.dat"));
  r.run(walkKeys("1/7/85", "30/6/86"));
  ASSERT_EQ(r.status, exitNormal);
  const auto cut = pages(r.printed());
  ASSERT_EQ(cut.size(), 15u) << "no section of this register is longer than a page";
  for (const CategorySection& section : categorySections()) {
    const int number = sectionNumber(section);
    EXPECT_TRUE(matchesGolden(goldenName(number, section.title), cut[number - 1]));
  }
  EXPECT_TRUE(matchesGolden("stockroll/15_summary_sheet.prn", cut[14]));
}

// The work files are rebuilt from the register at every run: a second run over the first one's
// work files, with sort outputs left behind as by a run that failed, prints the same report.
TEST(StockrollReport, ASecondRunPrintsTheSameReport) {
  const std::string reg =
      shelfmark::testing::fileBytes(SHELFMARK_GOLDEN_DIR "/stockroll/mixed_register.dat");
  StockrollRun first;
  first.layRegister(reg);
  first.run(walkKeys());
  ASSERT_EQ(first.status, exitNormal);
  StockrollRun second;
  second.layRegister(reg);
  for (const char* name : {"ACCESS.DEW", "ACCESS.AUT"}) {
    second.write('A', name, first.bytesOn('A', name));
  }
  const std::string stale = registerOf({{.AU = "Stale", .CAT = "1"}});
  second.write('A', "SORTED.DEW", stale);
  second.write('A', "SORTED.AUT", stale);
  second.run(walkKeys());
  ASSERT_EQ(second.status, exitNormal);
  EXPECT_EQ(second.printed(), first.printed());
  EXPECT_EQ(second.bytesOn('A', "ACCESS.DEW"), first.bytesOn('A', "ACCESS.DEW"));
  EXPECT_EQ(second.bytesOn('A', "ACCESS.AUT"), first.bytesOn('A', "ACCESS.AUT"));
  EXPECT_FALSE(second.existsOn('A', "SORTED.DEW"));
  EXPECT_FALSE(second.existsOn('A', "SORTED.AUT"));
}

// The fourteen sections and the summary sheet are one run of fanfold paper.
TEST(StockrollReport, PrintsTheWholeReportAsOneJob) {
  StockrollRun r;
  r.layRegister(registerOf({{.AU = "Doig, Ivan", .CAT = "F"}, {.AU = "Ito, Ken", .CAT = "599"}}));
  r.run(walkKeys());
  ASSERT_EQ(r.status, 0);
  EXPECT_TRUE(shelfmark::testing::printedInJobs(r.printerDevice, {"STOCKROLL report fanfold"}));
}

}  // namespace
}  // namespace shelfmark::stockroll
