/*
 * Lays out a small library in temporary folders, reads it back, and writes and lists archives for
 * comparison. fillWithLibrary() returns the same kind of map that libraryFiles() later reads from
 * disk, so a test can compare the two with == after a backup, an empty() and a restore. The job
 * builders fix the time, the process number and the lock waits, which keeps runs repeatable. On
 * the archive side makeArchive() writes through addMember(), and membersOf() reads through
 * openToRead().
 */
#include "tests/launcher/library_folders.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <stdexcept>

namespace shelfmark::testing {

namespace fs = std::filesystem;

namespace {

using ReadArchive = std::unique_ptr<archive, int (*)(archive*)>;

// Compression and format are recognised from the content, so a caller need not say what kind of
// archive it is. The pointer owns the reader from the first line on, so the throw below frees it
// too.
ReadArchive openToRead(const fs::path& path) {
  ReadArchive reading(archive_read_new(), archive_read_free);
  archive_read_support_filter_all(reading.get());
  archive_read_support_format_all(reading.get());
  if (archive_read_open_filename(reading.get(), path.c_str(), 16384) != ARCHIVE_OK) {
    throw std::runtime_error("cannot open the archive " + path.string());
  }
  return reading;
}

void addMember(archive* writing, const MadeMember& member) {
  const std::unique_ptr<archive_entry, void (*)(archive_entry*)> entry(archive_entry_new(),
                                                                       archive_entry_free);
  archive_entry_set_pathname(entry.get(), member.name.c_str());
  archive_entry_set_perm(entry.get(), 0644);
  archive_entry_set_mtime(entry.get(), 1798800000, 0);
  switch (member.kind) {
    case MadeMember::Kind::file:
      archive_entry_set_filetype(entry.get(), AE_IFREG);
      // The header goes out ahead of the data and states its length, so the size must be set
      // before archive_write_header. The other kinds set none and carry no bytes.
      archive_entry_set_size(entry.get(), static_cast<la_int64_t>(member.bytes.size()));
      break;
    case MadeMember::Kind::symbolicLink:
      archive_entry_set_filetype(entry.get(), AE_IFLNK);
      archive_entry_set_symlink(entry.get(), member.linkTo.c_str());
      break;
    case MadeMember::Kind::hardLink:
      // A hard link has the type of a plain file; the link target set next is what makes it a
      // link.
      archive_entry_set_filetype(entry.get(), AE_IFREG);
      archive_entry_set_hardlink(entry.get(), member.linkTo.c_str());
      break;
    case MadeMember::Kind::characterDevice:
      archive_entry_set_filetype(entry.get(), AE_IFCHR);
      archive_entry_set_rdevmajor(entry.get(), 1);
      archive_entry_set_rdevminor(entry.get(), 3);
      break;
  }
  if (archive_write_header(writing, entry.get()) != ARCHIVE_OK) {
    throw std::runtime_error("cannot add " + member.name);
  }
  if (!member.bytes.empty()) archive_write_data(writing, member.bytes.data(), member.bytes.size());
}

}  // namespace

// Empty folders leave no trace in the map. A link to a plain file counts as a file, with the bytes
// of its target.
FileTree filesUnder(const fs::path& root) {
  FileTree tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) {
      tree[entry.path().lexically_relative(root).string()] = fileBytes(entry.path());
    }
  }
  return tree;
}

LibraryFolders::LibraryFolders() {
  folders_.home = root().string();
  folders_.drives = drives_.folders();
  folders_.drives.c.createWhenMissing = true;
  folders_.printed = (root() / "Printed").string();
  // fillWithLibrary(), libraryFiles() and empty() spell this file name out themselves, so a new
  // name has to be changed there too.
  folders_.settingsFile = (root() / "printer.conf").string();
}

