#pragma once
// The command interpreter: SORT <IN >OUT, REN OLD NEW, COPY FILE and DIR NAME, done in-process.
// What a command prints goes to the console at the cursor; its failures are shown there and are
// not reported to the caller.

#include <cstddef>
#include <string_view>

#include "common/console/console.h"
#include "common/files/drives.h"
#include "common/files/file_locks.h"
#include "common/files/file_system.h"
#include "common/sort/external_sort.h"

namespace shelfmark {

class CommandShell {
 public:
  // `sort`: how SORT sorts (its memory, its run folder, its threads) and the process id that
  // the temporary files of SORT and COPY carry.
  CommandShell(Console& console, DriveFolders drives, FileSystem& fs, SortOptions sort);

  void run(std::string_view commandLine);

  // The sort's memory bound (bytes); runs beyond it go to the run folder.
  void setSortMemory(std::size_t bytes) { sort_.memoryBytes = bytes; }

  // How a command waits for a file another program has locked (file_locks.h).
  void setLockWait(LockWait wait, WaitClock& clock) {
    lockWait_ = wait;
    lockClock_ = &clock;
  }

 private:
  Console& console_;
  DriveFolders drives_;
  FileSystem& fs_;
  SortOptions sort_;
  LockWait lockWait_;
  WaitClock* lockClock_ = &steadyWaitClock();
};

}  // namespace shelfmark
