#pragma once
// File systems put in front of the host's by the scenario tests, each failing one way a disk can
// fail under the command interpreter's sort.

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>

#include "common/host/host_file_system.h"

namespace shelfmark::testing {

// Drive A:'s disk is full for any new file made there (the sort's output is such a file); files
// that already exist, or are opened for output or append, still take their lines.
class FullDiskForNewFilesOnA : public HostFileSystem {
 public:
  int open(const char* path, OpenFlags flags) override {
    const int fd = HostFileSystem::open(path, flags);
    if (fd >= 0 && has(flags, OpenFlags::exclusive) &&
        std::filesystem::path(path).parent_path().filename() == "A") {
      std::lock_guard lock(mutex_);
      full_.insert(fd);
    }
    return fd;
  }
  std::int64_t write(int fd, const void* buffer, std::size_t count) override {
    {
      std::lock_guard lock(mutex_);  // the sort writes from a thread of its own
      if (full_.count(fd)) {
        errno = ENOSPC;
        return -1;
      }
    }
    return HostFileSystem::write(fd, buffer, count);
  }
  int close(int fd) override {
    {
      std::lock_guard lock(mutex_);
      full_.erase(fd);
    }
    return HostFileSystem::close(fd);
  }

 private:
  std::mutex mutex_;
  std::set<int> full_;  // descriptors of the files made on A:
};

// A disk that loses the end of a file once it is given the name `target`: the sort believes its
// output complete, the file is not. `keptShare` of its bytes stay (0: none).
class LosesEndOnRename : public HostFileSystem {
 public:
  LosesEndOnRename(std::string target, double keptShare)
      : target_(std::move(target)), keptShare_(keptShare) {}

  int rename(const char* from, const char* to) override {
    const int result = HostFileSystem::rename(from, to);
    const std::filesystem::path renamed(to);
    if (result == 0 && renamed.filename() == target_) {
      const auto size = static_cast<double>(std::filesystem::file_size(renamed));
      std::filesystem::resize_file(renamed, static_cast<std::uintmax_t>(size * keptShare_));
    }
    return result;
  }

 private:
  std::string target_;  // the file name, without its folder
  double keptShare_;
};

}  // namespace shelfmark::testing
