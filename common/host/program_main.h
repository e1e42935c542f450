#pragma once
// What every program's main does: the command line, the checks on the terminal, the services
// on the real terminal, printer and drive folders, the run, and the way back to the shell.

#include <functional>
#include <string>

#include "common/runtime/runtime.h"
#include "common/screen/terminal.h"

namespace shelfmark {

struct ProgramInfo {
  std::string name;     // the module name, as in the failure report: "BOOKSLIP"
  std::string purpose;  // one line: what the program does
  std::string usage;    // the program's own paragraph of --help (its files, its printing)
};

// The usage text of --help: the program's name and purpose, its own paragraph, the environment
// variables and the keys.
std::string usageText(const ProgramInfo& info);

// Runs `program` on the real terminal and returns the process's exit status: 0 normal end,
// 1 failure, 130 break, 128 + signal after SIGHUP or SIGTERM, 2 for a bad command line or no
// terminal.
int programMain(int argc, char** argv, const ProgramInfo& info,
                std::function<void(Runtime&)> program);

// The run itself on `terminal`, with the printer and the drive folders of the environment, as
// programMain runs it on the real terminal: a whole program on another terminal (the
// benchmarks' scripted one). `lastMessage` gets the failure report's line, `finalScreen` the
// screen the program ended on by its own steps.
int runServices(Terminal& terminal, const ProgramInfo& info,
                const std::function<void(Runtime&)>& program, std::string& lastMessage,
                std::string& finalScreen);

}  // namespace shelfmark
