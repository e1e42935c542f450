#pragma once
// The sort filter behind SORT <IN >OUT: orders the lines of a text file of any size in bounded
// memory. Lines that do not fit the memory bound are sorted in runs, written one after the other
// to a temporary file in the run folder, and merged; that file has no name from the moment it is
// created, so nothing is left behind, whatever happens to the sort.
//
// The order is that of line_collation.h. Every line keeps its bytes and its line end; a last line
// without a line end gets CR LF. The data ends at the end of the file or at its first Control-Z,
// as record files do.

#include <cstddef>
#include <string>

#include "common/files/file_system.h"

namespace shelfmark {

// How a sort ended; the command interpreter turns each into its own screen text.
enum class SortStatus {
  sorted,
  inputMissing,     // the input file does not exist
  inputUnreadable,  // the input cannot be opened or read
  diskFull,         // the output's disk, or the disk of the runs, took fewer bytes than sent
  outputFailed,     // the output cannot be created, written or put in place
  runsFailed,       // the temporary file of the runs cannot be created, written or read
  outOfMemory,      // the memory for the sort cannot be had
};

struct SortResult {
  SortStatus status = SortStatus::sorted;
  int error = 0;  // the errno behind a failure
};

// The host fills them in (common/host/host_environment.h).
struct SortOptions {
  std::size_t memoryBytes = 64u << 20;  // lines, their index and every buffer of the sort
  std::string runFolder;                // where the runs go ($TMPDIR); empty: the output's folder
  // The threads the sort keeps busy, the caller's among them: the input read ahead, the output
  // written behind, a large run ordered in parts. 1: every call on the caller's thread, none
  // started, so that the file system sees the same calls in the same order every time.
  unsigned threads = 1;
  long processId = 0;  // in the names of the sort's temporary files
};

// Writes the lines of `inputPath` in order to `outputPath`, which is created or replaced only
// when the sort is complete. A sort that fails leaves no file under `outputPath` (an earlier
// output of the same name is removed too, so that no stale result passes for this sort's), and
// never touches the input.
SortResult sortFile(const std::string& inputPath, const std::string& outputPath,
                    const SortOptions& options, FileSystem& fs);

}  // namespace shelfmark
