/*
 * Takes a Shelfmark program from its command line to its exit status. programMain answers a run
 * with arguments itself and otherwise, given a terminal, clears leftovers and calls runOnTerminal.
 * That function owns the terminal, while runServices builds the console, printer, record files and
 * shell on it and runs the program. One RunOutcome carries the results back out, also when an
 * exception cuts the run short. The last screen and the end lines are written once the terminal is
 * restored, so that they land in the user's ordinary window.
 */
#include "common/host/program_main.h"

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "common/console/console.h"
#include "common/files/leftovers.h"
#include "common/files/record_file.h"
#include "common/host/host_environment.h"
#include "common/host/host_file_system.h"
#include "common/host/printer_destination.h"
#include "common/host/signals.h"
#include "common/host/tty_terminal.h"
#include "common/print/printer.h"
#include "common/runtime/printing_watch.h"
#include "common/screen/cp437.h"
#include "common/shell/command_shell.h"

namespace shelfmark {
namespace {

// The printer values listed here are those namedDestination takes, so a new form there needs its
// line here too.
constexpr const char* environmentText =
    "Environment:\n"
    "  SHELFMARK_HOME     the Shelfmark folder, default "
    "${XDG_DATA_HOME:-$HOME/.local/share}/shelfmark\n"
    "  SHELFMARK_DRIVE_A  the folder that is drive A:, default $SHELFMARK_HOME/A\n"
    "  SHELFMARK_DRIVE_B  the folder that is drive B:, default $SHELFMARK_HOME/B\n"
    "                     (a folder named here is never created: missing, it is a drive\n"
    "                     without a diskette). C: is the working directory.\n"
    "  SHELFMARK_PRINTER  where printing goes (over printer.conf's destination):\n"
    "                     unset, a PDF file per print job at the stationery's\n"
    "                     true size in $SHELFMARK_HOME/Printed;\n"
    "                     pdf:FOLDER, the same in FOLDER;\n"
    "                     lp-pdf or lp-pdf:QUEUE, each print job such a PDF,\n"
    "                     printed by the spooler at its paper's size unscaled;\n"
    "                     file:PATH or a path, that file or a printer device\n"
    "                     such as /dev/usb/lp0, appended to (file: alone is\n"
    "                     $SHELFMARK_HOME/printer.prn);\n"
    "                     lp or lp:QUEUE, a raw spooler job per print job\n"
    "  SHELFMARK_PRINTER_OFFSET  LEFT,TOP in mm: moves every character of those PDFs\n"
    "                     (more settings in $SHELFMARK_HOME/printer.conf; see the README)\n"
    "  SHELFMARK_SORT_THREADS  how many threads SORT may keep busy, default one per processor\n"
    "                     the program may use; 1 sorts without any thread of its own\n"
    "  TMPDIR             where SORT puts the runs of a large file, default /tmp\n";

constexpr const char* keysText =
    "Keys:\n"
    "  Enter                    ends an answer\n"
    "  Backspace, Delete        remove the character before, or under, the cursor\n"
    "  Left, Right, Home, End   move the cursor within the answer\n"
    "  Insert                   switches between inserting and typing over\n"
    "  Tab                      moves to the next tab stop (every 8 columns)\n"
    "  Control-C                stops the program (Control-Break)\n"
    "The program needs a terminal window of at least 80 x 25.\n";

std::string commandName(const ProgramInfo& info) {
  std::string name = info.name;
  // The cast matters: std::tolower is undefined for a negative value, which a plain char above 127
  // can be.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// Needs argc of at least 2, which programMain has checked. Both options count when they stand
// alone; anything else gets the usage text on standard error and exitUsage.
int answerCommandLine(int argc, char** argv, const ProgramInfo& info) {
  const std::string_view argument = argv[1];
  if (argc == 2 && argument == "--help") {
    std::cout << usageText(info);
    return 0;
  }
  if (argc == 2 && argument == "--version") {
    std::cout << info.name << " (Shelfmark) " << SHELFMARK_VERSION << "\n";
    return 0;
  }
  std::cerr << commandName(info) << ": takes no arguments; '" << argument
            << "' is not one it knows\n\n"
            << usageText(info);
  return exitUsage;
}

// The screen's rows in the terminal's UTF-8, one line each.
std::string screenInUtf8(std::string_view screenText) {
  std::string out;
  for (char c : screenText) {
    if (c == '\n') {
      out += '\n';
    } else {
      // Where char is signed, the byte 0xC4 would arrive as -60; the cast makes it the cell code
      // 196.
      appendCellUtf8(out, static_cast<unsigned char>(c));
    }
  }
  return out;
}

// Where a run killed in the middle of a sort, a copy or a PDF job left its temporary files: the
// drives, and the folder the PDF jobs are drawn in (the spooler's in the temporary folder).
std::vector<std::string> leftoverFolders() {
  const DriveFolders drives = driveFoldersFromEnvironment();
  std::vector<std::string> folders = {drives.a.path, drives.b.path, drives.c.path};
  const PrinterDestination printer = printerDestinationFromEnvironment();
  // A file, a printer port and a raw spooler job add no folder, so for them the list is just the
  // three drives.
  if (printer.kind == PrinterDestination::Kind::Pdf) folders.push_back(printer.path);
  if (printer.kind == PrinterDestination::Kind::SpoolerPdf) folders.push_back(temporaryFolder());
  return folders;
}

// The lines after the end: a line for each printer destination, the program's own lines, and
// after a failure report the report once more with its file.
void writeEndLines(const RunOutcome& outcome, std::ostream& lines, std::ostream& failure) {
  for (const std::string& line : outcome.printed) lines << line << "\n";
  for (const std::string& line : outcome.endLines) lines << line << "\n";
  // Flushed before the report, so that on a screen shared by both streams the report comes last.
  lines << std::flush;
  // After a break or a signal the status is a different one, and no report is repeated.
  if (outcome.status == exitFailure && !outcome.lastMessage.empty()) {
    failure << failureLine(outcome.lastMessage, outcome.failedFile) << "\n";
  }
}

// The same lines once more, into the file the launcher named, so that its menu can show them.
void writeEndLinesFile(const RunOutcome& outcome) {
  const std::string path = environmentSetting(endLinesSetting);
  if (path.empty()) return;
  // Truncating drops the lines of an earlier run. If the file can't be opened, the writes do
  // nothing and the exit status stays as it was.
  std::ofstream file(path, std::ios::trunc);
  writeEndLines(outcome, file, file);
}

int runOnTerminal(const ProgramInfo& info, const std::function<void(Runtime&)>& program) {
  // Declared outside the terminal's block, since it is read after the terminal is gone.
  RunOutcome outcome;
  {
    TtyTerminal terminal;
    try {
      runServices(terminal, info, program, outcome);
    } catch (const TerminationRequest& termination) {
      // The catches set the status and leave the rest of the outcome as far as runServices got, so
      // the end lines below are still written.
      outcome.status = exitAfterSignal(termination.signalNumber);
    } catch (const BreakRequest&) {
      outcome.status = exitBreak;
    } catch (const RunFailure& failure) {  // before the program ran: no report on the screen
      // "Disk full" in a program named CATALOG becomes "Disk full in module CATALOG".
      outcome.lastMessage = failure.message() + " in module " + info.name;
      outcome.status = exitFailure;
    }
    terminal.restore();
  }
  std::cout << screenInUtf8(outcome.finalScreen);
  writeEndLines(outcome, std::cout, std::cerr);
  writeEndLinesFile(outcome);
  return outcome.status;
}

}  // namespace

// With the working directory /home/jo, the report "Disk full" and the file PATRON.DAT at
// "./PATRON.DAT" give "Disk full: PATRON.DAT (/home/jo/PATRON.DAT)". Without a file the report
// comes back unchanged, and without a host path the brackets are left out.
std::string failureLine(const std::string& report, const std::optional<FailedFile>& file) {
  if (!file) return report;
  std::string line = report + ": " + file->name;
  // C: is the working directory ("./PATRON.DAT"): the whole path says where that was.
  if (!file->hostPath.empty()) {
    line += " (" + std::filesystem::absolute(file->hostPath).lexically_normal().string() + ")";
  }
  return line;
}

std::string usageText(const ProgramInfo& info) {
  std::string text = "Usage: " + commandName(info) + " [--help | --version]\n\n";
  text += info.name + " " + info.purpose + "\n\n";
  if (!info.usage.empty()) text += info.usage + "\n";
  return text + environmentText + "\n" + keysText;
}

// The services are locals that refer to one another, so their order counts: each is built after
// what it uses and destroyed before it. The outcome is filled in place, which lets the caller keep
// what was stored before a throw.
void runServices(Terminal& terminal, const ProgramInfo& info,
                 const std::function<void(Runtime&)>& program, RunOutcome& outcome) {
  Console console(terminal);
  // While the printer takes no byte the terminal is watched as between lines, so that a break
  // still stops the program and the screen stays up to date.
  const TerminalWatch watch(console);
  // The braces set just the watch of the StallWatch; its timeout and clock keep their defaults.
  const std::unique_ptr<PrinterDevice> device = printerFromEnvironment({watch});
  // A stalled write goes on after SIGINT, so breakSignalWaiting is passed here for the break to be
  // noticed between printed lines.
  Printer printer(*device, printedLineWatch(watch, {.breakSignalled = breakSignalWaiting}),
                  printerPieceBytes);
  RecordFiles files(driveFoldersFromEnvironment(), hostFileSystem());
  files.watchReads(watch);
  // Takes its drives from the record files, so that shell commands and the program see the same
  // folders.
  CommandShell shell(console, files.drives(), hostFileSystem(), sortOptionsFromEnvironment());
  // Files and shell get the same lock wait, so a locked file is waited for alike whichever of them
  // meets it.
  files.setLockWait(lockWaitFromEnvironment(), steadyWaitClock());
  shell.setLockWait(lockWaitFromEnvironment(), steadyWaitClock());
  Runtime runtime{console, printer, files, &shell, {}};
  runtime.processId = processId();
  outcome.status = runProgram(
      info.name, runtime, [&] { program(runtime); }, &outcome.lastMessage);
  outcome.finalScreen = runtime.finalScreen;
  outcome.failedFile = runtime.failedFile;
  // Asked for after the run, because the device counts bytes and jobs as they are taken.
  outcome.printed = device->printedReport();
  outcome.endLines = runtime.endLines;
}

int programMain(int argc, char** argv, const ProgramInfo& info,
                const std::function<void(Runtime&)>& program) {
  if (argc > 1) return answerCommandLine(argc, argv, info);
  // Both ends must be terminals, as keys are read from one and the screen is drawn on the other.
  // Checked before the cleanup, so a piped start removes no files.
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::cerr << commandName(info)
              << ": needs an interactive terminal: standard input and output must be one\n";
    return exitUsage;
  }
  try {
    // Done before the terminal is taken over, and inside the try, so a standard exception here
    // also ends as one line on standard error with exitFailure.
    removeLeftovers(hostFileSystem(), leftoverFolders(), processRunning);
    return runOnTerminal(info, program);
  } catch (const std::exception& error) {  // the terminal is already given back
    std::cerr << commandName(info) << ": " << error.what() << "\n";
    return exitFailure;
  }
}

}  // namespace shelfmark
