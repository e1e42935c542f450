// A field read where it lies proved against the same field read on over reads: the same record
// lines read once as the disk gives them, where nearly every field lies whole in the buffer and is
// read there, and once one character per read, where every field runs on past the bytes at hand
// at each of its characters, and the reader keeps its bytes, reads one more and reads it again.
// Both must give the same values, the same failure and the same end.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/files/record_file.h"
#include "tests/real_disk.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/temporary_drives.h"

namespace shelfmark {
namespace {

using testing::TemporaryDrives;
using testing::writeBytes;

constexpr ItemKind T = ItemKind::Text;
constexpr ItemKind N = ItemKind::Number;

struct LineCase {
  const char* name;
  std::string bytes;
  std::vector<ItemKind> kinds;  // one reading statement, repeated while atEnd is false
  std::size_t values;           // values of the statements read whole, before the end
  const char* ending;           // "end", or the failure that ends the reading
};

const std::string patron =
    "\"Smith\",\"Jo\",\"B1234\",\"03/91\",\"12 Elm St.\",\"Crossroads\",\"ID\",96691,"
    "\"555-1234\"\r\n";
const std::vector<ItemKind> patronKinds = {T, T, T, T, T, T, T, N, T};

const LineCase cases[] = {
    {"ordinary patron lines", patron + patron + patron, patronKinds, 27, "end"},
    {"quoted commas, blanks and line ends",
     "\"Route 2, Box 40\",\" lead\",\"trail \",\"\",\"a\r\nb\"\r\n",
     {T, T, T, T, T},
     5,
     "end"},
    {"texts across the fixed copy lengths",
     "\"" + std::string(15, 'a') + "\",\"" + std::string(16, 'b') + "\",\"" + std::string(32, 'c') +
         "\",\"" + std::string(33, 'd') + "\",\"" + std::string(300, 'e') + "\"\r\n",
     {T, T, T, T, T},
     5,
     "end"},
    {"blanks around fields and unquoted texts",
     "  \"a\"  ,  12  , plain text  ,\"b\"   \r\nnext,7\r\n",
     {T, N, T, T},
     4,
     "Input past end of file"},
    {"whole numbers short, of seven digits and longer",
     "0,7,96691,1234567,9999999,12345678,0704\r\n",
     {N, N, N, N, N, N, N},
     7,
     "end"},
    {"numbers in every other form",
     "-3,+5,.05,12.5,1.234568E+07,1E3,2D-2,&H10,&O17,&HFFFF,12abc,83856-1234,,Smith,\"12\"\r\n",
     {N, N, N, N, N, N, N, N, N, N, N, N, N, N, N},
     15,
     "end"},
    {"a number beyond the single range", "5,1E+39\r\n", {N, N}, 0, "Overflow"},
    {"texts read as numbers and numbers as texts", "96691,\"Smith\",7\r\n", {T, N, T}, 3, "end"},
    // A line feed alone ends no field (a number runs on over it); a carriage return alone ends
    // a line.
    {"line feeds and carriage returns alone",
     "\"a\",1\n\"b\",2\r\"c\",3\r\n",
     {T, N},
     4,
     "Input past end of file"},
    {"data ends at a Control-Z between lines", "\"a\",1\r\n\x1a\"b\",2\r\n", {T, N}, 2, "end"},
    {"a Control-Z inside a field ends it",
     "\"a\",12\x1a"
     "3\r\n",
     {T, N},
     2,
     "end"},
    {"a short record takes its last field from the next line",
     "\"a\",\"b\",\"c\"\r\n\"d\",\"e\"\r\n\"f\",\"g\",\"h\"\r\n",
     {T, T, T},
     6,
     "Input past end of file"},
    {"an empty last line", patron + "\r\n", patronKinds, 9, "Input past end of file"},
    {"the last line without its line end", "\"a\",\"b\",42", {T, T, N}, 3, "end"},
};

class RecordFileFastPathTest : public ::testing::Test {
 protected:
  // Every value read, one per line, then how the reading ended.
  std::vector<std::string> readOutcome(const LineCase& c, std::size_t readLimit) {
    writeBytes(temp.on('A', "LINES.DAT"), c.bytes);
    fs.limitReads({readLimit});
    files.openRecordFile("I", 1, "A:LINES.DAT");
    std::vector<std::string> outcome;
    std::vector<Value> values;
    try {
      while (!files.atEnd(1)) {
        files.readFields(1, c.kinds, values);
        for (const Value& value : values) outcome.push_back(shown(value));
      }
      outcome.emplace_back("end");
    } catch (const RunFailure& failure) {
      outcome.push_back(failure.message());
    }
    files.closeAll();
    return outcome;
  }

  static std::string shown(const Value& value) {
    if (const std::string* text = std::get_if<std::string>(&value)) return "text " + *text;
    char number[32];
    std::snprintf(number, sizeof number, "number %.9g", static_cast<double>(numberOf(value)));
    return number;
  }

  TemporaryDrives temp;
  testing::FaultyFileSystem fs{testing::realDisk()};
  RecordFiles files{temp.folders(), fs};
};

TEST_F(RecordFileFastPathTest, TheFastPathReadsWhatTheGeneralRulesRead) {
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> fast = readOutcome(c, 0);
    const std::vector<std::string> general = readOutcome(c, 1);
    EXPECT_EQ(fast, general);
    ASSERT_EQ(fast.size(), c.values + 1);
    EXPECT_EQ(fast.back(), c.ending);
  }
}

}  // namespace
}  // namespace shelfmark
