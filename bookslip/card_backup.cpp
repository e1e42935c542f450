// The card file's batch kept before the entry job empties the card file.

#include "bookslip/card_backup.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>

#include "common/files/drives.h"
#include "common/files/file_failure.h"
#include "common/files/file_system.h"

namespace shelfmark::bookslip {

std::string readAllBytes(FileSystem& fs, const std::string& path) {
  const int fd = fs.open(path.c_str(), OpenFlags::read);
  if (fd < 0) raiseFileFailure(errno, FileStep::findFile);
  std::string bytes;
  std::string piece(1 << 20, '\0');
  for (;;) {
    const std::int64_t got = fs.read(fd, piece.data(), piece.size());
    if (got < 0) {
      const int error = errno;
      fs.close(fd);
      raiseFileFailure(error, FileStep::transfer);
    }
    if (got == 0) break;
    bytes.append(piece.data(), static_cast<std::size_t>(got));
  }
  fs.close(fd);
  return bytes;
}

namespace {

// The bytes into `temp`, synced; the errno of the first step that failed, else 0.
int writeSynced(FileSystem& fs, const std::string& temp, const std::string& bytes) {
  const int fd = fs.open(temp.c_str(), OpenFlags::write | OpenFlags::create | OpenFlags::exclusive);
  if (fd < 0) return errno;
  int error = writeAll(fs, fd, bytes).error;
  if (error == 0 && fs.fsync(fd) != 0) error = errno;
  if (fs.close(fd) != 0 && error == 0) error = errno;
  return error;
}

void writeBackup(FileSystem& fs, const HostFile& backup, const std::string& bytes, long processId) {
  std::string replaced;
  if (!replacedPath(fs, backup, replaced)) raiseFileFailure(errno, FileStep::changeDrive);
  const std::string temp = temporaryName(parentFolder(replaced), "keep", processId);
  int error = writeSynced(fs, temp, bytes);
  if (error == 0 && fs.rename(temp.c_str(), replaced.c_str()) != 0) error = errno;
  if (error != 0) {
    fs.unlink(temp.c_str());
    raiseFileFailure(error, FileStep::transfer);
  }
}

// Record lines end in a line feed; a last line without one is a record as well.
long recordCount(const std::string& bytes) {
  long lines = static_cast<long>(std::count(bytes.begin(), bytes.end(), '\n'));
  if (!bytes.empty() && bytes.back() != '\n') ++lines;
  return lines;
}

std::string keptLine(long books, std::string_view backupFile, const std::string& hostPath) {
  const std::string counted = std::to_string(books) + (books == 1 ? " book" : " books");
  return "The earlier batch of " + counted + " is kept in " + std::string(backupFile) + " (" +
         std::filesystem::absolute(hostPath).lexically_normal().string() + ")";
}

}  // namespace

std::optional<std::string> keepCardBatch(RecordFiles& files, std::string_view cardFile,
                                         std::string_view backupFile, long processId) {
  FileSystem& fs = files.fileSystem();
  const HostFile card = resolveFileName(files.drives(), cardFile, fs);
  if (!card.exists) return std::nullopt;
  // The shared lock keeps every writer out while the bytes are read.
  files.openRecordFile("I", cardChannel, cardFile);
  const std::string bytes = readAllBytes(fs, card.path);
  files.closeChannel(cardChannel);
  if (bytes.empty()) return std::nullopt;
  const HostFile backup = resolveFileName(files.drives(), backupFile, fs);
  writeBackup(fs, backup, bytes, processId);
  return keptLine(recordCount(bytes), backupFile, backup.path);
}

void keepCardBatch(Bookslip& program) {
  const std::optional<std::string> kept =
      keepCardBatch(program.rt.files, cardFileName, cardBackupName, program.rt.processId);
  if (kept) program.rt.endLines.push_back(*kept);
}

}  // namespace shelfmark::bookslip
