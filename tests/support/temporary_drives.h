#pragma once
// A fresh temporary folder for each test, removed afterwards, and drive folders A, B and C in
// one with a folder beside them for the sort's runs; the plain byte reads and writes the tests
// lay and check files with.

#include <filesystem>
#include <string>
#include <string_view>

#include "common/files/drives.h"
#include "common/sort/external_sort.h"

namespace shelfmark::testing {

class TemporaryFolder {
 public:
  TemporaryFolder();
  // Removed with everything in it, also what a test left without write permission.
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

class TemporaryDrives {
 public:
  TemporaryDrives();

  // A test may point a drive elsewhere (an unplugged stick, a folder made when missing).
  DriveFolders& folders() { return folders_; }
  const DriveFolders& folders() const { return folders_; }
  // The folder that holds the drives, the run folder, and whatever else a test makes there.
  const std::filesystem::path& root() const { return folder_.root(); }
  // A file of a drive ('A', 'B' or 'C') on the host, in the drive's folder as it stands.
  std::filesystem::path on(char drive, std::string_view name) const;
  // The interpreter's sort of a test: its runs in the test's own folder, and on one thread, so
  // that the file system sees its calls in the same order every time (the fault matrix counts
  // them).
  SortOptions sortOptions() const;

 private:
  TemporaryFolder folder_;
  DriveFolders folders_;
};

// A file's bytes; "" for a missing file.
std::string fileBytes(const std::filesystem::path& path);
// Makes or replaces the file with exactly these bytes.
void writeBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace shelfmark::testing
