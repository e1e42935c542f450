// The fuzz targets' reference order is the system sort's: `LC_ALL=C sort -f`, byte for byte,
// over lines of every byte but the line feed, Control-Z aside.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/fuzz/reference_lines.h"
#include "tests/support/temporary_drives.h"

namespace shelfmark {
namespace {

TEST(ReferenceCollation, IsTheSystemSortsWithCaseFolding) {
  std::uint64_t seed = 12345;
  auto next = [&] {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<unsigned>(seed >> 33);
  };
  std::string lines;
  for (int i = 0; i < 20000; ++i) {
    const int length = next() % 12;
    for (int j = 0; j < length; ++j) {
      char c;
      do c = static_cast<char>(next() % 4 == 0 ? next() % 256 : "aAbBzZ_[`{~ \r"[next() % 13]);
      while (c == '\n' || c == '\x1a');
      lines += c;
    }
    lines += next() % 3 == 0 ? "\n" : "\r\n";
  }
  const testing::TemporaryFolder temp;
  const std::string folder = temp.root().string();
  testing::writeBytes(folder + "/in", lines);
  const std::string command = "LC_ALL=C sort -f '" + folder + "/in' > '" + folder + "/out'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_TRUE(fuzzing::referenceSortedFile(lines) == testing::fileBytes(folder + "/out"));
}

}  // namespace
}  // namespace shelfmark
