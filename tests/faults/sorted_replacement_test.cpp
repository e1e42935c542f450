// The sorted copy that cannot take the patron file's name: READREG and READSLIP end with the
// failure report, the patron file whole under its own name and no copy left behind for a later
// sort to overwrite (deleting the file first lost every patron when the rename then failed).

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/faults/scenarios.h"
#include "tests/real_disk.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/temporary_drives.h"

namespace shelfmark::testing {
namespace {

// The record lines of a file in byte order, whatever order the file has them in.
std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    lines.push_back(bytes.substr(start, end + 2 - start));
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::string bytesOf(ScenarioRun& run, char drive, const char* name) {
  return fileBytes(std::filesystem::path(run.drives().of(drive).path) / name);
}

TEST(SortedReplacement, ACopyThatCannotTakeTheNameLeavesThePatronFileWholeAndNoCopy) {
  struct Case {
    const char* scenario;
    char drive;
    const char* sortedCopy;
    const char* report;
  } cases[] = {
      {"ReadregEntry", 'C', "NEWDAT.DAT", "Permission denied in module READREG"},
      {"ReadslipTransfer", 'A', "SORTED.DAT", "Permission denied in module READSLIP"},
  };
  for (const Case& c : cases) {
    const Scenario& scenario = scenarioNamed(c.scenario);
    auto clean = scenario.start(realDisk());
    clean->run();
    const std::string sorted = bytesOf(*clean, c.drive, "PATRON.DAT");

    // A disk that refuses to give the sorted copy any other name.
    FaultyFileSystem disk(realDisk());
    for (FileCall rename : {FileCall::rename, FileCall::renameNoReplace}) {
      disk.fail({.call = rename, .error = EACCES, .path = std::string("/") + c.sortedCopy});
    }
    auto run = scenario.start(disk);
    run->run();
    EXPECT_EQ(run->status(), 1) << c.scenario;
    EXPECT_NE(run->console().screen().text().find(c.report), std::string::npos)
        << run->console().screen().text();
    const std::string kept = bytesOf(*run, c.drive, "PATRON.DAT");
    EXPECT_EQ(linesOf(kept), linesOf(sorted)) << c.scenario;  // every patron,
    EXPECT_NE(kept, sorted) << c.scenario;                    // not yet in order
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(run->drives().of(c.drive).path) /
                                         c.sortedCopy))
        << c.scenario;
  }
}

}  // namespace
}  // namespace shelfmark::testing
