#include "common/records/sorted_replacement.h"

#include "common/records/sorted_copy.h"
#include "common/run_failure.h"
#include "common/shell/command_lines.h"
#include "common/shell/command_shell.h"

namespace shelfmark {

namespace {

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

void sortAndReplace(Runtime& runtime, std::string_view original, std::string_view sorted) {
  runtime.commandShell().run(sortCommandLine(original, sorted));
  if (!acceptSortedCopy(runtime.console, runtime.files, original, sorted)) return;
  replaceBySortedCopy(runtime.files, original, sorted);
}

}  // namespace shelfmark
