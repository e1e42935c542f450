// shelfmark-marc's command line: --help and --version answer on standard output, a word that is
// no command is a usage error on standard error.

#include "marc/marc_main.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/exit_status.h"

namespace shelfmark::marc::testing {
namespace {

int runMain(std::vector<std::string> words) {
  // The pointers in argv lead into the strings of words, so the program name goes in first:
  // inserting it later could move those strings and leave the pointers dangling.
  words.insert(words.begin(), "shelfmark-marc");
  std::vector<char*> argv;
  argv.reserve(words.size());
  for (std::string& word : words) argv.push_back(word.data());
  return marcMain(static_cast<int>(argv.size()), argv.data());
}

TEST(MarcMain, HelpNamesEveryCommandOnStandardOutput) {
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(runMain({"--help"}), exitNormal);
  const std::string help = ::testing::internal::GetCapturedStdout();
  // Walks the program's own command table, so a command added there but left out of the help fails
  // here. The blanks around the name keep "export" from matching inside a longer word such as
  // "exports".
  for (const MarcCommand& command : marcCommands()) {
    EXPECT_NE(help.find(std::string("  ") + command.name + " "), std::string::npos) << help;
  }
  // With start position 0, rfind can match only at the very beginning, so this tests a prefix.
  EXPECT_EQ(help.rfind("Usage: shelfmark-marc COMMAND", 0), 0u) << help;
}

TEST(MarcMain, VersionOnStandardOutput) {
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(runMain({"--version"}), exitNormal);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            std::string("shelfmark-marc (Shelfmark) ") + SHELFMARK_VERSION + "\n");
}

TEST(MarcMain, NoCommandOrAnUnknownOneIsAUsageError) {
  // Even --help is refused when another word follows it, while a bare export is known but lacks
  // its second word.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{}, "is no command it knows"},
      {{"exports"}, "is no command it knows"},
      {{"--help", "import"}, "is no command it knows"},
      {{"export"}, "says what it exports first: books or patrons"},
      {{"export", "readers"}, "says what it exports first: books or patrons"},
  };
  for (const auto& [words, message] : cases) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runMain(words), exitUsage);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find(message), std::string::npos)
        << ::testing::PrintToString(words);
  }
}

}  // namespace
}  // namespace shelfmark::marc::testing
