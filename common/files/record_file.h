#pragma once
// Record files: plain text files of record lines (record_line.h) on numbered channels.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/drives.h"
#include "common/files/file_locks.h"
#include "common/files/file_system.h"
#include "common/run_failure.h"
#include "common/values.h"

namespace shelfmark {

struct OpenRecordFile;  // what is open on a channel
class RecordWriter;

class RecordFiles {
 public:
  static constexpr int channels = 4;  // numbered from 1

  RecordFiles(DriveFolders drives, FileSystem& fs);
  ~RecordFiles();

  void openRecordFile(std::string_view mode, int channel, std::string_view name);
  // What an open for output does with the records it is about to empty away: it is handed all
  // of them once the open holds the file to itself, so that no other program's record can land
  // between their keeping and the emptying. A failure it throws leaves the file whole.
  using KeepRecords = std::function<void(const std::string& records)>;
  // openRecordFile("O", channel, name), which first hands a file that holds records to `keep`.
  void openForOutputKeeping(int channel, std::string_view name, const KeepRecords& keep);
  void writeRecord(int channel, std::span<const Value> items);
  // The records written on `channel` are on the disk now, the confirmed record of a dialogue
  // before its next question; a write that fails is reported here. Bulk writes need not: the
  // close syncs them.
  void commitRecords(int channel);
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

  // How an open waits for a file another program has locked (file_locks.h).
  void setLockWait(LockWait wait, WaitClock& clock) {
    lockWait_ = wait;
    lockClock_ = &clock;
  }
  const LockWait& lockWait() const { return lockWait_; }
  WaitClock& lockClock() const { return *lockClock_; }

  // Called every megabyte or so that a file's reads take (record_reader.h), so that a break or
  // a hang-up ends a read of any length; it throws to end it. It never calls the console, which
  // is in the middle of a call of its own while a file is read.
  void watchReads(std::function<void()> watch) { readWatch_ = std::move(watch); }

  const DriveFolders& drives() const { return drives_; }
  FileSystem& fileSystem() { return fs_; }

 private:
  OpenRecordFile& openChannel(int channel);  // "Bad file name or number" when not open
  RecordWriter& writerOn(int channel);       // "Bad file mode" when open for input
  FailedFile fileNamed(std::string_view name) const;
  // openRecordFile, with `keep` for an open for output (none when empty).
  void openOnChannel(std::string_view mode, int channel, std::string_view name,
                     const KeepRecords& keep);
  // deleteFile and renameFile, without naming the file in their failures.
  void deleteFiles(std::string_view name);
  void renameFiles(std::string_view oldName, std::string_view newName);

  DriveFolders drives_;
  FileSystem& fs_;
  std::vector<std::unique_ptr<OpenRecordFile>> open_;  // index channel - 1; null when free
  std::vector<FailedFile> channelFiles_;               // the file open on each channel, as named
  LockWait lockWait_;
  WaitClock* lockClock_ = &steadyWaitClock();

  std::function<void()> readWatch_;
};

}  // namespace shelfmark
