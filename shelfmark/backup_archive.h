#pragma once
// A backup's archive written and then proved: every file read under its shared lock (so that no
// program is halfway through writing it) into the archive, the archive synced, then read back
// with libarchive and each member compared byte for byte with its file as it is on the disk.

#include <cstdint>
#include <string>
#include <vector>

#include "common/files/file_locks.h"
#include "shelfmark/kept_files.h"

namespace shelfmark::launcher {

// Writes the archive of `files` as the new file `path` and syncs it; the bytes of the files
// kept. Throws ArchiveFailure naming the file that failed; what was written stays for the
// caller to remove.
std::uint64_t writeArchive(FileSystem& fs, const std::string& path,
                           const std::vector<KeptFile>& files, const LockWait& wait);

// Throws ArchiveFailure unless the archive at `path` reads back whole and holds each of
// `files` once, byte for byte as the file now is, and nothing else.
void checkArchive(FileSystem& fs, const std::string& path, const std::vector<KeptFile>& files,
                  const LockWait& wait);

}  // namespace shelfmark::launcher
