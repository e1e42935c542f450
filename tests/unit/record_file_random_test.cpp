// Record lines of every shape the programs write, made by a seeded generator, written with
// writeRecord and read back with readFields through buffers that end at many different places:
// whatever the reading takes at full speed and whatever it leaves to the general rules, every
// value comes back as it was written.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/files/record_file.h"
#include "common/numbers/number_layout.h"
#include "tests/real_disk.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/temporary_drives.h"

namespace shelfmark {
namespace {

using testing::fileBytes;
using testing::TemporaryDrives;
using testing::writeBytes;

// Record lines of 1 to 20 fields, texts and numbers mixed. Only the raw engine output is used,
// so that a seed gives the same file with every standard library.
class RecordGenerator {
 public:
  explicit RecordGenerator(std::uint32_t seed) : random_(seed) {}

  std::vector<Value> record() {
    std::vector<Value> items(1 + below(20));
    for (Value& item : items) {
      if (below(4) == 0) {
        item = number();
      } else {
        item = text();
      }
    }
    return items;
  }

  std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(random_() % n); }

 private:
  // Lengths around 15, 16, 32 and 64 characters, where a quick reader may change its ways, and
  // far beyond.
  std::size_t textLength() {
    struct Range {
      std::uint32_t low, high;
    };
    static constexpr Range ranges[] = {{0, 0},   {1, 8},   {9, 20},    {14, 18},   {30, 34},
                                       {46, 50}, {62, 67}, {126, 130}, {200, 300}, {1000, 3000}};
    const std::uint32_t pick = below(100);
    const Range& range = pick < 10   ? ranges[0]
                         : pick < 40 ? ranges[1]
                         : pick < 65 ? ranges[2]
                         : pick < 75 ? ranges[3]
                         : pick < 82 ? ranges[4]
                         : pick < 86 ? ranges[5]
                         : pick < 93 ? ranges[6]
                         : pick < 96 ? ranges[7]
                         : pick < 99 ? ranges[8]
                                     : ranges[9];
    return range.low + below(range.high - range.low + 1);
  }

  // Letters mostly; commas, blanks, apostrophes, double quotes (stored as apostrophes), digits,
  // signs, points, character 0 and 8-bit characters now and then. Never a line end or a
  // Control-Z, which the record line cannot carry.
  char textCharacter() {
    static constexpr char others[] = {',', ' ', '\'', '"', '.', '-', '+', 'E', '0', '7', '\t'};
    const std::uint32_t pick = below(100);
    if (pick < 70) return static_cast<char>((below(2) == 0 ? 'a' : 'A') + below(26));
    if (pick < 97) return others[below(sizeof others)];
    if (pick < 98) return '\0';
    return static_cast<char>(0x80 + below(0x80));
  }

  std::string text() {
    std::string t(textLength(), ' ');
    for (char& c : t) c = textCharacter();
    if (!t.empty() && below(8) == 0) t.front() = ' ';
    if (!t.empty() && below(8) == 0) t.back() = ' ';
    return t;
  }

  // Every layout of the number field: whole numbers short and of seven digits, longer ones in
  // the E form, negatives, fractions with and without a leading digit, tiny and huge values.
  float number() {
    const float sign = below(4) == 0 ? -1.0f : 1.0f;
    switch (below(8)) {
      case 0:
        return 0.0f;
      case 1:
        return sign * static_cast<float>(below(100000));
      case 2:
        return sign * static_cast<float>(1000000 + below(9000000));
      case 3:
        return sign * static_cast<float>(10000000 + below(2000000000));
      case 4:
        return sign * static_cast<float>(below(100000)) / 100.0f;
      case 5:
        return sign * static_cast<float>(1 + below(999)) / 100000.0f;
      case 6:
        return sign * std::strtof(
                          ("1.2345678E" + std::to_string(static_cast<int>(below(84)) - 45)).c_str(),
                          nullptr);
      default:
        return sign * static_cast<float>(random_()) / 65536.0f;
    }
  }

