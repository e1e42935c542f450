#include "common/sort/run_file.h"

#include <cerrno>
#include <utility>

#include "common/sort/sort_failure.h"

namespace shelfmark {

RunFile::RunFile(const SortOptions& options, std::size_t bufferBytes, FileSystem& fs)
    : fs_(fs), writer_(fs, SortStatus::runsFailed, options.threads > 1) {
  std::string path = temporaryName(options.runFolder, "shelfmark-runs", options.processId);
  fd_ = fs_.open(path.c_str(), OpenFlags::read | OpenFlags::write | OpenFlags::create |
                                   OpenFlags::exclusive | OpenFlags::ownerOnly);
  if (fd_ < 0) failWriting(SortStatus::runsFailed, errno);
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
  writer_.flush();
  RunSegment run{runStart_, writer_.written() - runStart_};
  runStart_ = writer_.written();
  return run;
}

// Whole pages only: a page shared with the next run is still needed. A file system that cannot
// punch holes merely keeps the pages until the run file is closed.
std::int64_t RunFile::release(std::int64_t from, std::int64_t to) {
  constexpr std::int64_t page = 4096;
  from = (from + page - 1) / page * page;
  to = to / page * page;
  if (to <= from) return from;
  fs_.punchHole(fd_, from, to - from);
  return to;
}

std::size_t RunFile::read(std::int64_t offset, char* into, std::size_t count) {
  if (fs_.seek(fd_, offset) < 0) failSort(SortStatus::runsFailed, errno);
  const std::int64_t got = readAll(fs_, fd_, into, count);
  if (got < 0) failSort(SortStatus::runsFailed, errno);
  return static_cast<std::size_t>(got);
}

}  // namespace shelfmark
