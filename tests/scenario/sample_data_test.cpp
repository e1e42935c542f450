// The sample files of examples/ give every program something to show: STOCKROLL lists some of
// its register in every section, READREG lists its twelve patrons, READSLIP adds the transfer
// diskette's patrons to the master, and BOOKSLIP prints the labels and cards of its batch.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/scenario/golden_file.h"
#include "tests/support/bookslip_run.h"
#include "tests/support/readreg_run.h"
#include "tests/support/readslip_run.h"
#include "tests/support/stockroll_run.h"

namespace shelfmark::testing {
namespace {

// Adjacent literals are joined at compile time, so SHELFMARK_EXAMPLES_DIR must expand to a string
// literal; `path` is relative to that folder.
std::string sample(const char* path) {
  return fileBytes(std::string(SHELFMARK_EXAMPLES_DIR "/") + path);
}

// Counts line feeds, so it equals the number of records only while each record, the last included,
// ends in exactly one.
std::size_t lineCount(const std::string& bytes) {
  return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

TEST(SampleData, TheRegisterFillsEveryReportSectionAndEachRecordIsListed) {
  const std::string register_ = sample("A/ACCESS.DAT");
  stockroll::testing::StockrollRun r;
  r.layRegister(register_);
  r.run(stockroll::testing::walkKeys());
  ASSERT_EQ(r.status, exitNormal);
  // Whole numbers add exactly in a float up to 16,777,216, so the exact comparison below holds.
  float listed = 0;
  for (std::size_t s = 0; s < r.program.counts.size(); ++s) {
    EXPECT_GT(r.program.counts[s], 0) << "section " << s + 1 << " is empty";
    listed += r.program.counts[s];
  }
  // One record left out lowers the sum and one listed twice raises it.
  EXPECT_EQ(listed, static_cast<float>(lineCount(register_)));
}

TEST(SampleData, ThePatronFileListsItsPatronsWithAZipCodesLeadingZero) {
  readreg::testing::ReadregRun r;
  r.write('C', "PATRON.DAT", sample("C/PATRON.DAT"));
  r.typing.answer("2");
  r.typing.key();
  r.typing.answer("3");
  r.run();
  ASSERT_EQ(r.status, exitNormal) << r.failure;
  EXPECT_NE(r.printed().find("     12  total library cardholders.\r\n"), std::string::npos);
  // The zip code must be handled as text here: as a number it would print as 2134.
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
  ASSERT_EQ(r.status, exitNormal) << r.failure;
  // Two new patrons, for example, would give 18 * (1 + 4) = 90 lines.
  const std::size_t cardLines = 18 * (1 + 2 * lineCount(transfer));  // the test card, then two
  EXPECT_EQ(printedLines(r.printed()).size(), cardLines);
  // Only line counts are compared, since sorting and the rewritten zip codes change the master's
  // bytes.
  EXPECT_EQ(lineCount(r.bytesOn('A', "PATRON.DAT")), lineCount(master) + lineCount(transfer));
  // No file was laid on C:, so this one can only come from the run.
  EXPECT_EQ(r.bytesOn('C', "PATRON.DAT"), r.bytesOn('A', "PATRON.DAT"));
}

TEST(SampleCardFile, PrintsARowOfLabelsPerBookAndAddsTheBatchToTheRegister) {
  using bookslip::testing::accessFile;
  using bookslip::testing::cardFile;
  const std::string batch = sample("A/CARDFILE.DAT");
  bookslip::testing::BookslipRun r;
  r.write('A', cardFile, batch);
  ASSERT_TRUE(r.runJob(bookslip::printSpineLabels, "x"));
  // Checked before the card job, whose output joins the same printed bytes.
  EXPECT_EQ(printedLines(r.printed()).size(), 6 * lineCount(batch));
  ASSERT_EQ(r.runJobToEnd(bookslip::printCatalogueCards, "xn<enter>"), exitNormal) << r.failure;
  // No register was laid on A:, so its lines are the batch's alone.
  EXPECT_EQ(lineCount(r.bytesOn('A', accessFile)), lineCount(batch));
}

}  // namespace
}  // namespace shelfmark::testing
