#pragma once
// A file sorted into a copy by the command interpreter, and given way to that copy once it holds
// every line of the file, without a moment in which neither holds the records: deleting the
// original first and renaming the copy after would leave, when the rename fails, the only whole
// copy under the sort's name, for the next sort to overwrite.

#include <string_view>

#include "common/runtime/runtime.h"

namespace shelfmark {

// Sorts `original` into `sorted` with the command interpreter's SORT. When the copy holds all
// of the original (acceptSortedCopy), it takes the original's name in one rename; when that
// rename cannot be done, the original stays as it was, the copy is removed (so that no later
// step takes it for the file), and the failure goes on to the program's failure report. When
// the copy does not hold all of it, the original stays as it was, for a later run to sort again.
void sortAndReplace(Runtime& runtime, std::string_view original, std::string_view sorted);

}  // namespace shelfmark