  std::mt19937 random_;
};

// What a field reads back as: a text as stored (apostrophes for double quotes), a number as the
// value of the digits written.
Value storedValue(const Value& written) {
  if (const std::string* text = std::get_if<std::string>(&written)) {
    std::string stored = *text;
    for (char& c : stored) {
      if (c == '"') c = '\'';
    }
    return stored;
  }
  return std::strtof(fileNumberText(numberOf(written)).c_str(), nullptr);
}

ItemKind kindOf(const Value& value) {
  return std::holds_alternative<std::string>(value) ? ItemKind::Text : ItemKind::Number;
}

std::string shown(const Value& value) {
  std::ostringstream out;
  if (const std::string* text = std::get_if<std::string>(&value)) {
    out << "text \"" << *text << "\"";
  } else {
    out << "number " << numberOf(value);
  }
  return out.str();
}

class RecordFileRandomTest : public ::testing::Test {
 protected:
  // Writes records until the file holds about `bytes`; returns every field as stored, in order.
  std::vector<Value> writeFile(std::uint32_t seed, std::size_t bytes) {
    RecordGenerator generator(seed);
    std::vector<Value> fields;
    files.openRecordFile("O", 1, "A:RANDOM.DAT");
    std::size_t size = 0;
    while (size < bytes) {
      const std::vector<Value> record = generator.record();
      files.writeRecord(1, record);
      for (const Value& item : record) {
        size += kindOf(item) == ItemKind::Text ? textOf(item).size() + 3 : 8;
        fields.push_back(storedValue(item));
      }
    }
    files.closeChannel(1);
    return fields;
  }

  // Reads the fields back in statements of 1 to 25 fields, so that statements begin and end
  // anywhere in a line; the first field that differs from `expected`, or "".
  std::string readBack(const std::vector<Value>& expected, std::uint32_t seed) {
    files.openRecordFile("I", 1, "A:RANDOM.DAT");
    std::string difference = firstDifference(expected, seed);
    files.closeChannel(1);
    return difference;
  }

  std::string firstDifference(const std::vector<Value>& expected, std::uint32_t seed) {
    RecordGenerator statements(seed);
    std::vector<ItemKind> kinds;
    std::vector<Value> values;
    std::size_t next = 0;
    while (!files.atEnd(1)) {
      if (next == expected.size()) return "data left after the last field";
      kinds.clear();
      const std::size_t count = 1 + statements.below(25);
      for (std::size_t i = next; i < expected.size() && i < next + count; ++i) {
        kinds.push_back(kindOf(expected[i]));
      }
      files.readFields(1, kinds, values);
      for (const Value& value : values) {
        if (!(value == expected[next])) {
          return "field " + std::to_string(next) + ": read " + shown(value) + ", written " +
                 shown(expected[next]);
        }
        ++next;
      }
    }
    if (next != expected.size()) return "ended after field " + std::to_string(next);
    return "";
  }

  TemporaryDrives temp;
  testing::FaultyFileSystem fs{testing::realDisk()};
  RecordFiles files{temp.folders(), fs};
};

TEST_F(RecordFileRandomTest, EveryFieldReadsBackAsWritten) {
  // Several times the read buffer, so that whole-buffer reads too end inside records often.
  const std::vector<Value> expected = writeFile(20261223, 3'000'000);
  const std::string bytes = fileBytes(temp.on('A', "RANDOM.DAT"));
  // Behind a Control-Z lies no data, though it looks like records to a scan of the buffer.
  const std::string junk = "\x1a\"x\",\"y\",12\r\n\"" + std::string(100, 'z') + "\"\r\n";
  for (const std::string& tail : {std::string(), junk}) {
    writeBytes(temp.on('A', "RANDOM.DAT"), bytes + tail);
    // Reads as large as the buffer, and reads that end the data in it at many places.
    const std::vector<std::vector<std::size_t>> readLimits = {
        {}, {4093}, {97}, {13}, {0, 4093, 1, 700, 64, 2, 33, 16, 31, 255}};
    for (std::size_t i = 0; i < readLimits.size(); ++i) {
      SCOPED_TRACE("read sizes " + std::to_string(i) + (tail.empty() ? "" : ", Control-Z"));
      if (readLimits[i].empty()) {
        fs.heal();
      } else {
        fs.limitReads(readLimits[i]);
      }
      EXPECT_EQ(readBack(expected, static_cast<std::uint32_t>(i)), "");
    }
  }
}

}  // namespace
}  // namespace shelfmark
