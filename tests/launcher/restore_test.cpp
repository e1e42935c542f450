/*
 * Checks the restore of a backup archive into the drive folders, from the list and the question to
 * the replaced files. A test usually fills a library, makes an archive with backUp, changes the
 * files and calls run, then compares the folders with a picture taken earlier. The tests hold the
 * restore to its order: refuse bad members, ask, keep the present files as a new backup, and only
 * then replace files one by one. Failures are brought about by a FaultyFileSystem laid over the
 * real disk.
 */
#include "shelfmark/restore.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <regex>
#include <sstream>

#include "tests/launcher/library_folders.h"
#include "tests/real_disk.h"
#include "tests/support/faulty_file_system.h"

namespace shelfmark::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A file's line in the list before the question: its name, size and where it goes back to.
std::string listed(const std::string& name, std::size_t size, const fs::path& folder) {
  std::ostringstream line;
  // The name is filled up to 14 places on its right and the size on its left: C:PATRON.DAT gets
  // two blanks after it, and a size of 0 gets thirteen before it. No date follows, because the
  // test cuts the dates out of the output before it compares.
  line << "  " << std::left << std::setw(14) << name << std::right << std::setw(14) << size
       << " bytes  ";
  return line.str() + "\n" + "  to " + folder.string() + "\n";
}

std::size_t bytesOf(const FileTree& files) {
  std::size_t bytes = 0;
  for (const auto& [name, content] : files) bytes += content.size();
  return bytes;
}

struct FileSystemFault {
  FileCall call;
  int error;
  const char* text;  // the host's words for it
};

// Holds the library and the streams as members, so that a test can read what was said after run
// has returned.
class Restore : public ::testing::Test {
 protected:
  // The backup a restore is made from, of the files as they are now.
  fs::path backUp() {
    std::ostringstream kept, failed;
    EXPECT_EQ(launcher::runBackup(library.backupJob(), realDisk(), kept, failed), 0)
        << failed.str();
    const std::vector<std::string> archives = entriesOf(library.backups());
    // The last entry is taken as the archive just made, so the entries have to come in order of
    // time.
    return library.backups() / archives.back();
  }
  // A restore an hour after that backup, answered with `answer`.
  int run(const fs::path& archive, const std::string& answer, FileSystem& disk = realDisk()) {
    in.str(answer);
    // Giving the stream a new text does not reset its end-of-file flag, and without clear the next
    // run could read no answer.
    in.clear();
    out.str("");
    err.str("");
    // The restore makes a backup of its own, and the hour between keeps its moment apart from that
    // of the first archive.
    return launcher::runRestore(library.restoreJob(archive, LibraryFolders::someMoment() + 1h),
                                disk, in, out, err);
  }
  // Writes the given files over the library's or adds them, under names such as A/CARDFILE.DAT;
  // files that are not named stay as they are.
  void change(const FileTree& files) {
    for (const auto& [name, bytes] : files) writeBytes(library.root() / name, bytes);
  }

  LibraryFolders library;
  std::istringstream in;
  std::ostringstream out, err;
};

