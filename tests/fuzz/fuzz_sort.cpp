// The sort filter over any file, in a memory bound so small that nearly every file is sorted in
// runs merged two at a time: the output is byte for byte both the reference order's and the
// system sort's (`LC_ALL=C sort -f`, which defines the order), and no run file is left behind.
// (fuzz_sort_runs does the same for bounds that merge three runs and more.)

#include <dirent.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/sort/external_sort.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/reference_lines.h"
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

bool emptyFolder(const std::string& path) {
  DIR* dir = ::opendir(path.c_str());
  int names = 0;
  while (dirent* entry = ::readdir(dir)) names += entry->d_name[0] != '.' ? 1 : 0;
  ::closedir(dir);
  return names == 0;
}

}  // namespace
}  // namespace shelfmark::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  using namespace shelfmark;
  using namespace shelfmark::fuzzing;
  // One for each input: libFuzzer ends without running static destructors.
  const TemporaryFolder folder("fuzzsort");
  FuzzedDataProvider data(bytes, size);
  const std::size_t memory = data.ConsumeIntegralInRange<std::size_t>(1024, 4096);
  const std::string file = data.ConsumeRemainingBytesAsString();
  const std::string input = folder.path + "/IN.DAT", output = folder.path + "/OUT.DAT";
  std::ofstream(input, std::ios::binary) << file;
  const SortResult result =
      sortFile(input, output, SortOptions{memory, folder.runs, sortThreads}, testing::realDisk());
  check(result.status == SortStatus::sorted, "the sort completes");
  const std::string sorted = readFile(output);
  check(sorted == referenceSortedFile(file), "the reference order, byte for byte");
  check(sorted == systemSortedFile(file, folder.path), "the system sort's order, byte for byte");
  check(emptyFolder(folder.runs), "no run file left");
  return 0;
}
