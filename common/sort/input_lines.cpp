/*
 * Reads a file chunk by chunk and hands out its lines, each with its line end. A line whole within
 * a chunk is a view into it; one cut by the chunk's end is put together in pending_. Either view
 * holds only until the following call of next. When reading ahead, a task fills spare_ while lines
 * are taken from chunk_, and fill swaps the two.
 */
#include "common/sort/input_lines.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "common/files/record_line.h"
#include "common/sort/sort_failure.h"

namespace shelfmark {

InputLines::InputLines(const std::string& path, std::size_t chunkBytes, bool readingAhead,
                       FileSystem& fs)
    : fs_(fs),
      readingAhead_(readingAhead),
      chunk_(chunkBytes),
      spare_(readingAhead ? chunkBytes : 0) {
  fd_ = fs_.open(path.c_str(), OpenFlags::read);
  if (fd_ < 0) {
    failSort(errno == ENOENT ? SortStatus::inputMissing : SortStatus::inputUnreadable, errno);
  }
  FileStatus status;
  if (fs_.fstat(fd_, status) == 0 && status.kind == FileKind::folder) {
    failSort(SortStatus::inputUnreadable, EISDIR);
  }
  if (readingAhead_) readAhead();
}

InputLines::~InputLines() {
  // The task uses spare_ and fd_, so it must end before they go; wait, unlike get, does not raise
  // its failure.
  if (reading_.valid()) reading_.wait();
  if (fd_ >= 0) fs_.close(fd_);
}

std::size_t InputLines::readChunk(std::vector<char>& into) {
  const std::int64_t got = fs_.read(fd_, into.data(), into.size());
  if (got < 0) failSort(SortStatus::inputUnreadable, errno);
  return static_cast<std::size_t>(got);
}

void InputLines::readAhead() {
  reading_ = std::async(std::launch::async, [this] { return readChunk(spare_); });
}

bool InputLines::fill() {
  if (endOfData_) return false;
  std::size_t got;
  if (readingAhead_) {
    // Raises a read failure of the task here, and must precede the swap, since the task fills
    // spare_ until then.
    got = reading_.get();
    std::swap(chunk_, spare_);
  } else {
    got = readChunk(chunk_);
  }
  begin_ = 0;
  end_ = got;
  const void* stop = std::memchr(chunk_.data(), controlZ, end_);
  // With Control-Z third of 5 bytes, end_ becomes 2: those two are still used, and the next fill
  // returns false.
  if (stop != nullptr) end_ = static_cast<const char*>(stop) - chunk_.data();
  endOfData_ = got == 0 || stop != nullptr;
  if (!endOfData_ && readingAhead_) readAhead();
  return end_ > 0 || !endOfData_;
}

bool InputLines::next(LineView& line) {
  if (finished_) return false;
  if (pendingHandedOut_) {
    pending_.clear();
    pendingHandedOut_ = false;
  }
  for (;;) {
    const char* from = chunk_.data() + begin_;
    const void* lineFeed = std::memchr(from, '\n', end_ - begin_);
    if (lineFeed != nullptr) {
      std::size_t length = static_cast<const char*>(lineFeed) - from + 1;
      begin_ += length;
      if (pending_.empty()) {
        line = {from, length};
        return true;
      }
      pending_.append(from, length);
      break;
    }
    // The next fill replaces the chunk, so the start of a cut line is copied first: "AB" here and
    // "C\n" in the next chunk give "ABC\n".
    pending_.append(from, end_ - begin_);
    begin_ = end_;
    if (!fill()) {
      if (pending_.empty()) return finish();
      pending_.append(missingLineEnd(pending_.back()));
      break;
    }
  }
  line = {pending_.data(), pending_.size()};
  pendingHandedOut_ = true;
  return true;
}

bool InputLines::finish() {
  // Makes later calls return before they search the emptied chunk.
  finished_ = true;
  chunk_ = {};
  spare_ = {};
  pending_ = {};
  return false;
}

}  // namespace shelfmark
