/*
 * Splits a source of bytes into lines through one buffer. next() looks for a line feed from pos_
 * onward and asks fill() for more when it finds none; fill() drops the bytes before pos_ and
 * appends the next read. fileLines() and textLines() supply the source, so an open file and a text
 * in memory are split by the same rules.
 */
#include "shelfmark/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "common/files/file_failure.h"
#include "common/files/record_line.h"

namespace shelfmark::launcher {
namespace {

// As the record reader's: a read of this size streams a file at disk speed.
constexpr std::size_t readSize = 64 * 1024;

}  // namespace

LineReader::LineReader(Source source, bool endAtControlZ)
    : source_(std::move(source)), endAtControlZ_(endAtControlZ) {}

// More bytes after those not yet taken; false when the data has ended.
bool LineReader::fill() {
  if (ended_) return false;
  buffer_.erase(0, pos_);
  pos_ = 0;
  const std::size_t kept = buffer_.size();
  buffer_.resize(kept + readSize);
  const std::size_t got = source_(buffer_.data() + kept, readSize);
  buffer_.resize(kept + got);
  if (endAtControlZ_) {
    // Only the new bytes are searched, as the kept ones were searched when they came in. What
    // follows the Control-Z is dropped.
    const std::size_t z = buffer_.find(controlZ, kept);
    if (z != std::string::npos) {
      buffer_.resize(z);
      ended_ = true;
    }
  }
  if (got == 0) ended_ = true;
  return got > 0;
}

bool LineReader::next(std::string& line) {
  std::size_t end = buffer_.find('\n', pos_);
  while (end == std::string::npos) {
    // With 10 bytes of an unfinished line kept, the search goes on at index 10 of the refilled
    // buffer.
    const std::size_t searched = buffer_.size() - pos_;  // fill() moves the line to the front
    if (!fill()) break;
    end = buffer_.find('\n', searched);
  }
  if (end == std::string::npos) {
    if (pos_ == buffer_.size()) return false;
    end = buffer_.size();
  }
  line.assign(buffer_, pos_, end - pos_);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // For a last line without a line feed, end is already the buffer's size, and end + 1 would lie
  // past it.
  pos_ = std::min(end + 1, buffer_.size());
  ++lineNumber_;
  return true;
}

LineReader fileLines(FileSystem& fs, int fd) {
  return LineReader(
      [&fs, fd](char* into, std::size_t room) {
        const std::int64_t got = fs.read(fd, into, room);
        if (got < 0) raiseFileFailure(errno, FileStep::transfer);
        return static_cast<std::size_t>(got);
      },
      true);
}

LineReader textLines(std::string_view text, bool endAtControlZ) {
  return LineReader(
      [text, at = std::size_t{0}](char* into, std::size_t room) mutable {
        const std::size_t n = std::min(room, text.size() - at);
        std::memcpy(into, text.data() + at, n);
        at += n;
        return n;
      },
      endAtControlZ);
}

}  // namespace shelfmark::launcher
