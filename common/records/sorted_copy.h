#pragma once
// Replacing a file by its sorted copy without ever losing it. The command interpreter does not
// say whether a sort worked (a missing filter, a full disk), so the original may go only when
// the sort's output holds all of it.

#include <string_view>

#include "common/console/console.h"
#include "common/files/record_file.h"

namespace shelfmark {

// True when `sorted` holds the whole of `original`, which may then be deleted and `sorted`
// renamed in its place. Otherwise `original` stays as it is, whatever the sort left in `sorted`
// is removed (so that a later rename cannot take a part for the whole), the console shows
// "<original> left unsorted: the sort did not complete." and "Hit any key to continue" on the
// next lines, a key is awaited, and the answer is false.
bool acceptSortedCopy(Console& console, RecordFiles& files, std::string_view original,
                      std::string_view sorted);

}  // namespace shelfmark
