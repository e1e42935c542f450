#pragma once
// The temporary file that holds the sort's ordered runs until they are merged.

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/files/file_system.h"
#include "common/sort/external_sort.h"
#include "common/sort/file_writer.h"

namespace shelfmark {

// A part of the run file holding one ordered run.
struct RunSegment {
  std::int64_t offset = 0;
  std::int64_t length = 0;
};

// The runs, one after the other in one file under the run folder. The file's name is removed
// as soon as it is open, so the file goes when it is closed or the process ends.
class RunFile {
 public:
  // In options.runFolder, written behind where options.threads allow.
  RunFile(const SortOptions& options, std::size_t bufferBytes, FileSystem& fs);
  ~RunFile();
  RunFile(const RunFile&) = delete;
  RunFile& operator=(const RunFile&) = delete;

  FileWriter& writer() { return writer_; }
  // The run written through writer() since the last call.
  RunSegment endRun();
  // Up to `count` bytes from `offset`; fewer only at the end of the file.
  std::size_t read(std::int64_t offset, char* into, std::size_t count);
  // The bytes from..to have been read for the last time: their pages go back to the system at
  // once, where the output of the merge takes them up again, instead of fresh ones. Returns
  // where the bytes given back end (whole pages only).
  std::int64_t release(std::int64_t from, std::int64_t to);

 private:
  FileSystem& fs_;
  FileWriter writer_;
  int fd_ = -1;
  std::int64_t runStart_ = 0;  // where the run being written begins
  std::string leftName_;       // the file's name when it could not be removed at once
};

}  // namespace shelfmark
