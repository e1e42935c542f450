// The spooler's PDF destination with an lp of the test's own: each print job a PDF of its own,
// handed to lp at the job's end with its title, its paper's media and no scaling, the file gone
// once lp has answered; a refusal fails the job and is quoted on the line after the run. And the
// names of the paper the spooler is given.

#include "common/host/pdf/spooler_pdf_printer_device.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/host/file_printer_device.h"
#include "common/paper/spooler_media.h"
#include "common/paper/stationery.h"
#include "common/run_failure.h"
#include "pdf_reading.h"
#include "tests/support/failure_of.h"
#include "tests/support/fake_spooler.h"
#include "tests/support/temporary_drives.h"

namespace shelfmark {
namespace {

namespace fs = std::filesystem;
using paper::PageSize;

TEST(SpoolerMedia, NamesThePaperAsThePrinterKnowsIt) {
  constexpr double inch = paper::pointsPerInch, mm = paper::pointsPerMillimetre;
  const struct {
    PageSize page;
    const char* name;
  } cases[] = {
      {{5 * inch, 3 * inch}, "na_index-3x5_3x5in"},  // a card lying on its long edge
      {{3 * inch, 5 * inch}, "na_index-3x5_3x5in"},
      {{8.5 * inch, 11 * inch}, "na_letter_8.5x11in"},
      {{210 * mm, 297 * mm}, "iso_a4_210x297mm"},
      {{8 * inch, 1 * inch}, "custom_8x1in_8x1in"},  // the label row, as wide as the line
      {{190 * mm, 1 * inch}, "custom_190x25.4mm_190x25.4mm"},
      {{7.25 * inch, 1 * inch}, "custom_7.25x1in_7.25x1in"},
      {{5 * inch, 3.2 * inch}, "custom_5x3.2in_5x3.2in"},  // no index card
  };
  for (const auto& c : cases) EXPECT_EQ(paper::spoolerMediaName(c.page), c.name) << c.name;
}

TEST(SpoolerMedia, TakesTheSheetChosenForTheStockElseItsForm) {
  paper::PdfSettings sheets;
  sheets.cardSheet = {paper::findSheetLayout("letter-cards"), 2};
  sheets.labelSheet = {paper::findSheetLayout("a4-labels"), 1};
  paper::PdfSettings wide;
  wide.labelWidthMm = 190;
  const struct {
    PrintStock stock;
    paper::PdfSettings settings;
    const char* name;
  } cases[] = {
      {PrintStock::Card, {}, "na_index-3x5_3x5in"},
      {PrintStock::Label, {}, "custom_8x1in_8x1in"},
      {PrintStock::Fanfold, {}, "na_letter_8.5x11in"},
      {PrintStock::Card, sheets, "na_letter_8.5x11in"},
      {PrintStock::Label, sheets, "iso_a4_210x297mm"},
      {PrintStock::Fanfold, sheets, "na_letter_8.5x11in"},  // a report's pages are sheets
      {PrintStock::Label, wide, "custom_190x25.4mm_190x25.4mm"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(paper::spoolerMediaName(paper::pdfPageSize(c.stock, c.settings)), c.name) << c.name;
  }
}

TEST(SpoolerJobTitle, NamesTheProgramAndTheJobInWords) {
  const struct {
    PrintJob job;
    const char* title;
  } cases[] = {
      {{"BOOKSLIP", "cards", PrintStock::Card}, "BOOKSLIP catalogue cards"},
      {{"BOOKSLIP", "test-card", PrintStock::Card, true}, "BOOKSLIP test card"},
      {{"BOOKSLIP", "labels", PrintStock::Label}, "BOOKSLIP spine and pocket labels"},
      {{"STOCKROLL", "report", PrintStock::Fanfold}, "STOCKROLL accession report"},
      {{"READREG", "patron-list", PrintStock::Fanfold}, "READREG patron list"},
      {{"READSLIP", "patron-cards", PrintStock::Card}, "READSLIP patron cards"},
      {{}, "Shelfmark print"},  // bytes outside any job
  };
  for (const auto& c : cases) EXPECT_EQ(spoolerJobTitle(c.job), c.title);
}

class SpoolerPdfDeviceTest : public ::testing::Test {
 protected:
  // Each job lp is given: its arguments, one to a line, in `jobs`/argsN, and its file's bytes in
  // `jobs`/jobN.pdf, N from 0.
  void SetUp() override {
    fs::create_directories(jobs);
    fs::create_directories(drawing);
    spooler.script("n=$(ls '" + jobs.string() + "' | grep -c args)\n" +
                   "printf '%s\\n' \"$@\" > '" + jobs.string() + "'/args$n\n" +
                   "for last; do :; done\ncp \"$last\" '" + jobs.string() + "'/job$n.pdf");
  }

  SpoolerPdfPrinterDevice device(const std::string& queue, paper::PdfSettings settings = {}) {
    return SpoolerPdfPrinterDevice(
        queue, [settings](std::vector<std::string>&) { return settings; }, drawing.string());
  }

  std::vector<std::string> argumentsOf(int job) const {
    std::istringstream text(testing::fileBytes(jobs / ("args" + std::to_string(job))));
    std::vector<std::string> words;
    for (std::string word; std::getline(text, word);) words.push_back(word);
    return words;
  }

  std::size_t filesIn(const fs::path& folder) const {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
    return count;
  }

  testing::TemporaryFolder folder;
  const fs::path jobs = folder.root() / "jobs";
  const fs::path drawing = folder.root() / "tmp";  // the temporary folder of the PDFs
  testing::FakeSpooler spooler{folder.root()};
};

// Each job is handed over at its end, before the next one begins, as a PDF with its pages at the
// paper's size; the file lp was given is gone once lp has answered.
TEST_F(SpoolerPdfDeviceTest, HandsEachJobToLpAsAPdfOfItsPaperUnscaled) {
  const struct {
    const char* queue;
    PrintJob job;
    std::string bytes;
    std::vector<std::string> options;  // lp's arguments before the file
    PageSize page;
  } cases[] = {
      {"Office",
       {"BOOKSLIP", "cards", PrintStock::Card},
       std::string(18, '\n') + "   Proulx\r\n",
       {"-d", "Office", "-t", "BOOKSLIP catalogue cards", "-o", "media=na_index-3x5_3x5in", "-o",
        "print-scaling=none"},
       {360, 216}},
      {"",
       {"READREG", "patron-list", PrintStock::Fanfold},
       "Alvarez, Maria T.\r\n\f",
       {"-t", "READREG patron list", "-o", "media=na_letter_8.5x11in", "-o", "print-scaling=none"},
       {612, 792}},
      {"Office",
       {"BOOKSLIP", "labels", PrintStock::Label},
       "F\r\nPRO\r\n",
       {"-d", "Office", "-t", "BOOKSLIP spine and pocket labels", "-o", "media=custom_8x1in_8x1in",
        "-o", "print-scaling=none"},
       {576, 72}},
  };
  int job = 0;
  for (const auto& c : cases) {
    SpoolerPdfPrinterDevice printer = device(c.queue);
    printer.beginJob(c.job);
    printer.send(c.bytes.substr(0, 5));
    printer.send(c.bytes.substr(5));
    printer.endJob();
    std::vector<std::string> words = argumentsOf(job);
    ASSERT_EQ(words.size(), c.options.size() + 1) << c.job.name;
    const fs::path given = words.back();
    words.pop_back();
    EXPECT_EQ(words, c.options);
    EXPECT_EQ(given.parent_path(), drawing);
    EXPECT_FALSE(fs::exists(given)) << "the file lp was given is removed";
    const fs::path pdf = jobs / ("job" + std::to_string(job) + ".pdf");
    EXPECT_EQ(testing::fileBytes(pdf).substr(0, 5), "%PDF-");
    const auto sizes = testing::pdfPageSizes(pdf.string());
    ASSERT_FALSE(sizes.empty()) << c.job.name;
    EXPECT_NEAR(sizes[0].width, c.page.width, 0.01) << c.job.name;
    EXPECT_NEAR(sizes[0].height, c.page.height, 0.01) << c.job.name;
    printer.close();
    const std::string queue = c.queue[0] ? std::string("the spooler queue ") + c.queue
                                         : std::string("the spooler's default queue");
    EXPECT_EQ(printer.printedReport(), std::vector<std::string>{"Printed 1 PDF job to " + queue});
    ++job;
  }
  EXPECT_EQ(filesIn(drawing), 0u);
}

TEST_F(SpoolerPdfDeviceTest, CountsItsJobsAndStartsNoLpWithoutAByte) {
  SpoolerPdfPrinterDevice printer = device("Office");
  printer.beginJob({"BOOKSLIP", "test-card", PrintStock::Card, true});
  printer.endJob();  // nothing printed
  EXPECT_EQ(filesIn(jobs), 0u);
  EXPECT_TRUE(printer.printedReport().empty());
  for (int card = 0; card < 2; ++card) {  // the second card's job ends the first's
    printer.beginJob({"BOOKSLIP", "test-card", PrintStock::Card, true});
    printer.send("      Top line of card\r\n");
  }
  printer.endJob();
  printer.send("outside any job\r\n");  // a job of its own, ended at close
  printer.close();
  EXPECT_EQ(filesIn(jobs), 6u) << "three jobs, each its arguments and its file";
  EXPECT_EQ(argumentsOf(1)[3], "BOOKSLIP test card");
  EXPECT_EQ(argumentsOf(2)[3], "Shelfmark print");
  EXPECT_EQ(printer.printedReport(),
            std::vector<std::string>{"Printed 3 PDF jobs to the spooler queue Office"});
}

// A queue that refuses the job fails it at its end with lp's own words kept for the line after
// the run; no spooler, or a setting not taken, is a printer that cannot be had. No file stays.
TEST_F(SpoolerPdfDeviceTest, ARefusedOrImpossibleJobFailsAndSaysWhy) {
  spooler.script(
      "echo 'lp: The printer or class does not exist.' >&2; echo 'lp: more' >&2; exit 1");
  SpoolerPdfPrinterDevice refused = device("NOPE");
  refused.beginJob({"BOOKSLIP", "cards", PrintStock::Card});
  EXPECT_EQ(testing::failureOf([&] {
              refused.send("card\r\n");
              refused.endJob();
            }),
            "Device fault");
  refused.close();
  EXPECT_EQ(refused.printedReport(),
            (std::vector<std::string>{"Printed 0 PDF jobs to the spooler queue NOPE;",
                                      "  it refused a job: lp: The printer or class does not "
                                      "exist."}));

  SpoolerPdfPrinterDevice missing(
      "", [](std::vector<std::string>&) { return paper::PdfSettings{}; }, drawing.string(),
      "shelfmark-no-such-spooler");
  EXPECT_EQ(testing::failureOf([&] {
              missing.send("card\r\n");
              missing.close();
            }),
            "Device unavailable");

  SpoolerPdfPrinterDevice unset(
      "",
      [](std::vector<std::string>& problems) {
        problems.emplace_back("SHELFMARK_PRINTER_OFFSET=2");
        return paper::PdfSettings{};
      },
      drawing.string());
  EXPECT_EQ(testing::failureOf([&] { unset.send("card\r\n"); }), "Device unavailable");
  EXPECT_EQ(unset.printedReport(),
            std::vector<std::string>{"printer setting not taken: SHELFMARK_PRINTER_OFFSET=2"});
  EXPECT_EQ(filesIn(drawing), 0u);
  EXPECT_EQ(filesIn(jobs), 0u);
}

// A PDF that the temporary folder cannot hold (a file size limit stands in for the full disk) is
// never handed to lp: the job fails with "Disk full" and the line after the run says which
// PDF. In a process of its own, for the limit: its exit status 3 when all went so.
void printReportOverTheLimit(SpoolerPdfPrinterDevice printer, const std::string& folder) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit small{4096, 4096};
  setrlimit(RLIMIT_FSIZE, &small);
  printer.beginJob({"STOCKROLL", "report", PrintStock::Fanfold});
  const std::string failed = testing::failureOf([&] {
    for (int page = 0; page < 20; ++page) {
      printer.send("Page " + std::to_string(page) + " of a report\r\n\f");
    }
    printer.endJob();
  });
  const bool reported =
      printer.printedReport() == linesWithin80("The PDF of STOCKROLL accession report in " + folder,
                                               " ", "not written: Disk full");
  std::_Exit(failed == "Disk full" && reported ? 3 : 4);
}

TEST_F(SpoolerPdfDeviceTest, APdfTheDiskCannotHoldIsNeverPrinted) {
  EXPECT_EXIT(printReportOverTheLimit(device("Office"), drawing.string()),
              ::testing::ExitedWithCode(3), "");
  EXPECT_EQ(filesIn(drawing), 0u);
  EXPECT_EQ(filesIn(jobs), 0u) << "lp was given a job";
}

}  // namespace
}  // namespace shelfmark
