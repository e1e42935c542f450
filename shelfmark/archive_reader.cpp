/*
 * Reads a tar archive through libarchive, which fetches its bytes block by block from readBlock.
 * The constructor opens the file and the archive; after that the caller alternates next, which
 * steps to a member, with read, which takes that member's data. Failures end in an ArchiveFailure,
 * and a host read error kept in source_ takes precedence over libarchive's own text.
 */
#include "shelfmark/archive_reader.h"

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>

#include "shelfmark/archive_failure.h"

namespace shelfmark::launcher {
namespace {

constexpr std::size_t blockBytes = 64 * 1024;

la_ssize_t readBlock(struct archive*, void* data, const void** block) {
  auto& source = *static_cast<ArchiveSource*>(data);
  const std::int64_t got = source.fs.read(source.fd, source.buffer.data(), source.buffer.size());
  if (got < 0) {
    // Kept at once, because later calls may change errno before fail reports it.
    source.error = errno;
    return -1;
  }
  *block = source.buffer.data();
  return static_cast<la_ssize_t>(got);
}

// A file to restore from must be one: a named pipe or a device would be read as a stream of
// whatever comes.
int openArchiveFile(FileSystem& fs, const std::string& path) {
  // Opening must not wait for a named pipe's writer, or the check of the kind below would not be
  // reached.
  const int fd = fs.open(path.c_str(), OpenFlags::read | OpenFlags::noWaitOnOpen);
  if (fd < 0) failAt("read", path, errno);
  FileStatus status;
  if (fs.fstat(fd, status) != 0) {
    // Saved first, since close may overwrite errno.
    const int error = errno;
    fs.close(fd);
    failAt("read", path, error);
  }
  if (status.kind != FileKind::regular) {
    fs.close(fd);
    throw ArchiveFailure("cannot read " + path + ": it is not a plain file");
  }
  return fd;
}

MemberKind kindOf(archive_entry* entry) {
  // Asked before the file type, because libarchive has no type for a hard link.
  if (archive_entry_hardlink(entry) != nullptr) return MemberKind::hardLink;
  switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
      return MemberKind::file;
    case AE_IFDIR:
      return MemberKind::folder;
    case AE_IFLNK:
      return MemberKind::symbolicLink;
    case AE_IFCHR:
    case AE_IFBLK:
      return MemberKind::device;
    default:
      return MemberKind::other;
  }
}

}  // namespace

// Each member is built from the one before, so the class must declare path_, file_ and source_ in
// this order.
ArchiveReader::ArchiveReader(FileSystem& fs, std::string path)
    : path_(std::move(path)),
      file_(fs, openArchiveFile(fs, path_)),
      source_{fs, file_.fd(), std::vector<char>(blockBytes)},
      archive_(archive_read_new()) {
  if (archive_ == nullptr) throw ArchiveFailure("cannot read " + path_ + ": libarchive failed");
  archive_read_support_filter_all(archive_);
  archive_read_support_format_tar(archive_);
  if (archive_read_open(archive_, &source_, nullptr, readBlock, nullptr) != ARCHIVE_OK) {
    // The destructor does not run when a constructor throws, so the archive is freed here, after
    // its error text has been copied.
    const char* text = archive_error_string(archive_);
    const std::string reason = source_.error != 0 ? "" : (text ? text : "no archive");
    const int error = source_.error;
    archive_read_free(archive_);
    if (error != 0) failAt("read", path_, error);
    throw ArchiveFailure("cannot read " + path_ + ": " + reason);
  }
}

ArchiveReader::~ArchiveReader() {
  archive_read_free(archive_);
}

bool ArchiveReader::next(ArchiveMember& member) {
  archive_entry* entry = nullptr;
  const int status = archive_read_next_header(archive_, &entry);
  if (status == ARCHIVE_EOF) return false;
  // A warning still delivers a usable header; only the codes below it, failed and fatal, end the
  // reading.
  if (status < ARCHIVE_WARN) fail();
  const char* name = archive_entry_pathname(entry);
  member.name = name ? name : "";
  member.kind = kindOf(entry);
  member.size = archive_entry_size(entry);
  member.modifiedSeconds = archive_entry_mtime(entry);
  return true;
}

std::size_t ArchiveReader::read(char* into, std::size_t count) {
  const la_ssize_t got = archive_read_data(archive_, into, count);
  // Stricter than next: here even a warning, being negative, ends the reading. 0 means the member
  // has no more data.
  if (got < 0) fail();
  return static_cast<std::size_t>(got);
}

void ArchiveReader::fail() const {
  if (source_.error != 0) failAt("read", path_, source_.error);
  const char* text = archive_error_string(archive_);
  throw ArchiveFailure("cannot read " + path_ + ": " + (text ? text : "the archive is damaged"));
}

}  // namespace shelfmark::launcher
