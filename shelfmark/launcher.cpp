#include "shelfmark/launcher.h"

#include <iostream>
#include <string>

#include "common/exit_status.h"
#include "shelfmark/edit.h"
#include "shelfmark/find.h"
#include "shelfmark/where.h"

namespace shelfmark::launcher {
namespace {

// One row per command word, in the order --help lists them.
constexpr LauncherCommand commands[] = {
    {"where", "where            the folders of the data, the printer and the settings file",
     whereCommand},
    {"find", "find WORDS...    the books and patrons whose fields hold every word", findCommand},
    {"edit", "edit FILE        a record file in an editor, checked before it is written back",
     editCommand},
};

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
    text += "  " + std::string(command.usage) + "\n";
  }
  return text;
}

int launcherMain(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (words.size() == 1 && words[0] == "--help") {
    std::cout << launcherUsage();
    return exitNormal;
  }
  if (words.size() == 1 && words[0] == "--version") {
    std::cout << "shelfmark (Shelfmark) " << SHELFMARK_VERSION << "\n";
    return exitNormal;
  }
  const LauncherCommand* command = words.empty() ? nullptr : commandNamed(words[0]);
  if (command == nullptr) {
    std::cerr << "shelfmark: '" << (words.empty() ? std::string() : words[0])
              << "' is no command it knows\n\n"
              << launcherUsage();
    return exitUsage;
  }
  Launch launch{{words.begin() + 1, words.end()},
                std::cin,
                std::cout,
                std::cerr,
                launcherFoldersFromEnvironment()};
  return command->run(launch);
}

}  // namespace shelfmark::launcher
