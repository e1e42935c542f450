#include "marc/export_file.h"

#include <cerrno>
#include <cstring>

#include "common/run_failure.h"

namespace shelfmark::marc {

namespace {

// What is written in one go: large enough that a million records take few writes, small
// enough that the export's memory stays flat.
constexpr std::size_t blockSize = 1 << 16;
// How much is written before the disk is asked to start on it: a register's export of a
// gigabyte then waits at its end for the last few megabytes, not for the whole file.
constexpr std::int64_t writebackStep = 8 << 20;

}  // namespace

ExportFile::ExportFile(FileSystem& fs, std::string path, long processId)
    : fs_(fs),
      path_(std::move(path)),
      temp_(temporaryName(parentFolder(path_), "export", processId)) {
  fd_ = fs_.open(temp_.c_str(), OpenFlags::write | OpenFlags::create | OpenFlags::exclusive);
  if (fd_ < 0) fail(errno);
  pending_.reserve(blockSize * 2);
}

ExportFile::~ExportFile() {
  if (finished_) return;
  if (fd_ >= 0) fs_.close(fd_);
  fs_.unlink(temp_.c_str());
}

void ExportFile::write(std::string_view bytes) {
  pending_.append(bytes);
  if (pending_.size() >= blockSize) flush();
}

void ExportFile::flush() {
  const WriteResult result = writeAll(fs_, fd_, pending_);
  if (result.error != 0) fail(result.error);
  written_ += static_cast<std::int64_t>(pending_.size());
  pending_.clear();
  if (written_ - writebackFrom_ >= writebackStep) {
    fs_.startWriteback(fd_, writebackFrom_, written_ - writebackFrom_);
    writebackFrom_ = written_;
  }
}

void ExportFile::finish() {
  flush();
  if (fs_.fsync(fd_) != 0) fail(errno);
  const int closed = fs_.close(fd_);
  fd_ = -1;
  if (closed != 0) fail(errno);
  if (fs_.rename(temp_.c_str(), path_.c_str()) != 0) fail(errno);
  finished_ = true;
}

void ExportFile::fail(int error) const {
  throw RunFailure(path_ + ": " + std::strerror(error));
}

}  // namespace shelfmark::marc
