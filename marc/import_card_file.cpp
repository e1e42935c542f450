#include "marc/import_card_file.h"

#include <cerrno>
#include <cstring>

#include "bookslip/book_files.h"
#include "bookslip/card_backup.h"
#include "common/files/drives.h"
#include "common/files/record_line.h"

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

CardBatchWriter::CardBatchWriter(RecordFiles& files, char drive, bool append, long processId)
    : files_(files),
      fs_(files.fileSystem()),
      drivePrefix_(std::string(1, drive) + ":"),
      append_(append),
      processId_(processId),
      written_{drivePrefix_ + "CARDFILE.DAT", "", std::nullopt},
      named_{written_.cardFile, files.drives().of(drive).path + "/CARDFILE.DAT"},
      lock_(fs_) {
  try {
    open();
  } catch (const RunFailure& failure) {
    failed(failure);
  }
}

CardBatchWriter::~CardBatchWriter() {
  removeTemporary();
}

void CardBatchWriter::open() {
  const HostFile card = resolveFileName(files_.drives(), written_.cardFile, fs_);
  written_.hostPath = card.path;
  if (fs_.checkWritable(card.folder.c_str()) != 0) raiseFileFailure(errno, FileStep::changeDrive);
  lockCardFile(lock_, files_, card);
  present_ = cardFileBytes(fs_, card);
  if (!replacedPath(fs_, card, target_)) raiseFileFailure(errno, FileStep::findFile);
  const std::string before = append_ ? recordsBefore(present_) : "";
  if (append_) present_.clear();
  temp_ = temporaryName(card.folder, "import", processId_);
  const int fd =
      fs_.open(temp_.c_str(), OpenFlags::write | OpenFlags::create | OpenFlags::exclusive);
  if (fd < 0) {
    temp_.clear();
    raiseFileFailure(errno, FileStep::changeDrive);
  }
  const WriteResult copied = writeAll(fs_, fd, before);
  if (copied.error != 0) {
    fs_.close(fd);
    raiseFileFailure(copied.error, FileStep::transfer);
  }
  writer_.emplace(fs_, fd, static_cast<std::int64_t>(before.size()));
}

void CardBatchWriter::add(const bookslip::BookRecord& book) {
  try {
    writer_->writeRecord(bookslip::cardRecordItems(book));
  } catch (const RunFailure& failure) {
    failed(failure);
  }
}

WrittenBatch CardBatchWriter::commit() {
  try {
    writer_->close();
    writer_.reset();
    if (!present_.empty()) {
      written_.keptLine =
          bookslip::keepCardBatch(files_, drivePrefix_ + "CARDFILE.BAK", present_, processId_);
    }
    if (fs_.rename(temp_.c_str(), target_.c_str()) != 0)
      raiseFileFailure(errno, FileStep::changeDrive);
    temp_.clear();
  } catch (const RunFailure& failure) {
    failed(failure);
  }
  return written_;
}

void CardBatchWriter::failed(const RunFailure& failure) {
  removeTemporary();
  throw failure.aboutFile(named_);
}

void CardBatchWriter::removeTemporary() {
  writer_.reset();  // closed, what it had not written lost
  if (!temp_.empty()) fs_.unlink(temp_.c_str());
  temp_.clear();
}

}  // namespace shelfmark::marc
