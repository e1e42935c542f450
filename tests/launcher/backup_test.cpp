/*
 * Runs whole backups over a temporary library folder and checks the archive left behind, the words
 * printed and the exit status. The fixture holds the library and two output streams; a test lays
 * files, calls `run`, then unpacks the archive and compares it with the file tree it expects.
 * Failures come from a table whose rows arrange a fault on a wrapped disk before the run and give
 * the message expected after it. The reminder tests make a real backup first and then ask about it
 * at a later moment. Hooks and faults must be set before `run`, since everything happens within
 * that call.
 */
#include "shelfmark/backup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <random>
#include <sstream>

#include "shelfmark/backup_stamp.h"
#include "tests/launcher/library_folders.h"
#include "tests/real_disk.h"
#include "tests/support/faulty_file_system.h"

namespace shelfmark::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Adds up the contents only, not the names, because the result is compared with the byte count in
// the "Kept ... bytes" line.
std::uint64_t bytesOf(const FileTree& files) {
  std::uint64_t bytes = 0;
  for (const auto& [name, content] : files) bytes += content.size();
  return bytes;
}

// The archive's name on this computer's clock, as the clerk reads it.
std::string dayArchiveName(Moment moment) {
  // The name is in local time, so the expected name follows the time zone of the machine that runs
  // the test, as the backup's own must. A name such as shelfmark-2026-12-01-090000.tar.gz has 34
  // characters and fits the buffer of 64 with room to spare.
  const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
  std::tm local{};
  localtime_r(&seconds, &local);
  char name[64];
  std::strftime(name, sizeof name, "shelfmark-%Y-%m-%d-%H%M%S.tar.gz", &local);
  return name;
}

// Googletest builds a new fixture object for each test, so every test starts with a library folder
// and streams of its own. Tests that run more than one backup share them between the runs.
class Backup : public ::testing::Test {
 protected:
  // Both streams are emptied first, so that after a second run in the same test `out` and `err`
  // hold that run's words alone. The status comes back unchecked, as many tests expect a failure.
  int run(const launcher::BackupJob& job, FileSystem& disk = realDisk()) {
    out.str("");
    err.str("");
    return launcher::runBackup(job, disk, out, err);
  }
  std::vector<std::string> archives() const { return entriesOf(library.backups()); }

  LibraryFolders library;
  std::ostringstream out, err;
};

TEST_F(Backup, KeepsEveryDriveFileAndTheSettingsInOneDatedArchive) {
  // Taken before the extra files below are laid, so `files` is exactly what the archive should
  // hold and an extra that slips in makes the comparison fail.
  const FileTree files = library.fillWithLibrary();
  // Passed over: a sort's temporary file, an older backup, a folder on a drive, the PDFs.
  writeBytes(library.on('A', ".sort-999999-0.tmp"), "half a sort");
  writeBytes(library.on('C', "shelfmark-2026-12-01-090000.tar.gz"), "an older backup");
  fs::create_directory(library.on('A', "SUB"));
  writeBytes(library.on('A', "SUB/NOTES.TXT"), "not the library's");
  fs::create_directory(library.root() / "Printed");
  writeBytes(library.root() / "Printed" / "BOOKSLIP-cards.pdf", "%PDF");

  // ASSERT rather than EXPECT: without an archive the checks below would only add noise, and the
  // error text says why there is none.
  ASSERT_EQ(run(library.backupJob()), 0) << err.str();
  const fs::path archive = library.backups() / dayArchiveName(LibraryFolders::someMoment());
  EXPECT_EQ(archives(), std::vector<std::string>{archive.filename().string()});
  EXPECT_EQ(membersOf(archive), files);
  EXPECT_EQ(out.str(), "Kept 5 files, " + std::to_string(bytesOf(files)) + " bytes, in\n" +
                           archive.string() + "\n");
  EXPECT_EQ(err.str(), "");
}

