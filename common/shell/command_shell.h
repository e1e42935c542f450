#pragma once
// The command interpreter: SORT <IN >OUT, REN OLD NEW, COPY FILE and DIR NAME, done in-process.
// What a command prints goes to the console at the cursor; its failures are shown there and are
// not reported to the caller.

#include <cstddef>
#include <string_view>

#include "common/console/console.h"
#include "common/files/drives.h"
#include "common/files/file_system.h"

namespace shelfmark {

class CommandShell {
 public:
  CommandShell(Console& console, DriveFolders drives, FileSystem& fs = hostFileSystem());

  void run(std::string_view commandLine);

  // The sort's memory bound (bytes); runs beyond it go to $TMPDIR.
  void setSortMemory(std::size_t bytes) { sortMemory_ = bytes; }

 private:
  Console& console_;
  DriveFolders drives_;
  FileSystem& fs_;
  std::size_t sortMemory_ = 64u << 20;
};

}  // namespace shelfmark
