#pragma once
// The lines of a record file one at a time, so that a register of a million books is searched
// without being held whole, and each line is known by its number for the clerk.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "common/files/file_system.h"

namespace shelfmark::launcher {

class LineReader {
 public:
  // Reads up to `room` bytes into `into`; 0 at the end.
  using Source = std::function<std::size_t(char* into, std::size_t room)>;

  // The data of a record file ends at its first Control-Z (record_line.h); an edited copy's
  // does not, so that a Control-Z typed in it is seen and refused.
  LineReader(Source source, bool endAtControlZ);

  // The next line without its line end (a line feed, or CR LF), into `line`; false after the
  // last. A last line without a line end is a line too.
  bool next(std::string& line);
  std::size_t lineNumber() const { return lineNumber_; }  // of the line last given

 private:
  bool fill();

  Source source_;
  bool endAtControlZ_;
  std::string buffer_;
  std::size_t pos_ = 0;
  bool ended_ = false;
  std::size_t lineNumber_ = 0;
};

// The lines of the file open on `fd`, read through `fs`; a read that fails raises its file
// failure (RunFailure).
LineReader fileLines(FileSystem& fs, int fd);

// The lines of `text`, which must outlive the reader.
LineReader textLines(std::string_view text, bool endAtControlZ);

}  // namespace shelfmark::launcher
