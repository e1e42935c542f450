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

// Every byte of the card file, read while this process holds it to itself.
std::string cardFileBytes(FileSystem& fs, const HostFile& card) {
  if (!card.exists) return "";
  const int fd = fs.open(card.path.c_str(), OpenFlags::read);
  if (fd < 0) raiseFileFailure(errno, FileStep::findFile);
  FileStatus status;
  std::string bytes;
  int error = fs.fstat(fd, status) != 0 ? errno : 0;
  if (error == 0) {
    bytes.resize(static_cast<std::size_t>(status.size));
    const std::int64_t got = readAll(fs, fd, bytes.data(), bytes.size());
    // Fewer bytes than it holds: cut meanwhile by a program that does not look at the locks.
    if (got != status.size) error = got < 0 ? errno : EIO;
  }
  fs.close(fd);
  if (error != 0) raiseFileFailure(error, FileStep::transfer);
  return bytes;
}

// The records to keep ahead of the new ones: the data up to a Control-Z at the file's end, with
// a last line written elsewhere given its line end, as an append by the programs keeps them.
std::string recordsBefore(std::string bytes) {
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
// read of the batch before) go on under it.
void lockCardFile(LockedFile& lock, RecordFiles& files, const HostFile& card) {
  if (!card.exists) return;
  if (lock.lock(card.path, LockKind::exclusive, files.lockWait(), files.lockClock()) != 0) {
    if (errno == EAGAIN) throw RunFailure(message::permissionDenied);
    raiseFileFailure(errno, FileStep::openFile);
  }
  if (lock.shareWithThisProcess() != 0) raiseFileFailure(errno, FileStep::transfer);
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
    const std::string present = cardFileBytes(fs, card);
    const std::string before = append ? recordsBefore(present) : "";
    if (!append && !present.empty()) {
      written.keptLine =
          bookslip::keepCardBatch(files, drivePrefix + "CARDFILE.BAK", present, processId);
    }
    std::string target;
    if (!replacedPath(fs, card, target)) raiseFileFailure(errno, FileStep::findFile);
    temp = temporaryName(card.folder, "import", processId);
    writeNewCardFile(fs, temp, before, books);
    if (fs.rename(temp.c_str(), target.c_str()) != 0)
      raiseFileFailure(errno, FileStep::changeDrive);
  } catch (const RunFailure& failure) {
    if (!temp.empty()) fs.unlink(temp.c_str());
    throw failure.aboutFile(named);
  }
  return written;
}

}  // namespace shelfmark::marc
