#include "common/sort/external_sort.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/sort/line_collation.h"
#include "common/sort/sort_runs.h"
#include "tests/real_disk.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/temporary_drives.h"

namespace shelfmark {
namespace {

using testing::fileBytes;
using testing::writeBytes;

bool exists(const std::string& path) {
  return ::access(path.c_str(), F_OK) == 0;
}

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

using testing::realDisk;

// A folder of its own for each test, with a run folder inside that must be empty at the end.
// The sorts run on four threads unless a test says otherwise.
class ExternalSortTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directory(runs); }

  SortResult sort(std::size_t memoryBytes = 64u << 20, FileSystem& fs = realDisk()) {
    return sortFile(input, output, SortOptions{memoryBytes, runs, threads}, fs);
  }
  // The input as the system's sort orders it.
  std::string systemSorted() const {
    const std::string expected = folder + "/EXPECTED";
    const std::string command = "LC_ALL=C sort -f '" + input + "' > '" + expected + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return fileBytes(expected);
  }
  // Under each memory bound, on one thread and on four: the system sort's order, no run left.
  void expectTheSystemSortsOrder(std::initializer_list<std::size_t> memoryBounds) {
    const std::string sorted = systemSorted();
    for (unsigned sortThreads : {1u, 4u}) {
      threads = sortThreads;
      for (std::size_t memory : memoryBounds) {
        ASSERT_EQ(sort(memory).status, SortStatus::sorted) << memory << ", " << threads;
        EXPECT_TRUE(fileBytes(output) == sorted)
            << "memory bound " << memory << ", " << threads << " threads";
        EXPECT_TRUE(namesIn(runs).empty());
      }
    }
  }

  testing::TemporaryFolder temp;
  const std::string folder = temp.root().string();
  const std::string runs = folder + "/runs";
  const std::string input = folder + "/IN.DAT";
  const std::string output = folder + "/OUT.DAT";
  unsigned threads = 4;
};

TEST(LineCollation, SmallLettersSortWithCapitalsAndTiesGoByBytes) {
  struct Case {
    std::string before, after;
  };
  const Case cases[] = {
      {"A", "a"},                                // equal when folded: the plain bytes decide
      {"abc", "ABD"},                            // folded, c comes before D
      {"a", "Z"},                                // a is A
      {"a", "_"},                                // '_' (95) is above 'A', though below 'a'
      {"z", "["},                                // '[' (91) is above 'Z'
      {"z", "\xe9"},                             // bytes above 127 by their code
      {"ab", "abc"},                             // the beginning of a line first
      {"abc", "abc\r"},                          // the carriage return is part of the line
      {"abc\r", "abc "},                         // and sorts as code 13
      {"\"smith\",\"al\"", "\"SMITH\",\"JO\""},  // past the first eight bytes
      {"\"SMITH\",\"AL\"", "\"smith\",\"al\""},  // equal when folded, longer than eight
      {"\"Smith\",\"Al\",1", "\"Smith\",\"Al\",1 "},
  };
  for (const Case& c : cases) {
    EXPECT_LT(compareLines(c.before, c.after), 0) << c.before << " | " << c.after;
    EXPECT_GT(compareLines(c.after, c.before), 0) << c.after << " | " << c.before;
  }
  EXPECT_EQ(compareLines("\"Smith\",\"Al\"\r", "\"Smith\",\"Al\"\r"), 0);
}

// Lines with much in common, so that the comparisons go past many eight-byte steps, in mixed
// case, with CR LF and LF line ends and bytes of every kind but the line feed and Control-Z.
std::string generatedLines(int count, std::uint64_t seed) {
  const std::string stems[] = {"",
                               "\"Smith\",\"",
                               "\"SMITH\",\"",
                               "\"smith\",\"",
                               "\"McDonald\",\"",
                               "\"mcdonald\",\"Mary\",\"",
                               "abcdefghABCDEFGH"};
  std::string text;
  auto next = [&] {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<unsigned>(seed >> 33);
  };
  for (int i = 0; i < count; ++i) {
    text += stems[next() % 7];
    int length = next() % 24;
    for (int j = 0; j < length; ++j) {
      unsigned pick = next() % 100;
      char c;
      if (pick < 40) {
        c = static_cast<char>('a' + next() % 26);
      } else if (pick < 75) {
        c = static_cast<char>('A' + next() % 26);
      } else if (pick < 85) {
        c = "\",. _[]^`{}~0123456789"[next() % 22];
      } else {
        do c = static_cast<char>(next() % 256);
        while (c == '\n' || c == 26);
      }
      text += c;
    }
    text += next() % 5 == 0 ? "\n" : "\r\n";
  }
  return text;
}

TEST_F(ExternalSortTest, OrdersAsTheSystemSortDoesWithCaseFolding) {
  writeBytes(input, generatedLines(40000, 7));
  expectTheSystemSortsOrder({std::size_t{64} << 20, std::size_t{16} << 10});
}

