#pragma once
// What the fuzz targets share: a file in memory that the record file reads through a real
// descriptor, and the checks that abort with a message when an oracle does not hold.

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/numbers/number_scan.h"

namespace shelfmark::fuzzing {

[[noreturn]] inline void fail(const char* what) {
  std::fprintf(stderr, "oracle does not hold: %s\n", what);
  std::abort();
}

inline void check(bool holds, const char* what) {
  if (!holds) fail(what);
}

// The sort of the fuzz targets reads ahead, writes behind and orders its runs in parts, as the
// programs' does on a machine of four processors.
inline constexpr unsigned sortThreads = 4;

// A folder of its own under $TMPDIR for one input, with a folder `runs` in it for the sort's
// run files; removed with everything in it at the end of the input.
struct TemporaryFolder {
  explicit TemporaryFolder(const char* stem) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp ? tmp : "/tmp") + "/" + stem + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) fail("mkdtemp");
    path = pattern;
    runs = path + "/runs";
    ::mkdir(runs.c_str(), 0700);
  }
  ~TemporaryFolder() { std::filesystem::remove_all(path); }
  std::string path, runs;
};

// A descriptor of an anonymous file holding `bytes`, positioned at its start.
inline int memoryFile(std::string_view bytes) {
  const int fd = ::memfd_create("fuzz", 0);
  if (fd < 0) fail("memfd_create");
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put <= 0) fail("write to the memory file");
    done += static_cast<std::size_t>(put);
  }
  ::lseek(fd, 0, SEEK_SET);
  return fd;
}

// A number's layout is the exact model's (tests/support/number_layout_model.h), character for
// character, and reads back as a number.
inline void checkLayoutIsExact(const std::string& layout, const std::string& model) {
  check(layout == model, "the layout is the exact model's");
  const std::string digits = layout[0] == ' ' ? layout.substr(1) : layout;
  const NumberScan scan = scanNumber(digits);
  check(scan.length == digits.size() && !scan.overflow, "a number's layout reads as a number");
}

}  // namespace shelfmark::fuzzing
