/*
 * Puts the backup copy of the card file back in its place. earlierBatch decides whether that may
 * be done and loads the bytes; earlierBatchBooks only counts them, while bringBackEarlierBatch
 * makes the same test afresh before it writes, so an earlier count need not still hold.
 */
#include "shelfmark/card_batch.h"

#include <cerrno>

#include "bookslip/bookslip.h"
#include "bookslip/card_backup.h"
#include "common/files/drives.h"
#include "common/files/record_line.h"

namespace shelfmark::launcher {
namespace {

// The backup's bytes when the card file is empty or missing; false otherwise.
bool earlierBatch(DataAccess& access, const LauncherFolders& folders, HostFile& card,
                  std::string& bytes) {
  HostFile backup;
  if (!resolveDriveFile(folders, bookslip::cardFileName, access.fs, card) ||
      !resolveDriveFile(folders, bookslip::cardBackupName, access.fs, backup) || !backup.exists) {
    return false;
  }
  FileStatus status;
  // A card file whose size cannot be learned is treated as one holding a batch, so it is not
  // replaced.
  if (card.exists && (access.fs.stat(card.path.c_str(), status) != 0 || status.size > 0)) {
    return false;
  }
  // A backup that is empty or cannot be read also gives false.
  return readWholeFile(access, backup.path, bytes) == 0 && !bytes.empty();
}

}  // namespace

long earlierBatchBooks(DataAccess& access, const LauncherFolders& folders) {
  HostFile card;
  std::string bytes;
  return earlierBatch(access, folders, card, bytes) ? recordLineCount(bytes) : 0;
}

int bringBackEarlierBatch(DataAccess& access, const LauncherFolders& folders, std::string& said) {
  HostFile card;
  std::string bytes;
  std::string target;
  if (!earlierBatch(access, folders, card, bytes)) {
    said = "There is no earlier batch to bring back: A:CARDFILE.DAT holds a batch.";
    return EEXIST;
  }
  // Uses the `card` that earlierBatch filled in. The write is tried only when a target path was
  // found, and `said` is set either way.
  int error = replacedPath(access.fs, card, target) ? 0 : errno;
  if (error == 0) error = putWholeFile(access, target, bytes, true);
  said = error == 0 ? "The earlier batch of " + bookslip::booksCounted(recordLineCount(bytes)) +
                          " is the card file A:CARDFILE.DAT again (" + target + ")."
                    : "The earlier batch was not brought back: " + errorWords(error) + ".";
  return error;
}

}  // namespace shelfmark::launcher
