#pragma once
// The host's file system with every call counted, and one chosen call going wrong: failing with
// an errno, or raising a break as Control plus C pressed at that moment would. A hook before each
// call lets a clean run take a picture of the disk at every step. The count names the same call
// in every run only while all calls come from one thread (the scenarios sort on one).

#include <cerrno>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/host/host_file_system.h"
#include "common/testing/scripted_terminal.h"

namespace shelfmark::testing {

class CallFaults : public HostFileSystem {
 public:
  // Call number `call` (counted from 1) fails with `error`; the calls before and after work.
  void failAt(int call, int error) {
    faultyCall_ = call;
    error_ = error;
  }
  // Call number `call` works, but a break reaches `terminal` just before it.
  void breakAt(int call, ScriptedTerminal& terminal) {
    faultyCall_ = call;
    breakTerminal_ = &terminal;
  }
  // Called before each call with the number of calls made so far and the call's name.
  std::function<void(int, const char*)> beforeEachCall;

  int calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  std::size_t openFiles() const {
    std::lock_guard lock(mutex_);
    return open_.size();
  }
  bool allOnOneThread() const {
    std::lock_guard lock(mutex_);
    return threads_.size() <= 1;
  }

  int open(const char* path, OpenFlags flags) override {
    if (fails("open", path)) return -1;
    const int fd = HostFileSystem::open(path, flags);
    if (fd >= 0) {
      std::lock_guard lock(mutex_);
      open_[fd] = path;
    }
    return fd;
  }
  std::int64_t read(int fd, void* buffer, std::size_t count) override {
    return fails("read", fd) ? -1 : HostFileSystem::read(fd, buffer, count);
  }
  // A disk that fills up takes the first part of a write and refuses the rest: the failing
  // write is short, and the write that follows on that file fails.
  std::int64_t write(int fd, const void* buffer, std::size_t count) override {
    if (takeRefusal(fd)) return -1;
    if (!fails("write", fd)) return HostFileSystem::write(fd, buffer, count);
    if (count < 2) return -1;
    const int error = errno;
    const std::int64_t written = HostFileSystem::write(fd, buffer, count / 2);
    if (written < 0) return -1;
    std::lock_guard lock(mutex_);
    refusingFile_ = fd;
    errno = error;
    return written;
  }
  std::int64_t seek(int fd, std::int64_t offset) override {
    return fails("seek", fd) ? -1 : HostFileSystem::seek(fd, offset);
  }
  int ftruncate(int fd, std::int64_t length) override {
    return fails("ftruncate", fd) ? -1 : HostFileSystem::ftruncate(fd, length);
  }
  // Whether a sync fails is what the runs look at; the sync itself would only make thousands
  // of runs wait for the disk of the machine they share, as no run outlives a power cut.
  int fsync(int fd) override { return fails("fsync", fd) ? -1 : 0; }
  // A close that fails has still let go of the descriptor, as on Linux.
  int close(int fd) override {
    const bool failing = fails("close", fd);
    {
      std::lock_guard lock(mutex_);
      open_.erase(fd);
      if (refusingFile_ == fd) refusingFile_ = -1;
    }
    const int result = HostFileSystem::close(fd);
    if (!failing) return result;
    errno = error_;
    return -1;
  }
  int stat(const char* path, FileStatus& status) override {
    return fails("stat", path) ? -1 : HostFileSystem::stat(path, status);
  }
  int fstat(int fd, FileStatus& status) override {
    return fails("fstat", fd) ? -1 : HostFileSystem::fstat(fd, status);
  }
  int freeSpace(const char* path, std::uint64_t& bytes) override {
    return fails("freeSpace", path) ? -1 : HostFileSystem::freeSpace(path, bytes);
  }
  int rename(const char* from, const char* to) override {
    return fails("rename", to) ? -1 : HostFileSystem::rename(from, to);
  }
  int renameNoReplace(const char* from, const char* to) override {
    return fails("renameNoReplace", to) ? -1 : HostFileSystem::renameNoReplace(from, to);
  }
  int unlink(const char* path) override {
    return fails("unlink", path) ? -1 : HostFileSystem::unlink(path);
  }
  int checkWritable(const char* path) override {
    return fails("checkWritable", path) ? -1 : HostFileSystem::checkWritable(path);
  }
  int makeFolder(const char* path) override {
    return fails("makeFolder", path) ? -1 : HostFileSystem::makeFolder(path);
  }
  int listFolder(const char* path, std::vector<std::string>& names) override {
    return fails("listFolder", path) ? -1 : HostFileSystem::listFolder(path, names);
  }

 private:
  // True (errno set) for the write after a short one on the same file: not counted, as it is
  // part of the failing call.
  bool takeRefusal(int fd) {
    std::lock_guard lock(mutex_);
    if (fd != refusingFile_) return false;
    refusingFile_ = -1;
    errno = error_;
    return true;
  }
  // Counts the call; true (errno set) when it is the one that fails. A sort given threads reads
  // and writes on threads of its own, hence the lock.
  bool fails(const char* call, int fd) {
    std::string path;
    {
      std::lock_guard lock(mutex_);
      auto file = open_.find(fd);
      if (file != open_.end()) path = file->second;
    }
    return fails(call, path.c_str());
  }
  bool fails(const char* call, const char* path) {
    std::lock_guard lock(mutex_);
    threads_.insert(std::this_thread::get_id());
    if (beforeEachCall) beforeEachCall(calls_, (std::string(call) + " " + path).c_str());
    if (++calls_ != faultyCall_) return false;
    if (breakTerminal_) {
      breakTerminal_->raiseBreak();
      return false;
    }
    errno = error_;
    return true;
  }

  mutable std::mutex mutex_;
  int calls_ = 0;
  int faultyCall_ = 0;  // 0: none
  int error_ = 0;
  ScriptedTerminal* breakTerminal_ = nullptr;
  int refusingFile_ = -1;              // the file whose next write fails after a short one
  std::map<int, std::string> open_;    // files opened here and not yet closed, by descriptor
  std::set<std::thread::id> threads_;  // every thread a call came from
};

}  // namespace shelfmark::testing
