/*
 * Runs the menu on the real terminal and starts the programs chosen from it. menuCommand() refuses
 * arguments and a missing terminal before it touches the screen, then gives runMenu() a context
 * whose runProgram is runOffTheMenu(). The MenuTerminal is shared by both: given back before a
 * program starts, and taken again by the menu's next use of it.
 */
#include "shelfmark/menu_main.h"

#include <iostream>
#include <sstream>

#include "common/exit_status.h"
#include "common/host/child_process.h"
#include "common/host/host_environment.h"
#include "common/host/host_file_system.h"
#include "common/run_failure.h"
#include "shelfmark/menu.h"
#include "shelfmark/menu_terminal.h"
#include "shelfmark/message_screen.h"
#include "shelfmark/sample_data.h"

namespace shelfmark::launcher {
namespace {

// The program on the terminal the menu gave back; its lines after the end as it wrote them for
// the launcher, and a line of the launcher's own when it could not be started.
std::vector<std::string> runOffTheMenu(MenuTerminal& terminal, const ProgramRow& program,
                                       const LauncherFolders& folders, std::ostream& err) {
  // Must come before the start, or the program would find the terminal still held by the menu.
  terminal.giveBack();
  const PrivateTemporaryFile endLines;
  std::ostringstream failure;
  const int status = startProgram({&program, {}, endLines.path()}, folders, failure);
  // Written while the main screen is back, so the message is still there after the menu has
  // closed; the lines below show it in the menu as well.
  err << failure.str();
  std::vector<std::string> lines = splitLines(endLines.contents());
  if (!failure.str().empty()) {
    for (const std::string& line : splitLines(failure.str())) lines.push_back(line);
    lines.push_back(std::string(program.module) + " ended with exit status " +
                    std::to_string(status) + ".");
  }
  return lines;
}

}  // namespace

int menuCommand(Launch& launch) {
  if (!launch.args.empty()) {
    launch.err << "shelfmark: the menu takes no arguments\n";
    return exitUsage;
  }
  if (!onInteractiveTerminal()) {
    launch.err << "shelfmark: needs an interactive terminal: standard input and output must be "
                  "one\n";
    return exitUsage;
  }
  DataAccess access{hostFileSystem(), lockWaitFromEnvironment(), steadyWaitClock(), processId()};
  // Lives outside the try, because the context's lambda refers to it and the last giveBack() needs
  // it after a signal too.
  MenuTerminal terminal;
  MenuContext context{launch.folders, access, examplesFolder(), launcherCommands(),
                      [&](const ProgramRow& program) {
                        return runOffTheMenu(terminal, program, launch.folders, launch.err);
                      }};
  int status = exitNormal;
  try {
    Console console(terminal);
    status = runMenu(console, context);
  } catch (const TerminationRequest& termination) {
    status = exitAfterSignal(termination.signalNumber);
  }
  // Does nothing when the terminal was not taken or is already given back.
  terminal.giveBack();
  return status;
}

}  // namespace shelfmark::launcher
