#pragma once
// The fields of one record file opened for input, read through a buffer.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/file_system.h"
#include "common/values.h"

namespace shelfmark {

class RecordReader {
 public:
  // Larger than the 512 bytes of a diskette sector, so that a file streams at disk speed; and
  // no larger, so that what a read brings in is still in the processor's cache when the fields
  // are taken from it (a buffer of 256 KiB reads a large file a quarter slower).
  static constexpr std::size_t bufferSize = 64 * 1024;

  // How many bytes are read between two looks of the read watch.
  static constexpr std::size_t watchEvery = 1024 * 1024;

  // Takes over `fd`, positioned where reading begins. `watch`, when given, is called after each
  // watchEvery bytes read, so that a break can end the read of a huge file, or of one field that
  // never ends, by throwing.
  RecordReader(FileSystem& fs, int fd, std::function<void()> watch = {});
  ~RecordReader();  // closes the file if close() was not called
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;

  bool atEnd() {
    if (pos_ == end_) readMore();
    return pos_ == end_;
  }
  // The fields in order into `values` (resized to kinds.size(), its strings reused).
  // "Input past end of file", "Overflow".
  void readFields(std::span<const ItemKind> kinds, std::vector<Value>& values);

  void close();  // the file is closed even when this raises

 private:
  // A field that runs on past the bytes at hand is the rare case, kept out of the field loop.
  [[gnu::cold, gnu::noinline]] const char* readFieldOn(ItemKind kind, Value& value);
  void readMore();
  void countRead(std::size_t bytes);  // calls the watch at its pace
  void makeRoom(std::size_t kept);
  std::size_t readSpace() const { return std::max(bufferSize, room_); }

  // The room in front of the reads for a field begun in one read and ended in the next: larger
  // than a record line, so that it grows only for a field that runs on and on.
  static constexpr std::size_t usualRoom = 4096;

  FileSystem& fs_;
  int fd_;                        // -1 once closed
  std::size_t room_ = usualRoom;  // the room in front of the reads
  std::unique_ptr<char[]> in_;    // the room, the reads, then a read-ahead; all zeroed at first
  std::size_t pos_ = room_;       // the next byte to take
  std::size_t end_ = room_;       // the end of the bytes read
  bool dataEnded_ = false;        // the end of the file, or its first Control-Z, was read
  std::string gathered_;          // the characters of a number with a line feed inside
  std::function<void()> watch_;
  std::size_t readSinceWatch_ = 0;
};

}  // namespace shelfmark
