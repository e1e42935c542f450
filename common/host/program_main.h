#pragma once
// What every program's main does: the command line, the checks on the terminal, the services
// on the real terminal, printer and drive folders, the run, and the way back to the shell.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/console/console.h"
#include "common/exit_status.h"
#include "common/runtime/runtime.h"
#include "common/screen/terminal.h"

namespace shelfmark {

// The setting that names a file for the lines after the end: a program started with it writes
// them there as well as on the terminal, so that the launcher's menu can show them again.
inline constexpr const char* endLinesSetting = "SHELFMARK_END_LINES";

struct ProgramInfo {
  std::string name;     // the module name, as in the failure report: "BOOKSLIP"
  std::string purpose;  // one line: what the program does
  std::string usage;    // the program's own paragraph of --help (its files, its printing)
};

// The usage text of --help: the program's name and purpose, its own paragraph, the environment
// variables and the keys.
std::string usageText(const ProgramInfo& info);

// The failure report once more, for the restored terminal, with the file it was about as the
// program called it and its whole host path:
//   "File not found in module READSLIP: B:PATRON.DAT
//   (/home/jo/.local/share/shelfmark/B/PATRON.DAT)"
std::string failureLine(const std::string& report, const std::optional<FailedFile>& file);

// Runs `program` on the real terminal and returns the process's exit status (exit_status.h).
int programMain(int argc, char** argv, const ProgramInfo& info,
                const std::function<void(Runtime&)>& program);

// The printer's bytes go to the device in pieces this large: a report is written at the speed
// of the disk, not a system call per print item.
inline constexpr std::size_t printerPieceBytes = 64 * 1024;

// What a run leaves for the restored terminal.
struct RunOutcome {
  int status = exitFailure;
  std::string lastMessage;  // the failure report's line, to repeat on the restored terminal
  // The program's last screen: the alternate screen it was drawn on goes with the terminal's
  // restore, and a farewell or closing message must stay on view as it did on the console.
  std::string finalScreen;
  std::optional<FailedFile> failedFile;  // what the failure report was about
  std::vector<std::string> printed;      // where the printer's bytes went
  std::vector<std::string> endLines;     // the program's own lines after the end
};

// The run itself on `terminal`, with the printer and the drive folders of the environment, as
// programMain runs it on the real terminal: a whole program on another terminal (the
// benchmarks' scripted one).
void runServices(Terminal& terminal, const ProgramInfo& info,
                 const std::function<void(Runtime&)>& program, RunOutcome& outcome);

}  // namespace shelfmark
