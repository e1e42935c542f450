// The card file's batch kept before the entry job empties the card file.

#include "bookslip/card_backup.h"

#include <cerrno>
#include <filesystem>
#include <string>

#include "common/files/drives.h"
#include "common/files/file_failure.h"
#include "common/files/file_system.h"
#include "common/files/record_line.h"
#include "common/run_failure.h"

namespace shelfmark::bookslip {

namespace {

// A failure of the backup's own steps names the backup, for the line after the end.
[[noreturn]] void failOnBackup(int error, FileStep step, const FailedFile& backup) {
  throw RunFailure(fileFailureMessage(error, step)).aboutFile(backup);
}

// Writes the batch to a temporary file and then renames it over the backup, so a failed write
// leaves an earlier backup as it was. Every failure ends in a RunFailure.
void writeBackup(FileSystem& fs, const HostFile& file, std::string_view name,
                 const std::string& bytes, long processId) {
  const FailedFile backup{std::string(name), file.path};
  std::string replaced;
  if (!replacedPath(fs, file, replaced)) failOnBackup(errno, FileStep::changeDrive, backup);
  // The temporary file goes in the target's own folder because a rename can't cross file systems.
  const std::string temp = temporaryName(parentFolder(replaced), "keep", processId);
  int error = writeNewFileSynced(fs, temp, bytes);
  // The rename runs only after a complete write. Its errno is saved at once, since the unlink
  // below may change it.
  if (error == 0 && fs.rename(temp.c_str(), replaced.c_str()) != 0) error = errno;
  if (error != 0) {
    fs.unlink(temp.c_str());
    failOnBackup(error, FileStep::transfer, backup);
  }
}

// The path is made absolute so that the line makes sense whatever the current folder; the
// normalising works on the text alone and does not resolve symbolic links.
std::string keptLine(long books, std::string_view backupFile, const std::string& hostPath) {
  return "The earlier batch of " + booksCounted(books) + " is kept in " + std::string(backupFile) +
         " (" + std::filesystem::absolute(hostPath).lexically_normal().string() + ")";
}

}  // namespace

// Only 1 takes the singular, so an empty batch gives "0 books".
std::string booksCounted(long books) {
  return std::to_string(books) + (books == 1 ? " book" : " books");
}

std::string keepCardBatch(RecordFiles& files, std::string_view backupFile, const std::string& batch,
                          long processId) {
  FileSystem& fs = files.fileSystem();
  const HostFile backup = resolveFileName(files.drives(), backupFile, fs);
  // Throws on failure, so no line claiming a kept batch is ever built for one that was not
  // written.
  writeBackup(fs, backup, backupFile, batch, processId);
  return keptLine(recordLineCount(batch), backupFile, backup.path);
}

void keepCardBatch(Bookslip& program, const std::string& batch) {
  program.rt.endLines.push_back(
      keepCardBatch(program.rt.files, cardBackupName, batch, program.rt.processId));
}

}  // namespace shelfmark::bookslip
