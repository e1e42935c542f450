/*
 * Collects small writes in a buffer and passes it on when the next piece does not fit: it is
 * written on the spot, or swapped with a second buffer that a thread writes. At most one write is
 * under way, so the bytes reach the file in order. A failure on the thread is kept until the
 * caller next waits for it, so only a flush shows that every byte was written.
 */
#include "common/sort/file_writer.h"

#include <cstring>
#include <utility>

namespace shelfmark {

// Flushing first leaves both buffers free, so resizing loses no bytes. With 1000 bytes, writing
// behind gets two buffers of 500; with 0, each non-empty write goes straight to the file.
void FileWriter::setBuffer(std::size_t bytes) {
  flush();
  buffer_.resize(writeBehind_ ? bytes / 2 : bytes);
  buffer_.shrink_to_fit();
  spare_.resize(writeBehind_ ? bytes / 2 : 0);
  spare_.shrink_to_fit();
}

void FileWriter::write(const char* data, std::size_t length) {
  if (length > buffer_.size() - used_) {
    handOver();
    if (length >= buffer_.size()) {
      // This piece bypasses the buffers, so the one handed over before it must be written first.
      waitForWrite();
      writeAll(data, length);
      handedOver_ += static_cast<std::int64_t>(length);
      return;
    }
  }
  std::memcpy(buffer_.data() + used_, data, length);
  used_ += length;
}

FileWriter::~FileWriter() {
  abandon();
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ending_ = true;
  }
  turn_.notify_all();
  thread_.join();
}

void FileWriter::handOver() {
  if (used_ == 0) return;
  if (!writeBehind_) {
    writeAll(buffer_.data(), used_);
    handedOver_ += static_cast<std::int64_t>(used_);
    used_ = 0;
    return;
  }
  waitForWrite();
  if (!thread_.joinable()) thread_ = std::thread([this] { writeSpare(); });
  // The thread reads spare_ only while spareLength_ is above 0, so after the wait the swap needs
  // no lock.
  std::swap(buffer_, spare_);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    spareLength_ = used_;
  }
  turn_.notify_all();
  handedOver_ += static_cast<std::int64_t>(used_);
  used_ = 0;
}

void FileWriter::writeSpare() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    turn_.wait(lock, [this] { return spareLength_ > 0 || ending_; });
    if (spareLength_ == 0) return;
    std::size_t length = spareLength_;
    lock.unlock();
    std::optional<SortFailure> failure;
    try {
      writeAll(spare_.data(), length);
    } catch (const SortFailure& f) {
      // An exception leaving the thread would end the process; waitForWrite raises it on the
      // caller's thread.
      failure = f;
    }
    lock.lock();
    failed_ = failure;
    spareLength_ = 0;
    turn_.notify_all();
  }
}

void FileWriter::waitForWrite() {
  std::unique_lock<std::mutex> lock(mutex_);
  turn_.wait(lock, [this] { return spareLength_ == 0; });
  if (!failed_) return;
  SortFailure failure = *failed_;
  failed_.reset();
  throw failure;
}

void FileWriter::flush() {
  handOver();
  waitForWrite();
}

void FileWriter::abandon() {
  std::unique_lock<std::mutex> lock(mutex_);
  turn_.wait(lock, [this] { return spareLength_ == 0; });
  failed_.reset();
  used_ = 0;
}

void FileWriter::writeAll(const char* data, std::size_t length) {
  const WriteResult result = shelfmark::writeAll(fs_, fd_, {data, length});
  if (result.error == 0) return;
  failWriting(failure_, result.error);
}

}  // namespace shelfmark
