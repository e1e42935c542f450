#include "common/records/sorted_replacement.h"

#include "common/run_failure.h"

namespace shelfmark {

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

}  // namespace shelfmark
