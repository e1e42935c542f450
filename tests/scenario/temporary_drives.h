#pragma once
// Drive folders A, B and C in a fresh temporary folder of each test, removed afterwards, with a
// folder beside them for the sort's runs, and the plain byte reads and writes the tests check
// files with.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/files/drives.h"
#include "common/sort/external_sort.h"

namespace shelfmark::testing {

class TemporaryDrives {
 public:
  TemporaryDrives() {
    std::string pattern = (std::filesystem::temp_directory_path() / "shelfmark-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    for (const char* folder : {"A", "B", "C", "runs"}) {
      std::filesystem::create_directory(root_ / folder);
    }
  }
  ~TemporaryDrives() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  TemporaryDrives(const TemporaryDrives&) = delete;
  TemporaryDrives& operator=(const TemporaryDrives&) = delete;

  DriveFolders folders() const {
    return {{(root_ / "A").string()}, {(root_ / "B").string()}, {(root_ / "C").string()}};
  }
  std::filesystem::path onA(std::string_view name) const { return root_ / "A" / name; }
  // The interpreter's sort of a test: its runs in the test's own folder, and on one thread, so
  // that the file system sees its calls in the same order every time (the fault matrix counts
  // them).
  SortOptions sortOptions() const {
    SortOptions options;
    options.runFolder = (root_ / "runs").string();
    options.threads = 1;
    return options;
  }

 private:
  std::filesystem::path root_;
};

inline std::string fileBytes(const std::filesystem::path& path) {  // "" for a missing file
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace shelfmark::testing
