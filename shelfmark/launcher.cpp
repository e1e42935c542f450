/*
 * Turns the command line into one run of a program, a command or the menu, and returns its exit
 * status. launcherMain looks first at the name it was started under, then for a lone --help or
 * --version, then for no words at all, and last for a command in the table. That table serves both
 * the lookup and the usage text, so a new row is enough to make a command known to both. A command
 * gets its words, the standard streams and the folders in a Launch.
 */
#include "shelfmark/launcher.h"

#include <iostream>
#include <string>

#include "common/exit_status.h"
#include "shelfmark/backup.h"
#include "shelfmark/edit.h"
#include "shelfmark/find.h"
#include "shelfmark/menu_main.h"
#include "shelfmark/patron_send.h"
#include "shelfmark/program_start.h"
#include "shelfmark/restore.h"
#include "shelfmark/where.h"

namespace shelfmark::launcher {
namespace {

// One row per command word, in the order --help lists them.
constexpr LauncherCommand commands[] = {
    {"bookslip", "bookslip         BOOKSLIP: catalogue new books, print their cards and labels",
     bookslipCommand},
    {"stockroll", "stockroll        STOCKROLL: the accession register report", stockrollCommand},
    {"readreg", "readreg          READREG: the patron register and the patron list",
     readregCommand},
    {"readslip", "readslip         READSLIP: patron cards, and the transfer into the master",
     readslipCommand},
    {"send-patrons",
     "send-patrons [--replace]  C:PATRON.DAT, READREG's new patrons, to B:PATRON.DAT",
     sendPatronsCommand},
    {"where", "where            the folders of the data, the printer and the settings file",
     whereCommand},
    {"find", "find WORDS...    the books and patrons whose fields hold every word", findCommand},
    {"edit", "edit FILE        a record file in an editor, checked before it is written back",
     editCommand},
    {"backup", "backup [FOLDER]  one dated archive of every drive and the settings file",
     backupCommand},
    {"restore", "restore ARCHIVE  the drives and the settings file back from an archive",
     restoreCommand},
};

// The match is exact, so "Find" or "fin" gives null. The pointer leads into the static table and
// stays good for the whole run.
const LauncherCommand* commandNamed(std::string_view name) {
  for (const LauncherCommand& command : launcherCommands()) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

}  // namespace

std::span<const LauncherCommand> launcherCommands() {
  return commands;
}

std::string launcherUsage() {
  std::string text =
      "Usage: shelfmark [COMMAND [ARGUMENTS]]\n"
      "       shelfmark --help | --version\n\n"
      "Shelfmark's programs for a small library, and the tasks around them. Alone, shelfmark\n"
      "shows a menu of them all.\n\nCommands:\n";
  for (const LauncherCommand& command : launcherCommands()) {
    // Each row's text brings its own name and padding; just the indent and the line end are added
    // here.
    text += "  " + std::string(command.usage) + "\n";
  }
  return text;
}

int launcherMain(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  // Installed as BOOKSLIP (a link to the launcher), it is that program, with its own words.
  if (const ProgramRow* program = programStartedAs(argc > 0 ? argv[0] : "")) {
    return startProgram({program, words, ""}, launcherFoldersFromEnvironment(), std::cerr);
  }
  // Taken as an option only when it stands alone: in "--help find" it is looked up as a command,
  // and the run ends with the usage status.
  if (words.size() == 1 && words[0] == "--help") {
    std::cout << launcherUsage();
    return exitNormal;
  }
  if (words.size() == 1 && words[0] == "--version") {
    std::cout << "shelfmark (Shelfmark) " << SHELFMARK_VERSION << "\n";
    return exitNormal;
  }
  if (words.empty()) {
    Launch launch{{}, std::cin, std::cout, std::cerr, launcherFoldersFromEnvironment()};
    return menuCommand(launch);
  }
  const LauncherCommand* command = commandNamed(words[0]);
  if (command == nullptr) {
    // The usage goes to the error stream here, while --help prints the same text as ordinary
    // output.
    std::cerr << "shelfmark: '" << words[0] << "' is no command it knows\n\n" << launcherUsage();
    return exitUsage;
  }
  // The command's own name is left out: "shelfmark find twain 1884" gives the arguments "twain"
  // and "1884".
  Launch launch{{words.begin() + 1, words.end()},
                std::cin,
                std::cout,
                std::cerr,
                launcherFoldersFromEnvironment()};
  return command->run(launch);
}

}  // namespace shelfmark::launcher