TEST_F(Backup, KeepsADriveOnAStickAsItsLetterAndSaysWhichDriveIsNotThere) {
  FileTree files = library.fillWithLibrary();
  fs::create_directory(library.root() / "stick");
  writeBytes(library.root() / "stick" / "PATRON.DAT", "\"Ahab\"\r\n");
  // Only the setting of drive A changes; the folder A made with the library stays where it was.
  // Its files must therefore be missing from the archive, while the stick's file appears under A/
  // and not under the stick's own name.
  library.folders().drives.a.path = (library.root() / "stick").string();
  fs::remove_all(library.root() / "B");
  ASSERT_EQ(run(library.backupJob()), 0) << err.str();
  // No member begins with B/, yet the run above ended with 0: a drive that is not there is told to
  // the clerk and is not a failure.
  const FileTree expected = {{"A/PATRON.DAT", "\"Ahab\"\r\n"},
                             {"C/PATRON.DAT", files["C/PATRON.DAT"]},
                             {"printer.conf", files["printer.conf"]}};
  EXPECT_EQ(membersOf(library.backups() / archives().at(0)), expected);
  EXPECT_NE(out.str().find("Drive B: " + (library.root() / "B").string() +
                           " is not there: nothing of it is kept\n"),
            std::string::npos)
      << out.str();
}

TEST_F(Backup, GoesIntoAFolderNamedAndNeverMakesOneThatIsNotThere) {
  const FileTree files = library.fillWithLibrary();
  const fs::path stick = library.root() / "stick";
  // Run before the folder exists. The same job succeeds further down once the folder is made, so
  // its absence is the one thing that makes this run fail.
  EXPECT_EQ(run(library.backupJob(stick.string())), 1);
  EXPECT_NE(err.str().find(stick.string() + ": there is no such folder"), std::string::npos);
  EXPECT_FALSE(fs::exists(stick));

  fs::create_directory(stick);
  ASSERT_EQ(run(library.backupJob(stick.string())), 0) << err.str();
  // Must hold before the next line takes entry 0, and it also shows that no temporary file was
  // left beside the archive.
  ASSERT_EQ(entriesOf(stick).size(), 1u);
  EXPECT_EQ(membersOf(stick / entriesOf(stick)[0]), files);
}

TEST_F(Backup, TwoBackupsInOneSecondAreTwoArchives) {
  const FileTree files = library.fillWithLibrary();
  ASSERT_EQ(run(library.backupJob()), 0) << err.str();
  ASSERT_EQ(run(library.backupJob()), 0) << err.str();
  const std::string first = dayArchiveName(LibraryFolders::someMoment());
  // Cuts the seven characters of ".tar.gz" and puts the number before the ending:
  // shelfmark-2026-12-01-090000.tar.gz gives shelfmark-2026-12-01-090000-2.tar.gz.
  const std::string second = first.substr(0, first.size() - 7) + "-2.tar.gz";
  EXPECT_EQ(archives(), (std::vector<std::string>{second, first}));  // "-" sorts before "."
  EXPECT_EQ(membersOf(library.backups() / second), files);
}

// A reader of the file (shared lock) does not keep the backup from it; a writer (exclusive)
// does, once the wait for it is over, and the file is named as in use.
TEST_F(Backup, ReadsEachFileUnderItsSharedLock) {
  library.fillWithLibrary();
  const fs::path cards = library.on('A', "CARDFILE.DAT");
  for (const LockKind held : {LockKind::shared, LockKind::exclusive}) {
    FileSystem& disk = realDisk();
    // The exclusive lock is taken on a descriptor opened for writing, as a program that changes
    // the file would hold it.
    const OpenFlags flags = held == LockKind::shared ? OpenFlags::read : OpenFlags::write;
    const int other = disk.open(cards.c_str(), flags);
    ASSERT_EQ(disk.tryLock(other, held), 0);
    const int status = run(library.backupJob());
    // Closed before the checks, so the lock is gone by the next round whatever the checks find.
    disk.close(other);
    if (held == LockKind::shared) {
      EXPECT_EQ(status, 0) << err.str();
    } else {
      EXPECT_EQ(status, 1);
      EXPECT_NE(err.str().find("cannot read " + cards.string() + ": in use by another program"),
                std::string::npos)
          << err.str();
    }
  }
  // One archive for two runs: the round with the shared lock made it, and the failed round added
  // nothing.
  EXPECT_EQ(archives().size(), 1u);
}

// How a backup fails: the disk, a drive's file, the archive read back. Each names what failed
// and leaves no archive, under its own name or a temporary one, and no time of a backup.
struct FailureCase {
  // The first field also becomes part of the test's name. `arrange` runs before the backup and
  // sets up the fault; `said` is a function because the message holds paths of a library folder
  // that exists only once the test runs.
  const char* name;
  std::function<void(FaultyFileSystem&, const LibraryFolders&)> arrange;
  std::function<std::string(const LibraryFolders&)> said;
};

// Googletest finds this by its name and prints the case with it; otherwise it would show the raw
// bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* out) {
  *out << c.name;
}

