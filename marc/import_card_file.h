#pragma once
// The imported books as a batch in a drive's CARDFILE.DAT, with the same record lines as a
// typed batch (bookslip/book_files.h). The card file is replaced in one rename, never half
// written: its new bytes are written and synced under a temporary name first, all under the card
// file's lock, as the programs take it for writing.

#include <optional>
#include <span>
#include <string>

#include "bookslip/bookslip.h"
#include "common/files/record_file.h"

namespace shelfmark::marc {

struct WrittenBatch {
  std::string cardFile;  // "A:CARDFILE.DAT"
  std::string hostPath;  // where that is
  std::optional<std::string>
      keptLine;  // the batch before, kept in CARDFILE.BAK as BOOKSLIP keeps it
};

// Replaces the batch (keeping the one before as CARDFILE.BAK first), or with `append` adds to
// it. A failure is a RunFailure about the card file, which is then as it was.
WrittenBatch writeCardBatch(RecordFiles& files, char drive,
                            std::span<const bookslip::BookRecord> books, bool append,
                            long processId);

}  // namespace shelfmark::marc
