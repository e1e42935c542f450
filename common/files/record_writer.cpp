#include "common/files/record_writer.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "common/files/file_failure.h"
#include "common/files/record_line.h"
#include "common/numbers/number_layout.h"

namespace shelfmark {

RecordWriter::RecordWriter(FileSystem& fs, int fd, std::int64_t start)
    : fs_(fs), fd_(fd), written_(start) {
  out_.reserve(bufferSize + bufferSize / 4);
}

RecordWriter::~RecordWriter() {
  if (fd_ >= 0) fs_.close(fd_);
}

// A double quote would end the field early and shift every later field of the file, so it is
// stored as an apostrophe.
void RecordWriter::appendTextField(const std::string& text) {
  out_ += '"';
  const std::size_t start = out_.size();
  out_ += text;
  std::replace(out_.begin() + static_cast<std::ptrdiff_t>(start), out_.end(), '"', '\'');
  out_ += '"';
}

void RecordWriter::endRecordLine() {
  out_ += recordLineEnd;
  recordEnds_.push_back(out_.size());
  if (out_.size() >= bufferSize) flush();
}

void RecordWriter::writeRecord(std::span<const Value> items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out_ += ',';
    if (const std::string* text = std::get_if<std::string>(&items[i])) {
      appendTextField(*text);
    } else {
      out_ += fileNumberText(numberOf(items[i]));
    }
  }
  endRecordLine();
}

void RecordWriter::endUnfinishedLine(std::string_view lineEnd) {
  out_ += lineEnd;
  recordEnds_.push_back(out_.size());
}

void RecordWriter::flush() {
  const WriteResult result = writeAll(fs_, fd_, out_);
  if (result.error != 0) failWrite(result.written, result.error);
  written_ += static_cast<std::int64_t>(out_.size());
  out_.clear();
  recordEnds_.clear();
}

// Whatever the cause: half a line left by a damaged disk or a pulled stick reads later as a
// whole record just as one left by a full disk does.
void RecordWriter::failWrite(std::size_t sent, int error) {
  cutBackToLastWholeLine(sent);
  out_.clear();
  recordEnds_.clear();
  raiseFileFailure(error, FileStep::transfer);
}

// Half a record line on the disk would later read as a whole record with a shortened last
// field, so the file ends after the last record line that reached the disk whole.
void RecordWriter::cutBackToLastWholeLine(std::size_t sent) {
  std::size_t whole = 0;
  for (std::size_t end : recordEnds_) {
    if (end <= sent) whole = end;
  }
  const std::int64_t cut = written_ + static_cast<std::int64_t>(whole);
  fs_.ftruncate(fd_, cut);  // a device (no file to cut) refuses; nothing more can be done
  fs_.seek(fd_, cut);
  written_ = cut;
}

namespace {

// A device or a file system that keeps nothing to sync says so; that is no failure.
bool syncFailed(int result) {
  return result != 0 && errno != EINVAL && errno != ENOTSUP;
}

}  // namespace

void RecordWriter::commit() {
  flush();
  if (syncFailed(fs_.fdatasync(fd_))) raiseFileFailure(errno, FileStep::transfer);
}

void RecordWriter::close() {
  try {
    flush();
  } catch (...) {
    fs_.close(std::exchange(fd_, -1));
    throw;
  }
  int error = 0;
  // Only after the sync has the data reached the diskette (or stick) that may be pulled next.
  if (syncFailed(fs_.fsync(fd_))) error = errno;
  if (fs_.close(std::exchange(fd_, -1)) != 0 && error == 0) error = errno;
  if (error != 0) raiseFileFailure(error, FileStep::transfer);
}

}  // namespace shelfmark
