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

namespace {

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

void writeBackup(FileSystem& fs, const HostFile& backup, const std::string& bytes, long processId) {
  std::string replaced;
  if (!replacedPath(fs, backup, replaced)) raiseFileFailure(errno, FileStep::changeDrive);
  const std::string temp = temporaryName(parentFolder(replaced), "keep", processId);
  int error = writeNewFileSynced(fs, temp, bytes);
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

std::string keptLine(long books, const std::string& hostPath) {
  const std::string counted = std::to_string(books) + (books == 1 ? " book" : " books");
  return "The earlier batch of " + counted + " is kept in " + cardBackupName + " (" +
         std::filesystem::absolute(hostPath).lexically_normal().string() + ")";
}

}  // namespace

void keepCardBatch(Bookslip& program) {
  RecordFiles& files = program.rt.files;
  FileSystem& fs = files.fileSystem();
  const HostFile card = resolveFileName(files.drives(), cardFileName, fs);
  if (!card.exists) return;
  // The shared lock keeps every writer out while the bytes are read.
  files.openRecordFile("I", cardChannel, cardFileName);
  const std::string bytes = readAllBytes(fs, card.path);
  files.closeChannel(cardChannel);
  if (bytes.empty()) return;
  const HostFile backup = resolveFileName(files.drives(), cardBackupName, fs);
  writeBackup(fs, backup, bytes, program.rt.processId);
  program.rt.endLines.push_back(keptLine(recordCount(bytes), backup.path));
}

}  // namespace shelfmark::bookslip
