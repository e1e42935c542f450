// What the record files report when the disk or the file is not what the program expects:
// real causes where a test can make them (a missing drive folder, a write-protected or full
// tmpfs), and a failing file system call where it cannot (a damaged disk).

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "common/files/record_file.h"
#include "tests/real_disk.h"
#include "tests/support/failure_of.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/temporary_drives.h"

namespace shelfmark {
namespace {

using testing::failureOf;
using testing::FaultyFileSystem;
using testing::fileBytes;
using testing::FileCall;
using testing::realDisk;
using testing::TemporaryDrives;
using testing::writeBytes;

// A record of 30 bytes with its line end: "Smith","Jo","0000012","row"<CR><LF>.
std::vector<Value> record(int i) {
  std::string number = std::to_string(i);
  // Pads to seven digits, so 12 gets five zeros and becomes "0000012". The number may have at most
  // seven digits: the subtraction is unsigned and would wrap around for a longer one.
  number.insert(0, 7 - number.size(), '0');
  return {"Smith", "Jo", number, "row"};
}
// 7 + 1 + 4 + 1 + 9 + 1 + 5 characters for the quoted fields and their commas, and 2 for the line
// end. The tests divide by it to tell how many whole records fit on a disk, so it must change
// together with record().
constexpr std::size_t recordLength = 30;

// The bytes that record(0) to record(count - 1) must give in a file. They are formatted here
// without writeRecord, so that a comparison also checks the layout that writeRecord produces. A
// count of 0 gives an empty string.
std::string records(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "\"Smith\",\"Jo\",\"%07d\",\"row\"\r\n", i);
    bytes += line;
  }
  return bytes;
}

// Writes `count` records on channel 1 and closes it; the message of the first failure.
std::string writeRecords(RecordFiles& files, const char* name, int count) {
  // The first failure leaves the lambda, so the records after it and closeChannel are skipped. A
  // failure while closing is reported in the same way, and a run without one gives "no failure".
  return failureOf([&] {
    files.openRecordFile("O", 1, name);
    for (int i = 0; i < count; ++i) files.writeRecord(1, record(i));
    files.closeChannel(1);
  });
}

// The operations that touch a drive, each with the message it gives on a drive that is not
// there and on a write-protected one.
struct DriveCase {
  const char* name;
  std::function<void(RecordFiles&)> action;
};
// The order counts: expectWriteProtected leaves out the first entry, the only one that does not
// change the drive. A new case that only reads must not go behind it.
std::vector<DriveCase> driveCases() {
  return {
      {"open input", [](RecordFiles& f) { f.openRecordFile("I", 1, "A:IN.DAT"); }},
      {"open output", [](RecordFiles& f) { f.openRecordFile("O", 1, "A:IN.DAT"); }},
      {"open append", [](RecordFiles& f) { f.openRecordFile("A", 1, "A:IN.DAT"); }},
      {"open new output", [](RecordFiles& f) { f.openRecordFile("O", 1, "A:NEW.DAT"); }},
      {"delete", [](RecordFiles& f) { f.deleteFile("A:IN.DAT"); }},
      {"delete pattern", [](RecordFiles& f) { f.deleteFile("A:*.DAT"); }},
      {"rename", [](RecordFiles& f) { f.renameFile("A:IN.DAT", "A:NEW.DAT"); }},
  };
}

TEST(RecordFileFaults, MissingDriveFolderIsDiskNotReady) {
  TemporaryDrives temp;
  temp.folders().a = {(temp.root() / "stick").string(), false};  // SHELFMARK_DRIVE_A, unplugged
  RecordFiles files(temp.folders(), realDisk());
  for (const DriveCase& c : driveCases()) {
    EXPECT_EQ(failureOf([&] { c.action(files); }), "Disk not ready") << c.name;
  }
}

// The write-protected diskette: a drive folder that cannot be written. Reading still works.
void expectWriteProtected(const DriveFolders& drives, const std::filesystem::path& in) {
  RecordFiles files(drives, realDisk());
  const std::vector<DriveCase> cases = driveCases();
  for (std::size_t i = 1; i < cases.size(); ++i) {
    EXPECT_EQ(failureOf([&] { cases[i].action(files); }), "Permission denied") << cases[i].name;
  }
  EXPECT_EQ(fileBytes(in), "\"a\"\r\n");
  files.openRecordFile("I", 1, "A:IN.DAT");
  EXPECT_EQ(files.readFields(1, std::vector<ItemKind>{ItemKind::Text}), std::vector<Value>{"a"});
}