// Bounds of 768 KB and more merge three runs or more at a time, from 3 to 20 of them, in one
// step or in several: the order must still be the system sort's.
TEST_F(ExternalSortTest, RunsMergedThreeOrMoreAtATimeComeOutInTheSystemSortsOrder) {
  const std::string lines = generatedLines(330000, 5);
  writeBytes(input, lines);
  const std::string sorted = systemSorted();
  const std::size_t lineCount = std::count(lines.begin(), lines.end(), '\n');
  for (std::size_t memory : {768u << 10, 1u << 20, 3u << 19, 5u << 19, 4u << 20}) {
    // About how many runs the bound gives: each line takes its bytes and one index entry.
    const SortMemory shares(memory);
    const std::size_t runCount =
        (lines.size() + sizeof(LineRef) * lineCount) / shares.arenaBytes() + 1;
    ASSERT_GE(shares.fanIn(), 3u) << memory;
    ASSERT_TRUE(runCount >= 3 && runCount <= 20) << memory << " gives " << runCount << " runs";
    ASSERT_EQ(sort(memory).status, SortStatus::sorted) << memory;
    EXPECT_TRUE(fileBytes(output) == sorted)
        << "memory bound " << memory << ", " << runCount << " runs";
    EXPECT_TRUE(namesIn(runs).empty());
  }
}

// Lines whose first 8 or 16 bytes are equal when folded are dealt into buckets by key bytes
// before any line is compared: they must still come out by the bytes past the keys, by length
// where one is the beginning of another (a NUL byte is not a missing one), and by their plain
// bytes where they differ in case only. Every line here has the same first key, so the one
// large run is ordered as two halves; the small runs are merged.
TEST_F(ExternalSortTest, LinesSharingAFoldedPrefixKeepTheirOrderPastIt) {
  const std::string head = "\"smith\",";  // the first eight bytes of every line
  const std::string families[] = {"", "\"Al\"", "abcdefghABCDEFGH", "\"McDonald\",\"Mary\""};
  const std::string tails[] = {"",   std::string(1, '\0'), "\r", "a", "A", "_", "\xe9", "\x80",
                               "a\r"};
  std::string lines;
  std::uint64_t seed = 3;
  for (int i = 0; i < 40000; ++i) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    std::string family = families[(seed >> 20) % 4];
    family.resize(family.size() - std::min<std::size_t>(family.size(), (seed >> 24) % 3));
    std::string line = head + family;  // ends at, just before or past the end of a key
    for (std::size_t j = 0; j < line.size(); ++j) {
      if ((seed >> (j % 40)) & 1) line[j] = static_cast<char>(std::toupper(line[j]));
    }
    lines += line + tails[(seed >> 44) % 9] + "\r\n";
  }
  writeBytes(input, lines);
  expectTheSystemSortsOrder({std::size_t{64} << 20, std::size_t{128} << 10});
}

TEST_F(ExternalSortTest, FileFarLargerThanTheMemoryBoundKeepsEveryLineWhole) {
  std::string lines;
  for (int i = 999; i >= 0; --i) {
    lines += "\"Patron" + std::to_string(i % 10) + "\",\"" + std::to_string(i) + "\",96691\r\n";
  }
  writeBytes(input, lines);
  ASSERT_EQ(sort(1024).status, SortStatus::sorted);  // runs of a few lines, merged two by two
  std::string sorted = fileBytes(output);
  EXPECT_EQ(sorted.size(), lines.size());
  EXPECT_EQ(sorted.substr(0, 43), "\"Patron0\",\"0\",96691\r\n\"Patron0\",\"10\",96691\r\n");
  std::istringstream check(sorted);
  std::string line, previous;
  int count = 0;
  while (std::getline(check, line)) {
    EXPECT_EQ(line.back(), '\r');
    EXPECT_LE(compareLines(previous, line), 0) << previous << " | " << line;
    previous = line;
    ++count;
  }
  EXPECT_EQ(count, 1000);
  EXPECT_TRUE(namesIn(runs).empty());
}

// A line longer than the run arena, the input's chunk and a merge cursor's buffer, which grow for
// it alone: under a 1 KiB bound, one such line among 30 short ones, first, among them or last in
// the input, comes out whole and in its place, the runs around it whole too.
TEST_F(ExternalSortTest, OneLineLongerThanEveryBufferComesOutWholeInItsPlace) {
  for (std::size_t length : {600, 1000, 1023, 1024, 1025, 2047, 2048, 2049, 4096, 5000}) {
    for (int place : {0, 15, 30}) {
      SCOPED_TRACE(std::to_string(length) + " bytes, line " + std::to_string(place));
      std::string lines;
      for (int i = 30; i >= 0; --i) {
        if (i == place) {  // `length` bytes with its line end
          lines += "\"M" + std::string(length - 4, static_cast<char>('a' + length % 26)) + "\r\n";
        } else {
          lines += "\"" + std::string(1, static_cast<char>('A' + i % 26)) + std::to_string(i) +
                   "\",\"x\"\r\n";
        }
      }
      writeBytes(input, lines);
      expectTheSystemSortsOrder({1024});
    }
  }
}

