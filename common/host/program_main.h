#pragma once
// What every program's main does: the command line, the checks on the terminal, the services
// on the real terminal, printer and drive folders, the run, and the way back to the shell.

#include <cstddef>
#include <functional>
#include <string>

#include "common/console/console.h"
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

// The printer's bytes go to the device in pieces this large: a report is written at the speed
// of the disk, not a system call per print item.
inline constexpr std::size_t printerPieceBytes = 64 * 1024;

// The step before each printed line: a break is seen, and the screen's message ("Now printing
// ...") is on view while a slow printer takes its lines; every few milliseconds by the
// monotonic clock, or at once when a break signal waits.
std::function<void()> printedLineWatch(Console& console);

// The run itself on `terminal`, with the printer and the drive folders of the environment, as
// programMain runs it on the real terminal: a whole program on another terminal (the
// benchmarks' scripted one). `lastMessage` gets the failure report's line, `finalScreen` the
// screen the program ended on by its own steps.
int runServices(Terminal& terminal, const ProgramInfo& info,
                const std::function<void(Runtime&)>& program, std::string& lastMessage,
                std::string& finalScreen);

}  // namespace shelfmark
