#include "shelfmark/restore_file.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "shelfmark/archive_failure.h"
#include "shelfmark/open_file.h"
#include "shelfmark/temporary_file.h"

namespace shelfmark::launcher {
namespace {

constexpr std::size_t pieceBytes = 64 * 1024;

bool sameLetters(const std::string& a, const std::string& b) {
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return upper(x) == upper(y); });
}

// The file a drive's file replaces is the one a program would open by that name: the exact
// spelling, else one that differs only in case (a FAT stick may show cardfile.dat).
struct Target {
  std::string path;
  bool exists = false;
};
Target targetOf(FileSystem& fs, const MemberPlace& place) {
  std::vector<std::string> names;
  if (fs.listFolder(place.folder.c_str(), names) != 0) failAt("list", place.folder, errno);
  std::sort(names.begin(), names.end());
  const bool exact = std::binary_search(names.begin(), names.end(), place.name);
  const auto other = std::find_if(names.begin(), names.end(), [&](const std::string& name) {
    return place.drive != 0 && sameLetters(name, place.name);
  });
  if (!exact && other == names.end()) return {place.folder + "/" + place.name, false};
  const std::string path = place.folder + "/" + (exact ? place.name : *other);
  // A file reached through a link is replaced where it is, and the link kept.
  std::string target;
  if (fs.linkTarget(path.c_str(), target) != 0) failAt("follow", path, errno);
  return {target, true};
}

void writeMember(ArchiveReader& reader, FileSystem& fs, const std::string& path,
                 std::uint64_t& bytes) {
  const int fd = fs.open(path.c_str(), OpenFlags::write | OpenFlags::create | OpenFlags::exclusive);
  if (fd < 0) failAt("write", path, errno);
  OpenFile file(fs, fd);
  std::vector<char> piece(pieceBytes);
  while (const std::size_t got = reader.read(piece.data(), piece.size())) {
    const WriteResult written = writeAll(fs, fd, {piece.data(), got});
    if (written.error != 0) failAt("write", path, written.error);
    bytes += got;
  }
  if (fs.fsync(fd) != 0) failAt("sync", path, errno);
  if (file.close() != 0) failAt("write", path, errno);
}

// The rename waits while a program writes the file (it holds the exclusive lock), so that no
// record of that program's is written into the file the restore takes away.
void replace(FileSystem& fs, const std::string& temporary, const Target& target,
             const LockWait& wait) {
  int fd = -1;
  if (target.exists) {
    fd = openLocked(fs, target.path.c_str(), OpenFlags::read | OpenFlags::noWaitOnOpen,
                    LockKind::shared, wait, steadyWaitClock());
    if (fd < 0 && errno != ENOENT) failAt("replace", target.path, errno);
  }
  OpenFile locked(fs, fd);
  if (fs.rename(temporary.c_str(), target.path.c_str()) != 0) {
    failAt("replace", target.path, errno);
  }
}

}  // namespace

FileRestored restoreFile(ArchiveReader& reader, FileSystem& fs, const MemberPlace& place,
                         long processId, const LockWait& wait) {
  if (!isFolder(fs, place.folder) && !makeFolders(fs, place.folder)) {
    failAt("make the folder", place.folder, errno);
  }
  const Target target = targetOf(fs, place);
  FileRestored restored{0, parentFolder(target.path)};
  TemporaryFile temporary(fs, temporaryName(restored.folder, "restore", processId));
  writeMember(reader, fs, temporary.path(), restored.bytes);
  replace(fs, temporary.path(), target, wait);
  temporary.named();
  return restored;
}

}  // namespace shelfmark::launcher
