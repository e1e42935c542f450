#pragma once
// The launcher's command words, each a row: its name, one line of usage, and what it runs.

#include <span>
#include <string_view>

#include "shelfmark/launch.h"

namespace shelfmark::launcher {

struct LauncherCommand {
  std::string_view name;   // the word after `shelfmark`: "where", "backup", ...
  std::string_view usage;  // "backup [FOLDER]  one dated archive of every drive and the settings"
  int (*run)(Launch& launch);
};

std::span<const LauncherCommand> launcherCommands();

// The usage text of `shelfmark --help`: the menu, the command words and the environment.
std::string launcherUsage();

// The process's entry: the menu, one command word, or (started as BOOKSLIP, STOCKROLL, READREG
// or READSLIP) that program. Returns the exit status.
int launcherMain(int argc, char** argv);

}  // namespace shelfmark::launcher
