#pragma once
// A record file as the clerk edits it: a UTF-8 copy, one record per line, each line ended by a
// line feed, the fields quoted as in the file. And the way back: each line checked as a record
// of the file's kind, then written as the programs write record lines.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/file_system.h"
#include "common/values.h"
#include "shelfmark/record_kinds.h"

namespace shelfmark::launcher {

// The copy of a file's bytes: its data (up to a Control-Z), line by line, in UTF-8.
std::string utf8Copy(std::string_view fileBytes);

struct LineProblem {
  std::size_t line = 0;  // from 1
  std::string what;      // in UTF-8: "10 fields, a patron has 9"
};

struct CheckedCopy {
  std::vector<std::vector<Value>> records;  // each line's fields, when there is no problem
  std::vector<LineProblem> problems;
};

// Every line of `copy` as a record of `kind`: in code page 437, with its fields as the programs
// write them. Empty lines at the end (an editor's last line end) are no records.
CheckedCopy checkCopy(const RecordKind& kind, std::string_view copy);

// `records` as record lines on the new file open on `fd` (code page 437, CR LF: the runtime's
// record writer), which is then synced and closed; a failure raises RunFailure.
void writeRecordLines(FileSystem& fs, int fd, const std::vector<std::vector<Value>>& records);

}  // namespace shelfmark::launcher
