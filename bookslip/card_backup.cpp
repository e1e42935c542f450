// The card file's batch kept before the entry job empties the card file.

#include "bookslip/card_backup.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>

#include "common/files/drives.h"
#include "common/files/file_failure.h"
#include "common/files/file_system.h"
#include "common/run_failure.h"

namespace shelfmark::bookslip {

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

// A failure of the backup's own steps names the backup, for the line after the end.
[[noreturn]] void failOnBackup(int error, FileStep step, const HostFile& backup) {
  throw RunFailure(fileFailureMessage(error, step)).aboutFile({cardBackupName, backup.path});
}

void writeBackup(FileSystem& fs, const HostFile& backup, const std::string& bytes, long processId) {
  std::string replaced;
  if (!replacedPath(fs, backup, replaced)) failOnBackup(errno, FileStep::changeDrive, backup);
  const std::string temp = temporaryName(parentFolder(replaced), "keep", processId);
  int error = writeSynced(fs, temp, bytes);
  if (error == 0 && fs.rename(temp.c_str(), replaced.c_str()) != 0) error = errno;
  if (error != 0) {
    fs.unlink(temp.c_str());
    failOnBackup(error, FileStep::transfer, backup);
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

void keepCardBatch(Bookslip& program, const std::string& batch) {
  RecordFiles& files = program.rt.files;
  FileSystem& fs = files.fileSystem();
  const HostFile backup = resolveFileName(files.drives(), cardBackupName, fs);
  writeBackup(fs, backup, batch, program.rt.processId);
  program.rt.endLines.push_back(keptLine(recordCount(batch), backup.path));
}

}  // namespace shelfmark::bookslip
