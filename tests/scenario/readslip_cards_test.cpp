// READSLIP's start: the start screen, the alignment test cards and their question, and the
// alphabetic and numeric card of every patron (golden printer files).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "readslip/patron_cards.h"
#include "tests/scenario/golden_file.h"
#include "tests/support/print_jobs.h"
#include "tests/support/readslip_run.h"

namespace shelfmark::readslip::testing {
namespace {

using shelfmark::testing::matchesGolden;
using shelfmark::testing::printedLines;

std::string testCardBytes() {
  return shelfmark::testing::printedBy(printTestCard);
}

const std::string smith = patronLine(
    {"Smith", "Jo", "B1001", "03/91", "12 Elm St.", "Crossroads", "ID"}, "96691", "555-1234");

TEST(ReadslipTestCard, IsTheGoldenCard) {
  EXPECT_TRUE(matchesGolden("readslip/test_card.prn", testCardBytes()));
}

TEST(ReadslipScreens, StartScreenAndAlignmentQuestionStandAtTheirRowsAndColumns) {
  ReadslipRun r;
  r.write('B', "PATRON.DAT", smith);
  r.run("x");
  ASSERT_TRUE(r.scriptEnded);
  ASSERT_EQ(r.terminal.waits.size(), 2u);
  EXPECT_EQ(r.screenAtWait(0),
            "\n" + at(30, "READSLIP") + "\n\n\n" + at(27, "Shelfmark " SHELFMARK_VERSION) +
                "\n\n\n\n" + at(15, "This program prints patron filecards from") + "\n" +
                at(17, "the data file, PATRON.DAT. on drive B:") + "\n" +
                at(15, "then adds the data on drive B: to the file,") + "\n" +
                at(21, "PATRON.DAT in drives A: and C:") + "\n\n" +
                at(16, "Insert your backup data disk in Drive A:") + "\n" +
                at(17, "and the 3 1/2 in. diskette in drive B:") + "\n\n" +
                at(20, "Insert card stock in printer.") + "\n\n" +
                at(12, "A dummy card for alignment will be printed first.") + "\n\n\n" +
                at(18, "Press any key when ready to continue.") + "\n");
  // The test card is printed as soon as the key is pressed, before the question.
  EXPECT_EQ(r.screenAtWait(1), "\n\n\n\n" + at(20, "Adjust card stock in printer if necessary.") +
                                   "\n\n" + at(25, "Another test card? (Y/N)") + "\n?\n");
  EXPECT_EQ(r.printed(), testCardBytes());
}

TEST(ReadslipAlignment, OnlyAnExactYPrintsAnotherTestCard) {
  struct Case {
    const char* keys;  // after the start screen's key
    std::size_t testCards;
  } cases[] = {
      {"n<enter>", 1},
      {"N<enter>", 1},
      {"yes<enter>", 1},
      {"<enter>", 1},
      {"yy<enter>", 1},
      {"y <enter>n<enter>", 2},  // the question is an ask: blanks after the letter fall away
      {"y<enter>n<enter>", 2},
      {"Y<enter>y<enter><enter>", 3},
  };
  for (const Case& c : cases) {
    ReadslipRun r;
    r.write('B', "PATRON.DAT", "");
    r.run(std::string("x") + c.keys);
    ASSERT_EQ(r.status, 0) << c.keys;
    std::string expected;
    for (std::size_t i = 0; i < c.testCards; ++i) expected += testCardBytes();
    EXPECT_EQ(r.printed(), expected) << c.keys;
    // The question is asked once after every test card, each time on a fresh screen.
    const std::string question = "\n\n\n\n" + at(20, "Adjust card stock in printer if necessary.") +
                                 "\n\n" + at(25, "Another test card? (Y/N)") + "\n?\n";
    std::size_t asked = 0;
    for (const std::string& screen : r.terminal.waits) asked += screen == question;
    EXPECT_EQ(asked, c.testCards) << c.keys;
  }
}

// ---- the patrons' cards, against golden printer files --------------------------------------

struct GoldenCase {
  const char* golden;  // under tests/golden/readslip/
  std::string file;    // B:PATRON.DAT
};

void PrintTo(const GoldenCase& c, std::ostream* out) {
  *out << c.golden;
}

std::vector<GoldenCase> goldenCases() {
  return {
      // The zip code 01234 is the number 1234: " 01234 " after the state on both cards.
      {"two_patrons.prn", smith + patronLine({"Alvarez", "Maria T.", "B1002", "06/92",
                                              "P.O. Box 17", "Lewiston", "ID"},
                                             "01234", "(208) 555-0199")},
      // Name and comma of 37 characters, an address of 37, a card number of 7: every item
      // keeps its line.
      {"longest_that_fit.prn",
       patronLine({"Abernathy-Worthington", "Elizabeth Ann K", "B123456", "11/93",
                   "1234 North Riverside Avenue, Apt. 15B", "Boise", "ID"},
                  "83702", "345-6789")},
      // One character more each: the card number and the expiration date of the alphabetic
      // card, and the expiration date of the numeric card, go to a line of their own.
      {"one_too_long.prn",
       patronLine({"Abernathy-Worthington", "Elizabeth Ann Ka", "B1234567", "11/93",
                   "1234 North Riverside Avenue, Apt. 15BC", "Boise", "ID"},
                  "83702", "345-6789")},
      // City and state leave no room for the zip code's number item: it starts the next line.
      {"zip_pushed_by_long_city.prn",
       patronLine({"Jones", "Gwen", "W2001", "01/95", "Ty Gwyn",
                   "Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch", "Gwynedd"},
                  "96691", "01248 713177")},
      // A city of 72 characters: its comma fills column 80 and the printer ends the line there;
      // the blank after the comma is an item of its own and begins the next line.
      {"city_fills_the_line.prn",
       patronLine(
           {"Jones", "Gwen", "W2001", "01/95", "Ty Gwyn",
            "Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch, Ynys Mon, UK", "Gwynedd"},
           "96691", "01248 713177")},
  };
}

TEST(ReadslipCardZipCodes, PrintFiveDigitsAndAnOldFilesOtherValuesAsTheyAre) {
  const struct {
    const char* inFile;
    const char* printed;  // the city line of both cards
  } cases[] = {
      {"1234", "       Lewiston, ID  01234 "},
      {"123456", "       Lewiston, ID  123456 "},
  };
  for (const auto& c : cases) {
    ReadslipRun r;
    r.write('B', "PATRON.DAT",
            patronLine({"Alvarez", "Maria", "B1002", "06/92", "Box 17", "Lewiston", "ID"}, c.inFile,
                       "555-0199"));
    r.run(oneTestCard);
    ASSERT_EQ(r.status, 0) << r.failure;
    const std::vector<std::string> lines = printedLines(r.printed().substr(testCardBytes().size()));
    ASSERT_EQ(std::count(lines.begin(), lines.end(), c.printed), 2) << c.inFile;
  }
}

class ReadslipCardGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(ReadslipCardGolden, PrintsTheGoldenCards) {
  const GoldenCase& c = GetParam();
  ReadslipRun r;
  r.write('B', "PATRON.DAT", c.file);
  r.run(oneTestCard);
  ASSERT_EQ(r.status, 0) << r.failure;
  const std::string testCard = testCardBytes();
  ASSERT_EQ(r.printed().substr(0, testCard.size()), testCard);
  const std::string cards = r.printed().substr(testCard.size());
  EXPECT_TRUE(matchesGolden(std::string("readslip/") + c.golden, cards));
}

INSTANTIATE_TEST_SUITE_P(Patrons, ReadslipCardGolden, ::testing::ValuesIn(goldenCases()),
                         GoldenCaseName());

// Each test card a job of its own, so that an offset corrected after one holds for the next;
// then the two cards of every patron as one job.
TEST(ReadslipJobs, PrintsEachTestCardAndThePatronCardsAsJobsOfTheirOwn) {
  ReadslipRun r;
  r.write('B', "PATRON.DAT", smith + smith);
  r.run("xy<enter>n<enter>");
  ASSERT_EQ(r.status, 0) << r.failure;
  EXPECT_TRUE(shelfmark::testing::printedInJobs(
      r.printerDevice, {"READSLIP test-card card (test card)",
                        "READSLIP test-card card (test card)", "READSLIP patron-cards card"}));
}

}  // namespace
}  // namespace shelfmark::readslip::testing
