// Drive letters on host folders, DOS names and their matching to host files, and what the host
// reads from its environment for them and for the sort.

#include "common/files/drives.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "common/files/dos_name.h"
#include "common/host/host_environment.h"
#include "tests/real_disk.h"
#include "tests/support/failure_of.h"
#include "tests/support/temporary_drives.h"

namespace shelfmark {
namespace {

using testing::failureOf;
using testing::realDisk;
using testing::TemporaryDrives;
using testing::writeBytes;

// For a refused name the test stops before it looks at drive, so the letter in those rows has no
// effect.
struct NameCase {
  const char* name;
  const char* dosName;  // nullptr: "Bad file name"
  char drive;
};

TEST(DosName, ValidNamesInCapitalsAndInvalidOnesRefused) {
  const NameCase cases[] = {
      {"PATRON.DAT", "PATRON.DAT", 'C'},
      {"a:sorted.dat", "SORTED.DAT", 'A'},
      {"B:PATRON.DAT", "PATRON.DAT", 'B'},
      {"C:NEWDAT.DAT", "NEWDAT.DAT", 'C'},
      {"ABCDEFGH.XYZ", "ABCDEFGH.XYZ", 'C'},  // 8 and 3 characters
      {"NOEXT", "NOEXT", 'C'},
      {"FILE.", "FILE", 'C'},  // a point without an extension is no extension
      {"$~!#%&'(.)-@", "$~!#%&'(.)-@", 'C'},
      {"ABCDEFGHI.DAT", nullptr, 'C'},  // 9 characters
      {"PATRON.DATA", nullptr, 'C'},
      {"A.B.C", nullptr, 'C'},
      {"", nullptr, 'C'},
      {"A:", nullptr, 'C'},
      {".DAT", nullptr, 'C'},
      {"D:PATRON.DAT", nullptr, 'C'},  // no such drive
      {"PAT RON.DAT", nullptr, 'C'},
      {"PATRON.DAT ", nullptr, 'C'},
      {"SUB\\FILE.DAT", nullptr, 'C'},
      {"SUB/FILE.DAT", nullptr, 'C'},
      {"PAT*.DAT", nullptr, 'C'},  // wildcards only in a pattern
      {"PAT\"N.DAT", nullptr, 'C'},
      {"PAT+N.DAT", nullptr, 'C'},
      {"CAF\x82.DAT", nullptr, 'C'},
  };
  TemporaryDrives temp;
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.dosName == nullptr) {
      EXPECT_EQ(failureOf([&] { resolveFileName(temp.folders(), c.name, realDisk()); }),
                "Bad file name");
      continue;
    }
    const HostFile file = resolveFileName(temp.folders(), c.name, realDisk());
    EXPECT_EQ(file.dosName, c.dosName);
    EXPECT_EQ(file.drive, c.drive);
    // No host file matches, so the path ends in the DOS name: "a:sorted.dat" becomes SORTED.DAT in
    // the folder of A, whatever case was typed.
    EXPECT_EQ(file.path, temp.folders().of(c.drive).path + "/" + c.dosName);
    EXPECT_FALSE(file.exists);
  }
}

TEST(DosName, WildcardsMatchAsDosDoes) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      {"*.*", "PATRON.DAT", true},
      {"*.*", "NOEXT", true},
      {"*", "NOEXT", true},
      {"*", "PATRON.DAT", false},
      {"*.DAT", "SORTED.DAT", true},
      {"*.DAT", "SORTED.DEW", false},
      {"SORTED.*", "SORTED.AUT", true},
      {"SORTED.*", "SORTED", true},
      {"S?RTED.DAT", "SORTED.DAT", true},
      {"S?RTED.DAT", "SRTED.DAT", false},
      {"SORTED??.DAT", "SORTED.DAT", true},  // ? also stands for no character at the end
      {"A*B.DAT", "AXYZ.DAT", true},         // what follows a * in its part is ignored
      {"ACCESS.D?", "ACCESS.DEW", false},
      {"ACCESS.D??", "ACCESS.DEW", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(matchesDosPattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
  }
}

