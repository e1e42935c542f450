#pragma once
// The services a program runs on, and the one place where failures, breaks, signals and the
// normal end are caught: the failure report, "*Break*", closing every file, the exit status.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/console/console.h"
#include "common/exit_status.h"
#include "common/files/record_file.h"
#include "common/print/printer.h"
#include "common/run_failure.h"

namespace shelfmark {

class CommandShell;

struct Runtime {
  Console& console;
  Printer& printer;
  RecordFiles& files;
  CommandShell* shell = nullptr;  // the programs that sort, rename and copy have one
  std::function<void(const RunFailure&)> failureHandler;  // setFailureHandler; empty: the report
  // The screen a program ended on by its own steps (its normal end, or its failure handler's):
  // what was on view when it ended, to stay on view once the terminal is given back. Empty
  // after a failure report, a break or a signal.
  std::string finalScreen = {};
  // The file the failure report was about, for the line that repeats the report after the run.
  std::optional<FailedFile> failedFile = {};
  // What the program has to say after it ends, below its last screen (BOOKSLIP's kept batch).
  std::vector<std::string> endLines = {};
  // The process's id, for the names of its temporary files (temporaryName).
  long processId = 0;

  // The command interpreter of a program that sorts, renames or copies. A runtime without one
  // is a program put together wrongly, not a failure of the run: std::logic_error.
  CommandShell& commandShell() const;
};

// The program's one failure handler for the rest of its run.
void setFailureHandler(Runtime& runtime, std::function<void(const RunFailure&)> handler);

// Runs `program` and ends it every way it can end, closing files and the printer:
//   normal end (ProgramEnd or return)          -> 0
//   RunFailure: "<message> in module <NAME>", files closed, "Hit any key to return to system",
//               a short pause, type-ahead discarded, one key                -> 1
//   a program fault (any other std::exception, std::out_of_range say): the failure
//               "Illegal function call", as above                          -> 1
//   BreakRequest: "*Break*", then the same closing                         -> 130
//   TerminationRequest (SIGHUP, SIGTERM): files closed at once, no key wait -> 128 + signal
// `lastMessage` receives the failure's message (for printing once more on the restored tty).
int runProgram(const std::string& moduleName, Runtime& runtime,
               const std::function<void()>& program, std::string* lastMessage = nullptr);

}  // namespace shelfmark
