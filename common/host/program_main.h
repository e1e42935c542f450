#pragma once
// What every program's main does: the command line, the checks on the terminal, the services
// on the real terminal, printer and drive folders, the run, and the way back to the shell.

#include <functional>
#include <optional>
#include <string>

#include "common/runtime/runtime.h"

namespace shelfmark {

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
                std::function<void(Runtime&)> program);

}  // namespace shelfmark