// Needs a host file system that keeps names differing only in case apart; elsewhere access.dat and
// ACCESS.DAT would be one file.
TEST(Drives, HostFilesMatchWithoutRegardToCase) {
  TemporaryDrives temp;
  writeBytes(temp.on('A', "access.dat"), "x");
  writeBytes(temp.on('A', "Patron.Dat"), "x");
  writeBytes(temp.on('A', "longfilename.dat"), "x");  // not an 8.3 name: never matched

  const HostFile access = resolveFileName(temp.folders(), "A:ACCESS.DAT", realDisk());
  EXPECT_TRUE(access.exists);
  EXPECT_EQ(access.path, temp.on('A', "access.dat").string());
  EXPECT_EQ(access.dosName, "ACCESS.DAT");
  EXPECT_EQ(resolveFileName(temp.folders(), "a:patron.dat", realDisk()).path,
            temp.on('A', "Patron.Dat").string());

  // The name a new file gets wins over other spellings of it.
  writeBytes(temp.on('A', "ACCESS.DAT"), "x");
  // The name typed equals access.dat byte for byte, yet ACCESS.DAT is chosen: the case typed does
  // not count.
  EXPECT_EQ(resolveFileName(temp.folders(), "A:access.dat", realDisk()).path,
            temp.on('A', "ACCESS.DAT").string());

  // Two spellings of one name are one file to a pattern too, the one in capitals.
  const std::vector<HostFile> all = matchFileNames(temp.folders(), "A:*.DAT", realDisk());
  // Of the four files written, the two spellings of ACCESS.DAT count once and the long name is
  // left out, which leaves two.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].path, temp.on('A', "ACCESS.DAT").string());
  EXPECT_EQ(all[1].path, temp.on('A', "Patron.Dat").string());
  writeBytes(temp.on('A', "patron.dat"), "x");  // neither in capitals: the first in order
  EXPECT_EQ(matchFileNames(temp.folders(), "A:P*.*", realDisk()).at(0).path,
            temp.on('A', "Patron.Dat").string());
  EXPECT_EQ(matchFileNames(temp.folders(), "A:P*.*", realDisk()).size(), 1u);
}

TEST(Drives, NamedFolderMissingIsDiskNotReadyAndDefaultFolderIsMade) {
  TemporaryDrives temp;
  // With createWhenMissing false, neither looking up a name nor matching a pattern may make the
  // folder.
  temp.folders().a = {(temp.root() / "stick").string(), false};
  EXPECT_EQ(failureOf([&] { resolveFileName(temp.folders(), "A:ACCESS.DAT", realDisk()); }),
            "Disk not ready");
  EXPECT_EQ(failureOf([&] { matchFileNames(temp.folders(), "A:*.*", realDisk()); }),
            "Disk not ready");
  EXPECT_FALSE(std::filesystem::exists(temp.root() / "stick"));

  writeBytes(temp.root() / "plainfile", "x");  // a file where the folder should be
  temp.folders().a = {(temp.root() / "plainfile").string(), false};
  EXPECT_EQ(failureOf([&] { resolveFileName(temp.folders(), "A:ACCESS.DAT", realDisk()); }),
            "Disk not ready");

  // With createWhenMissing true, looking up a name is enough to make the folder, with the folders
  // above it, though the file itself does not exist.
  temp.folders().b = {(temp.root() / "home/shelfmark/B").string(), true};
  EXPECT_FALSE(resolveFileName(temp.folders(), "B:PATRON.DAT", realDisk()).exists);
  EXPECT_TRUE(std::filesystem::is_directory(temp.root() / "home/shelfmark/B"));
}

// Sets the variables the drive folders and the sort's settings come from, and puts the originals
// back afterwards.
class DrivesEnvironment : public ::testing::Test {
 protected:
  static constexpr const char* variables[] = {"SHELFMARK_DRIVE_A",
                                              "SHELFMARK_DRIVE_B",
                                              "SHELFMARK_HOME",
                                              "XDG_DATA_HOME",
                                              "HOME",
                                              "TMPDIR",
                                              "SHELFMARK_SORT_THREADS"};
  // Unsets every listed variable, so that settings of the machine running the tests cannot reach
  // them, then gives HOME a known value.
  void SetUp() override {
    for (const char* name : variables) {
      const char* value = std::getenv(name);
      // The value is copied before the variable is unset, as the pointer from getenv may not
      // outlive that. nullopt keeps a variable that was not set apart from one set to an empty
      // string.
      saved_.emplace_back(value == nullptr ? std::nullopt : std::optional<std::string>(value));
      ::unsetenv(name);
    }
    set("HOME", "/home/librarian");
  }
  void TearDown() override {
    // saved_[i] belongs to variables[i]. A variable that was not set before is removed again, not
    // left empty.
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) {
        ::setenv(variables[i], saved_[i]->c_str(), 1);
      } else {
        ::unsetenv(variables[i]);
      }
    }
  }
  // The 1 lets setenv replace an existing value. Only names in variables are put back afterwards,
  // so a new one must be added there too.
  static void set(const char* name, const char* value) { ::setenv(name, value, 1); }

 private:
  std::vector<std::optional<std::string>> saved_;
};

