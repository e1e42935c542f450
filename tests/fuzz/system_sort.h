#pragma once
// The order the sort is defined by, `LC_ALL=C sort -f`, run as a child process on a file: an
// oracle that shares no reading of that order with the code or with reference_lines.h.

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/reference_lines.h"

namespace shelfmark::fuzzing {

// The lines the sort takes from `bytes`, as the system's sort orders them; its files in `folder`.
inline std::string systemSortedFile(std::string_view bytes, const std::string& folder) {
  const std::string in = folder + "/SYSTEM.IN", out = folder + "/SYSTEM.OUT";
  std::ofstream(in, std::ios::binary) << joined(linesToSort(bytes));
  const std::string command = "LC_ALL=C sort -f '" + in + "' > '" + out + "'";
  check(std::system(command.c_str()) == 0, "the system's sort runs");
  std::ifstream sorted(out, std::ios::binary);
  return {std::istreambuf_iterator<char>(sorted), std::istreambuf_iterator<char>()};
}

}  // namespace shelfmark::fuzzing
