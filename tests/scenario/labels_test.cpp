// The label job: label rows against golden printer files, its screens, and the card files it
// cannot read. It never touches the accession register.

#include <string>
#include <vector>

#include "golden_file.h"
#include "print_job_fixture.h"
#include "print_jobs.h"

namespace shelfmark::testing {
namespace {

using bookslip::BookRecord;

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

class LabelGolden : public PrintJobTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LabelGolden, PrintsTheGoldenRow) {
  const LabelCase& c = GetParam();
  writeCardFile({c.book});
  runLabels("x");
  EXPECT_TRUE(matchesGolden(std::string("labels/") + c.golden, printed()));
}

INSTANTIATE_TEST_SUITE_P(Books, LabelGolden, ::testing::ValuesIn(labelCases()),
                         [](const auto& info) {
                           std::string name = info.param.golden;
                           name.resize(name.find('.'));
                           return name;
                         });

using PrintLabels = PrintJobTest;

TEST_F(PrintLabels, ShowsItsScreensAndLeavesTheFilesAsTheyWereAndClosed) {
  writeCardFile({fictionBook(), biographyBook(), deweyBook()});
  const std::string cardFileBefore = readOnA(cardFile);
  const std::string register_ =
      "\"Lye, Keith\",\"910\",\"\",\"\",\"J\",\"Rivers\",\"\","
      "\"Silver Burdett\",\"1983\",\"G-10/85\",\"9.95\"\r\n";
  writeOnA(accessFile, register_);

  runLabels("x");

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
  EXPECT_EQ(readOnA(accessFile), register_);
  EXPECT_EQ(readOnA(cardFile), cardFileBefore);
  // The channel is free again for the next job.
  EXPECT_NO_THROW(files.openRecordFile("I", bookslip::cardChannel, bookslip::cardFileName));
  files.closeAll();
}

TEST_F(PrintLabels, EmptyCardFilePrintsNothing) {
  writeOnA(cardFile, "");
  runLabels("x");
  EXPECT_EQ(printed(), "");
  EXPECT_FALSE(existsOnA(accessFile));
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
    if (c.exists) writeOnA(cardFile, c.file);
    std::string message;
    // A key for the instruction screen, one for the failure report.
    EXPECT_EQ(runLabelsToEnd("xx", &message), exitFailure);
    EXPECT_EQ(message, std::string(c.message) + " in module BOOKSLIP");
    EXPECT_EQ(printed(), "");
    const std::string& last = terminal.waits.back();
    EXPECT_NE(last.find("Now printing spine and pocket labels."), std::string::npos) << last;
    EXPECT_NE(last.find(std::string(c.message) + " in module BOOKSLIP"), std::string::npos) << last;
  }
}

TEST_F(PrintLabels, PrintsTheRowsAsOneJobOnLabelStock) {
  writeCardFile({fictionBook(), deweyBook(), biographyBook()});
  runLabels("x");
  EXPECT_TRUE(printedInJobs(device, {"BOOKSLIP labels label"}));
}

}  // namespace
}  // namespace shelfmark::testing
