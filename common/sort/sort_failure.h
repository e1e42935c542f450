#pragma once
// How the sort's files fail: every call goes through FileSystem; a failure is raised as
// SortFailure and becomes the SortResult of sortFile.

#include <cerrno>

#include "common/sort/external_sort.h"

namespace shelfmark {

struct SortFailure {
  SortStatus status;
  int error;  // errno
};

[[noreturn]] inline void failSort(SortStatus status, int error) {
  throw SortFailure{status, error};
}

// A file that could not be made or written: its disk is full, or else `otherwise` failed.
[[noreturn]] inline void failWriting(SortStatus otherwise, int error) {
  const bool diskFull = error == ENOSPC || error == EDQUOT || error == EFBIG;
  failSort(diskFull ? SortStatus::diskFull : otherwise, error);
}

}  // namespace shelfmark
