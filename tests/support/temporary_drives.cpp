/*
 * Makes a temporary folder with drive folders A, B and C and a folder for sort runs, and removes
 * it with its contents when the owner goes. The byte helpers go straight to the host's files, past
 * any file system a test has made faulty.
 */
#include "tests/support/temporary_drives.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace shelfmark::testing {

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder() {
  std::string pattern = (fs::temp_directory_path() / "shelfmark-XXXXXX").string();
  // mkdtemp writes the name it chose over the six X's in place, so `pattern` holds the real path
  // afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  for (const auto& entry : fs::recursive_directory_iterator(root_, ignored)) {
    // Entries cannot be removed from a folder without write permission. The iterator gives a
    // folder before it goes into it, so the rights added here also let it in.
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(root_, ignored);
}

TemporaryDrives::TemporaryDrives() {
  for (const char* folder : {"A", "B", "C", "runs"}) fs::create_directory(root() / folder);
  folders_ = {{(root() / "A").string()}, {(root() / "B").string()}, {(root() / "C").string()}};
}

fs::path TemporaryDrives::on(char drive, std::string_view name) const {
  return fs::path(folders_.of(drive).path) / name;
}

SortOptions TemporaryDrives::sortOptions() const {
  return {.runFolder = (root() / "runs").string(), .threads = 1};
}

std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A stream that did not open is at its end at once, which gives "" for a missing file.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& path, std::string_view bytes) {
  // The stream is a temporary: it closes at the end of the statement, so the bytes are written out
  // before the function returns.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace shelfmark::testing