TEST(RecordFileFaults, FolderWithoutWritePermissionIsWriteProtected) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into a folder without write permission";
  TemporaryDrives temp;
  writeBytes(temp.on('A', "IN.DAT"), "\"a\"\r\n");
  ::chmod((temp.root() / "A").c_str(), 0555);
  expectWriteProtected(temp.folders(), temp.on('A', "IN.DAT"));
}

// A small tmpfs, mounted for one test (needs root).
class TinyDisk {
 public:
  // The mount covers the folder, whose own contents stay hidden until the unmount. A refused mount
  // does not throw; the caller must ask mounted() and skip, or it would be testing the ordinary
  // folder underneath. Declare the disk after its TempDrives, so that it is unmounted before the
  // folders are removed.
  TinyDisk(const std::filesystem::path& folder, const char* size) : folder_(folder) {
    std::filesystem::create_directories(folder);
    const std::string options = std::string("size=") + size;
    mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~TinyDisk() {
    // MNT_DETACH takes the mount out of the tree at once, even if a file on it is still open; a
    // plain unmount would be refused as busy.
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  // Remounting keeps the files already there, so a test puts its file first and protects the disk
  // afterwards. The remount is refused while a file on the disk is open for writing.
  bool writeProtect() {
    return ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
};

TEST(RecordFileFaults, ReadOnlyMountIsWriteProtected) {
  TemporaryDrives temp;
  TinyDisk disk(temp.root() / "A", "64k");
  if (!disk.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  writeBytes(temp.on('A', "IN.DAT"), "\"a\"\r\n");
  ASSERT_TRUE(disk.writeProtect());
  expectWriteProtected(temp.folders(), temp.on('A', "IN.DAT"));
}

TEST(RecordFileFaults, FullTmpfsKeepsOnlyWholeRecordLines) {
  TemporaryDrives temp;
  TinyDisk disk(temp.root() / "A", "16k");
  if (!disk.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  RecordFiles files(temp.folders(), realDisk());
  EXPECT_EQ(writeRecords(files, "A:FULL.DAT", 1000), "Disk full");  // 30000 bytes sent
  const std::string kept = fileBytes(temp.on('A', "FULL.DAT"));
  ASSERT_GT(kept.size(), 0u);
  EXPECT_EQ(kept.size() % recordLength, 0u);
  EXPECT_EQ(kept, records(static_cast<int>(kept.size() / recordLength)));
  // The channel is free again and the file reads to its end without a short record.
  files.openRecordFile("I", 1, "A:FULL.DAT");
  const std::vector<ItemKind> kinds(4, ItemKind::Text);
  std::vector<Value> values;
  while (!files.atEnd(1)) files.readFields(1, kinds, values);
  EXPECT_EQ(textOf(values[3]), "row");
}

// A device is no record file (record_file_kinds_test.cpp), /dev/full no more than another;
// the real full disk is the small tmpfs above.
TEST(RecordFileFaults, DevFullIsRefusedAndLeavesTheChannelFree) {
  TemporaryDrives temp;
  std::filesystem::create_symlink("/dev/full", temp.on('A', "FULL.DAT"));
  RecordFiles files(temp.folders(), realDisk());
  EXPECT_EQ(writeRecords(files, "A:FULL.DAT", 3), "Path/File access error");
  EXPECT_EQ(failureOf([&] { files.closeChannel(1); }), "Bad file name or number");
}

class SeamTest : public ::testing::Test {
 protected:
  TemporaryDrives temp;
  FaultyFileSystem fs{realDisk()};
  RecordFiles files{temp.folders(), fs};
};

TEST_F(SeamTest, FullDiskCutsBackToTheLastWholeRecordLine) {
  struct Case {
    int count;
    std::size_t capacity;
  };
  // Within the first buffer (failing at close), and past it (failing in writeRecord, after a
  // first buffer went out whole).
  for (const Case c : {Case{100, 1000}, Case{5000, 100000}, Case{100, 29}, Case{100, 30}}) {
    SCOPED_TRACE(c.capacity);
    fs.limitSpace(c.capacity);
    EXPECT_EQ(writeRecords(files, "A:FULL.DAT", c.count), "Disk full");
    EXPECT_EQ(fileBytes(temp.on('A', "FULL.DAT")),
              records(static_cast<int>(c.capacity / recordLength)));
    files.closeAll();
  }
}

TEST_F(SeamTest, AWriteThatFailsAfterPartOfALineCutsBackToTheLastWholeRecordLine) {
  struct Case {
    int error;
    const char* message;
  } cases[] = {
      {EIO, "Disk-media error"}, {EACCES, "Permission denied"}, {EROFS, "Permission denied"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    fs.heal();
    fs.limitSpace(2 * recordLength + recordLength / 2);  // the first write is cut short there,
    fs.fail({.call = FileCall::write, .error = c.error, .after = 1});  // and the rest is refused
    EXPECT_EQ(writeRecords(files, "A:HALF.DAT", 5), c.message);
    EXPECT_EQ(fileBytes(temp.on('A', "HALF.DAT")), records(2));
    files.closeAll();
  }
}

TEST_F(SeamTest, FullDiskOnAppendKeepsTheOldDataAndItsNewLineEnd) {
  writeBytes(temp.on('A', "LOG.DAT"), "\"old\"");
  fs.limitSpace(2 + recordLength + 5);  // the line end, one record, part of the next
  EXPECT_EQ(failureOf([&] {
              files.openRecordFile("A", 1, "A:LOG.DAT");
              for (int i = 0; i < 3; ++i) files.writeRecord(1, record(i));
              files.closeChannel(1);
            }),
            "Disk full");
  EXPECT_EQ(fileBytes(temp.on('A', "LOG.DAT")), "\"old\"\r\n" + records(1));

  writeBytes(temp.on('A', "LOG.DAT"), "\"old\"");
  fs.limitSpace(1);  // not even the line end fits: the old data stays as it was
  EXPECT_EQ(failureOf([&] {
              files.openRecordFile("A", 1, "A:LOG.DAT");
              files.writeRecord(1, record(0));
              files.closeChannel(1);
            }),
            "Disk full");
  EXPECT_EQ(fileBytes(temp.on('A', "LOG.DAT")), "\"old\"");
}

struct FaultCase {
  const char* name;
  FileCall call;
  int error;
  int successes;  // calls of that kind that go through first
  // Runs the whole operation from the open onwards, so the fault may strike at any step of it.
  std::function<void(RecordFiles&)> action;
  const char* message;
};

TEST_F(SeamTest, HostErrorsBecomeTheirMessages) {
  writeBytes(temp.on('A', "IN.DAT"), "\"a\",\"b\"\r\n");
  const auto openIn = [](RecordFiles& f) { f.openRecordFile("I", 1, "A:IN.DAT"); };
  const auto openOut = [](RecordFiles& f) { f.openRecordFile("O", 1, "A:OUT.DAT"); };
  const auto openOld = [](RecordFiles& f) { f.openRecordFile("A", 1, "A:IN.DAT"); };
  const auto read = [](RecordFiles& f) {
    f.openRecordFile("I", 1, "A:IN.DAT");
    f.readFields(1, std::vector<ItemKind>{ItemKind::Text});
  };
  const auto readPastTheBuffer = [](RecordFiles& f) {
    f.openRecordFile("I", 1, "A:IN.DAT");
    f.readFields(1, std::vector<ItemKind>(3, ItemKind::Text));
  };
  const auto writeAndClose = [](RecordFiles& f) {
    f.openRecordFile("O", 1, "A:OUT.DAT");
    f.writeRecord(1, record(1));
    f.closeChannel(1);
  };
  const auto remove = [](RecordFiles& f) { f.deleteFile("A:IN.DAT"); };
  const auto rename = [](RecordFiles& f) { f.renameFile("A:IN.DAT", "A:NEW.DAT"); };
  const FaultCase cases[] = {
      {"damaged disk on read", FileCall::read, EIO, 0, read, "Disk-media error"},
      {"damaged disk on write", FileCall::write, EIO, 0, writeAndClose, "Disk-media error"},
      {"damaged disk on close", FileCall::close, EIO, 0, writeAndClose, "Disk-media error"},
      {"damaged folder", FileCall::listFolder, EIO, 0, openIn, "Disk-media error"},
      {"quota", FileCall::write, EDQUOT, 0, writeAndClose, "Disk full"},
      {"full at sync", FileCall::fsync, ENOSPC, 0, writeAndClose, "Disk full"},
      {"unreadable file", FileCall::open, EACCES, 0, openIn, "Path/File access error"},
      {"read-only file for output", FileCall::open, EACCES, 0, openOld, "Path/File access error"},
      {"folder refuses a new file", FileCall::open, EACCES, 0, openOut, "Permission denied"},
      {"write-protected", FileCall::checkWritable, EACCES, 0, openOut, "Permission denied"},
      {"read-only file system", FileCall::open, EROFS, 0, openOut, "Permission denied"},
      {"folder gone", FileCall::open, ENOENT, 0, openOut, "Path not found"},
      {"file gone", FileCall::open, ENOENT, 0, openIn, "File not found"},
      {"stick pulled", FileCall::open, ENXIO, 0, openIn, "Disk not ready"},
      {"no medium", FileCall::read, ENOMEDIUM, 0, read, "Disk not ready"},
      {"descriptors used up", FileCall::open, EMFILE, 0, openIn, "Too many files"},
      {"system file table full", FileCall::open, ENFILE, 0, openOut, "Too many files"},
      {"file in use", FileCall::unlink, EBUSY, 0, remove, "Permission denied"},
      {"folder refuses removal", FileCall::unlink, EACCES, 0, remove, "Permission denied"},
      {"removed meanwhile", FileCall::unlink, ENOENT, 0, remove, "File not found"},
      {"name taken meanwhile", FileCall::renameNoReplace, EEXIST, 0, rename, "File already exists"},
      {"folder on another mount", FileCall::renameNoReplace, EXDEV, 0, rename,
       "Rename across disks"},
      {"second read fails", FileCall::read, EIO, 1, readPastTheBuffer, "Disk-media error"},
  };
  for (const FaultCase& c : cases) {
    fs.fail({.call = c.call, .error = c.error, .after = c.successes});
    EXPECT_EQ(failureOf([&] { c.action(files); }), c.message) << c.name;
    fs.heal();
    files.closeAll();
    std::filesystem::remove(temp.on('A', "OUT.DAT"));
    EXPECT_EQ(fileBytes(temp.on('A', "IN.DAT")), "\"a\",\"b\"\r\n") << c.name;
  }
}

TEST_F(SeamTest, FailedOpenLeavesTheChannelFree) {
  fs.fail({.call = FileCall::open, .error = EMFILE});
  EXPECT_EQ(failureOf([&] { files.openRecordFile("O", 1, "A:OUT.DAT"); }), "Too many files");
  fs.heal();
  files.openRecordFile("O", 1, "A:OUT.DAT");
  files.closeChannel(1);
}

// The file a failure names for the line after the run: the name as the program gave it and the
// host file it found or would have made; none when the failure is not about one file.
TEST_F(SeamTest, FailuresNameTheirFileAndItsHostPath) {
  writeBytes(temp.on('A', "in.dat"), "\"a\"\r\n");  // a FAT stick's lower-case name
  writeBytes(temp.on('A', "TAKEN.DAT"), "");
  const std::string a = temp.folders().a.path;
  const struct {
    const char* what;
    std::function<void(RecordFiles&)> action;
    std::optional<FailedFile> file;
  } cases[] = {
      {"missing file", [](RecordFiles& f) { f.openRecordFile("I", 1, "B:PATRON.DAT"); },
       FailedFile{"B:PATRON.DAT", temp.folders().b.path + "/PATRON.DAT"}},
      {"read past the end",
       [](RecordFiles& f) {
         f.openRecordFile("I", 2, "a:In.Dat");
         const ItemKind two[] = {ItemKind::Text, ItemKind::Text};
         f.readFields(2, two);
       },
       FailedFile{"a:In.Dat", a + "/in.dat"}},
      {"full disk at close",
       [&](RecordFiles& f) {
         f.openRecordFile("O", 3, "A:OUT.DAT");
         f.writeRecord(3, record(0));
         fs.limitSpace(0);
         f.closeAll();
       },
       FailedFile{"A:OUT.DAT", a + "/OUT.DAT"}},
      {"rename onto an existing file",
       [](RecordFiles& f) { f.renameFile("A:in.dat", "A:TAKEN.DAT"); },
       FailedFile{"A:TAKEN.DAT", a + "/TAKEN.DAT"}},
      {"delete of a missing file", [](RecordFiles& f) { f.deleteFile("A:GONE.DAT"); },
       FailedFile{"A:GONE.DAT", a + "/GONE.DAT"}},
      {"no file name", [](RecordFiles& f) { f.openRecordFile("I", 1, "A:TOO.LONG.DAT"); },
       FailedFile{"A:TOO.LONG.DAT", ""}},
      {"a channel that is not open", [](RecordFiles& f) { f.closeChannel(4); }, std::nullopt},
  };
  for (const auto& c : cases) {
    std::optional<FailedFile> named;
    try {
      c.action(files);
      ADD_FAILURE() << c.what << ": no failure";
    } catch (const RunFailure& failure) {
      named = failure.file();
    }
    EXPECT_EQ(named, c.file) << c.what;
    fs.heal();
    files.closeAll();
  }
}

}  // namespace
}  // namespace shelfmark
