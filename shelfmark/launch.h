#pragma once
// What one launcher command is given: its words, the streams it talks on and the folders of the
// Shelfmark home. Every command takes one, so that a test runs it on string streams.

#include <iosfwd>
#include <string>
#include <vector>

#include "shelfmark/launcher_folders.h"

namespace shelfmark::launcher {

struct Launch {
  std::vector<std::string> args;  // the words after the command's name
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  LauncherFolders folders;
};

}  // namespace shelfmark::launcher
