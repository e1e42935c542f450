#include "common/runtime/runtime.h"

#include <chrono>
#include <new>
#include <stdexcept>

#include "common/runtime/printing_watch.h"

namespace shelfmark {

namespace {

using namespace std::chrono_literals;

constexpr auto closingPause = 1000ms;  // lets keys typed in the moment of failure fall away

// A Control plus Break pressed while the program is already ending has nothing left to stop:
// the step is simply done again (the break has emptied the keyboard buffer).
template <class Step>
void unbroken(Step step) {
  for (;;) {
    try {
      step();
      return;
    } catch (const BreakRequest&) {
    }
  }
}

// The program's own end: its files are closed as one of its steps, so that a close that fails
// (a full disk) is reported like any other failure.
void runToEnd(Runtime& runtime, const std::function<void()>& program) {
  try {
    program();
  } catch (const ProgramEnd&) {
  }
  runtime.files.closeAll();
  runtime.printer.close();
  runtime.finalScreen = runtime.console.screen().text();
}

// Closing on the way out after a failure: one more failure there must not hide the first.
void closeQuietly(Runtime& runtime) {
  try {
    runtime.files.closeAll();
  } catch (const RunFailure&) {
  }
  try {
    unbroken([&] { runtime.printer.close(); });
  } catch (const RunFailure&) {
  }
}

// What the program printed before a failure or a break is on the device before the report of
// it shows. A printer that fails here has nothing more to say than the report itself.
void flushQuietly(Runtime& runtime) {
  try {
    unbroken([&] { runtime.printer.flush(); });
  } catch (const RunFailure&) {
  }
}

// The report starts at column 1 of an empty row, else on the next row, leaving what is above.
void startReportRow(Console& console) {
  const Screen& screen = console.screen();
  bool emptyRow = screen.column() == 1 &&
                  screen.rowText(screen.row()).find_first_not_of(' ') == std::string::npos;
  if (!emptyRow) unbroken([&] { console.endLine(); });
}

void showReportLine(Console& console, const std::string& text) {
  startReportRow(console);
  unbroken([&] { console.printText(text); });
}

// Files closed, the closing message, and one key before the command prompt returns; a break
// key ends that wait like any other key.
void closeAndWaitForKey(Runtime& runtime) {
  Console& console = runtime.console;
  closeQuietly(runtime);
  unbroken([&] { console.endLine(); });
  unbroken([&] { console.printText("Hit any key to return to system"); });
  console.pause(closingPause);
  console.discardTypeAhead();
  console.show();
  while (!console.terminal().nextKey(true)) {
  }
}

int reportFailure(const std::string& moduleName, Runtime& runtime, const RunFailure& failure,
                  std::string* lastMessage) {
  flushQuietly(runtime);
  std::string report = failure.message() + " in module " + moduleName;
  if (lastMessage) *lastMessage = report;
  runtime.failedFile = failure.file();
  showReportLine(runtime.console, report);
  closeAndWaitForKey(runtime);
  return exitFailure;
}

int reportBreak(Runtime& runtime) {
  flushQuietly(runtime);
  showReportLine(runtime.console, "*Break*");
  closeAndWaitForKey(runtime);
  return exitBreak;
}

// With a handler installed the failure is the handler's to show; whatever way the handler ends
// the program, it ended on a failure. A failure inside the handler itself gets the report, as
// passing it to the same handler again could go round for ever.
int handOver(const std::string& moduleName, Runtime& runtime, const RunFailure& failure,
             std::string* lastMessage) {
  // The handler's screen replaces the report, but the line after the run still names the file.
  if (lastMessage) *lastMessage = failure.message() + " in module " + moduleName;
  runtime.failedFile = failure.file();
  try {
    runtime.failureHandler(failure);
  } catch (const ProgramEnd&) {
  } catch (const RunFailure& again) {
    return reportFailure(moduleName, runtime, again, lastMessage);
  } catch (const BreakRequest&) {
    return reportBreak(runtime);
  }
  runtime.finalScreen = runtime.console.screen().text();
  closeQuietly(runtime);
  return exitFailure;
}

int failed(const std::string& moduleName, Runtime& runtime, const RunFailure& failure,
           std::string* lastMessage) {
  flushQuietly(runtime);
  if (runtime.failureHandler) return handOver(moduleName, runtime, failure, lastMessage);
  return reportFailure(moduleName, runtime, failure, lastMessage);
}

}  // namespace

CommandShell& Runtime::commandShell() const {
  if (shell == nullptr) throw std::logic_error("this program needs the command interpreter");
  return *shell;
}

void setFailureHandler(Runtime& runtime, std::function<void(const RunFailure&)> handler) {
  runtime.failureHandler = std::move(handler);
}

int runProgram(const std::string& moduleName, Runtime& runtime,
               const std::function<void()>& program, std::string* lastMessage) {
  flushBeforeKeyWaits(runtime.console, runtime.printer);
  try {
    try {
      runToEnd(runtime, program);
      return exitNormal;
    } catch (const RunFailure& failure) {
      return failed(moduleName, runtime, failure, lastMessage);
    } catch (const std::bad_alloc&) {
      return failed(moduleName, runtime, RunFailure(message::outOfMemory), lastMessage);
    } catch (const BreakRequest&) {
      return reportBreak(runtime);
    } catch (const std::exception&) {
      // A fault in the program's own steps (an index beyond a text, say) ends the run as a
      // function given an argument it cannot take does, with the report and the files closed,
      // rather than with the terminal given back at once and the files left as they were.
      return failed(moduleName, runtime, RunFailure(message::illegalFunctionCall), lastMessage);
    }
  } catch (const TerminationRequest& termination) {
    // Nobody may be at the terminal: close everything and go, without the key wait.
    closeQuietly(runtime);
    return exitAfterSignal(termination.signalNumber);
  } catch (...) {
    closeQuietly(runtime);
    throw;
  }
}

}  // namespace shelfmark
