#pragma once
// The exit statuses a program ends with, for the shell that started it.

namespace shelfmark {

enum ExitStatus {
  exitNormal = 0,
  exitFailure = 1,  // after a failure report, or a failure handler's own screen
  exitUsage = 2,    // a bad command line, or no terminal to run on
  exitBreak = 130,  // Control plus Break: what a shell reports for a program ended by SIGINT
};

// After SIGHUP or SIGTERM: what a shell reports for a program ended by that signal.
constexpr int exitAfterSignal(int signalNumber) {
  return 128 + signalNumber;
}

}  // namespace shelfmark
