#include "shelfmark/archive_writer.h"

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>

#include "shelfmark/archive_failure.h"

namespace shelfmark::launcher {
namespace {

la_ssize_t writeBlock(struct archive*, void* data, const void* bytes, size_t count) {
  auto& sink = *static_cast<ArchiveSink*>(data);
  const WriteResult result =
      writeAll(sink.fs, sink.fd, std::string_view(static_cast<const char*>(bytes), count));
  if (result.error == 0) return static_cast<la_ssize_t>(count);
  sink.error = result.error;
  return -1;
}

// A member's header written but for a warning (a name libarchive could not put in the
// locale's characters is kept as its bytes).
bool written(int status) {
  return status >= ARCHIVE_WARN;
}

}  // namespace

ArchiveWriter::ArchiveWriter(FileSystem& fs, int fd, std::string path)
    : path_(std::move(path)), sink_{fs, fd}, archive_(archive_write_new()) {
  if (archive_ == nullptr) throw ArchiveFailure("cannot start the archive " + path_);
  // gzip rather than xz: any tar on any computer unpacks it, and the drives' text files pack
  // small enough with it, in a fraction of xz's time and memory.
  if (!written(archive_write_add_filter_gzip(archive_)) ||
      !written(archive_write_set_format_pax_restricted(archive_)) ||
      !written(archive_write_set_bytes_in_last_block(archive_, 1)) ||
      !written(archive_write_open(archive_, &sink_, nullptr, writeBlock, nullptr))) {
    const std::string text = archive_error_string(archive_) ? archive_error_string(archive_) : "";
    archive_write_free(archive_);
    throw ArchiveFailure("cannot start the archive " + path_ + ": " + text);
  }
}

ArchiveWriter::~ArchiveWriter() {
  archive_write_free(archive_);
}

void ArchiveWriter::beginMember(const std::string& name, std::int64_t size,
                                std::int64_t modifiedSeconds) {
  const std::unique_ptr<archive_entry, void (*)(archive_entry*)> entry(archive_entry_new(),
                                                                       archive_entry_free);
  archive_entry_set_pathname(entry.get(), name.c_str());
  archive_entry_set_filetype(entry.get(), AE_IFREG);
  archive_entry_set_perm(entry.get(), 0644);
  archive_entry_set_size(entry.get(), size);
  archive_entry_set_mtime(entry.get(), modifiedSeconds, 0);
  if (!written(archive_write_header(archive_, entry.get()))) fail();
}

void ArchiveWriter::addBytes(std::string_view bytes) {
  while (!bytes.empty()) {
    const la_ssize_t taken = archive_write_data(archive_, bytes.data(), bytes.size());
    if (taken <= 0) fail();
    bytes.remove_prefix(static_cast<std::size_t>(taken));
  }
}

void ArchiveWriter::finish() {
  if (!written(archive_write_close(archive_))) fail();
}

void ArchiveWriter::fail() const {
  if (sink_.error != 0) failAt("write", path_, sink_.error);
  const char* text = archive_error_string(archive_);
  throw ArchiveFailure("cannot write " + path_ + ": " + (text ? text : "the archive failed"));
}

}  // namespace shelfmark::launcher
