#pragma once
// A file written under a temporary name (an archive, a restored file) before it takes its real
// one: removed on every way out unless it took that name, so that a failure leaves nothing
// half written behind.

#include <string>

#include "common/files/file_system.h"

namespace shelfmark::launcher {

class TemporaryFile {
 public:
  TemporaryFile(FileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) {}
  ~TemporaryFile() {
    if (!named_) fs_.unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& path() const { return path_; }
  // It has its real name now, and stays.
  void named() { named_ = true; }

 private:
  FileSystem& fs_;
  std::string path_;
  bool named_ = false;
};

}  // namespace shelfmark::launcher
