// The sort filter over a file of about 1.5 MB made of the input's lines, each copy with its own
// first byte, in bounds that cut it into three to six runs merged three or more at a time: the
// output is the system sort's (`LC_ALL=C sort -f`), byte for byte. The system sort is the only
// oracle here: the byte-at-a-time reference of fuzz_sort, instrumented for coverage, took
// nearly a second per input of this size, where the sort and the system's take a fraction.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/sort/external_sort.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/system_sort.h"
#include "tests/real_disk.h"

namespace shelfmark::fuzzing {
namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The input's lines many times over, each copy with its own first byte, to about `bytes`. A line
// shorter than `least` is filled up before its line end with a letter of its copy: an input of
// many short lines would otherwise make a file of a million lines, which the sort, instrumented
// for coverage, takes seconds over.
std::string largeFile(std::string lines, std::size_t bytes, std::size_t least = 40) {
  lines = lines.substr(0, lines.find('\x1a'));
  if (lines.empty() || lines.back() != '\n') lines += '\n';
  std::string file;
  for (unsigned copy = 0; file.size() < bytes; ++copy) {
    for (std::size_t at = 0; at < lines.size();) {
      const std::size_t end = lines.find('\n', at) + 1;
      const std::size_t ending = end - at >= 2 && lines[end - 2] == '\r' ? 2 : 1;
      file += static_cast<char>('0' + copy % 75);
      file.append(lines, at, end - at - ending);
      if (end - at < least)
        file.append(least - (end - at), static_cast<char>('a' + copy / 75 % 26));
      file.append(lines, end - ending, ending);
      at = end;
    }
  }
  return file;
}

}  // namespace
}  // namespace shelfmark::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  using namespace shelfmark;
  using namespace shelfmark::fuzzing;
  // One for each input: libFuzzer ends without running static destructors.
  const TemporaryFolder folder("fuzzruns");
  FuzzedDataProvider data(bytes, size);
  const std::size_t memory = data.ConsumeIntegralInRange<std::size_t>(768u << 10, 1536u << 10);
  const std::string file = largeFile(data.ConsumeRemainingBytesAsString(), 3u << 19);
  const std::string input = folder.path + "/IN.DAT", output = folder.path + "/OUT.DAT";
  std::ofstream(input, std::ios::binary) << file;
  const SortResult result =
      sortFile(input, output, SortOptions{memory, folder.path, sortThreads}, testing::realDisk());
  check(result.status == SortStatus::sorted, "the sort completes");
  check(readFile(output) == systemSortedFile(file, folder.path),
        "the system sort's order, byte for byte");
  return 0;
}
