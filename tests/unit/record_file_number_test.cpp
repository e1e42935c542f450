// Record files with number fields: numbers written bare, read back to seven digits, and what a
// number field makes of a text.

#include <gtest/gtest.h>

#include "common/files/record_file.h"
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

// The tests drive channel 1 of a RecordFiles object over a temporary drive A and compare file
// bytes, values read or the failure raised. Writing and reading are checked apart: expected bytes
// are spelled out by hand, so an error in one direction cannot cancel out an error in the other.
// Each open is paired with a close before channel 1 is opened again within a test.
constexpr ItemKind text = ItemKind::Text;
constexpr ItemKind number = ItemKind::Number;

class RecordFileNumberTest : public ::testing::Test {
 protected:
  std::filesystem::path pathOf(const std::string& hostName) const { return temp.on('A', hostName); }

  // Replaces TEST.DAT with the given bytes and reads a single statement, one value for each entry
  // of kinds. Channel 1 must be closed on entry.
  std::vector<Value> readOnce(const std::string& bytes, const std::vector<ItemKind>& kinds) {
    writeBytes(pathOf("TEST.DAT"), bytes);
    files.openRecordFile("I", 1, "A:TEST.DAT");
    std::vector<Value> values = files.readFields(1, kinds);
    files.closeChannel(1);
    return values;
  }

  TemporaryDrives temp;
  testing::FaultyFileSystem fs{testing::realDisk()};
  // Built from temp and fs, so it must stay declared after both; members are constructed in the
  // order they are declared.
  RecordFiles files{temp.folders(), fs};
};

TEST_F(RecordFileNumberTest, NumbersAreWrittenBareAndReadBack) {
  struct Case {
    float value;
    const char* field;
    // Differs from value where the field drops digits: 12345678 is written as 1.234568E+07, which
    // reads back as 12345680.
    float readBack;
  };
  const Case cases[] = {
      {96691, "96691", 96691},
      {-3, "-3", -3},
      {12.5f, "12.5", 12.5f},
      {0.05f, ".05", 0.05f},
      {0, "0", 0},
      {5, "5", 5},
      {12345678, "1.234568E+07", 12345680},
      {1e-10f, "1E-10", 1e-10f},
      {-0.5f, "-.5", -0.5f},
      {1234567, "1234567", 1234567},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    files.openRecordFile("O", 1, "A:TEST.DAT");
    files.writeRecord(1, std::vector<Value>{"Smith", c.value, "Jo"});
    files.closeChannel(1);
    const std::string line = std::string("\"Smith\",") + c.field + ",\"Jo\"\r\n";
    EXPECT_EQ(fileBytes(pathOf("TEST.DAT")), line);
    // Reads the expected line, which readOnce writes afresh, rather than what writeRecord left in
    // the file.
    EXPECT_EQ(readOnce(line, {text, number, text}),
              (std::vector<Value>{"Smith", c.readBack, "Jo"}));
  }
}

TEST_F(RecordFileNumberTest, NumberFieldTakesTheLeadingNumber) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<ItemKind> kinds;
    std::vector<Value> values;
  };
  // Reading does not round to seven digits as writing does: 12345678 comes back whole. A blank
  // ends a number field, so in "Smith Jo",5 the number takes "Smith and gives 0, then the text
  // starts at Jo and keeps its closing quote because it did not begin with one.
  const Case cases[] = {
      {"quoted text is 0", "\"Smith\",\"Jo\"\r\n", {number, text}, {0.0f, "Jo"}},
      {"word is 0", "Smith,7\r\n", {number, number}, {0.0f, 7.0f}},
      {"empty field is 0", ",7\r\n", {number, number}, {0.0f, 7.0f}},
      {"leading zeros", "0704,1\r\n", {number, number}, {704.0f, 1.0f}},
      {"eight digits", "12345678,7\r\n", {number, number}, {12345678.0f, 7.0f}},
      {"digits then a point", "1234567.5,7\r\n", {number, number}, {1234567.5f, 7.0f}},
      {"leading part only", "12abc,7\r\n", {number, number}, {12.0f, 7.0f}},
      {"zip code with hyphen", "83856-1234\r\n", {number}, {83856.0f}},
      {"blanks around", "  7  ,8\r\n", {number, number}, {7.0f, 8.0f}},
      {"blank ends the field", "12 34\r\n", {number, number}, {12.0f, 34.0f}},
      {"line feed skipped", "1\n2,3\r\n", {number, number}, {12.0f, 3.0f}},
      {"exponent", "1.5E3,2D-2\r\n", {number, number}, {1500.0f, 0.02f}},
      {"quoted text with blank as a number",
       "\"Smith Jo\",5\r\n",
       {number, text, number},
       {0.0f, "Jo\"", 5.0f}},
      {"end of data ends the field", "42", {number}, {42.0f}},
  };
  for (std::size_t readLimit : {0, 1}) {  // 1: every character at a buffer boundary
    // A limit of 0 lets a read return as many bytes as asked for.
    fs.limitReads({readLimit});
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(readOnce(c.bytes, c.kinds), c.values) << "reads of " << readLimit;
    }
  }
}

TEST_F(RecordFileNumberTest, NumberBeyondTheSingleRangeIsOverflow) {
  // The largest single is about 3.4E+38, so 1E+39 cannot be held.
  writeBytes(pathOf("TEST.DAT"), "1E+39\r\n");
  files.openRecordFile("I", 1, "A:TEST.DAT");
  EXPECT_EQ(failureOf([&] { files.readFields(1, std::vector<ItemKind>{number}); }), "Overflow");
}

TEST_F(RecordFileNumberTest, ReadingLoopReusesItsValues) {
  files.openRecordFile("O", 1, "A:TEST.DAT");
  for (int i = 0; i < 1000; ++i) {
    // Lengths run from 0 to 49 and start over, so record 50 reads an empty text into the value
    // that just held 49 characters; leftovers would show.
    files.writeRecord(1, std::vector<Value>{std::string(i % 50, 'a'), static_cast<float>(i)});
  }
  files.closeChannel(1);
  files.openRecordFile("I", 1, "A:TEST.DAT");
  const std::vector<ItemKind> kinds{text, number};
  std::vector<Value> values;
  int records = 0;
  while (!files.atEnd(1)) {
    files.readFields(1, kinds, values);
    ASSERT_EQ(textOf(values[0]), std::string(records % 50, 'a'));
    ASSERT_EQ(numberOf(values[1]), static_cast<float>(records));
    ++records;
  }
  // Catches a loop that ends early, which the checks inside it would not notice.
  EXPECT_EQ(records, 1000);
}

}  // namespace
}  // namespace shelfmark
