// Record files with text fields: the record line, reading field by field, the end test,
// appending, the channel rules, delete and rename.

#include "common/files/record_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <optional>

#include "common/files/file_locks.h"
#include "tests/real_disk.h"
#include "tests/support/failure_of.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/temporary_drives.h"

namespace shelfmark {
namespace {

using testing::failureOf;
using testing::fileBytes;
using testing::TemporaryDrives;
using testing::writeBytes;

constexpr ItemKind text = ItemKind::Text;

// Each test works on a fresh set of drives and goes through files, while the expected results are
// checked on the host's own files through pathOf. That way a mistake shared by the writing and the
// reading code can't hide itself.
class RecordFileTest : public ::testing::Test {
 protected:
  std::filesystem::path pathOf(const std::string& hostName) const { return temp.on('A', hostName); }

  // Uses channel 1 from open to close, so the channel must be free when this is called. The close
  // comes before a test looks at the bytes, since a record may still be held in memory until then.
  void writeTexts(const char* mode, const std::vector<std::vector<std::string>>& records) {
    files.openRecordFile(mode, 1, "A:TEST.DAT");
    for (const auto& record : records) {
      const std::vector<Value> items(record.begin(), record.end());
      files.writeRecord(1, items);
    }
    files.closeChannel(1);
  }

  // Reads `fields` texts per statement while atEnd is false; a failure ends the list with
  // "!" and its message.
  std::vector<std::string> readAll(const std::string& bytes, std::size_t fields) {
    // The bytes come in by value of their content, not by name, so a test may pass the present
    // bytes of TEST.DAT itself: they have been read into a string before the file is written again
    // here.
    writeBytes(pathOf("TEST.DAT"), bytes);
    files.openRecordFile("I", 1, "A:TEST.DAT");
    const std::vector<ItemKind> kinds(fields, text);
    std::vector<Value> values;
    std::vector<std::string> read;
    try {
      while (!files.atEnd(1)) {
        files.readFields(1, kinds, values);
        // Values are copied out only after the whole statement succeeded. Fields that a failing
        // statement had already taken are therefore missing from the list, and only its message
        // follows.
        for (const Value& v : values) read.push_back(textOf(v));
      }
    } catch (const RunFailure& failure) {
      read.push_back("!" + failure.message());
    }
    // Reached after a failure as well, because the catch above swallows it. Without this the next
    // case of a table would find channel 1 in use.
    files.closeChannel(1);
    return read;
  }

