#pragma once
// What one shelfmark-marc command is given: its words, the streams it talks on, the card files'
// drives and the process's id. Every command takes one, so that a test runs it on string streams
// and temporary drives.

#include <iosfwd>
#include <string>
#include <vector>

#include "common/files/record_file.h"

namespace shelfmark::marc {

struct MarcRun {
  std::vector<std::string> args;  // the words after the command's name
  std::ostream& out;              // the summary
  std::ostream& err;              // what went wrong
  RecordFiles& files;             // the drives, on the file system, with the lock wait
  long processId = 0;             // for the names of temporary files
};

// One row per command word: its name, its line of usage, and what it runs.
struct MarcCommand {
  const char* name;   // "import"
  const char* usage;  // the synopsis and a line of what it does
  int (*run)(MarcRun& run);
};

}  // namespace shelfmark::marc
