// The programs' print jobs on the print spooler, through an `lp` of the test's own on PATH: each
// print job is one spooler job, handed over at the job's end with the job's bytes; a queue that
// refuses a job fails it with "Device fault" before the program goes on past it, so a refused
// card job adds nothing to the accession register and refused patron cards transfer nobody.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/host/spooler_printer_device.h"
#include "tests/support/bookslip_run.h"
#include "tests/support/readslip_run.h"

namespace shelfmark::testing {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// An `lp` at the front of PATH for the test's length: it keeps each job in a file of its own
// (job0, job1, ...) until `refusedFrom` jobs are kept, and refuses every job after them as lp
// does for a queue it does not know.
class FakeSpooler {
 public:
  explicit FakeSpooler(int refusedFrom = 1000) : folder_(drives_.root() / "spooler") {
    const fs::path bin = folder_ / "bin";
    fs::create_directories(bin);
    fs::create_directories(jobs());
    const std::string folder = "'" + jobs().string() + "'";
    const std::string script =
        "n=$(ls " + folder +
        " | wc -l)\n"
        "if [ $n -ge " +
        std::to_string(refusedFrom) +
        " ]; then\n"
        "  cat > /dev/null; echo 'lp: The printer or class does not exist.' >&2; exit 1\n"
        "fi\n"
        "cat > " +
        folder + "/.part && mv " + folder + "/.part " + folder + "/job$n\n";
    std::ofstream(bin / "lp") << "#!/bin/sh\n" << script;
    fs::permissions(bin / "lp", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    pathBefore_ = path ? path : "/usr/bin:/bin";
    setenv("PATH", (bin.string() + ":" + pathBefore_).c_str(), 1);
  }
  ~FakeSpooler() { setenv("PATH", pathBefore_.c_str(), 1); }
  FakeSpooler(const FakeSpooler&) = delete;
  FakeSpooler& operator=(const FakeSpooler&) = delete;

  fs::path jobs() const { return folder_ / "jobs"; }
  std::vector<std::string> jobsTaken() const {
    std::vector<std::string> taken;
    while (fs::exists(jobs() / ("job" + std::to_string(taken.size())))) {
      taken.push_back(contents(jobs() / ("job" + std::to_string(taken.size()))));
    }
    return taken;
  }

  SpoolerPrinterDevice device{"NOPE"};

 private:
  TemporaryDrives drives_;  // a folder of the test's own
  fs::path folder_;
  std::string pathBefore_;
};

// The bytes of each job a memory printer saw.
std::vector<std::string> jobBytes(const MemoryPrinterDevice& memory) {
  std::vector<std::string> jobs;
  for (const auto& job : memory.jobs) {
    jobs.push_back(memory.bytes.substr(job.begin, job.end - job.begin));
  }
  return jobs;
}

using bookslip::testing::BookslipRun;
using readslip::testing::ReadslipRun;

const std::string register_ =
    "\"Old, Entry\",\"F\",\"\",\"\",\"\",\"Old\",\"\",\"P\",\"1980\",\"G-1/85\",\"1.00\"\r\n";

void writeBatch(RunServices& run) {
  run.write('A', "CARDFILE.DAT",
            cardFileOf({bookslip::testing::fictionBook(), bookslip::testing::deweyBook()}));
  run.write('A', "ACCESS.DAT", register_);
}

TEST(SpooledJobs, EachPrintJobIsOneSpoolerJobWithItsBytes) {
  // The same jobs on a memory printer, for their bytes.
  BookslipRun memory;
  writeBatch(memory);
  ASSERT_TRUE(memory.runJob(bookslip::printCatalogueCards, "xy<enter>n<enter>"));
  ASSERT_TRUE(memory.runJob(bookslip::printSpineLabels, "x"));
  ASSERT_EQ(memory.printerDevice.jobs.size(), 3u);

  FakeSpooler spooler;
  BookslipRun run(realDisk(), {&spooler.device});
  writeBatch(run);
  ASSERT_TRUE(run.runJob(bookslip::printCatalogueCards, "xy<enter>n<enter>"));
  EXPECT_EQ(spooler.jobsTaken().size(), 2u) << "the test card and the cards, each at its end";
  ASSERT_TRUE(run.runJob(bookslip::printSpineLabels, "x"));
  EXPECT_EQ(spooler.jobsTaken(), jobBytes(memory.printerDevice));
  EXPECT_EQ(spooler.device.printedReport(),
            std::vector<std::string>{"Printed 3 jobs to the spooler queue NOPE"});
}

TEST(SpooledJobs, ARefusedCardJobAddsNothingToTheRegister) {
  FakeSpooler spooler(0);
  BookslipRun run(realDisk(), {&spooler.device});
  writeBatch(run);
  EXPECT_EQ(run.runJobToEnd(bookslip::printCatalogueCards, "xn<enter>x"), exitFailure);
  EXPECT_EQ(run.failure, "Device fault in module BOOKSLIP");
  EXPECT_EQ(run.bytesOn('A', "ACCESS.DAT"), register_);
  EXPECT_EQ(
      spooler.device.printedReport(),
      (std::vector<std::string>{"Printed 0 jobs to the spooler queue NOPE;",
                                "  it refused a job: lp: The printer or class does not exist."}));
}

// The test card is taken, the patron cards after it are refused.
TEST(SpooledJobs, RefusedPatronCardsTransferNobody) {
  FakeSpooler spooler(1);
  ReadslipRun run(realDisk(), {&spooler.device});
  const std::string master = patronLine(
      {"Baker", "Ann", "A0007", "12/90", "Route 2, Box 40", "Crossroads", "ID"}, "96691", "555");
  const std::string transfer = patronLine(
      {"Smith", "Jo", "B1001", "03/91", "12 Elm St.", "Crossroads", "ID"}, "96691", "555-1234");
  run.write('A', "PATRON.DAT", master);
  run.write('B', "PATRON.DAT", transfer);
  run.run(std::string(readslip::testing::oneTestCard) + "x");
  EXPECT_EQ(run.status, exitFailure);
  EXPECT_EQ(run.failure, "Device fault in module READSLIP");
  EXPECT_EQ(run.bytesOn('A', "PATRON.DAT"), master);
  EXPECT_FALSE(run.existsOn('C', "PATRON.DAT"));
  EXPECT_EQ(spooler.jobsTaken().size(), 1u);
  EXPECT_EQ(
      spooler.device.printedReport(),
      (std::vector<std::string>{"Printed 1 job to the spooler queue NOPE;",
                                "  it refused a job: lp: The printer or class does not exist."}));
}

}  // namespace
}  // namespace shelfmark::testing