  // The order of these three members matters: files is built from temp and fs, so it has to be
  // declared after them, and it is then destroyed before them.
  TemporaryDrives temp;
  testing::FaultyFileSystem fs{testing::realDisk()};
  RecordFiles files{temp.folders(), fs};
};

using Texts = std::vector<std::string>;

TEST_F(RecordFileTest, RecordLineQuotesEveryTextAndEndsWithCarriageReturnLineFeed) {
  const std::string longText(300, 'x');  // no line break is ever put in for width
  writeTexts("O", {{"Smith", "Jo"}, {""}, {"a, b", "  lead"}, {longText}});
  EXPECT_EQ(fileBytes(pathOf("TEST.DAT")),
            "\"Smith\",\"Jo\"\r\n\"\"\r\n\"a, b\",\"  lead\"\r\n\"" + longText + "\"\r\n");
}

TEST_F(RecordFileTest, DoubleQuoteInATextIsStoredAsApostrophe) {
  // The quotes around Hobbit would end the field early when read back, so the stored text differs
  // from the one given: reading returns 'Hobbit' in apostrophes, not the original double quotes.
  writeTexts("O", {{"The \"Hobbit\"", "next"}});
  EXPECT_EQ(fileBytes(pathOf("TEST.DAT")), "\"The 'Hobbit'\",\"next\"\r\n");
  EXPECT_EQ(readAll(fileBytes(pathOf("TEST.DAT")), 2), (Texts{"The 'Hobbit'", "next"}));
}

TEST_F(RecordFileTest, TextsReadBackAsWritten) {
  const Texts record = {"Crossroads, ID", "  two leading blanks", "", "trailing  ",
                        "8-bit \x82\xe1", std::string(70000, 'L')};  // longer than the buffer
  // The record is written twice so that the reader must also find the right start of a record
  // after the 70000-character field and its line end, not just at the start of the file.
  writeTexts("O", {record, record});
  Texts twice = record;
  twice.insert(twice.end(), record.begin(), record.end());
  EXPECT_EQ(readAll(fileBytes(pathOf("TEST.DAT")), record.size()), twice);
}

struct ReadCase {
  const char* name;
  std::string bytes;
  std::size_t fields;  // per reading statement
  Texts read;          // "!message" for the failure that ends the loop
};

TEST_F(RecordFileTest, ReadingFieldsFollowsTheFieldRules) {
  // Each case gives the raw bytes, the number of fields per statement and the texts of all
  // statements in a row. The last case holds 3 + 2 + 3 + 3 = 11 fields read three at a time: three
  // statements give a to i, the fourth takes j and k, finds no third field and fails, so neither
  // of them is listed. The case with character 0 passes its length of 7, since a plain literal
  // would stop at that character.
  const ReadCase cases[] = {
      {"quoted keeps commas and blanks",
       "\"Smith, Jo\",\"  lead \"\r\n",
       2,
       {"Smith, Jo", "  lead "}},
      {"unquoted loses outer blanks", "  plain text  ,  next\r\n", 2, {"plain text", "next"}},
      {"line end inside quotes", "\"a\r\nb\",c\r\n", 2, {"a\r\nb", "c"}},
      {"blanks after the closing quote", "\"a\"   ,\"b\"  \r\n", 2, {"a", "b"}},
      {"other character after the quote begins a field", "\"a\"x,y\r\n", 3, {"a", "x", "y"}},
      {"line feeds dropped from unquoted", "ab\ncd,e\r\n", 2, {"abcd", "e"}},
      {"carriage return after line feed dropped", "ab\n\rcd,e\r\n", 2, {"abcd", "e"}},
      {"character 0 ignored", std::string("a\0b,c\r\n", 7), 2, {"ab", "c"}},
      {"quote inside unquoted", "ab\"c,d\r\n", 2, {"ab\"c", "d"}},
      {"empty fields", ",,\r\n", 3, {"", "", ""}},
      {"carriage return alone ends the line", "\"a\"\r\"b\"\r\n", 2, {"a", "b"}},
      {"end of data ends a quoted field", "\"abc", 1, {"abc"}},
      {"end of data ends an unquoted field", "abc  ", 1, {"abc"}},
      {"fewer fields leave the position in the line", "\"a\",\"b\"\r\n", 1, {"a", "b"}},
      {"data ends at the first Control-Z", "\"a\",\"b\"\r\n\x1a\"c\",\"d\"\r\n", 2, {"a", "b"}},
      {"Control-Z inside a quoted field ends it", "\"ab\x1a\"\r\n", 1, {"ab"}},
      {"empty file", "", 2, {}},
      {"empty last line", "\"a\",\"b\"\r\n\r\n", 2, {"a", "b", "!Input past end of file"}},
      {"blank after the last line", "\"a\",\"b\"\r\n ", 2, {"a", "b", "!Input past end of file"}},
      {"one field too few shifts the later records",
       "\"a\",\"b\",\"c\"\r\n\"d\",\"e\"\r\n\"f\",\"g\",\"h\"\r\n\"i\",\"j\",\"k\"\r\n",
       3,
       {"a", "b", "c", "d", "e", "f", "g", "h", "i", "!Input past end of file"}},  // j, k unused
  };
  // Once as the disk gives it, once one character per read, so that every rule also meets
  // the end of the buffer at every character.
  for (std::size_t readLimit : {0, 1}) {
    // A limit of 0 leaves the reads as they are, and 1 hands over a single character each time.
    // The limit is set before the cases run, as each of them opens the file anew.
    fs.limitReads({readLimit});
    for (const ReadCase& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(readAll(c.bytes, c.fields), c.read) << "reads of " << readLimit;
    }
  }
}

TEST_F(RecordFileTest, LastLineReadMakesAtEndTrue) {
  writeBytes(pathOf("TEST.DAT"), "\"a\",\"b\"\r\n");
  // The mode letter is accepted in small as well as in capital, here and in the open for output
  // below.
  files.openRecordFile("i", 1, "A:TEST.DAT");
  EXPECT_FALSE(files.atEnd(1));
  EXPECT_FALSE(files.atEnd(1));  // the look-ahead consumes nothing
  const std::vector<Value> values = files.readFields(1, std::vector<ItemKind>{text, text});
  EXPECT_EQ(values, (std::vector<Value>{"a", "b"}));
  // Reading the last field of the line also took the line end after it. If the carriage return or
  // line feed were left behind, the end test would still be false and a loop on it would run once
  // too often.
  EXPECT_TRUE(files.atEnd(1));
  EXPECT_EQ(failureOf([&] { files.readFields(1, std::vector<ItemKind>{text}); }),
            "Input past end of file");
}

TEST_F(RecordFileTest, OutputEmptiesAnExistingFile) {
  writeBytes(pathOf("TEST.DAT"), "\"old\"\r\n");
  files.openRecordFile("o", 1, "A:TEST.DAT");
  // Nothing is written between the open and the close, so the empty file must come from the open
  // itself.
  files.closeChannel(1);
  EXPECT_TRUE(std::filesystem::exists(pathOf("TEST.DAT")));
  EXPECT_EQ(fileBytes(pathOf("TEST.DAT")), "");
}

// The records an open for output empties away are handed over first, while the open already
// holds the file to itself: no other open can lock it meanwhile, and nothing is emptied yet. A
// file without records hands nothing over; a keeping that fails leaves the file whole.
TEST_F(RecordFileTest, OutputKeepingHandsTheRecordsOverUnderItsLockBeforeEmptying) {
  // The loop stops at the first size not below 153600 bytes. With 29 bytes a record that is 5297
  // records, or 153613 bytes, always ending on a whole record.
  std::string large;  // more than one read's worth
  while (large.size() < (std::size_t{150} << 10)) large += "\"a record of the old batch\"\r\n";
  struct Case {
    const char* name;
    std::optional<std::string> before;  // none: no file yet
    bool keepFails;
  } cases[] = {
      {"two records", "\"a\"\r\n\"b\"", false},
      {"a large file", large, false},
      {"an empty file", "", false},
      {"no file", std::nullopt, false},
      {"the keeping fails", "\"a\"\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case without a file must not find the one that the case before it left behind.
    std::filesystem::remove(pathOf("TEST.DAT"));
    if (c.before) writeBytes(pathOf("TEST.DAT"), *c.before);
    std::vector<std::string> handed;
    std::string onDiskMeanwhile;
    int otherLock = 0;
    // Runs inside the open, and so is the one place where the state between locking and emptying
    // can be seen. It notes the text handed over, the bytes on disk at that moment and whether
    // someone else could lock the file, and only then fails if the case asks for it.
    const auto keep = [&](const std::string& records) {
      handed.push_back(records);
      onDiskMeanwhile = fileBytes(pathOf("TEST.DAT"));
      // This second lock goes to the real disk directly and not through fs, so it doesn't count
      // among the open files that fs reports. The limit of 0 milliseconds makes it give up at once
      // instead of waiting for a lock that the open holds until keep returns.
      LockedFile other(testing::realDisk());
      otherLock = other.lock(pathOf("TEST.DAT").string(), LockKind::shared,
                             {.limit = std::chrono::milliseconds(0)}, steadyWaitClock());
      if (c.keepFails) throw RunFailure(message::diskFull);
    };
    const std::string failure =
        failureOf([&] { files.openForOutputKeeping(1, "A:TEST.DAT", keep); });
    const bool hasRecords = c.before && !c.before->empty();
    // Comparing the whole list also checks the number of calls: exactly one with all the records,
    // even for the large file, and none at all when the file is empty or missing.
    EXPECT_EQ(handed,
              hasRecords ? std::vector<std::string>{*c.before} : std::vector<std::string>{});
    // Without records keep isn't called, so both variables still have their starting values and
    // there is nothing to compare.
    if (hasRecords) {
      EXPECT_EQ(onDiskMeanwhile, *c.before);
      EXPECT_EQ(otherLock, -1);
    }
    if (c.keepFails) {
      EXPECT_EQ(failure, "Disk full");
      EXPECT_EQ(fileBytes(pathOf("TEST.DAT")), *c.before);
      // The failed open must also let go of the file. A handle left open would keep the lock and
      // block the next open.
      EXPECT_EQ(fs.openFiles(), 0u);
      continue;
    }
    // The text "no failure" is what failureOf gives when the action threw nothing. This is an
    // assertion that stops the test, as the write below needs channel 1 to be open.
    ASSERT_EQ(failure, "no failure");
    const std::vector<Value> record = {Value(std::string("new"))};
    files.writeRecord(1, record);
    files.closeChannel(1);
    EXPECT_EQ(fileBytes(pathOf("TEST.DAT")), "\"new\"\r\n");  // from the start, nothing left
  }
}

struct AppendCase {
  const char* name;
  std::string before;
  std::string after;  // once the record "new" is appended
};

TEST_F(RecordFileTest, AppendWritesAtTheEndOfData) {
  const std::string record = "\"new\"\r\n";
  const std::string early = "\"a\"\r\n\x1a" + std::string(200, 'x');  // Control-Z too far back
  // A Control-Z 128 characters from the end is the first of the last 128, one at 129 is not.
  const std::string at128 = "\"a\"\r\n\x1a" + std::string(127, 'x');
  const std::string at129 = "\"a\"\r\n\x1a" + std::string(128, 'x');
  // An ending Control-Z and what follows it are cut off first, then a line end is completed if
  // needed, then the record is written. So a last line without any line end gets CR LF, one ending
  // in CR gets just the LF, and one ending in LF gets nothing. A file that is empty, or empty once
  // its Control-Z is cut, has no last line to end and starts with the record itself.
  const AppendCase cases[] = {
      {"ends with a line end", "\"a\"\r\n", "\"a\"\r\n" + record},
      {"Control-Z overwritten", "\"a\"\r\n\x1a", "\"a\"\r\n" + record},
      {"padding after the Control-Z dropped", "\"a\"\r\n\x1a\x1a\x1a\x1a\x1a\x1a\x1a\x1a\x1a",
       "\"a\"\r\n" + record},
      {"Control-Z before the last 128 characters stays", early, early + "\r\n" + record},
      {"Control-Z 128 characters from the end ends the data", at128, "\"a\"\r\n" + record},
      {"Control-Z 129 characters from the end stays", at129, at129 + "\r\n" + record},
      {"last line without line end is ended", "\"a\"", "\"a\"\r\n" + record},
      {"last line with carriage return only", "\"a\"\r", "\"a\"\r\n" + record},
      // From a fault: CR LF was added after the line feed, and the empty line between read as
      // an empty field that shifted every later one (and the sort put it first).
      {"last line ended by a line feed alone", "\"a\"\n", "\"a\"\n" + record},
      {"only a Control-Z", "\x1a", record},
      {"empty file", "", record},
  };
  for (const AppendCase& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes(pathOf("TEST.DAT"), c.before);
    writeTexts("A", {{"new"}});
    EXPECT_EQ(fileBytes(pathOf("TEST.DAT")), c.after);
  }
}

TEST_F(RecordFileTest, NewFilesGetCapitalsAndExistingOnesKeepTheirName) {
  // Neither file exists yet, so both opens make one, and the spelling in the call has no effect on
  // the host name.
  files.openRecordFile("A", 1, "a:access.dat");
  files.openRecordFile("O", 2, "a:Cardfile.Dat");
  files.closeAll();
  EXPECT_TRUE(std::filesystem::exists(pathOf("ACCESS.DAT")));
  EXPECT_TRUE(std::filesystem::exists(pathOf("CARDFILE.DAT")));

  // The host file has a small-letter name and must be found by a name in capitals. If the match
  // looked at case, the append would make a second file PATRON.DAT and leave the old records
  // behind, which the last check rules out.
  writeBytes(pathOf("patron.dat"), "\"a\"\r\n");
  files.openRecordFile("A", 1, "A:PATRON.DAT");
  files.writeRecord(1, std::vector<Value>{"b"});
  files.closeAll();
  EXPECT_EQ(fileBytes(pathOf("patron.dat")), "\"a\"\r\n\"b\"\r\n");
  EXPECT_FALSE(std::filesystem::exists(pathOf("PATRON.DAT")));
}

TEST_F(RecordFileTest, ChannelRules) {
  // Channel 1 reads and channel 2 writes for the whole table, while 3 and 4 stay closed. The cases
  // rely on this, so a case that changed a channel would upset those after it.
  writeBytes(pathOf("IN.DAT"), "\"a\"\r\n");
  files.openRecordFile("I", 1, "A:IN.DAT");
  files.openRecordFile("O", 2, "A:OUT.DAT");
  const std::vector<Value> record{"x"};
  const std::vector<ItemKind> one{text};
  struct Case {
    const char* name;
    std::function<void()> action;
    const char* message;
  };
  // The failing opens for channels 3, 0 and 5 all name NEW.DAT, which lets one check after the
  // loop show that a refused mode or channel number is noticed before a file is made. The case
  // with A:in.dat shows that an open file is recognised whatever the case of the name.
  const Case cases[] = {
      {"mode X", [&] { files.openRecordFile("X", 3, "A:NEW.DAT"); }, "Bad file mode"},
      {"random mode", [&] { files.openRecordFile("R", 3, "A:NEW.DAT"); }, "Bad file mode"},
      {"binary mode", [&] { files.openRecordFile("b", 3, "A:NEW.DAT"); }, "Bad file mode"},
      {"empty mode", [&] { files.openRecordFile("", 3, "A:NEW.DAT"); }, "Bad file mode"},
      {"two letters", [&] { files.openRecordFile("IO", 3, "A:NEW.DAT"); }, "Bad file mode"},
      {"channel 0", [&] { files.openRecordFile("O", 0, "A:NEW.DAT"); }, "Bad file name or number"},
      {"channel 5", [&] { files.openRecordFile("O", 5, "A:NEW.DAT"); }, "Bad file name or number"},
      {"channel in use", [&] { files.openRecordFile("O", 1, "A:NEW.DAT"); }, "File already open"},
      {"file open elsewhere", [&] { files.openRecordFile("A", 3, "A:in.dat"); },
       "File already open"},
      {"missing input", [&] { files.openRecordFile("I", 3, "A:NONE.DAT"); }, "File not found"},
      {"bad name", [&] { files.openRecordFile("I", 3, "A:TOOLONGNAME"); }, "Bad file name"},
      {"write input", [&] { files.writeRecord(1, record); }, "Bad file mode"},
      {"read output", [&] { files.readFields(2, one); }, "Bad file mode"},
      {"end test on output", [&] { files.atEnd(2); }, "Bad file mode"},
      {"write closed channel", [&] { files.writeRecord(3, record); }, "Bad file name or number"},
      {"read closed channel", [&] { files.readFields(4, one); }, "Bad file name or number"},
      {"end test closed", [&] { files.atEnd(3); }, "Bad file name or number"},
      {"close closed", [&] { files.closeChannel(3); }, "Bad file name or number"},
      {"close channel 9", [&] { files.closeChannel(9); }, "Bad file name or number"},
      {"delete open file", [&] { files.deleteFile("A:OUT.DAT"); }, "File already open"},
  };
  for (const Case& c : cases) EXPECT_EQ(failureOf(c.action), c.message) << c.name;
  EXPECT_FALSE(std::filesystem::exists(pathOf("NEW.DAT")));

  // None of the failed opens took channel 3.
  files.openRecordFile("A", 3, "A:NEW.DAT");
  files.closeAll();
  // Closing each channel again must fail, which shows that closeAll released all three, the input
  // one included.
  for (int channel = 1; channel <= 3; ++channel) {
    EXPECT_EQ(failureOf([&] { files.closeChannel(channel); }), "Bad file name or number");
  }
}

TEST_F(RecordFileTest, DeleteRemovesTheFileOrEveryMatch) {
  for (const char* name : {"SORTED.DAT", "sorted.dew", "SORTED.AUT", "ACCESS.DAT"}) {
    writeBytes(pathOf(name), "x");
  }
  // The name matches without regard to case, but just this one file goes; sorted.dew and
  // SORTED.AUT have to survive until the pattern below.
  files.deleteFile("a:Sorted.Dat");
  EXPECT_FALSE(std::filesystem::exists(pathOf("SORTED.DAT")));
  EXPECT_EQ(failureOf([&] { files.deleteFile("A:SORTED.DAT"); }), "File not found");

  std::filesystem::create_directory(pathOf("SORTED.DIR"));  // a folder is no file to remove
  // The pattern finds sorted.dew in small letters too and passes over the folder, although its
  // name fits.
  files.deleteFile("A:SORTED.*");
  EXPECT_FALSE(std::filesystem::exists(pathOf("sorted.dew")));
  EXPECT_FALSE(std::filesystem::exists(pathOf("SORTED.AUT")));
  EXPECT_TRUE(std::filesystem::exists(pathOf("SORTED.DIR")));
  EXPECT_TRUE(std::filesystem::exists(pathOf("ACCESS.DAT")));
  // The folder SORTED.DIR still fits the pattern, but as it is no file the result is the same as
  // with no match at all.
  EXPECT_EQ(failureOf([&] { files.deleteFile("A:SORTED.*"); }), "File not found");
}

TEST_F(RecordFileTest, DeleteRefusesAFolderAndAReadOnlyFile) {
  std::filesystem::create_directory(pathOf("FOLDER.DAT"));
  // A folder given by its full name is an access error, unlike one met through a pattern, which is
  // skipped.
  EXPECT_EQ(failureOf([&] { files.deleteFile("A:FOLDER.DAT"); }), "Path/File access error");
  writeBytes(pathOf("LOCKED.DAT"), "x");
  ::chmod(pathOf("LOCKED.DAT").c_str(), 0444);
  // On POSIX, removing a file depends on the rights of its folder and not on those of the file.
  // The host alone would let this delete through, so the refusal has to come from a check of the
  // file's own mode made before removing it.
  EXPECT_EQ(failureOf([&] { files.deleteFile("A:LOCKED.DAT"); }), "Path/File access error");
  EXPECT_EQ(failureOf([&] { files.deleteFile("A:LOCK*.*"); }), "Path/File access error");
  EXPECT_TRUE(std::filesystem::exists(pathOf("LOCKED.DAT")));
}

TEST_F(RecordFileTest, RenameGivesTheNewNameInCapitals) {
  writeBytes(pathOf("newdat.dat"), "sorted");
  // The old name is found whatever its case, and the new one is made in capitals as it would be
  // for a newly opened file.
  files.renameFile("A:NEWDAT.DAT", "a:patron.dat");
  EXPECT_EQ(fileBytes(pathOf("PATRON.DAT")), "sorted");
  EXPECT_FALSE(std::filesystem::exists(pathOf("newdat.dat")));
}

TEST_F(RecordFileTest, RenameFailuresChangeNothing) {
  writeBytes(pathOf("NEWDAT.DAT"), "new");
  writeBytes(pathOf("patron.dat"), "old");
  writeBytes(temp.on('C', "PATRON.DAT"), "on C");
  struct Case {
    const char* from;
    const char* to;
    const char* message;
  };
  // The first case is refused because of patron.dat, so the test for an existing target ignores
  // case as well. Renaming a file to its own name counts as an existing target and is not quietly
  // accepted.
  const Case cases[] = {
      {"A:NEWDAT.DAT", "A:PATRON.DAT", "File already exists"},
      {"A:NEWDAT.DAT", "A:NEWDAT.DAT", "File already exists"},
      {"A:NONE.DAT", "A:OTHER.DAT", "File not found"},
      {"A:NEWDAT.DAT", "B:PATRON.DAT", "Rename across disks"},
      {"A:NEWDAT.DAT", "SORTED.DAT", "Rename across disks"},  // no letter: the current drive
      {"A:NEWDAT.DAT", "A:BAD NAME", "Bad file name"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(failureOf([&] { files.renameFile(c.from, c.to); }), c.message) << c.from << c.to;
  }
  EXPECT_EQ(fileBytes(pathOf("NEWDAT.DAT")), "new");
  EXPECT_EQ(fileBytes(pathOf("patron.dat")), "old");
  EXPECT_EQ(fileBytes(temp.on('C', "PATRON.DAT")), "on C");
  // Two entries, the same as before the loop: no failed rename left a new name or a helper file in
  // the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.root() / "A"), {}), 2);
}

TEST_F(RecordFileTest, ReplaceGivesTheReplacementTheNameInOneStep) {
  writeBytes(pathOf("patron.dat"), "old");
  writeBytes(pathOf("NEWDAT.DAT"), "sorted");
  // The name to be taken over comes first and the replacement second, the reverse of renameFile,
  // where the file that moves comes first. Swapping them would put the old content in place of the
  // new.
  files.replaceFile("A:PATRON.DAT", "A:NEWDAT.DAT");
  EXPECT_EQ(fileBytes(pathOf("patron.dat")), "sorted");  // the existing host name stays
  writeBytes(pathOf("SORTED.DAT"), "first");
  files.replaceFile("A:MASTER.DAT", "a:sorted.dat");  // a missing name is made
  EXPECT_EQ(fileBytes(pathOf("MASTER.DAT")), "first");
  // What remains is patron.dat and MASTER.DAT. Both replacements were moved and not copied, so
  // NEWDAT.DAT and SORTED.DAT are gone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.root() / "A"), {}), 2);
}

TEST_F(RecordFileTest, ReplaceFailuresChangeNothing) {
  writeBytes(pathOf("NEWDAT.DAT"), "new");
  writeBytes(pathOf("PATRON.DAT"), "old");
  std::filesystem::create_directory(pathOf("FOLDER.DAT"));
  // Must stay open through the loop, as the first case depends on it. It is closed only once all
  // the cases have been tried.
  files.openRecordFile("I", 1, "A:PATRON.DAT");
  struct Case {
    const char* name;
    const char* replacement;
    const char* message;
  };
  // A missing replacement is a failure, while a missing name is not: the test above makes
  // MASTER.DAT that way. Every case leaves both files as they were, so the cases don't depend on
  // each other.
  const Case cases[] = {
      {"A:PATRON.DAT", "A:NEWDAT.DAT", "File already open"},  // a channel still reads it
      {"A:FOLDER.DAT", "A:NEWDAT.DAT", "Path/File access error"},
      {"A:OTHER.DAT", "A:NONE.DAT", "File not found"},
      {"B:PATRON.DAT", "A:NEWDAT.DAT", "Rename across disks"},
      {"A:BAD NAME", "A:NEWDAT.DAT", "Bad file name"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(failureOf([&] { files.replaceFile(c.name, c.replacement); }), c.message) << c.name;
  }
  files.closeChannel(1);
  EXPECT_EQ(fileBytes(pathOf("NEWDAT.DAT")), "new");
  EXPECT_EQ(fileBytes(pathOf("PATRON.DAT")), "old");
  EXPECT_TRUE(std::filesystem::is_directory(pathOf("FOLDER.DAT")));
}

}  // namespace
}  // namespace shelfmark
