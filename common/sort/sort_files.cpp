/*
 * Moves the sort's bytes between memory and disk. InputLines turns chunks into lines; OutputFile
 * and RunFile each own a descriptor and send their bytes through a FileWriter, which may write on
 * a second thread. That thread and the caller trade two buffers, with spareLength_ saying whose
 * turn it is. A failed call surfaces as a SortFailure, for writes made behind only at the next
 * wait. An output goes through create, writes, finish and putInPlace; a run is written, closed off
 * by endRun and only then read.
 */
#include "common/sort/sort_files.h"

#include <cerrno>
#include <cstring>

namespace shelfmark {

namespace {

[[noreturn]] void fail(SortStatus status, int error) {
  throw SortFailure{status, error};
}

bool diskIsFull(int error) {
  return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

[[noreturn]] void failOutput(int error) {
  fail(diskIsFull(error) ? SortStatus::diskFull : SortStatus::outputFailed, error);
}

}  // namespace

// --- FileWriter

void FileWriter::setBuffer(std::size_t bytes) {
  // Resizing may move or cut the buffers, so they must be empty and no write under way. Writing
  // behind, 1000 bytes become two buffers of 500.
  flush();
  buffer_.resize(writeBehind_ ? bytes / 2 : bytes);
  buffer_.shrink_to_fit();
  spare_.resize(writeBehind_ ? bytes / 2 : 0);
  spare_.shrink_to_fit();
}

void FileWriter::write(const char* data, std::size_t length) {
  // With a buffer of 100 bytes and 90 used, a line of 20 empties the buffer first and is then
  // copied; one of 100 or more goes straight to the file.
  if (length > buffer_.size() - used_) {
    handOver();
    if (length >= buffer_.size()) {
      // The buffer just handed over has to reach the file before these bytes, or they would land
      // out of order.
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
  // Raises the failure of the previous buffer, if there was one, and leaves spare_ free. The
  // thread touches spare_ only while spareLength_ is above zero, so the swap below needs no lock.
  waitForWrite();
  if (!thread_.joinable()) thread_ = std::thread([this] { writeSpare(); });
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
    // The end counts only when no buffer is waiting, so one already handed over is still written.
    if (spareLength_ == 0) return;
    std::size_t length = spareLength_;
    lock.unlock();
    // An exception leaving the thread's function would end the process, so it is kept for
    // waitForWrite to raise on the caller's thread.
    std::optional<SortFailure> failure;
    try {
      writeAll(spare_.data(), length);
    } catch (const SortFailure& f) {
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
  // Cleared before the throw, so one failure is raised once.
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
  fail(diskIsFull(result.error) ? SortStatus::diskFull : failure_, result.error);
}

// --- InputLines

InputLines::InputLines(const std::string& path, std::size_t chunkBytes, bool readingAhead,
                       FileSystem& fs)
    : fs_(fs),
      readingAhead_(readingAhead),
      chunk_(chunkBytes),
      spare_(readingAhead ? chunkBytes : 0) {
  fd_ = fs_.open(path.c_str(), OpenFlags::read);
  if (fd_ < 0)
    fail(errno == ENOENT ? SortStatus::inputMissing : SortStatus::inputUnreadable, errno);
  FileStatus status;
  // A folder can be opened for reading on POSIX systems, so it is turned away here rather than at
  // the first read.
  if (fs_.fstat(fd_, status) == 0 && status.kind == FileKind::folder) {
    fail(SortStatus::inputUnreadable, EISDIR);
  }
  if (readingAhead_) readAhead();
}

InputLines::~InputLines() {
  // The read under way uses the descriptor and spare_; the future's own destructor would wait too,
  // but only after the close below.
  if (reading_.valid()) reading_.wait();
  if (fd_ >= 0) fs_.close(fd_);
}

std::size_t InputLines::readChunk(std::vector<char>& into) {
  const std::int64_t got = fs_.read(fd_, into.data(), into.size());
  if (got < 0) fail(SortStatus::inputUnreadable, errno);
  return static_cast<std::size_t>(got);
}

void InputLines::readAhead() {
  reading_ = std::async(std::launch::async, [this] { return readChunk(spare_); });
}

bool InputLines::fill() {
  if (endOfData_) return false;
  std::size_t got;
  if (readingAhead_) {
    // Also rethrows a SortFailure raised on the reading thread.
    got = reading_.get();
    std::swap(chunk_, spare_);
  } else {
    got = readChunk(chunk_);
  }
  begin_ = 0;
  end_ = got;
  const void* stop = std::memchr(chunk_.data(), controlZ, end_);
  if (stop != nullptr) end_ = static_cast<const char*>(stop) - chunk_.data();
  // For "ab\n", Control-Z, "cd", end_ becomes 3 and this call still returns true; the next returns
  // false without reading.
  endOfData_ = got == 0 || stop != nullptr;
  if (!endOfData_ && readingAhead_) readAhead();
  return end_ > 0 || !endOfData_;
}

bool InputLines::next(LineView& line) {
  if (finished_) return false;
  // The last line handed out pointed into pending_, so it is cleared only now. A LineView holds
  // only until the following call.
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
    // "ab" at the end of one chunk and "c\n" at the start of the next are joined here as "abc\n".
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
  finished_ = true;
  chunk_ = {};
  spare_ = {};
  pending_ = {};
  return false;
}

// --- OutputFile

OutputFile::OutputFile(std::string path, std::string inputPath, const SortOptions& options,
                       FileSystem& fs)
    : path_(std::move(path)),
      inputPath_(std::move(inputPath)),
      processId_(options.processId),
      fs_(fs),
      writer_(fs, SortStatus::outputFailed, options.threads > 1) {}

OutputFile::~OutputFile() {
  if (!placed_) discard();
}

void OutputFile::create() {
  tempPath_ = temporaryName(parentFolder(path_), "sort", processId_);
  fd_ = fs_.open(tempPath_.c_str(), OpenFlags::write | OpenFlags::create | OpenFlags::exclusive);
  if (fd_ < 0) {
    tempPath_.clear();
    failOutput(errno);
  }
  writer_.attach(fd_);
}

// The sorted file reaches the disk before it takes the output's name: the programs delete the
// original as soon as they see the output complete, and a power cut after that must not leave
// them with neither.
void OutputFile::finish() {
  writer_.flush();
  if (fs_.fsync(fd_) != 0) failOutput(errno);
  // Forgotten before the close, so that discard after a failed close does not close the same
  // number again.
  int fd = fd_;
  fd_ = -1;
  if (fs_.close(fd) != 0) failOutput(errno);
}

void OutputFile::putInPlace() {
  if (fs_.rename(tempPath_.c_str(), path_.c_str()) != 0) fail(SortStatus::outputFailed, errno);
  placed_ = true;
}

void OutputFile::discard() {
  // The writing thread may still be using the descriptor, so it is waited for before the close.
  writer_.abandon();
  if (fd_ >= 0) fs_.close(fd_);
  fd_ = -1;
  if (!tempPath_.empty()) fs_.unlink(tempPath_.c_str());
  tempPath_.clear();
  // An older file under the output's name goes too, unless it is the input itself.
  if (!sameFile(fs_, path_, inputPath_)) fs_.unlink(path_.c_str());
  placed_ = true;  // nothing more to clear away
}

// --- RunFile

RunFile::RunFile(const SortOptions& options, std::size_t bufferBytes, FileSystem& fs)
    : fs_(fs), writer_(fs, SortStatus::runsFailed, options.threads > 1) {
  std::string path = temporaryName(options.runFolder, "shelfmark-runs", options.processId);
  fd_ = fs_.open(path.c_str(), OpenFlags::read | OpenFlags::write | OpenFlags::create |
                                   OpenFlags::exclusive | OpenFlags::ownerOnly);
  if (fd_ < 0) fail(diskIsFull(errno) ? SortStatus::diskFull : SortStatus::runsFailed, errno);
  // Nameless from here on, so that nothing is left behind however the sort ends; a name the
  // folder would not give up is removed once more at the end.
  if (fs_.unlink(path.c_str()) != 0) leftName_ = std::move(path);
  writer_.attach(fd_);
  writer_.setBuffer(bufferBytes);
}

RunFile::~RunFile() {
  writer_.abandon();
  if (fd_ >= 0) fs_.close(fd_);
  if (!leftName_.empty()) fs_.unlink(leftName_.c_str());
}

RunSegment RunFile::endRun() {
  // Runs lie end to end: after 700 and then 300 bytes, the segments are 0+700 and 700+300.
  writer_.flush();
  RunSegment run{runStart_, writer_.written() - runStart_};
  runStart_ = writer_.written();
  return run;
}

// Whole pages only: a page shared with the next run is still needed. A file system that cannot
// punch holes merely keeps the pages until the run file is closed.
std::int64_t RunFile::release(std::int64_t from, std::int64_t to) {
  constexpr std::int64_t page = 4096;
  // From 5000 to 13000 this gives back 8192 to 12288 and returns 12288, where the next call takes
  // up. From 5000 to 6000 no whole page fits, and 8192 is returned.
  from = (from + page - 1) / page * page;
  to = to / page * page;
  if (to <= from) return from;
  fs_.punchHole(fd_, from, to - from);
  return to;
}

std::size_t RunFile::read(std::int64_t offset, char* into, std::size_t count) {
  // Moves the one file position that writing uses as well, so the runs must all be written before
  // the first read.
  if (fs_.seek(fd_, offset) < 0) fail(SortStatus::runsFailed, errno);
  const std::int64_t got = readAll(fs_, fd_, into, count);
  if (got < 0) fail(SortStatus::runsFailed, errno);
  return static_cast<std::size_t>(got);
}

}  // namespace shelfmark
