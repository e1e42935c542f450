#pragma once
// A backup's archive as libarchive writes it: a tar of plain file members (POSIX pax, readable by
// any tar), compressed with gzip, poured into a file of the seam, so that a test sees every
// write the archive takes and can fill the disk under it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/files/file_system.h"

struct archive;

namespace shelfmark::launcher {

// Where libarchive's compressed blocks go: the file, and the errno of a write that failed.
struct ArchiveSink {
  FileSystem& fs;
  int fd;
  int error = 0;
};

class ArchiveWriter {
 public:
  // Onto `fd`, open for writing on `path`, the name a failure is reported with. Every step
  // throws ArchiveFailure, naming `path`.
  ArchiveWriter(FileSystem& fs, int fd, std::string path);
  ~ArchiveWriter();
  ArchiveWriter(const ArchiveWriter&) = delete;
  ArchiveWriter& operator=(const ArchiveWriter&) = delete;

  // A plain file member named `name` of `size` bytes, which addBytes then gives.
  void beginMember(const std::string& name, std::int64_t size, std::int64_t modifiedSeconds);
  void addBytes(std::string_view bytes);
  // The archive's end: the last blocks and gzip's trailer written to the file.
  void finish();

 private:
  [[noreturn]] void fail() const;

  std::string path_;
  ArchiveSink sink_;
  archive* archive_;
};

}  // namespace shelfmark::launcher