// The settings add up as the test goes on, which shows their order: SHELFMARK_HOME wins over
// XDG_DATA_HOME, and that over HOME. "shelfmark" is added to the data folder, but SHELFMARK_HOME
// is used as it stands.
TEST_F(DrivesEnvironment, FoldersFromTheEnvironmentAndTheirDefaults) {
  EXPECT_EQ(shelfmarkHome(), "/home/librarian/.local/share/shelfmark");
  set("XDG_DATA_HOME", "relative/data");  // not absolute: ignored
  EXPECT_EQ(shelfmarkHome(), "/home/librarian/.local/share/shelfmark");
  set("XDG_DATA_HOME", "/data");
  EXPECT_EQ(shelfmarkHome(), "/data/shelfmark");
  set("SHELFMARK_HOME", "/srv/library");
  EXPECT_EQ(shelfmarkHome(), "/srv/library");

  // The default folders of A and B may be made when missing. C is the current folder, and a folder
  // named for A must exist already.
  DriveFolders drives = driveFoldersFromEnvironment();
  EXPECT_EQ(drives.a.path, "/srv/library/A");
  EXPECT_TRUE(drives.a.createWhenMissing);
  EXPECT_EQ(drives.b.path, "/srv/library/B");
  EXPECT_TRUE(drives.b.createWhenMissing);
  EXPECT_EQ(drives.c.path, ".");
  EXPECT_FALSE(drives.c.createWhenMissing);

  set("SHELFMARK_DRIVE_A", "/media/stick");
  set("SHELFMARK_DRIVE_B", "");  // empty counts as unset
  drives = driveFoldersFromEnvironment();
  EXPECT_EQ(drives.a.path, "/media/stick");
  EXPECT_FALSE(drives.a.createWhenMissing);
  EXPECT_EQ(drives.b.path, "/srv/library/B");
  // Addresses are compared, so of() must return the member itself and not a copy.
  EXPECT_EQ(&drives.of('A'), &drives.a);
  EXPECT_EQ(&drives.of('B'), &drives.b);
  EXPECT_EQ(&drives.of('C'), &drives.c);
}

TEST_F(DrivesEnvironment, TheSortsRunFolderAndThreadsFromTheEnvironment) {
  EXPECT_GE(usableProcessors(), 1u);
  SortOptions options = sortOptionsFromEnvironment();
  EXPECT_EQ(options.runFolder, "/tmp");
  EXPECT_EQ(options.threads, usableProcessors());
  EXPECT_EQ(options.processId, processId());
  EXPECT_GT(options.processId, 0);

  set("TMPDIR", "/var/tmp/shelfmark");
  set("SHELFMARK_SORT_THREADS", "1");  // a user with one core, or the fault matrix
  options = sortOptionsFromEnvironment();
  EXPECT_EQ(options.runFolder, "/var/tmp/shelfmark");
  EXPECT_EQ(options.threads, 1u);
  set("SHELFMARK_SORT_THREADS", "12");
  // The number asked for is taken even where fewer processors are usable.
  EXPECT_EQ(sortThreadsFromEnvironment(), 12u);
  // The whole text must be a number above zero: "3x" fails at its end and " 4" at its leading
  // blank. Such values are not reported but give the default.
  for (const char* unusable : {"", "0", "-2", "two", "3x", " 4"}) {
    set("SHELFMARK_SORT_THREADS", unusable);
    EXPECT_EQ(sortThreadsFromEnvironment(), usableProcessors()) << "'" << unusable << "'";
  }
}

}  // namespace
}  // namespace shelfmark
