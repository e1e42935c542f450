// The command interpreter, done in-process: a command line is taken apart, its command looked
// up in the table below, its arguments checked, and its handler run. No shell is started.

#include "common/shell/command_shell.h"

#include <cctype>
#include <new>
#include <optional>

#include "common/run_failure.h"
#include "common/shell/shell_commands.h"
#include "common/sort/external_sort.h"

namespace shelfmark {

namespace {

bool sortArguments(const CommandLine& line) {
  return line.words.empty() && !line.input.empty() && !line.output.empty();
}

bool noRedirection(const CommandLine& line) {
  return line.input.empty() && line.output.empty();
}

bool twoNames(const CommandLine& line) {
  return noRedirection(line) && line.words.size() == 2;
}
bool oneName(const CommandLine& line) {
  return noRedirection(line) && line.words.size() == 1;
}
bool atMostOneName(const CommandLine& line) {
  return noRedirection(line) && line.words.size() <= 1;
}

struct ShellCommand {
  std::string_view name;   // in capitals
  std::string_view usage;  // how it is called
  bool (*argumentsFit)(const CommandLine&);
  void (*handler)(const CommandLine&, ShellContext&);
};

constexpr ShellCommand commands[] = {
    {"SORT", "SORT <IN >OUT", sortArguments, sortCommand},
    {"REN", "REN OLD NEW", twoNames, renameCommand},
    {"RENAME", "RENAME OLD NEW", twoNames, renameCommand},
    {"COPY", "COPY FILE", oneName, copyCommand},
    {"DIR", "DIR [NAME]", atMostOneName, dirCommand},
};

const ShellCommand* findCommand(std::string_view name) {
  for (const ShellCommand& command : commands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// The words of a command line, split at blanks; < and > take the next word as their file, with
// or without blanks between. Nothing when a < or > has no file or comes twice.
std::optional<CommandLine> parseCommandLine(std::string_view text) {
  CommandLine line;
  std::size_t at = 0;
  bool first = true;
  while (at < text.size()) {
    if (isBlank(text[at])) {
      ++at;
      continue;
    }
    char redirection = text[at] == '<' || text[at] == '>' ? text[at] : 0;
    if (redirection != 0) {
      ++at;
      while (at < text.size() && isBlank(text[at])) ++at;
    }
    std::size_t end = at;
    while (end < text.size() && !isBlank(text[end]) && text[end] != '<' && text[end] != '>') ++end;
    std::string word(text.substr(at, end - at));
    at = end;
    if (redirection != 0) {
      std::string& file = redirection == '<' ? line.input : line.output;
      if (word.empty() || !file.empty()) return std::nullopt;
      file = word;
    } else if (first) {
      for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      line.name = word;
      first = false;
    } else {
      line.words.push_back(word);
    }
  }
  return line;
}

void runCommand(std::string_view commandLine, ShellContext& shell) {
  std::optional<CommandLine> line = parseCommandLine(commandLine);
  if (!line) return shell.show(shellText::syntaxError);
  if (line->name.empty()) return;  // an empty line, as at the prompt
  const ShellCommand* command = findCommand(line->name);
  if (command == nullptr) return shell.show(shellText::badCommand);
  if (!command->argumentsFit(*line)) return shell.show(shellText::badParameters);
  command->handler(*line, shell);
}

}  // namespace

CommandShell::CommandShell(Console& console, DriveFolders drives, FileSystem& fs, SortOptions sort)
    : console_(console), drives_(std::move(drives)), fs_(fs), sort_(std::move(sort)) {}

// The interpreter runs in this process, so it fails to start only when it cannot have the
// memory or the thread it needs; a failure inside a command is shown on the screen instead.
void CommandShell::run(std::string_view commandLine) {
  // A sort of a large file takes a while and no key wait comes before it: the "Please wait." the
  // program has just drawn must be on the terminal while the command runs.
  console_.show();
  ShellContext shell{console_, drives_, fs_, sort_, lockWait_, *lockClock_};
  try {
    runCommand(commandLine, shell);
  } catch (const RunFailure&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw RunFailure(message::outOfMemory);
  } catch (const std::exception&) {
    throw RunFailure(message::illegalFunctionCall);
  }
}

}  // namespace shelfmark
