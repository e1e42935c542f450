#pragma once
// The input of the sort filter cut into lines.

#include <cstddef>
#include <future>
#include <string>
#include <vector>

#include "common/files/file_system.h"

namespace shelfmark {

// One line of the input, its line feed included.
struct LineView {
  const char* data = nullptr;
  std::size_t length = 0;
};

// The lines of the input file up to its end of data, read in large chunks, the next one read
// ahead on a thread of its own where the sort may use one. A last line without line end is
// given one.
class InputLines {
 public:
  InputLines(const std::string& path, std::size_t chunkBytes, bool readingAhead, FileSystem& fs);
  ~InputLines();
  InputLines(const InputLines&) = delete;
  InputLines& operator=(const InputLines&) = delete;

  // The next line; false at the end of data, when the chunk's memory is given back too.
  bool next(LineView& line);

 private:
  bool fill();       // the next chunk; false at the end of data
  bool finish();     // gives the memory back; false
  void readAhead();  // starts reading the next chunk into spare_ on a second thread
  std::size_t readChunk(std::vector<char>& into);

  FileSystem& fs_;
  bool readingAhead_;
  int fd_ = -1;
  std::vector<char> chunk_;           // the bytes read
  std::vector<char> spare_;           // the chunk being read ahead, when reading ahead
  std::future<std::size_t> reading_;  // the read into spare_, its byte count
  std::size_t begin_ = 0;             // the first byte of chunk_ not yet handed out
  std::size_t end_ = 0;               // the end of the data in chunk_
  bool endOfData_ = false;            // the file's end or its Control-Z has been read
  std::string pending_;               // a line begun in an earlier chunk
  bool pendingHandedOut_ = false;     // pending_ was the last line handed out
  bool finished_ = false;             // the end of data has been reported
};

}  // namespace shelfmark
