#pragma once
// An export's output file, which takes its name only when it is whole: its bytes go to a hidden
// file beside it, are synced, and the one rename then puts them in place, so that a library
// system never reads half an export, and a failure leaves whatever had the name as it was.

#include <string>
#include <string_view>

#include "common/files/file_system.h"

namespace shelfmark::marc {

class WholeOutput {
 public:
  // Opens the hidden file in `path`'s folder. A failure is a RunFailure about `path`.
  WholeOutput(FileSystem& fs, std::string path, long processId);
  ~WholeOutput();  // without finish(): the hidden file is removed, `path` left as it was
  WholeOutput(const WholeOutput&) = delete;
  WholeOutput& operator=(const WholeOutput&) = delete;

  void write(std::string_view bytes);  // kept, and written out in pieces of a buffer's size
  void finish();                       // written, synced, closed and renamed to `path`

 private:
  void flush();
  [[noreturn]] void fail(int error);  // the hidden file removed, RunFailure about `path`

  FileSystem& fs_;
  std::string path_;
  std::string temp_;
  int fd_ = -1;
  std::string pending_;
};

}  // namespace shelfmark::marc
