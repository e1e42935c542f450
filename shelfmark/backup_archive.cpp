/*
 * Packs a list of files into a new archive, then compares that archive with the files again.
 * writeArchive passes each KeptFile to addFile, which copies it piece by piece; checkArchive, run
 * afterwards with the same list, reads the members back and gives each to compareMember. Both
 * passes open the files one at a time through openForReading, so no lock spans the whole run, and
 * a file whose bytes change between the passes ends in ArchiveFailure.
 */
#include "shelfmark/backup_archive.h"

#include <cerrno>
#include <cstring>
#include <map>

#include "shelfmark/archive_failure.h"
#include "shelfmark/archive_reader.h"
#include "shelfmark/archive_writer.h"
#include "shelfmark/open_file.h"

namespace shelfmark::launcher {
namespace {

constexpr std::size_t pieceBytes = 64 * 1024;

// A drive's file opened for reading under its shared lock, which a program writing it holds
// exclusively: the backup waits for that write to end, as another program's reader would.
int openForReading(FileSystem& fs, const KeptFile& file, const LockWait& wait) {
  const int fd = openLocked(fs, file.path.c_str(), OpenFlags::read | OpenFlags::noWaitOnOpen,
                            LockKind::shared, wait, steadyWaitClock());
  if (fd < 0) failAt("read", file.path, errno);
  return fd;
}

// Asks the open descriptor rather than the path, so that kind, size and time belong to the very
// file being read, even if the path is replaced meanwhile.
FileStatus statusOf(FileSystem& fs, int fd, const std::string& path) {
  FileStatus status;
  if (fs.fstat(fd, status) != 0) failAt("read", path, errno);
  if (status.kind != FileKind::regular) {
    throw ArchiveFailure("cannot read " + path + ": it is no longer a plain file");
  }
  return status;
}

[[noreturn]] void changedMeanwhile(const std::string& path) {
  throw ArchiveFailure(path + " changed while it was read: back up again");
}

// `into` must already have room for `count` bytes, as its size is not looked at here. Errors are
// thrown, so callers see zero or more.
std::int64_t readPiece(FileSystem& fs, int fd, const std::string& path, std::vector<char>& into,
                       std::size_t count) {
  const std::int64_t got = readAll(fs, fd, into.data(), count);
  if (got < 0) failAt("read", path, errno);
  return got;
}

std::uint64_t addFile(ArchiveWriter& writer, FileSystem& fs, const KeptFile& file,
                      const LockWait& wait) {
  OpenFile source(fs, openForReading(fs, file, wait));
  const FileStatus status = statusOf(fs, source.fd(), file.path);
  // A tar header gives the size ahead of the data, so the bytes added below must come to exactly
  // this size.
  writer.beginMember(file.member, status.size, status.modifiedSeconds);
  std::vector<char> piece(pieceBytes);
  std::uint64_t left = static_cast<std::uint64_t>(status.size);
  for (;;) {
    const auto got =
        static_cast<std::uint64_t>(readPiece(fs, source.fd(), file.path, piece, piece.size()));
    if (got == 0) break;
    // With a size of 100,000 the pieces are 65,536 and 34,464 bytes, and `left` reaches 0. Had the
    // file grown by 10 bytes, the second piece would be 34,474 against 34,464 left. The test comes
    // before the subtraction, which would wrap round below zero.
    if (got > left) changedMeanwhile(file.path);
    writer.addBytes({piece.data(), got});
    left -= got;
  }
  // A file that shrank ends early, with part of the promised size still in `left`.
  if (left != 0) changedMeanwhile(file.path);
  return static_cast<std::uint64_t>(status.size);
}

[[noreturn]] void differs(const std::string& path) {
  throw ArchiveFailure(
      path + " differs from its copy in the archive (changed meanwhile?): " + "back up again");
}

// The member's bytes against the file's, piece by piece; the file must end where it ends.
void compareMember(ArchiveReader& reader, FileSystem& fs, const KeptFile& file,
                   const LockWait& wait) {
  OpenFile source(fs, openForReading(fs, file, wait));
  std::vector<char> kept(pieceBytes), onDisk(pieceBytes);
  for (;;) {
    const std::size_t got = reader.read(kept.data(), kept.size());
    // Asking for just `got` bytes keeps both sides in step, whatever piece sizes the reader gives.
    // At the member's end one more byte is asked for, to find out whether the file goes on.
    const std::int64_t read = readPiece(fs, source.fd(), file.path, onDisk, got == 0 ? 1 : got);
    if (got == 0) {
      if (read != 0) differs(file.path);
      return;
    }
    // The lengths are compared first: after a short read, `onDisk` still holds bytes of an earlier
    // piece.
    if (static_cast<std::size_t>(read) != got ||
        std::memcmp(kept.data(), onDisk.data(), got) != 0) {
      differs(file.path);
    }
  }
}

}  // namespace

// The file is created exclusively, so something already at `path` makes this fail rather than
// being written over.
std::uint64_t writeArchive(FileSystem& fs, const std::string& path,
                           const std::vector<KeptFile>& files, const LockWait& wait) {
  // The drives hold the patrons' names and addresses: the archive is for its owner alone.
  const int fd = fs.open(path.c_str(), OpenFlags::write | OpenFlags::create | OpenFlags::exclusive |
                                           OpenFlags::ownerOnly);
  if (fd < 0) failAt("write", path, errno);
  OpenFile archive(fs, fd);
  std::uint64_t bytes = 0;
  {
    ArchiveWriter writer(fs, fd, path);
    for (const KeptFile& file : files) bytes += addFile(writer, fs, file, wait);
    // Called outright because it can throw, and before the sync because it still writes to `fd`.
    // The braces then end the writer while `fd` is open.
    writer.finish();
  }
  if (fs.fsync(fd) != 0) failAt("sync", path, errno);
  // Closed here rather than by the destructor, so that a write error reported only on closing is
  // still seen.
  if (archive.close() != 0) failAt("write", path, errno);
  return bytes;
}

void checkArchive(FileSystem& fs, const std::string& path, const std::vector<KeptFile>& files,
                  const LockWait& wait) {
  // The pointers lead into `files`, which must stay unchanged meanwhile. Member names must differ:
  // a repeated one would take a single place here, and its second copy in the archive would be
  // refused.
  std::map<std::string, const KeptFile*> missing;
  for (const KeptFile& file : files) missing[file.member] = &file;
  ArchiveReader reader(fs, path);
  ArchiveMember member;
  while (reader.next(member)) {
    const auto found = missing.find(member.name);
    if (found == missing.end()) {
      throw ArchiveFailure("the archive " + path + " reads back with " + member.name +
                           ", which was not put in it");
    }
    compareMember(reader, fs, *found->second, wait);
    // Once erased, a member that turns up a second time fails the lookup above, and whatever
    // remains after the loop is what the archive lacks.
    missing.erase(found);
  }
  if (!missing.empty()) {
    throw ArchiveFailure("the archive " + path + " reads back without " +
                         missing.begin()->second->path);
  }
}

}  // namespace shelfmark::launcher
