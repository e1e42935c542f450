#pragma once
// A temporary set of drive folders (A, B and C under one folder) for the record file tests, and
// a file system that fails one chosen call with a chosen errno.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/files/drives.h"
#include "common/files/record_file.h"
#include "common/host/host_file_system.h"
#include "common/run_failure.h"
#include "tests/real_disk.h"

namespace shelfmark::testing {

class TempDrives {
 public:
  TempDrives() {
    std::string pattern = (std::filesystem::temp_directory_path() / "shelfmark-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    for (const char* drive : {"A", "B", "C"}) std::filesystem::create_directory(root_ / drive);
    drives_.a = {(root_ / "A").string(), false};
    drives_.b = {(root_ / "B").string(), false};
    drives_.c = {(root_ / "C").string(), false};
  }
  ~TempDrives() {
    // A test may have left a folder without write permission behind.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_, ignored)) {
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(root_, ignored);
  }
  TempDrives(const TempDrives&) = delete;
  TempDrives& operator=(const TempDrives&) = delete;

  const DriveFolders& drives() const { return drives_; }
  DriveFolders& drives() { return drives_; }
  std::filesystem::path root() const { return root_; }
  // The host path of a file on a drive: path('A', "PATRON.DAT").
  std::filesystem::path path(char drive, const std::string& hostName) const {
    return root_ / std::string(1, drive) / hostName;
  }

 private:
  std::filesystem::path root_;
  DriveFolders drives_;
};

inline std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void putFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The message of the RunFailure that `action` raises, or "no failure".
template <typename Action>
std::string failureOf(Action&& action) {
  try {
    action();
  } catch (const RunFailure& failure) {
    return failure.message();
  }
  return "no failure";
}

// Fails the chosen call (after `successes` calls of it have gone through) with `error`.
class FaultyFileSystem : public HostFileSystem {
 public:
  enum class Call { open, read, write, ftruncate, fsync, close, access, unlink, rename, list };

  // Every call goes through again.
  void heal() {
    failing_.reset();
    capacity_.reset();
    readLimits_.clear();
  }

  void failCall(Call call, int error, int successes = 0) {
    failing_ = call;
    error_ = error;
    successes_ = successes;
  }

  int open(const char* path, OpenFlags flags) override {
    return fails(Call::open) ? -1 : HostFileSystem::open(path, flags);
  }
  std::int64_t read(int fd, void* buffer, std::size_t count) override {
    if (fails(Call::read)) return -1;
    if (readLimits_.empty()) return HostFileSystem::read(fd, buffer, count);
    const size_t limit = readLimits_[nextLimit_++ % readLimits_.size()];
    const std::int64_t n =
        HostFileSystem::read(fd, buffer, limit != 0 && count > limit ? limit : count);
    if (n >= 0)
      leaveJunk(static_cast<char*>(buffer) + n, count - static_cast<size_t>(n), nextLimit_);
    return n;
  }
  std::int64_t write(int fd, const void* buffer, std::size_t count) override {
    if (fails(Call::write)) return -1;
    if (!capacity_) return HostFileSystem::write(fd, buffer, count);
    // A disk that takes what fits, then no more.
    if (*capacity_ == 0) {
      errno = ENOSPC;
      return -1;
    }
    const std::int64_t n =
        HostFileSystem::write(fd, buffer, count < *capacity_ ? count : *capacity_);
    if (n > 0) *capacity_ -= static_cast<size_t>(n);
    return n;
  }
  // Every read returns at most `bytes`, so that each character comes at a buffer boundary.
  // Behind what it returns, the buffer holds junk that looks like record lines, which a
  // reader must never take for data.
  void limitReads(size_t bytes) { limitReads(std::vector<size_t>{bytes}); }
  // Reads return at most these in turn (0: as many as asked), so that the data in the buffer
  // ends at ever other places.
  void limitReads(std::vector<size_t> bytes) {
    readLimits_ = std::move(bytes);
    nextLimit_ = 0;
  }

  // Lets writes through until `bytes` more have been taken; then ENOSPC, as a full disk does.
  void limitDisk(size_t bytes) { capacity_ = bytes; }

  int ftruncate(int fd, std::int64_t length) override {
    return fails(Call::ftruncate) ? -1 : HostFileSystem::ftruncate(fd, length);
  }
  int fsync(int fd) override { return fails(Call::fsync) ? -1 : HostFileSystem::fsync(fd); }
  int close(int fd) override {
    const int result = HostFileSystem::close(fd);  // the descriptor is gone either way
    return fails(Call::close) ? -1 : result;
  }
  int checkWritable(const char* path) override {
    return fails(Call::access) ? -1 : HostFileSystem::checkWritable(path);
  }
  int unlink(const char* path) override {
    return fails(Call::unlink) ? -1 : HostFileSystem::unlink(path);
  }
  int renameNoReplace(const char* from, const char* to) override {
    return fails(Call::rename) ? -1 : HostFileSystem::renameNoReplace(from, to);
  }
  int listFolder(const char* path, std::vector<std::string>& names) override {
    return fails(Call::list) ? -1 : HostFileSystem::listFolder(path, names);
  }

 private:
  // Starting at another of its characters each time, so that any of them comes first.
  static void leaveJunk(char* after, size_t room, size_t start) {
    static constexpr char junk[] = "\n\",\r\n1\",\r\n\"x";
    for (size_t i = 0; i < room && i < 64; ++i) after[i] = junk[(start + i) % (sizeof junk - 1)];
  }

  bool fails(Call call) {
    if (!failing_ || *failing_ != call) return false;
    if (successes_ > 0) {
      --successes_;
      return false;
    }
    errno = error_;
    return true;
  }

  std::optional<Call> failing_;
  std::optional<size_t> capacity_;
  std::vector<size_t> readLimits_;  // empty: reads as the disk gives them
  size_t nextLimit_ = 0;
  int error_ = 0;
  int successes_ = 0;
};

}  // namespace shelfmark::testing
