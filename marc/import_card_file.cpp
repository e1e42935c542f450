#include "marc/import_card_file.h"

#include <cerrno>
#include <cstring>

#include "bookslip/book_files.h"
#include "bookslip/card_backup.h"
#include "common/files/drives.h"
#include "common/files/file_failure.h"
#include "common/files/file_locks.h"
#include "common/files/record_line.h"
#include "common/files/record_writer.h"

namespace shelfmark::marc {

namespace {

// The card file's records to keep ahead of the new ones: its data up to a Control-Z at its end,
// with a last line written elsewhere given its line end, as an append by the programs keeps it.
std::string recordsBefore(FileSystem& fs, const HostFile& card) {
  if (!card.exists) return "";
  std::string bytes = bookslip::readAllBytes(fs, card.path);
  const std::size_t window = bytes.size() < controlZWindow ? bytes.size() : controlZWindow;
  const std::size_t z = bytes.find(controlZ, bytes.size() - window);
  if (z != std::string::npos) bytes.resize(z);
  if (!bytes.empty()) bytes += missingLineEnd(bytes.back());
  return bytes;
}

// The new card file under `temp`, written through the record writer, synced and closed.
void writeNewCardFile(FileSystem& fs, const std::string& temp, const std::string& before,
                      std::span<const bookslip::BookRecord> books) {
  const int fd = fs.open(temp.c_str(), OpenFlags::write | OpenFlags::create | OpenFlags::exclusive);
  if (fd < 0) raiseFileFailure(errno, FileStep::changeDrive);
  const WriteResult copied = writeAll(fs, fd, before);
  if (copied.error != 0) {
    fs.close(fd);
    raiseFileFailure(copied.error, FileStep::transfer);
  }
  RecordWriter writer(fs, fd, static_cast<std::int64_t>(before.size()));
  for (const bookslip::BookRecord& book : books)
    writer.writeRecord(bookslip::cardRecordItems(book));
  writer.close();
}

// The card file's lock for writing, held to the rename; the process's own opens of it (the
// backup's copy) go on under it.
void lockCardFile(LockedFile& lock, RecordFiles& files, const HostFile& card) {
  if (!card.exists) return;
  if (lock.lock(card.path, LockKind::exclusive, files.lockWait(), files.lockClock()) != 0) {
    if (errno == EAGAIN) throw RunFailure(message::permissionDenied);
    raiseFileFailure(errno, FileStep::openFile);
  }
  lock.shareWithThisProcess();
}

// A failure of the backup's copy leaves the card file open on its channel; the failure already
// raised is the one to report.
void closeQuietly(RecordFiles& files) {
  try {
    files.closeAll();
  } catch (const RunFailure&) {
  }
}

}  // namespace

WrittenBatch writeCardBatch(RecordFiles& files, char drive,
                            std::span<const bookslip::BookRecord> books, bool append,
                            long processId) {
  FileSystem& fs = files.fileSystem();
  const std::string drivePrefix = std::string(1, drive) + ":";
  WrittenBatch written{drivePrefix + "CARDFILE.DAT", "", std::nullopt};
  const FailedFile named{written.cardFile, files.drives().of(drive).path + "/CARDFILE.DAT"};
  std::string temp;
  try {
    const HostFile card = resolveFileName(files.drives(), written.cardFile, fs);
    written.hostPath = card.path;
    if (fs.checkWritable(card.folder.c_str()) != 0) raiseFileFailure(errno, FileStep::changeDrive);
    LockedFile lock(fs);
    lockCardFile(lock, files, card);
    const std::string before = append ? recordsBefore(fs, card) : "";
    if (!append) {
      written.keptLine =
          bookslip::keepCardBatch(files, written.cardFile, drivePrefix + "CARDFILE.BAK", processId);
    }
    std::string target;
    if (!replacedPath(fs, card, target)) raiseFileFailure(errno, FileStep::findFile);
    temp = temporaryName(card.folder, "import", processId);
    writeNewCardFile(fs, temp, before, books);
    if (fs.rename(temp.c_str(), target.c_str()) != 0)
      raiseFileFailure(errno, FileStep::changeDrive);
  } catch (const RunFailure& failure) {
    if (!temp.empty()) fs.unlink(temp.c_str());
    closeQuietly(files);
    throw failure.aboutFile(named);
  }
  return written;
}

}  // namespace shelfmark::marc
