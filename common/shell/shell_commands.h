#pragma once
// The commands of the command interpreter and what they share: the parsed command line, the
// place their text goes, and the interpreter's own texts for what goes wrong.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/console/console.h"
#include "common/files/drives.h"
#include "common/files/file_locks.h"
#include "common/files/file_system.h"
#include "common/sort/external_sort.h"

namespace shelfmark {

// One command line taken apart: the command's name, its words, and the files of < and >.
struct CommandLine {
  std::string name;                // in capitals: "SORT"
  std::vector<std::string> words;  // the arguments, as typed
  std::string input;               // the name after <, or empty
  std::string output;              // the name after >, or empty
};

// What a command works with.
struct ShellContext {
  Console& console;
  const DriveFolders& drives;
  FileSystem& fs;
  const SortOptions& sort;   // SORT's settings; its process id names COPY's temporary file too
  const LockWait& lockWait;  // how long a file another program has locked is waited for
  WaitClock& lockClock;

  void show(std::string_view line);  // one line of the command's text, at the cursor
};

// The interpreter's texts, spelled as it shows them.
namespace shellText {
inline constexpr const char* badCommand = "Bad command or file name";
inline constexpr const char* badParameters = "Invalid number of parameters";
inline constexpr const char* invalidParameter = "Invalid parameter";
inline constexpr const char* syntaxError = "Syntax error";
inline constexpr const char* fileNotFound = "File not found";
inline constexpr const char* invalidName = "Invalid filename or file not found";
inline constexpr const char* duplicateName = "Duplicate file name or file not found";
inline constexpr const char* ontoItself = "File cannot be copied onto itself";
inline constexpr const char* diskFull = "Insufficient disk space";
inline constexpr const char* noMemory = "Insufficient memory";
inline constexpr const char* accessDenied = "Access denied";
inline constexpr const char* noTemporaryFile = "Unable to create temporary file";
inline constexpr const char* copied = "        1 file(s) copied";
inline constexpr const char* noneCopied = "        0 file(s) copied";
}  // namespace shellText

// The text for a file that cannot be reached or used (errno), on drive `drive`.
std::string fileProblemText(int error, char drive, bool writing);
// The text for a RunFailure of name resolution ("Bad file name", "Disk not ready", ...).
std::string nameProblemText(const std::string& message, std::string_view name);

void sortCommand(const CommandLine& line, ShellContext& shell);
void renameCommand(const CommandLine& line, ShellContext& shell);
void copyCommand(const CommandLine& line, ShellContext& shell);
void dirCommand(const CommandLine& line, ShellContext& shell);

}  // namespace shelfmark
