#pragma once
// The sorted output, written under a temporary name and put in place when complete.

#include <string>

#include "common/files/file_system.h"
#include "common/sort/external_sort.h"
#include "common/sort/file_writer.h"

namespace shelfmark {

// The output under a temporary name in its own folder, so that the name of the output never
// holds a half-sorted file, and a sort that fails leaves none there.
class OutputFile {
 public:
  OutputFile(std::string path, std::string inputPath, const SortOptions& options, FileSystem& fs);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void create();
  FileWriter& writer() { return writer_; }
  void finish();      // everything written and the file closed
  void putInPlace();  // the temporary file takes the output's name
  void discard();     // after a failure: no file left under either name

 private:
  std::string path_;       // the output's name
  std::string inputPath_;  // never removed, even when it is the output too
  std::string tempPath_;   // the file being written
  long processId_;         // in its name
  FileSystem& fs_;
  FileWriter writer_;
  int fd_ = -1;
  bool placed_ = false;
};

}  // namespace shelfmark
