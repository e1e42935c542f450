/*
 * Checks how the launcher tells from the name it was started under which program to run, and that
 * the table of programs agrees with the command words and the usage text.
 */
#include "shelfmark/program_start.h"

#include <gtest/gtest.h>

#include "shelfmark/launcher.h"

namespace shelfmark::launcher {
namespace {

// Only the last part of the path counts, in capitals and whole: a folder called READREG does not
// make shelfmark a program.
TEST(ProgramStart, TheLauncherIsAProgramWhenStartedUnderItsInstalledName) {
  const std::pair<const char*, const char*> cases[] = {
      {"BOOKSLIP", "bookslip"},
      {"/usr/local/bin/STOCKROLL", "stockroll"},
      {"./READREG", "readreg"},
      {"../bin/READSLIP", "readslip"},
      {"shelfmark", nullptr},
      {"/usr/bin/shelfmark", nullptr},
      {"readreg", nullptr},
      {"READREG.sh", nullptr},
      {"/opt/READREG/shelfmark", nullptr},
      {"", nullptr},
  };
  for (const auto& [startName, binary] : cases) {
    const ProgramRow* program = programStartedAs(startName);
    if (binary == nullptr) {
      EXPECT_EQ(program, nullptr) << startName;
    } else {
      ASSERT_NE(program, nullptr) << startName;
      EXPECT_EQ(program->binary, binary) << startName;
    }
  }
}

TEST(ProgramStart, EveryProgramIsACommandWordOfTheLauncher) {
  const std::string usage = launcherUsage();
  for (const ProgramRow& program : programRows()) {
    // Compares addresses, so the lookup must return the table's own row, and two rows cannot share
    // a binary.
    EXPECT_EQ(programWithBinary(program.binary), &program);
    bool inTable = false;
    for (const LauncherCommand& command : launcherCommands()) {
      inTable = inTable || command.name == program.binary;
    }
    EXPECT_TRUE(inTable) << program.binary;
    // The blanks on both sides keep a name from being found inside a longer word.
    EXPECT_NE(usage.find("  " + std::string(program.binary) + " "), std::string::npos) << usage;
  }
}

}  // namespace
}  // namespace shelfmark::launcher
