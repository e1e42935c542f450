#include "common/sort/output_file.h"

#include <cerrno>
#include <utility>

#include "common/sort/sort_failure.h"

namespace shelfmark {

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
    failWriting(SortStatus::outputFailed, errno);
  }
  writer_.attach(fd_);
}

// The sorted file reaches the disk before it takes the output's name: the programs delete the
// original as soon as they see the output complete, and a power cut after that must not leave
// them with neither.
void OutputFile::finish() {
  writer_.flush();
  if (fs_.fsync(fd_) != 0) failWriting(SortStatus::outputFailed, errno);
  int fd = fd_;
  fd_ = -1;
  if (fs_.close(fd) != 0) failWriting(SortStatus::outputFailed, errno);
}

void OutputFile::putInPlace() {
  if (fs_.rename(tempPath_.c_str(), path_.c_str()) != 0) failSort(SortStatus::outputFailed, errno);
  placed_ = true;
}

void OutputFile::discard() {
  writer_.abandon();
  if (fd_ >= 0) fs_.close(fd_);
  fd_ = -1;
  if (!tempPath_.empty()) fs_.unlink(tempPath_.c_str());
  tempPath_.clear();
  if (!sameFile(fs_, path_, inputPath_)) fs_.unlink(path_.c_str());
  placed_ = true;  // nothing more to clear away
}

}  // namespace shelfmark
