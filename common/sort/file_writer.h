#pragma once
// Buffered writing to an open file, so that the sort makes few large writes.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "common/files/file_system.h"
#include "common/sort/sort_failure.h"

namespace shelfmark {

// Writing behind, a full buffer is written by a thread of the writer's own, which lives as long
// as the writer, while the sort fills the other buffer; else the one buffer is written where it
// is full.
class FileWriter {
 public:
  FileWriter(FileSystem& fs, SortStatus failure, bool writeBehind)
      : fs_(fs), failure_(failure), writeBehind_(writeBehind) {}
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  void attach(int fd) { fd_ = fd; }
  void setBuffer(std::size_t bytes);  // both buffers together; flushes first
  void write(const char* data, std::size_t length);
  void flush();    // every byte written; raises the failure of any write
  void abandon();  // after a failure: waits for a write under way, whatever its outcome
  std::int64_t written() const { return handedOver_ + static_cast<std::int64_t>(used_); }

 private:
  void handOver();      // the filled buffer goes to the writing thread, or to the file
  void waitForWrite();  // raises the failure of the write under way
  void writeSpare();    // the writing thread's work: each buffer handed over, as it comes
  void writeAll(const char* data, std::size_t length);

  FileSystem& fs_;
  SortStatus failure_;           // what a failed write other than a full disk is
  bool writeBehind_;             // a thread writes while the sort fills the other buffer
  int fd_ = -1;                  // the file written
  std::vector<char> buffer_;     // bytes not yet handed over
  std::vector<char> spare_;      // the buffer being written, or free
  std::size_t used_ = 0;         // bytes of buffer_ in use
  std::int64_t handedOver_ = 0;  // bytes handed to the writing thread or written

  // Between the sort and the writing thread, under mutex_.
  std::thread thread_;                 // started by the first buffer handed over
  std::mutex mutex_;                   // guards the four below
  std::condition_variable turn_;       // a buffer handed over, written, or the end
  std::size_t spareLength_ = 0;        // bytes of spare_ to be written; 0 when it is free
  bool ending_ = false;                // the writer is going away
  std::optional<SortFailure> failed_;  // the failure of the last write, not yet raised
};

}  // namespace shelfmark
