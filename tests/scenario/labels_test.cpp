// The label job: label rows against golden printer files, its screens, and the card files it
// cannot read. It never touches the accession register.

#include <string>
#include <vector>

#include "tests/scenario/golden_file.h"
#include "tests/support/bookslip_run.h"
#include "tests/support/print_jobs.h"

namespace shelfmark::bookslip::testing {
namespace {

using shelfmark::testing::matchesGolden;
using shelfmark::testing::printedInJobs;
using shelfmark::testing::printedLines;

struct LabelCase {
  const char* golden;  // under tests/golden/labels/
  BookRecord book;
};

std::vector<LabelCase> labelCases() {
  return {
      // BS stands where other books have the author letters.
      {"biography_row.prn", biographyBook()},
      // A letter category with its collection mark; the paperback mark is not on labels.
      {"fiction_row.prn", fictionBook()},
      // Line 1 carries only the two acquisition codes.
      {"empty_j_r_row.prn", deweyBook()},
      {"long_author.prn",
       with(deweyBook(), [](BookRecord& b) { b.AU = "Montgomery, Lucy Maud Sr."; })},
      {"long_title.prn",
       with(deweyBook(), [](BookRecord& b) { b.T1 = "A Tree Grows in Brooklyn Again"; })},
      // The code fills its room before the second pocket label's top line.
      {"long_acquisition_code.prn",
       with(deweyBook(), [](BookRecord& b) { b.AQ = "G-9/85-GIFTFUND"; })},
      // The category fills its room before the author on both pocket labels.
      {"eight_character_category.prn",
       with(deweyBook(), [](BookRecord& b) { b.CAT = "398.2094"; })},
  };
}

void PrintTo(const LabelCase& c, std::ostream* out) {
  *out << c.golden;
}

class LabelGolden : public BookslipTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LabelGolden, PrintsTheGoldenRow) {
  const LabelCase& c = GetParam();
  write('A', cardFile, cardFileOf({c.book}));
  ASSERT_TRUE(runJob(printSpineLabels, "x"));
  EXPECT_TRUE(matchesGolden(std::string("labels/") + c.golden, printed()));
}

INSTANTIATE_TEST_SUITE_P(Books, LabelGolden, ::testing::ValuesIn(labelCases()), GoldenCaseName());

using PrintLabels = BookslipTest;

TEST_F(PrintLabels, ShowsItsScreensAndLeavesTheFilesAsTheyWereAndClosed) {
  write('A', cardFile, cardFileOf({fictionBook(), biographyBook(), deweyBook()}));
  const std::string cardFileBefore = bytesOn('A', cardFile);
  const std::string register_ =
      "\"Lye, Keith\",\"910\",\"\",\"\",\"J\",\"Rivers\",\"\","
      "\"Silver Burdett\",\"1983\",\"G-10/85\",\"9.95\"\r\n";
  write('A', accessFile, register_);

  ASSERT_TRUE(runJob(printSpineLabels, "x"));

  ASSERT_FALSE(terminal.waits.empty());
  EXPECT_EQ(terminal.waits.front(),
            "\n"
            "                        SPINE LABELS\n"
            "\n"
            "         Be sure to remove cardfile stock and replace\n"
            "                 with the spine label stock.\n"
            "\n"
            "                     ***  WARNING!  ***\n"
            "           Do NOT move the left hand drive sprocket!\n"
            "\n"
            "        Adjust ONLY the RIGHT hand paper drive sprocket\n"
            "                 to fit the spine label stock.\n"
            "\n"
            "           Adjust the top edge of a label even with\n"
            "                the top of the printer ribbon.\n"
            "\n"
            "\n"
            "              When ready to proceed, press any key.\n");
  EXPECT_EQ(console.screen().text(), "\n\n              Now printing spine and pocket labels.\n");
  EXPECT_EQ(printedLines(printed()).size(), 18u);
  EXPECT_EQ(bytesOn('A', accessFile), register_);
  EXPECT_EQ(bytesOn('A', cardFile), cardFileBefore);
  // The channel is free again for the next job.
  EXPECT_NO_THROW(files.openRecordFile("I", cardChannel, cardFileName));
  files.closeAll();
}

TEST_F(PrintLabels, EmptyCardFilePrintsNothing) {
  write('A', cardFile, "");
  ASSERT_TRUE(runJob(printSpineLabels, "x"));
  EXPECT_EQ(printed(), "");
  EXPECT_FALSE(existsOn('A', accessFile));
}

TEST_F(PrintLabels, UnreadableCardFileEndsTheProgram) {
  struct Case {
    const char* what;
    bool exists;
    std::string file;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"missing", false, "", "File not found"},
      {"ending inside a record", true, "\"J\",\"R\",\"pb\"\r\n", "Input past end of file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.exists) write('A', cardFile, c.file);
    // A key for the instruction screen, one for the failure report.
    EXPECT_EQ(runJobToEnd(printSpineLabels, "xx"), exitFailure);
    EXPECT_EQ(failure, std::string(c.message) + " in module BOOKSLIP");
    EXPECT_EQ(printed(), "");
    const std::string& last = terminal.waits.back();
    EXPECT_NE(last.find("Now printing spine and pocket labels."), std::string::npos) << last;
    EXPECT_NE(last.find(std::string(c.message) + " in module BOOKSLIP"), std::string::npos) << last;
  }
}

TEST_F(PrintLabels, PrintsTheRowsAsOneJobOnLabelStock) {
  write('A', cardFile, cardFileOf({fictionBook(), deweyBook(), biographyBook()}));
  ASSERT_TRUE(runJob(printSpineLabels, "x"));
  EXPECT_TRUE(printedInJobs(printerDevice, {"BOOKSLIP labels label"}));
}

}  // namespace
}  // namespace shelfmark::bookslip::testing