TEST_F(ExternalSortTest, EndsOfData) {
  struct Case {
    const char* name;
    std::string in, out;
  };
  const Case cases[] = {
      {"empty file", "", ""},
      {"last line without line end", "b\r\na", "a\r\nb\r\n"},
      {"last line ending in CR", "b\r\na\r", "a\r\nb\r\n"},
      {"LF line ends kept", "b\na\n", "a\nb\n"},
      {"empty lines kept", "b\r\n\r\n", "\r\nb\r\n"},
      {"data ends at Control-Z", std::string("b\r\na\r\n\x1a\"z\"\r\n"), "a\r\nb\r\n"},
      {"Control-Z in mid line", std::string("b\r\nab\x1a", 6), "ab\r\nb\r\n"},
      {"only a Control-Z", "\x1a", ""},
  };
  for (const Case& c : cases) {
    writeBytes(input, c.in);
    ASSERT_EQ(sort().status, SortStatus::sorted) << c.name;
    EXPECT_EQ(fileBytes(output), c.out) << c.name;
  }
}

TEST_F(ExternalSortTest, ReplacesAnOlderOutputAndMaySortAFileOntoItself) {
  writeBytes(output, "an older and much longer output\r\n");
  writeBytes(input, "b\r\na\r\n");
  ASSERT_EQ(sort().status, SortStatus::sorted);
  EXPECT_EQ(fileBytes(output), "a\r\nb\r\n");
  ASSERT_EQ(sortFile(input, input, SortOptions{64u << 20, runs}, realDisk()).status,
            SortStatus::sorted);
  EXPECT_EQ(fileBytes(input), "a\r\nb\r\n");
}

TEST_F(ExternalSortTest, MissingInputLeavesNoOutput) {
  writeBytes(output, "the output of an earlier sort\r\n");
  SortResult result = sort();
  EXPECT_EQ(result.status, SortStatus::inputMissing);
  EXPECT_EQ(result.error, ENOENT);
  EXPECT_FALSE(exists(output));
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"runs"});
}

TEST_F(ExternalSortTest, FullDiskLeavesNoOutputAndTheInputWhole) {
  std::string lines = generatedLines(3000, 11);
  writeBytes(input, lines);
  for (const char* marker : {"/.sort-", "/.shelfmark-runs-"}) {
    writeBytes(output, "the output of an earlier sort\r\n");
    // Writes to files whose name holds the marker fail, as on a full disk.
    testing::FaultyFileSystem disk(realDisk());
    disk.fail({.call = testing::FileCall::write, .error = ENOSPC, .path = marker});
    SortResult result = sort(4096, disk);
    EXPECT_EQ(result.status, SortStatus::diskFull) << marker;
    EXPECT_FALSE(exists(output)) << marker;
    EXPECT_EQ(fileBytes(input), lines);
    EXPECT_EQ(namesIn(folder).size(), 2u) << marker;  // IN.DAT and runs, no temporary file
    EXPECT_TRUE(namesIn(runs).empty());
  }
}

TEST_F(ExternalSortTest, ARunFileThatKeepsItsNameIsRemovedAtTheEnd) {
  const std::string lines = generatedLines(3000, 11);
  writeBytes(input, lines);
  // A folder that refuses the first removal of each name; asked again, it gives way.
  testing::FaultyFileSystem folderKeepsNames(realDisk());
  folderKeepsNames.fail(
      {.call = testing::FileCall::unlink, .error = EIO, .times = 1, .eachFileApart = true});
  EXPECT_EQ(sort(4096, folderKeepsNames).status, SortStatus::sorted);
  EXPECT_GT(folderKeepsNames.faultsMet(), 0);  // a run file did keep its name at first
  EXPECT_EQ(fileBytes(output).size(), lines.size());
  EXPECT_TRUE(namesIn(runs).empty());
}

// Every call of the sort, in order, and the threads they came from.
struct CallsByThread {
  CallsByThread() {
    disk.beforeEachCall = [this](int, testing::FileCall call, const std::string&) {
      calls.emplace_back(callName(call));
    };
  }
  testing::FaultyFileSystem disk{realDisk()};
  std::vector<std::string> calls;
};

// On one thread the sort starts none: every call is the caller's, and a second sort makes the
// same calls in the same order (what the fault matrix counts on). Given more, it reads ahead
// and writes behind on others.
TEST_F(ExternalSortTest, OnOneThreadEveryCallIsTheCallersInTheSameOrder) {
  writeBytes(input, generatedLines(3000, 11));
  threads = 1;
  CallsByThread first, second;
  ASSERT_EQ(sort(4096, first.disk).status, SortStatus::sorted);
  ASSERT_EQ(sort(4096, second.disk).status, SortStatus::sorted);
  EXPECT_EQ(first.disk.threads(), std::set{std::this_thread::get_id()});
  EXPECT_GT(first.calls.size(), 100u);  // runs written, read back and merged
  EXPECT_EQ(first.calls, second.calls);

  threads = 4;
  CallsByThread threaded;
  ASSERT_EQ(sort(4096, threaded.disk).status, SortStatus::sorted);
  EXPECT_GT(threaded.disk.threads().size(), 1u);
}

}  // namespace
}  // namespace shelfmark