FileTree LibraryFolders::fillWithLibrary() {
  // ACCESS.DAT gives its length because a plain literal would end at the zero byte: 14 characters
  // of record, 2 for CR LF, the end mark and the zero make 18.
  FileTree files = {
      // Code page 437 letters (e acute, u umlaut, the box corner) and a record per CR LF line.
      {"A/CARDFILE.DAT",
       "\"M\x82nard, Pierre\",\"Le jardin\",\"F\"\r\n\"K\x81hn\",\"\xC9\xCD\",\"B\"\r\n"},
      // A DOS end-of-file mark and a zero byte at its end.
      {"A/ACCESS.DAT", std::string("\"00001\",\"Ahab\"\r\n\x1A\0", 18)},
      {"B/TRANSFER.DAT", "\"Smith\",\"12 Elm St\"\r\n"},
      {"C/PATRON.DAT", ""},
      {"printer.conf", "destination=pdf\n"},
  };
  for (const auto& [name, bytes] : files) writeBytes(root() / name, bytes);
  return files;
}

// Looks at the three drives and the settings file alone, so backups made under root() do not
// disturb a comparison.
FileTree LibraryFolders::libraryFiles() const {
  FileTree files;
  for (const char* drive : {"A", "B", "C"}) {
    for (const auto& [name, bytes] : filesUnder(root() / drive)) {
      files[std::string(drive) + "/" + name] = bytes;
    }
  }
  if (fs::exists(root() / "printer.conf"))
    files["printer.conf"] = fileBytes(root() / "printer.conf");
  return files;
}

void LibraryFolders::empty() {
  for (const char* drive : {"A", "B", "C"}) {
    for (const auto& entry : fs::directory_iterator(root() / drive)) fs::remove_all(entry.path());
  }
  fs::remove(root() / "printer.conf");
}

Moment LibraryFolders::someMoment() {
  return Moment(std::chrono::seconds(1798866692));  // 2027-01-02, a working morning
}

launcher::BackupJob LibraryFolders::backupJob(std::string folder, Moment now) const {
  // Must be worked out before folder is moved from below. The values that follow stand in the
  // order of BackupJob's fields.
  const bool byDefault = folder.empty();
  return {folders_,
          byDefault ? launcher::defaultBackupFolder(folders_) : std::move(folder),
          byDefault,
          now,
          4242,
          LockWait{std::chrono::milliseconds(0), std::chrono::milliseconds(1)},
          [](long) { return false; }};
}

launcher::RestoreJob LibraryFolders::restoreJob(const fs::path& archive, Moment now) const {
  return {archive.string(), backupJob("", now)};
}

std::vector<std::string> entriesOf(const fs::path& folder) {
  std::vector<std::string> names;
  // With the error code a missing folder gives an empty list instead of an exception.
  std::error_code missing;
  for (const auto& entry : fs::directory_iterator(folder, missing)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

FileTree membersOf(const fs::path& path) {
  const ReadArchive reading = openToRead(path);
  FileTree members;
  archive_entry* entry = nullptr;
  while (archive_read_next_header(reading.get(), &entry) == ARCHIVE_OK) {
    // The name is entered before any data is read, so links and empty files appear with no bytes.
    // If a name comes twice, the bytes are joined. The entry belongs to the reader and must not be
    // freed here.
    std::string& bytes = members[archive_entry_pathname(entry)];
    char piece[4096];
    la_ssize_t got = 0;
    while ((got = archive_read_data(reading.get(), piece, sizeof piece)) > 0) {
      bytes.append(piece, static_cast<std::size_t>(got));
    }
  }
  return members;
}

void makeArchive(const fs::path& path, const std::vector<MadeMember>& members) {
  const std::unique_ptr<archive, int (*)(archive*)> writing(archive_write_new(),
                                                            archive_write_free);
  // Filter and format have to be chosen before the file is opened. Members then go in as listed,
  // so a hard link belongs after its target.
  archive_write_add_filter_gzip(writing.get());
  archive_write_set_format_pax_restricted(writing.get());
  if (archive_write_open_filename(writing.get(), path.c_str()) != ARCHIVE_OK) {
    throw std::runtime_error("cannot make the archive " + path.string());
  }
  for (const MadeMember& member : members) addMember(writing.get(), member);
  archive_write_close(writing.get());
}

}  // namespace shelfmark::testing
