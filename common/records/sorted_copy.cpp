#include "common/records/sorted_copy.h"

#include <string>

#include "common/files/drives.h"
#include "common/shell/command_shell.h"

namespace shelfmark {

namespace {

bool fileExists(RecordFiles& files, std::string_view name) {
  return resolveFileName(files.drives(), name, files.fileSystem()).exists;
}

void showLine(Console& console, std::string_view text) {
  console.printText(text);
  console.endLine();
}

}  // namespace

bool acceptSortedCopy(Console& console, RecordFiles& files, std::string_view original,
                      std::string_view sorted) {
  if (sortOutputComplete(files.drives(), original, sorted, files.fileSystem())) return true;
  if (fileExists(files, sorted)) files.deleteFile(sorted);
  showLine(console, std::string(original) + " left unsorted: the sort did not complete.");
  showLine(console, "Hit any key to continue");
  console.waitForKey();
  return false;
}

}  // namespace shelfmark
