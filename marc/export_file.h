#pragma once
// The export's output, a host file that appears whole or not at all: its bytes are written
// under a temporary name beside it, in blocks, and synced before the rename gives it its name.
// Whatever fails on the way is a RunFailure that names the output; the temporary file is then
// removed, and nothing stands under the output's name that was not there before.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/files/file_system.h"

namespace shelfmark::marc {

class ExportFile {
 public:
  ExportFile(FileSystem& fs, std::string path, long processId);
  ExportFile(const ExportFile&) = delete;
  ExportFile& operator=(const ExportFile&) = delete;
  ~ExportFile();  // removes the temporary file of an export that did not finish

  // Appended to what is written; sent to the disk a block at a time.
  void write(std::string_view bytes);
  // The rest written, synced, and the file renamed to its own name.
  void finish();

 private:
  void flush();
  [[noreturn]] void fail(int error) const;

  FileSystem& fs_;
  std::string path_;
  std::string temp_;
  int fd_ = -1;
  std::string pending_;
  std::int64_t written_ = 0;        // the bytes written to the file so far
  std::int64_t writebackFrom_ = 0;  // where the disk was last asked to start writing
  bool finished_ = false;
};

}  // namespace shelfmark::marc