// On the archive's second open, which reads it back, `change` is done to the disk.
void atReadBack(FaultyFileSystem& disk, const std::function<void()>& change) {
  // The hook outlives this function and may be copied with its std::function, so the count lives
  // on the heap, where all copies share it.
  auto opens = std::make_shared<int>(0);
  disk.beforeEachCall = [opens, change](int, FileCall call, const std::string& file) {
    // The count stands last in the condition, so opens of other files and other calls do not move
    // it. Open one writes the archive and passes; open two calls `change`; later ones do nothing.
    if (call == FileCall::open && file.find("/.backup-") != std::string::npos && ++*opens == 2) {
      change();
    }
  };
}

std::string temporaryArchive(const LibraryFolders& library) {
  // Only the beginning of the name. The messages are searched for it, so what follows the last
  // hyphen may differ from run to run.
  return (library.backups() / ".backup-4242-").string();
}

const FailureCase failureCases[] = {
    {"FullDisk",
     [](FaultyFileSystem& disk, const LibraryFolders&) { disk.limitSpace(60, ".backup-"); },
     [](const LibraryFolders& library) { return "cannot write " + temporaryArchive(library); }},
    {"UnreadableFile",
     [](FaultyFileSystem& disk, const LibraryFolders&) {
       // EACCES is the error whose system text is "Permission denied", which the expected message
       // below ends with.
       disk.fail({.call = FileCall::open, .error = EACCES, .path = "ACCESS.DAT"});
     },
     [](const LibraryFolders& library) {
       return "cannot read " + library.on('A', "ACCESS.DAT").string() + ": Permission denied";
     }},
    {"SyncFails",
     [](FaultyFileSystem& disk, const LibraryFolders&) {
       disk.fail({.call = FileCall::fsync, .error = EIO, .path = ".backup-"});
     },
     [](const LibraryFolders& library) { return "cannot sync " + temporaryArchive(library); }},
    {"ReadBackFails",
     [](FaultyFileSystem& disk, const LibraryFolders&) {
       // Writing is left alone, so the archive is complete and the fault is met when it is read
       // again.
       disk.fail({.call = FileCall::read, .error = EIO, .path = ".backup-"});
     },
     [](const LibraryFolders& library) { return "cannot read " + temporaryArchive(library); }},
    {"FileChangedBeforeTheCompare",
     [](FaultyFileSystem& disk, const LibraryFolders& library) {
       const fs::path cards = library.on('A', "CARDFILE.DAT");
       // `cards` is captured by value: the lambda runs inside the backup, long after this
       // function's locals are gone.
       atReadBack(disk, [cards] {
         // The library's file is changed after it went into the archive. As the length stays the
         // same, only a comparison of the bytes themselves can notice it.
         std::string bytes = fileBytes(cards);
         bytes[3] = 'X';  // the same length, one byte changed
         writeBytes(cards, bytes);
       });
     },
     [](const LibraryFolders& library) {
       return library.on('A', "CARDFILE.DAT").string() + " differs from its copy in the archive";
     }},
    {"ArchiveCutShortOnTheDisk",
     [](FaultyFileSystem& disk, const LibraryFolders& library) {
       const fs::path backups = library.backups();
       atReadBack(disk, [backups] {
         for (const auto& entry : fs::directory_iterator(backups)) {
           // Half of the archive is cut away after it was written and before it is read, so the
           // reading meets an early end with no error from the disk.
           fs::resize_file(entry.path(), fs::file_size(entry.path()) / 2);
         }
       });
     },
     [](const LibraryFolders& library) { return "cannot read " + temporaryArchive(library); }},
};

// Adds the parameter to the same fixture, so the failure cases use `run`, `library` and the
// streams as the plain tests do.
class BackupFailure : public Backup, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(BackupFailure, NamesWhatFailedAndLeavesNoArchive) {
  library.fillWithLibrary();
  FaultyFileSystem disk(realDisk());
  GetParam().arrange(disk, library);
  EXPECT_EQ(run(library.backupJob(), disk), 1);
  // The fault's hook is dropped once the run is over, so the checks below look at the disk without
  // it.
  disk.beforeEachCall = nullptr;
  EXPECT_NE(err.str().find(GetParam().said(library)), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("shelfmark backup: no archive was written\n"), std::string::npos);
  EXPECT_EQ(out.str().find("Kept"), std::string::npos) << out.str();
  EXPECT_EQ(archives(), std::vector<std::string>{});
  // Every way of failing must close what it opened, the archive and the library's file alike.
  EXPECT_EQ(disk.openFiles(), 0u);
  // A stamp left by a failed run would make the reminder count a backup that does not exist.
  EXPECT_FALSE(fs::exists(launcher::backupStampFile(library.folders())));
}

