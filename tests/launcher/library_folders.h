#pragma once
// What the backup and restore tests share: a Shelfmark folder of a test's own (drives A, B and C
// in it, the settings file beside them) filled with a library's files, the jobs that run on it,
// and archives read and made with libarchive directly, apart from the code under test.

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "shelfmark/backup.h"
#include "shelfmark/restore.h"
#include "tests/support/temporary_drives.h"

namespace shelfmark::testing {

using Moment = std::chrono::system_clock::time_point;

// Every file of the folders below `root`, by its path from there: "A/CARDFILE.DAT" -> bytes.
using FileTree = std::map<std::string, std::string>;
FileTree filesUnder(const std::filesystem::path& root);

class LibraryFolders {
 public:
  LibraryFolders();

  const launcher::LauncherFolders& folders() const { return folders_; }
  launcher::LauncherFolders& folders() { return folders_; }
  const std::filesystem::path& root() const { return drives_.root(); }
  std::filesystem::path on(char drive, std::string_view name) const {
    return drives_.on(drive, name);
  }
  std::filesystem::path backups() const { return root() / "Backups"; }

  // A day's files: a card file in code page 437 with CR LF, a register, an empty file on C:, the
  // transfer diskette's file and the settings file. Their paths from root() -> bytes.
  FileTree fillWithLibrary();
  // The files of drives A:, B:, C: and the settings file as they are now, named as by
  // fillWithLibrary.
  FileTree libraryFiles() const;
  // The drives' files and the settings file gone, the folders kept, as on a new computer.
  void empty();

  // A backup into `folder` (the default folder when empty) at `now`, as process 4242, with no
  // wait for a lock and every leftover's process gone.
  launcher::BackupJob backupJob(std::string folder = "", Moment now = someMoment()) const;
  launcher::RestoreJob restoreJob(const std::filesystem::path& archive,
                                  Moment now = someMoment()) const;
  static Moment someMoment();

 private:
  TemporaryDrives drives_;
  launcher::LauncherFolders folders_;
};

// The names of a folder's entries.
std::vector<std::string> entriesOf(const std::filesystem::path& folder);

// An archive's members by name -> bytes, read with libarchive.
FileTree membersOf(const std::filesystem::path& archive);

// A member of an archive a test makes: a plain file unless a link or a device is asked for.
struct MadeMember {
  std::string name;
  std::string bytes = "";
  enum class Kind { file, symbolicLink, hardLink, characterDevice } kind = Kind::file;
  std::string linkTo = "";
};
void makeArchive(const std::filesystem::path& archive, const std::vector<MadeMember>& members);

}  // namespace shelfmark::testing
