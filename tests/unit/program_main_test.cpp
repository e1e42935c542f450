// The line that repeats a failure report on the restored terminal: the file it was about, as
// the program called it, and its whole host path.

#include "common/host/program_main.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace shelfmark {
namespace {

TEST(FailureLine, NamesTheFileAndItsWholeHostPath) {
  const std::string here = std::filesystem::current_path().string();
  const std::string report = "File not found in module READSLIP";
  const struct {
    std::optional<FailedFile> file;
    std::string line;
  } cases[] = {
      {std::nullopt, report},  // a printer failure, a bad menu number: no file
      {FailedFile{"B:PATRON.DAT", "/home/jo/.local/share/shelfmark/B/PATRON.DAT"},
       report + ": B:PATRON.DAT (/home/jo/.local/share/shelfmark/B/PATRON.DAT)"},
      // C: is the working directory.
      {FailedFile{"PATRON.DAT", "./PATRON.DAT"}, report + ": PATRON.DAT (" + here + "/PATRON.DAT)"},
      {FailedFile{"A:TOO.LONG.DAT", ""}, report + ": A:TOO.LONG.DAT"},
  };
  for (const auto& c : cases) EXPECT_EQ(failureLine(report, c.file), c.line);
}

}  // namespace
}  // namespace shelfmark
