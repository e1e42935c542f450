#pragma once
// The four programs as the launcher starts them: with C: at $SHELFMARK_HOME/C, the default drive
// folders made, and the settings made whole against the folder the launcher was started in.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shelfmark/launch.h"

namespace shelfmark::launcher {

struct ProgramRow {
  std::string_view module;  // "READREG": its name on screens, and the name it is installed as
  std::string_view binary;  // "readreg": its binary beside the launcher, and its command word
  std::string_view job;     // what a clerk does with it, one line of the menu
};

std::span<const ProgramRow> programRows();

// The program a launcher started under `startName` (argv[0]) stands for: the base name is
// BOOKSLIP, STOCKROLL, READREG or READSLIP.
const ProgramRow* programStartedAs(std::string_view startName);
const ProgramRow* programWithBinary(std::string_view binary);

// Where the program is started: its binary beside the launcher's, in C: with the whole settings.
struct ProgramStart {
  const ProgramRow* program = nullptr;
  std::vector<std::string> args;  // the words after the program's name
  std::string endLinesFile;       // where it also writes its lines after the end; "" for none
};

// Makes C: and the default drive folders A and B when missing (a folder named by
// SHELFMARK_DRIVE_A or _B never), starts the program and waits for its end. Its exit status,
// 127 with a line on `err` when it cannot be started.
int startProgram(const ProgramStart& start, const LauncherFolders& folders, std::ostream& err);

// The command word of one program: `shelfmark readreg [--help | --version]`.
int bookslipCommand(Launch& launch);
int stockrollCommand(Launch& launch);
int readregCommand(Launch& launch);
int readslipCommand(Launch& launch);

}  // namespace shelfmark::launcher
