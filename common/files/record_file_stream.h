#pragma once
// One open record file: the buffered reading of fields with its look-ahead, and the buffered
// writing of record lines that never leaves half a record line behind on a full disk.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/file_system.h"
#include "common/values.h"

namespace shelfmark {

enum class FileMode { input, output, append };

class RecordFile {
 public:
  // Larger than the 512 bytes of a diskette sector, so that a file streams at disk speed; and
  // no larger, so that what a read brings in is still in the processor's cache when the fields
  // are taken from it (a buffer of 256 KiB reads a large file a quarter slower).
  static constexpr std::size_t bufferSize = 64 * 1024;

  // Takes over `fd`, positioned at `start`, where reading or writing begins.
  RecordFile(FileSystem& fs, int fd, FileMode mode, std::int64_t start);
  ~RecordFile();  // closes the file if close() was not called, losing unwritten data
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  FileMode mode() const { return mode_; }
  // Which host file this is, so that it is opened only once.
  const FileIdentity& identity() const { return identity_; }

  // Input.
  bool atEnd() { return !haveData(); }
  // The fields in order into `values` (resized to kinds.size(), its strings reused).
  // "Input past end of file", "Overflow".
  void readFields(std::span<const ItemKind> kinds, std::vector<Value>& values);

  // Output and append.
  void writeRecord(std::span<const Value> items);
  // Bytes that end a last line written elsewhere without its line end, before the first record.
  void endUnfinishedLine(std::string_view lineEnd);

  void close();  // flushes and closes; the file is closed even when this raises

 private:
  std::size_t readFieldsInBuffer(std::span<const ItemKind> kinds, std::vector<Value>& values,
                                 std::size_t first);
  void readField(ItemKind kind, Value& value);
  bool haveData() { return pos_ < end_ || fill(); }
  bool fill();
  void skipBlanks();
  void endField();
  void consumeLineFeed();
  void readQuotedText(std::string& text);
  void readPlainText(std::string& text);
  float readNumber();

  void appendTextField(const std::string& text);
  void endRecordLine();
  void flush();
  [[noreturn]] void failWrite(std::size_t written, int error);
  void cutBackToLastWholeLine(std::size_t written);

  FileSystem& fs_;
  int fd_;  // -1 once closed
  FileMode mode_;
  FileIdentity identity_;

  std::unique_ptr<char[]> in_;  // input: the bytes read ahead of the fields
  std::size_t pos_ = 0;         // the look-ahead character, when pos_ < end_
  std::size_t end_ = 0;         // bytes of data in in_
  bool dataEnded_ = false;      // the end of the file, or its first Control-Z, was read
  std::string numberField_;     // the characters of the number being read

  std::string out_;                      // output: record lines not yet on the disk
  std::vector<std::size_t> recordEnds_;  // where each whole record line in out_ ends
  std::int64_t written_ = 0;             // file offset of out_[0]; always after a line end
};

}  // namespace shelfmark
