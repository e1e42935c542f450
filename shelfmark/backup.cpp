/*
 * Carries one backup from the choice of a folder to a named archive. backupCommand settles the
 * folder, backupJobOnThisHost gathers the clock, process and lock settings, and runBackup turns
 * the outcome of backUp into text and an exit status. backUp holds the order the rest relies on:
 * prepare the folder, list the files, write a temporary archive, check it, rename it, and only
 * then note the time.
 */
#include "shelfmark/backup.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <ostream>

#include "common/exit_status.h"
#include "common/host/file_printer_device.h"
#include "common/host/host_environment.h"
#include "common/host/host_file_system.h"
#include "common/host/local_clock.h"
#include "shelfmark/archive_failure.h"
#include "shelfmark/backup_archive.h"
#include "shelfmark/backup_stamp.h"
#include "shelfmark/open_file.h"
#include "shelfmark/temporary_file.h"

namespace shelfmark::launcher {
namespace {

// Sequence 1 adds nothing to the stamp, giving shelfmark-2027-01-02-051132.tar.gz; sequence 2
// gives shelfmark-2027-01-02-051132-2.tar.gz.
std::string archiveName(std::chrono::system_clock::time_point now, int sequence) {
  const std::tm local = localCalendarTime(now);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  const std::string again = sequence > 1 ? "-" + std::to_string(sequence) : "";
  return "shelfmark-" + std::string(stamp) + again + ".tar.gz";
}

// Two backups in one second get -2, -3, ...: an archive already named is never replaced.
std::string nameArchive(FileSystem& fs, const std::string& temporary, const BackupJob& job) {
  for (int sequence = 1;; ++sequence) {
    std::string path = job.folder + "/" + archiveName(job.now, sequence);
    if (fs.renameNoReplace(temporary.c_str(), path.c_str()) == 0) return path;
    // EEXIST alone leads to the next number. Another errno ends the search, since a different
    // number would not cure it and the loop has no other limit.
    if (errno != EEXIST) failAt("name", path, errno);
  }
}

void prepareFolder(FileSystem& fs, const BackupJob& job) {
  if (job.makeFolder && !makeFolders(fs, job.folder)) failAt("make the folder", job.folder, errno);
  // With makeFolder false nothing has looked at the folder yet, so this test is what stops a
  // backup into a missing one.
  if (!isFolder(fs, job.folder)) {
    throw ArchiveFailure("cannot write into " + job.folder + ": there is no such folder");
  }
  const std::string folders[] = {job.folder};
  removeLeftovers(fs, folders, job.running);
}

// FOLDER from the command line as a whole path, without a trailing slash ("/media/stick/").
std::string wholeFolder(const std::string& folder) {
  // A relative folder is taken from the working directory: "../usb/" given in /home/desk becomes
  // "/home/usb". The size test keeps "/" itself from becoming empty.
  std::string path = std::filesystem::absolute(folder).lexically_normal().string();
  if (path.size() > 1 && path.ends_with('/')) path.pop_back();
  return path;
}

}  // namespace

std::string defaultBackupFolder(const LauncherFolders& folders) {
  return folders.home + "/Backups";
}

BackupJob backupJobOnThisHost(const LauncherFolders& folders, std::string folder, bool makeFolder) {
  // The values go in by position, so their order must follow the fields of BackupJob.
  return {folders,     std::move(folder),         makeFolder,    std::chrono::system_clock::now(),
          processId(), lockWaitFromEnvironment(), processRunning};
}

BackupDone backUp(const BackupJob& job, FileSystem& fs, std::ostream& out) {
  prepareFolder(fs, job);
  const KeptFiles kept = filesToKeep(job.folders, fs);
  for (const std::string& note : kept.notes) out << note << "\n";
  TemporaryFile archive(fs, temporaryName(job.folder, "backup", job.processId));
  BackupDone done;
  done.bytes = writeArchive(fs, archive.path(), kept.files, job.lockWait);
  checkArchive(fs, archive.path(), kept.files, job.lockWait);
  done.archive = nameArchive(fs, archive.path(), job);
  // Told only after the rename has succeeded: until then a throw must still lead to the removal of
  // the temporary file.
  archive.named();
  // The new name is an entry in the folder, which the sync of the archive's own contents does not
  // cover.
  syncFolder(fs, job.folder);
  done.files = kept.files.size();
  // A note that fails costs a line on `out` and no more: the archive already stands under its
  // name, so the backup still counts as done.
  if (noteBackupTime(job.folders, fs, job.now, job.processId) != 0) {
    out << "The time of this backup could not be noted in " << backupStampFile(job.folders) << ": "
        << std::strerror(errno) << "\n";
  }
  return done;
}

std::string countOfFiles(std::size_t files, std::uint64_t bytes) {
  return groupedCount(files) + (files == 1 ? " file, " : " files, ") + groupedCount(bytes) +
         (bytes == 1 ? " byte" : " bytes");
}

void reportKept(const BackupDone& done, std::ostream& out) {
  out << "Kept " << countOfFiles(done.files, done.bytes) << ", in\n" << done.archive << "\n";
}

// ArchiveFailure is the one exception turned into a message and exitFailure here; others pass on
// to the caller.
int runBackup(const BackupJob& job, FileSystem& fs, std::ostream& out, std::ostream& err) {
  try {
    reportKept(backUp(job, fs, out), out);
    return exitNormal;
  } catch (const ArchiveFailure& failure) {
    err << "shelfmark backup: " << failure.what() << "\n"
        << "shelfmark backup: no archive was written\n";
    return exitFailure;
  }
}

int backupCommand(Launch& launch) {
  if (launch.args.size() > 1) {
    launch.err << "shelfmark backup: takes one folder at most\n";
    return exitUsage;
  }
  // This flag decides two things: without an argument the default folder is used and may be made,
  // with one the folder must exist already.
  const bool named = !launch.args.empty();
  const std::string folder =
      named ? wholeFolder(launch.args[0]) : defaultBackupFolder(launch.folders);
  return runBackup(backupJobOnThisHost(launch.folders, folder, !named), hostFileSystem(),
                   launch.out, launch.err);
}

}  // namespace shelfmark::launcher
