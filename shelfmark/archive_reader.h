#pragma once
// An archive read back with libarchive through the seam: a backup's own, to compare it with the
// drives before it takes its name, or one a clerk restores from (a tar, plain or compressed with
// gzip, xz or bzip2). Every step throws ArchiveFailure, naming the archive.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/files/file_system.h"
#include "shelfmark/open_file.h"

struct archive;

namespace shelfmark::launcher {

// Where libarchive's blocks come from: the file, a buffer, and the errno of a read that failed.
struct ArchiveSource {
  FileSystem& fs;
  int fd;
  std::vector<char> buffer;
  int error = 0;
};

enum class MemberKind { file, folder, symbolicLink, hardLink, device, other };

struct ArchiveMember {
  std::string name;  // as the archive spells it: "A/CARDFILE.DAT"
  MemberKind kind = MemberKind::other;
  std::int64_t size = 0;
  std::int64_t modifiedSeconds = 0;
};

class ArchiveReader {
 public:
  ArchiveReader(FileSystem& fs, std::string path);
  ~ArchiveReader();
  ArchiveReader(const ArchiveReader&) = delete;
  ArchiveReader& operator=(const ArchiveReader&) = delete;

  // The next member's header; false after the last.
  bool next(ArchiveMember& member);
  // Up to `count` bytes of the member last given by next; 0 at its end.
  std::size_t read(char* into, std::size_t count);

 private:
  [[noreturn]] void fail() const;

  std::string path_;
  OpenFile file_;
  ArchiveSource source_;
  archive* archive_;
};

}  // namespace shelfmark::launcher
