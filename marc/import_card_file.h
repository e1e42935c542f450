#pragma once
// The imported books as a batch in a drive's CARDFILE.DAT, with the same record lines as a
// typed batch (bookslip/book_files.h). The card file is replaced in one rename, never half
// written: its new bytes are written under a temporary name as the books come, synced and
// renamed at the end, all under the card file's lock, as the programs take it for writing. An
// import that stops before the end removes the temporary file, leaving the card file as it was.

#include <optional>
#include <string>

#include "bookslip/bookslip.h"
#include "common/files/file_failure.h"
#include "common/files/file_locks.h"
#include "common/files/record_file.h"
#include "common/files/record_writer.h"

namespace shelfmark::marc {

struct WrittenBatch {
  std::string cardFile;  // "A:CARDFILE.DAT"
  std::string hostPath;  // where that is
  std::optional<std::string>
      keptLine;  // the batch before, kept in CARDFILE.BAK as BOOKSLIP keeps it
};

// The batch that replaces the card file's (the one before kept as CARDFILE.BAK when it is
// committed), or with `append` adds to it. Each failure is a RunFailure about the card file,
// which is then as it was.
class CardBatchWriter {
 public:
  // Takes the card file's lock and starts the temporary file (with the batch before when
  // appending).
  CardBatchWriter(RecordFiles& files, char drive, bool append, long processId);
  CardBatchWriter(const CardBatchWriter&) = delete;
  CardBatchWriter& operator=(const CardBatchWriter&) = delete;
  ~CardBatchWriter();  // not committed: the temporary file is removed

  void add(const bookslip::BookRecord& book);
  // Syncs the new batch and gives it the card file's name.
  WrittenBatch commit();

 private:
  void open();
  [[noreturn]] void failed(const RunFailure& failure);
  void removeTemporary();

  RecordFiles& files_;
  FileSystem& fs_;
  std::string drivePrefix_;  // "A:"
  bool append_;
  long processId_;
  WrittenBatch written_;
  FailedFile named_;
  LockedFile lock_;
  std::string present_;  // the batch before, kept in the backup at the commit
  std::string target_, temp_;
  std::optional<RecordWriter> writer_;
};

}  // namespace shelfmark::marc
