#pragma once
// Record files: plain text files of record lines on numbered channels.
//   "Smith","Jo",96691<CR><LF>
// Text fields are quoted, numbers bare, every line ends with CR LF; end of data is the end of
// the file or its first Control-Z.

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "common/files/drives.h"
#include "common/files/file_system.h"
#include "common/values.h"

namespace shelfmark {

class RecordFile;  // one open file behind a channel

class RecordFiles {
 public:
  static constexpr int channels = 4;  // channels 1..4

  explicit RecordFiles(DriveFolders drives, FileSystem& fs = hostFileSystem());
  ~RecordFiles();

  void openRecordFile(std::string_view mode, int channel, std::string_view name);
  void writeRecord(int channel, std::span<const Value> items);
  std::vector<Value> readFields(int channel, std::span<const ItemKind> kinds);
  // The same, filling `values` (resized to kinds.size()) so that a reading loop reuses it.
  void readFields(int channel, std::span<const ItemKind> kinds, std::vector<Value>& values);
  bool atEnd(int channel);
  void closeChannel(int channel);
  void closeAll();
  void deleteFile(std::string_view name);
  void renameFile(std::string_view oldName, std::string_view newName);
  // `replacement` takes the name of `name` in one step (one rename on the same drive), so that
  // at every moment one of the two holds the records; a missing `name` is simply made.
  void replaceFile(std::string_view name, std::string_view replacement);

  const DriveFolders& drives() const { return drives_; }
  FileSystem& fileSystem() { return fs_; }

 private:
  RecordFile& openChannel(int channel);  // "Bad file name or number" when not open

  DriveFolders drives_;
  FileSystem& fs_;
  std::vector<std::unique_ptr<RecordFile>> open_;  // index channel - 1; null when free
};

}  // namespace shelfmark
