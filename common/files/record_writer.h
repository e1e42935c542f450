#pragma once
// The record lines of one record file opened for output or append, gathered in a buffer and
// written so that a full disk never leaves half a record line behind.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/file_system.h"
#include "common/values.h"

namespace shelfmark {

class RecordWriter {
 public:
  // What is gathered before it is written.
  static constexpr std::size_t bufferSize = 64 * 1024;

  // Takes over `fd`, positioned at `start`, where writing begins.
  RecordWriter(FileSystem& fs, int fd, std::int64_t start);
  ~RecordWriter();  // closes the file if close() was not called, losing unwritten data
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  void writeRecord(std::span<const Value> items);
  // Bytes that end a last line written elsewhere without its line end, before the first record.
  void endUnfinishedLine(std::string_view lineEnd);

  // Every record line written so far is on the disk: written, and synced (fdatasync).
  void commit();
  void close();  // flushes, syncs and closes; the file is closed even when this raises

 private:
  void appendTextField(const std::string& text);
  void endRecordLine();
  void flush();
  [[noreturn]] void failWrite(std::size_t written, int error);
  void cutBackToLastWholeLine(std::size_t written);

  FileSystem& fs_;
  int fd_;                               // -1 once closed
  std::string out_;                      // record lines not yet on the disk
  std::vector<std::size_t> recordEnds_;  // where each whole record line in out_ ends
  std::int64_t written_ = 0;             // file offset of out_[0]; always after a line end
};

}  // namespace shelfmark