TEST_F(Restore, GivesBackEveryFileByteForByteIntoEmptiedFolders) {
  const FileTree files = library.fillWithLibrary();
  const fs::path archive = backUp();
  library.empty();
  ASSERT_EQ(run(archive, "Y\n"), 0) << err.str();
  EXPECT_EQ(library.libraryFiles(), files);
  // Each listed line is the name, the size, the date, and the folder it goes back to.
  std::string text = out.str();
  // Dates vary from run to run, so they are taken out: " bytes  1993-04-05 10:15  to " becomes "
  // bytes  ", a line break and "  to ", the form that listed builds.
  const std::regex date(" bytes  \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d  to ");
  text = std::regex_replace(text, date, " bytes  \n  to ");
  for (const std::string& line :
       {archive.string() + " holds 5 files:\n",
        listed("A:CARDFILE.DAT", files.at("A/CARDFILE.DAT").size(), library.root() / "A"),
        listed("B:TRANSFER.DAT", files.at("B/TRANSFER.DAT").size(), library.root() / "B"),
        listed("C:PATRON.DAT", 0, library.root() / "C"),
        listed("printer.conf", files.at("printer.conf").size(), library.root()),
        std::string("Restore these files? (Y/N) "),
        "Restored 5 files, " + std::to_string(bytesOf(files)) + " bytes.\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  }
  EXPECT_EQ(err.str(), "");
}

TEST_F(Restore, AnsweredAnythingButYesChangesNothing) {
  library.fillWithLibrary();
  const fs::path archive = backUp();
  change({{"A/CARDFILE.DAT", "\"a newer card\"\r\n"}});
  // Taken after the backup and the change, so it holds the newer card that a declined restore must
  // leave alone.
  const FileTree before = filesUnder(library.root());
  for (const char* answer : {"N\n", "no\n", "\n", "", " x\n"}) {
    // Declining is no failure, so the status is 0.
    EXPECT_EQ(run(archive, answer), 0) << answer;
    EXPECT_NE(out.str().find("Nothing was restored.\n"), std::string::npos) << answer;
    EXPECT_EQ(filesUnder(library.root()), before) << answer;  // no backup made either
  }
}

TEST_F(Restore, KeepsTheFilesAsTheyAreAsABackupFirstAndLeavesFilesTheArchiveLacks) {
  const FileTree files = library.fillWithLibrary();
  const fs::path archive = backUp();
  change({{"A/CARDFILE.DAT", "\"a newer card\"\r\n"}, {"A/NEW.DAT", "\"since the backup\"\r\n"}});
  const FileTree now = library.libraryFiles();
  // A blank before the answer and a small y are accepted as yes.
  ASSERT_EQ(run(archive, " y\n"), 0) << err.str();
  const std::vector<std::string> archives = entriesOf(library.backups());
  ASSERT_EQ(archives.size(), 2u);
  EXPECT_EQ(membersOf(library.backups() / archives.back()), now);
  // The library's five files and NEW.DAT make six.
  EXPECT_NE(out.str().find("Kept 6 files, "), std::string::npos) << out.str();
  FileTree expected = files;
  // The archive knows nothing of NEW.DAT, and the restore does not delete it.
  expected["A/NEW.DAT"] = now.at("A/NEW.DAT");
  EXPECT_EQ(library.libraryFiles(), expected);
}

TEST_F(Restore, RestoresNothingWhenTheFilesAsTheyAreCannotBeKept) {
  library.fillWithLibrary();
  const fs::path archive = backUp();
  change({{"A/CARDFILE.DAT", "\"a newer card\"\r\n"}});
  const FileTree before = filesUnder(library.root());
  FaultyFileSystem disk(realDisk());
  // The limit is aimed at the backup's files, so the step that fails is the keeping of the present
  // files, before any of them is replaced.
  disk.limitSpace(60, ".backup-");
  EXPECT_EQ(run(archive, "Y\n", disk), 1);
  EXPECT_NE(err.str().find("the files as they are now could not be kept, so nothing was restored"),
            std::string::npos)
      << err.str();
  // Compares everything under the library's root, so a half-written file left there would show as
  // well.
  EXPECT_EQ(filesUnder(library.root()), before);
}

// Files of an archive made elsewhere that would land outside the drive folders, or be no file
// there: one refused member refuses the whole archive before anything is asked.
TEST_F(Restore, RefusesMembersThatWouldWriteOutsideTheDriveFolders) {
  using Kind = MadeMember::Kind;
  const struct {
    MadeMember member;
    const char* reason;
  } refused[] = {
      {{"../x", "climbed out"}, "climbs out of the drive folders"},
      {{"/etc/x", "written anywhere"}, "is a whole path"},
      {{"A/../../x", "climbed out"}, "climbs out of the drive folders"},
      {{"A/SUB/x", "in a folder"}, "is in a folder of its own"},
      {{"D/x", "on no drive"}, "belongs to no drive"},
      {{"A/LINK", "", Kind::symbolicLink, "/etc/passwd"}, "is a symbolic link"},
      {{"A/HARD", "", Kind::hardLink, "/etc/passwd"}, "is a hard link"},
      {{"A/NULL", "", Kind::characterDevice}, "is a device"},
  };
  library.fillWithLibrary();
  const FileTree before = filesUnder(library.root());
  for (const auto& [member, reason] : refused) {
    // The archive lies beside the library's root and not in it, so it does not show up when the
    // files are compared with the earlier picture.
    const fs::path archive =
        library.root().parent_path() / (library.root().filename().string() + ".tar.gz");
    // A good member stands before the refused one. A restore that checked and wrote member by
    // member would have replaced CARDFILE.DAT before it came to the refusal.
    makeArchive(archive, {{"A/CARDFILE.DAT", "\"from elsewhere\"\r\n"}, member});
    EXPECT_EQ(run(archive, "Y\n"), 1) << member.name;
    fs::remove(archive);
    EXPECT_NE(err.str().find("shelfmark restore: refused " + member.name + ": " + reason),
              std::string::npos)
        << err.str();
    EXPECT_EQ(out.str().find("Restore these files?"), std::string::npos) << out.str();
    EXPECT_EQ(filesUnder(library.root()), before) << member.name;
  }
  EXPECT_FALSE(fs::exists("/etc/x"));
}

TEST_F(Restore, RefusesADriveThatIsNotThere) {
  library.fillWithLibrary();
  const fs::path archive = backUp();
  const fs::path stick = library.root() / "stick";
  // The backup was made while drive A was there; only now is A pointed at a folder that does not
  // exist.
  library.folders().drives.a.path = stick.string();
  EXPECT_EQ(run(archive, "Y\n"), 1);
  EXPECT_NE(err.str().find("refused A/CARDFILE.DAT: drive A: " + stick.string() + " is not there"),
            std::string::npos)
      << err.str();
  // The restore must not make the missing folder in order to write into it.
  EXPECT_FALSE(fs::exists(stick));
}

// A failure in the middle of the restore: the files before it are the archive's, every other
// one is still as it was, whole, and no temporary file is left.
TEST_F(Restore, AFailureMidwayLeavesEachFileWholeAsItWasOrAsTheArchiveHoldsIt) {
  // One fault for each step of replacing a file: writing the temporary file, flushing it to the
  // disk, and renaming it into place.
  const FileSystemFault faults[] = {
      {FileCall::write, ENOSPC, "No space left on device"},
      {FileCall::fsync, EIO, "Input/output error"},
      {FileCall::rename, EACCES, "Permission denied"},
  };
  const FileTree files = library.fillWithLibrary();
  const fs::path archive = backUp();
  const FileTree changed = {{"A/ACCESS.DAT", "new\r\n"}, {"A/CARDFILE.DAT", "newer\r\n"}};
  for (const FileSystemFault& fault : faults) {
    // Every pass needs the changed files again, since the one before has already put ACCESS.DAT
    // back.
    change(changed);
    FaultyFileSystem disk(realDisk());
    // With after = 1 the first such call on a .restore- file goes through and the next one fails.
    // ACCESS.DAT is therefore restored and CARDFILE.DAT is not, which gives the "1 of 5" in the
    // message.
    disk.fail({.call = fault.call, .error = fault.error, .after = 1, .path = "/.restore-"});
    EXPECT_EQ(run(archive, "Y\n", disk), 1) << fault.text;
    FileTree expected = files;
    expected["A/CARDFILE.DAT"] = changed.at("A/CARDFILE.DAT");  // the second file, not replaced
    EXPECT_EQ(library.libraryFiles(), expected) << fault.text;
    EXPECT_NE(err.str().find(fault.text), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("1 of 5 files were restored; the files as they were are kept in\n"),
              std::string::npos)
        << err.str();
    // The failed file's descriptor has to be closed on the way out too.
    EXPECT_EQ(disk.openFiles(), 0u);
  }
}

TEST_F(Restore, ReplacesTheFileAProgramWouldOpenWhateverItsCase) {
  const FileTree files = library.fillWithLibrary();
  const fs::path archive = backUp();
  // On a disk that tells capitals from small letters, a restore going by the archive's spelling
  // would put a second CARDFILE.DAT beside this one.
  fs::rename(library.on('A', "CARDFILE.DAT"), library.on('A', "cardfile.dat"));
  writeBytes(library.on('A', "cardfile.dat"), "\"a newer card\"\r\n");
  ASSERT_EQ(run(archive, "Y\n"), 0) << err.str();
  EXPECT_EQ(entriesOf(library.root() / "A"),
            (std::vector<std::string>{"ACCESS.DAT", "cardfile.dat"}));
  EXPECT_EQ(fileBytes(library.on('A', "cardfile.dat")), files.at("A/CARDFILE.DAT"));
}

TEST(RestoreCommand, TakesExactlyOneArchive) {
  std::istringstream in;
  std::ostringstream out, err;
  LibraryFolders library;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"a.tar.gz", "b.tar.gz"}}) {
    launcher::Launch launch{args, in, out, err, library.folders()};
    // Wrong arguments give 2, apart from the 1 of a restore that was refused or failed.
    EXPECT_EQ(launcher::restoreCommand(launch), 2);
  }
  EXPECT_NE(err.str(), "");
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace shelfmark::testing
