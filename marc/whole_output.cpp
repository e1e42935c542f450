/*
 * Gathers an export's bytes in pending_, sends them on to an exclusively created temporary file,
 * and renames that file over the target only in finish(). The value of fd_ steers the clean-up:
 * while it is open the destructor closes and unlinks, and once finish() or fail() has set it to -1
 * there is nothing left to undo.
 */
#include "marc/whole_output.h"

#include <cerrno>

#include "common/files/file_failure.h"
#include "common/run_failure.h"

namespace shelfmark::marc {

namespace {

// As large as the record reader's buffer: an export of any size writes at disk speed with
// little memory.
constexpr std::size_t pieceSize = 64 * 1024;

}  // namespace

WholeOutput::WholeOutput(FileSystem& fs, std::string path, long processId)
    : fs_(fs),
      path_(std::move(path)),
      temp_(temporaryName(parentFolder(path_), "export", processId)) {
  fd_ = fs_.open(temp_.c_str(), OpenFlags::write | OpenFlags::create | OpenFlags::exclusive);
  if (fd_ < 0) {
    throw RunFailure(fileFailureMessage(errno, FileStep::changeDrive)).aboutFile({path_, path_});
  }
}

WholeOutput::~WholeOutput() {
  if (fd_ < 0) return;
  fs_.close(fd_);
  fs_.unlink(temp_.c_str());
}

void WholeOutput::write(std::string_view bytes) {
  pending_ += bytes;
  if (pending_.size() >= pieceSize) flush();
}

void WholeOutput::flush() {
  const WriteResult written = writeAll(fs_, fd_, pending_);
  if (written.error != 0) fail(written.error);
  pending_.clear();
}

void WholeOutput::finish() {
  flush();
  if (fs_.fsync(fd_) != 0) fail(errno);
  const int closed = fs_.close(fd_);
  // Cleared before the checks, since a throw below must not let the destructor close the
  // descriptor a second time.
  fd_ = -1;
  if (closed != 0 || fs_.rename(temp_.c_str(), path_.c_str()) != 0) {
    // Saved first, because unlink may overwrite errno.
    const int error = errno;
    fs_.unlink(temp_.c_str());
    throw RunFailure(fileFailureMessage(error, FileStep::transfer)).aboutFile({path_, path_});
  }
}

void WholeOutput::fail(int error) {
  fs_.close(fd_);
  fd_ = -1;
  fs_.unlink(temp_.c_str());
  throw RunFailure(fileFailureMessage(error, FileStep::transfer)).aboutFile({path_, path_});
}

}  // namespace shelfmark::marc
