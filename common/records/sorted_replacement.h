#pragma once
// A file given way to its accepted sorted copy without a moment in which neither holds the
// records: deleting the original first and renaming the copy after would leave, when the
// rename fails, the only whole copy under the sort's name, for the next sort to overwrite.

#include <string_view>

#include "common/files/record_file.h"

namespace shelfmark {

// `sorted` takes the name of `original` in one rename. When that cannot be done the original
// stays as it was, `sorted` is removed (so that no later step takes it for the file), and the
// failure goes on to the program's failure report.
void replaceBySortedCopy(RecordFiles& files, std::string_view original, std::string_view sorted);

}  // namespace shelfmark
