// The patron list: its screen, the printed pages against golden printer files (eleven patrons
// to a page under the heading, items pushed by the tab and fit rules, the count), and the
// failures that end the program part way.

#include <functional>

#include "tests/scenario/golden_file.h"
#include "tests/support/print_jobs.h"
#include "tests/support/readreg_run.h"

namespace shelfmark::readreg::testing {
namespace {

using shelfmark::testing::matchesGolden;

const std::vector<At> readyScreen = {
    {5, 20, "Insert fanfold paper in printer."},
    {7, 22, "Press any key when ready to proceed."},
};

const std::string heading = std::string(24, ' ') + "ALPHABETIC LIST OF PATRONS\r\n\r\n";

// Patrons in file order, each on its own line: the twelve from Adams to Lopez.
std::string patrons(std::size_t count) {
  static const char* const lastNames[] = {"Adams", "Baker",  "Chavez",   "Dunn",
                                          "Evans", "Foster", "Garcia",   "Hughes",
                                          "Ito",   "Jensen", "Kowalski", "Lopez"};
  std::string file;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string n = std::to_string(1001 + i);
    file += patronLine({lastNames[i], "Pat", "B" + n, "03/91", n + " Elm St.", "Crossroads", "ID"},
                       "96691", "555-" + n);
  }
  return file;
}

struct GoldenCase {
  const char* golden;  // under tests/golden/readreg/
  std::string file;    // PATRON.DAT
};

void PrintTo(const GoldenCase& c, std::ostream* out) {
  *out << c.golden;
}

std::vector<GoldenCase> goldenCases() {
  return {
      {"empty_file.prn", ""},
      // The zip code written as 01234 is the number 1234, printed with five digits.
      {"two_patrons.prn",
       patronLine({"Alvarez", "Maria T.", "B1002", "06/92", "P.O. Box 17", "Lewiston", "ID"},
                  "01234", "(208) 555-0199") +
           plainLine("Smith", "Jo A.")},
      // Page 1 full; the eject after the eleventh leaves the heading and the count for page 2.
      {"eleven_patrons.prn", patrons(11)},
      {"twelve_patrons.prn", patrons(12)},
      {"pushed_items.prn",
       // Name, comma and blank of 35 characters end in column 39; a card number of 10 ends in
       // column 49: every item keeps its column.
       patronLine(
           {"Abernathy-Worthington", "Elizabeth An", "B123456789", "11/93", "Box 1", "Boise", "ID"},
           "83702", "345-6789") +
           // One character more each: the card number and the date start lines of their own.
           patronLine({"Abernathy-Worthington", "Elizabeth Ann", "B1234567890", "11/93", "Box 1",
                       "Boise", "ID"},
                      "83702", "345-6789") +
           // City and state leave no room for the zip code's number item. Appended after the
           // last sort, the patron is printed last: the list keeps the file's order.
           patronLine({"Aaron", "Al", "A1", "01/95", "Box 2", std::string(65, 'C'), "ID"}, "96691",
                      "555-0001")},
      // A comma that just fits column 80 stays with the name or the city; the blank after it,
      // its own item, begins the next line.
      {"comma_in_column_80.prn",
       patronLine({std::string(75, 'L'), "Al", "A2", "02/96", "Box 3", std::string(75, 'C'), "ID"},
                  "96691", "555-0002")},
  };
}

class ReadregListGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(ReadregListGolden, PrintsTheGoldenPagesAndReturnsToTheMenu) {
  const GoldenCase& c = GetParam();
  ReadregRun r;
  r.write('C', "PATRON.DAT", c.file);
  r.typing.answer("2");
  const std::size_t ready = r.typing.key();
  const std::size_t menu = r.typing.answer("3");
  r.run();
  ASSERT_EQ(r.status, 0) << r.failure;
  EXPECT_EQ(r.screenAt(ready), screenOf(readyScreen));
  EXPECT_EQ(r.screenAt(menu), screenOf(menuAt));  // no closing message
  EXPECT_TRUE(matchesGolden(std::string("readreg/") + c.golden, r.printed()));
  EXPECT_EQ(r.patronFile(), c.file);  // only read
}

INSTANTIATE_TEST_SUITE_P(Patrons, ReadregListGolden, ::testing::ValuesIn(goldenCases()),
                         GoldenCaseName());

TEST(ReadregListZipCodes, PrintFiveDigitsAndAnOldFilesOtherValuesAsTheyAre) {
  const struct {
    const char* inFile;
    const char* printed;  // the patron's third line
  } cases[] = {
      {"1234", "    Lewiston, ID   01234 "},
      {"123456", "    Lewiston, ID   123456 "},
      {"8.360113E+08", "    Lewiston, ID   8.360113E+08 "},
  };
  for (const auto& c : cases) {
    ReadregRun r;
    r.write('C', "PATRON.DAT",
            patronLine({"Alvarez", "Maria", "B1002", "06/92", "Box 17", "Lewiston", "ID"}, c.inFile,
                       "555-0199"));
    r.typing.answer("2");
    r.typing.key();
    r.typing.answer("3");
    r.run();
    ASSERT_EQ(r.status, 0) << r.failure;
    const std::vector<std::string> lines = shelfmark::testing::printedLines(r.printed());
    ASSERT_GT(lines.size(), 4u) << c.inFile;
    EXPECT_EQ(lines[4], c.printed) << c.inFile;  // after the heading and its empty line
  }
}

TEST(ReadregListFailures, EndTheProgramWithTheReportAfterWhatWasPrinted) {
  const std::string adams = patrons(1);
  const std::string baker = patrons(2).substr(adams.size());
  const std::string bakerShort = baker.substr(0, baker.find(",\"555-")) + "\r\n";
  struct Case {
    const char* what;
    std::function<void(ReadregRun&)> prepare;
    const char* message;
    std::size_t patronsPrinted;  // five lines each, after the heading
  } cases[] = {
      {"no PATRON.DAT", [](ReadregRun&) {}, "File not found", 0},
      {"a last record line with eight fields",
       [&](ReadregRun& r) { r.write('C', "PATRON.DAT", adams + bakerShort); },
       "Input past end of file", 1},
      {"an empty line after the last patron",
       [&](ReadregRun& r) { r.write('C', "PATRON.DAT", adams + "\r\n"); }, "Input past end of file",
       1},
  };
  for (const Case& c : cases) {
    ReadregRun r;
    c.prepare(r);
    r.typing.answer("2");
    r.typing.key();
    r.typing.key();  // for "Hit any key to return to system"
    r.run();
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_EQ(r.failure, std::string(c.message) + " in module READREG") << c.what;
    std::vector<At> shown = readyScreen;
    shown.push_back({9, 20, "Now printing alphabetic patron list."});
    shown.push_back({10, 1, r.failure});
    shown.push_back({11, 1, "Hit any key to return to system"});
    EXPECT_EQ(r.lastWait(), screenOf(shown)) << c.what;
    // The heading is printed before the file is opened.
    ASSERT_GE(r.printed().size(), heading.size()) << c.what;
    EXPECT_EQ(r.printed().substr(0, heading.size()), heading) << c.what;
    EXPECT_EQ(shelfmark::testing::printedLines(r.printed()).size(), 2 + 5 * c.patronsPrinted)
        << c.what;
  }
}

TEST(ReadregListJob, PrintsThePagesAsOneJobOnFanfoldPaper) {
  ReadregRun r;
  r.write('C', "PATRON.DAT", patrons(12));
  r.typing.answer("2");
  r.typing.key();
  r.typing.answer("2");  // the list a second time: a second job
  r.typing.key();
  r.typing.answer("3");
  r.run();
  ASSERT_EQ(r.status, 0) << r.failure;
  EXPECT_TRUE(shelfmark::testing::printedInJobs(
      r.printerDevice, {"READREG patron-list fanfold", "READREG patron-list fanfold"}));
}

}  // namespace
}  // namespace shelfmark::readreg::testing
