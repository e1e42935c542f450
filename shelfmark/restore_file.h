#pragma once
// One file of an archive put back in its drive folder: written whole under a temporary name
// beside the file it replaces, synced, then renamed over it, so that a failure at any point
// leaves the file whole, as it was or as the archive holds it.

#include <cstdint>

#include "common/files/file_locks.h"
#include "shelfmark/archive_layout.h"
#include "shelfmark/archive_reader.h"

namespace shelfmark::launcher {

// The member `reader` last gave, to `place`; the folder made first where it may be. The bytes
// restored, and the folder the file now has its name in. Throws ArchiveFailure naming the file,
// the temporary file removed.
struct FileRestored {
  std::uint64_t bytes = 0;
  std::string folder;
};
FileRestored restoreFile(ArchiveReader& reader, FileSystem& fs, const MemberPlace& place,
                         long processId, const LockWait& wait);

}  // namespace shelfmark::launcher
