#include "common/records/sorted_replacement.h"

#include <cerrno>

#include "common/files/file_failure.h"
#include "common/files/file_locks.h"
#include "common/records/sorted_copy.h"
#include "common/run_failure.h"
#include "common/shell/command_lines.h"
#include "common/shell/command_shell.h"
#include "common/shell/shell_commands.h"

namespace shelfmark {

namespace {

// The original's exclusive lock from the sort's start to the rename, so that no other program
// writes it between the sort's reading and the replacement: what it wrote would go with the old
// file. The sort and the check of this process go on under it (LocksHeldHere).
// False when another program has the original open. A missing original is simply made by the
// replacement, and any other failure to lock it is met by the sort and the replacement
// themselves; a lock held that cannot be made this process's is the disk error it is, raised
// about the original, for the sort would otherwise meet the lock and call the file in use.
bool lockOriginal(LockedFile& lock, RecordFiles& files, std::string_view original) {
  HostFile file;
  try {
    file = resolveFileName(files.drives(), original, files.fileSystem());
  } catch (const RunFailure&) {
    return true;
  }
  if (!file.exists) return true;
  if (lock.lock(file.path, LockKind::exclusive, files.lockWait(), files.lockClock()) != 0) {
    return errno != EAGAIN;
  }
  if (lock.shareWithThisProcess() != 0) {
    throw RunFailure(fileFailureMessage(errno, FileStep::transfer))
        .aboutFile({std::string(original), file.path});
  }
  return true;
}

void replaceBySortedCopy(RecordFiles& files, std::string_view original, std::string_view sorted) {
  try {
    files.replaceFile(original, sorted);
  } catch (const RunFailure&) {
    try {
      files.deleteFile(sorted);
    } catch (const RunFailure&) {
      // The failure already raised is the one to report; the copy is only a copy.
    }
    throw;
  }
}

}  // namespace

// A file another program has open is not sorted: the interpreter's words for it, and the notice
// of a file left as it was.
void sortAndReplace(Runtime& runtime, std::string_view original, std::string_view sorted) {
  LockedFile lock(runtime.files.fileSystem());
  if (!lockOriginal(lock, runtime.files, original)) {
    runtime.console.printText(shellText::accessDenied);
    runtime.console.endLine();
    showLeftUnsorted(runtime.console, original);
    return;
  }
  runtime.commandShell().run(sortCommandLine(original, sorted));
  if (!acceptSortedCopy(runtime.console, runtime.files, original, sorted)) return;
  replaceBySortedCopy(runtime.files, original, sorted);
}

}  // namespace shelfmark
