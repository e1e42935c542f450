// The sample files of examples/ give every program something to show: STOCKROLL lists some of
// its register in every section, READREG lists its twelve patrons, READSLIP adds the transfer
// diskette's patrons to the master, and BOOKSLIP prints the labels and cards of its batch.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "golden_file.h"
#include "tests/scenario/print_job_fixture.h"
#include "tests/scenario/readreg_fixture.h"
#include "tests/scenario/readslip_fixture.h"
#include "tests/scenario/stockroll_fixture.h"

namespace shelfmark::testing {
namespace {

// Joins the path, such as "A/ACCESS.DAT", to the examples folder, so the tests read the sample
// files themselves.
std::string sample(const char* path) {
  return fileBytes(std::string(SHELFMARK_EXAMPLES_DIR "/") + path);
}

// Counts line feeds, which equals the number of records only while each record ends its own line:
// a last line left open is not counted.
std::size_t lineCount(const std::string& bytes) {
  return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

TEST(SampleData, TheRegisterFillsEveryReportSectionAndEachRecordIsListed) {
  const std::string register_ = sample("A/ACCESS.DAT");
  stockroll::testing::StockrollRun r;
  r.layRegister(register_);
  r.run();
  ASSERT_EQ(r.status, exitNormal);
  float listed = 0;
  // A sum alone would hide an empty section, so each count must be above zero as well.
  for (std::size_t s = 0; s < r.program.counts.size(); ++s) {
    EXPECT_GT(r.program.counts[s], 0) << "section " << s + 1 << " is empty";
    listed += r.program.counts[s];
  }
  // A record listed in no section makes the sum too small, and one listed twice makes it too
  // large. The counts are floats, exact for whole numbers of this size.
  EXPECT_EQ(listed, static_cast<float>(lineCount(register_)));
}

TEST(SampleData, ThePatronFileListsItsPatronsWithAZipCodesLeadingZero) {
  readreg::testing::ReadregRun r;
  writeBytes(r.onC("PATRON.DAT"), sample("C/PATRON.DAT"));
  r.typing.answer("2");
  r.typing.key();
  r.typing.answer("3");
  r.run();
  ASSERT_EQ(r.status, exitNormal) << r.failure;
  EXPECT_NE(r.printed().find("     12  total library cardholders.\r\n"), std::string::npos);
  // A zip code printed as a number would lose its zero and show 2134.
  EXPECT_NE(r.printed().find("    Boston, MA   02134 \r\n"), std::string::npos);
}

TEST(SampleData, TheTransferDiskettesPatronsGetTheirCardsAndJoinTheMaster) {
  const std::string transfer = sample("B/PATRON.DAT");
  const std::string master = sample("A/PATRON.DAT");
  EXPECT_EQ(sample("C/PATRON.DAT"), master) << "the hard disk holds a copy of the master";
  readslip::testing::ReadslipRun r;
  r.write('A', "PATRON.DAT", master);
  r.write('B', "PATRON.DAT", transfer);
  r.run(readslip::testing::oneTestCard);
  ASSERT_EQ(r.status, exitNormal) << r.message;
  // Two new patrons, for example, give 18 * (1 + 2 * 2) = 90 lines.
  const std::size_t cardLines = 18 * (1 + 2 * lineCount(transfer));  // the test card, then two
  EXPECT_EQ(printedLines(r.printed()).size(), cardLines);
  // This sum needs a sample master whose last line is ended; the line end added to an open one
  // would count as one more.
  EXPECT_EQ(lineCount(r.bytesOn('A', "PATRON.DAT")), lineCount(master) + lineCount(transfer));
  // The test lays no file on C:, so what is compared here is the copy the run made.
  EXPECT_EQ(r.bytesOn('C', "PATRON.DAT"), r.bytesOn('A', "PATRON.DAT"));
}

class SampleCardFile : public PrintJobTest {};

TEST_F(SampleCardFile, PrintsARowOfLabelsPerBookAndAddsTheBatchToTheRegister) {
  const std::string batch = sample("A/CARDFILE.DAT");
  writeOnA(cardFile, batch);
  runLabels("x");
  // Six printed lines for each book, so three books give 18; counted before the cards are run.
  EXPECT_EQ(printedLines(printed()).size(), 6 * lineCount(batch));
  std::string message;
  ASSERT_EQ(runCardsToEnd("xn<enter>", &message), exitNormal) << message;
  // One register line for each book of the batch, which holds only if the register had no records
  // before the run.
  EXPECT_EQ(lineCount(readOnA(accessFile)), lineCount(batch));
}

}  // namespace
}  // namespace shelfmark::testing
