#pragma once
// The launcher's menu: the four programs by name and job and the data tasks, on the programs'
// own 80 x 25 console, each choice one key. What a choice does off the menu's screen (a
// program run, a command word of the table) it is given, so that a test runs it on the scripted
// terminal with programs of its own.

#include <chrono>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "common/console/console.h"
#include "shelfmark/data_files.h"
#include "shelfmark/launcher.h"
#include "shelfmark/program_start.h"

namespace shelfmark::launcher {

struct MenuContext {
  LauncherFolders folders;
  DataAccess& access;
  std::string examples;                       // the samples' folder (sample_data.h)
  std::span<const LauncherCommand> commands;  // the command words: where, find, backup, ...
  // Runs the program with the menu's screen given back meanwhile; the lines it left after its
  // end.
  std::function<std::vector<std::string>(const ProgramRow&)> runProgram;
  // The moment the menu is drawn, for its reminder of a backup overdue.
  std::function<std::chrono::system_clock::time_point()> now = std::chrono::system_clock::now;
};

// The menu until Quit or Escape (0), Control plus Break (130).
int runMenu(Console& console, MenuContext& context);

// The words a command word wrote on its output and its errors, run from the menu on string
// streams; false when the launcher has no such word.
bool runCommandWord(MenuContext& context, std::string_view name, std::vector<std::string> args,
                    std::vector<std::string>& lines);

}  // namespace shelfmark::launcher