// Gives each case a readable name ending in, say, /FullDisk. Googletest needs these names unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Each, BackupFailure, ::testing::ValuesIn(failureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder of 64 KiB in memory, for a disk that is really full; only root may mount one.
class SmallDisk {
 public:
  explicit SmallDisk(fs::path folder) : folder_(std::move(folder)) {
    fs::create_directory(folder_);
    const std::string mount =
        "mount -t tmpfs -o size=64k tmpfs '" + folder_.string() + "' 2>/dev/null";
    // A refused mount is no error here: its message is thrown away and the caller asks `mounted`
    // whether to go on.
    mounted_ = std::system(mount.c_str()) == 0;
  }
  ~SmallDisk() {
    // Must come before the library's folder is removed. The test's local object is destroyed
    // before the fixture that owns that folder, so the order holds.
    if (mounted_) std::system(("umount '" + folder_.string() + "'").c_str());
  }
  bool mounted() const { return mounted_; }

 private:
  fs::path folder_;
  bool mounted_ = false;
};

TEST_F(Backup, OnADiskThatIsReallyFullLeavesNoArchive) {
  library.fillWithLibrary();
  // The fixed seed gives the same bytes on each run. Random bytes hardly shrink when packed, so
  // 256 KiB cannot fit into the 64 KiB of the disk.
  std::mt19937 noise(7);
  std::string bytes(256 * 1024, '\0');  // more than the disk holds, however gzip packs it
  for (char& byte : bytes) byte = static_cast<char>(noise());
  writeBytes(library.on('C', "NOISE.DAT"), bytes);
  const fs::path stick = library.root() / "small";
  const SmallDisk disk(stick);
  if (!disk.mounted()) GTEST_SKIP() << "mounting a small tmpfs needs root";
  EXPECT_EQ(run(library.backupJob(stick.string())), 1);
  EXPECT_NE(err.str().find(": No space left on device\n"), std::string::npos) << err.str();
  EXPECT_EQ(entriesOf(stick), std::vector<std::string>{});
}

TEST(BackupReminder, AsksForABackupWhenNoneWasMadeOrTheLastIsOverAWeekOld) {
  struct Case {
    const char* name;
    std::optional<std::chrono::hours> since;  // the last backup; none: never
    std::optional<std::string> line;
  };
  // The bounds of the rule: 168 hours are exactly seven days and ask for nothing, 192 hours are
  // eight days and do. Days are counted whole, so 228 hours, nine and a half days, are told as 9.
  const Case cases[] = {
      {"never", std::nullopt, "No backup has been made yet: choose Back up"},
      {"3 days", 72h, std::nullopt},
      {"7 days", 168h, std::nullopt},
      {"8 days", 192h, "The last backup was 8 days ago: choose Back up"},
      {"9 and a half days", 228h, "The last backup was 9 days ago: choose Back up"},
  };
  for (const Case& c : cases) {
    // A new library for each case, since a backup made for one case would otherwise be found by
    // the next.
    LibraryFolders library;
    library.fillWithLibrary();
    std::ostringstream out, err;
    if (c.since) {
      ASSERT_EQ(launcher::runBackup(library.backupJob(), realDisk(), out, err), 0);
    }
    // The backup was made at someMoment(), so the clock is set by adding to it. For "never" the
    // addition is zero and the missing backup alone decides.
    EXPECT_EQ(launcher::backupReminder(library.folders(),
                                       LibraryFolders::someMoment() + c.since.value_or(0h)),
              c.line)
        << c.name;
  }
}

TEST(BackupCommand, TakesOneFolderAtMost) {
  std::istringstream in;
  std::ostringstream out, err;
  LibraryFolders library;
  // Two folders where one is allowed. The call must refuse them before any work, which the empty
  // backups folder below confirms.
  launcher::Launch launch{{"one", "two"}, in, out, err, library.folders()};
  EXPECT_EQ(launcher::backupCommand(launch), 2);
  EXPECT_NE(err.str(), "");
  EXPECT_EQ(entriesOf(library.backups()), std::vector<std::string>{});
}

}  // namespace
}  // namespace shelfmark::testing
