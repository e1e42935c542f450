/*
 * Puts the files of an archive back in three passes: the archive is read and planned, the present
 * files are backed up once the clerk agrees, and the archive is read again to write its files.
 * runRestore keeps that order, and a failure in the first two passes ends it with nothing
 * restored. The plan ties the passes together: restorePlan checks each member against it before
 * writing. An ArchiveFailure is turned into a message and an exit status here.
 */
#include "shelfmark/restore.h"

#include <filesystem>
#include <istream>
#include <ostream>
#include <set>

#include "common/exit_status.h"
#include "common/host/file_printer_device.h"
#include "common/host/host_file_system.h"
#include "shelfmark/archive_failure.h"
#include "shelfmark/open_file.h"
#include "shelfmark/restore_file.h"
#include "shelfmark/restore_plan.h"

namespace shelfmark::launcher {
namespace {

constexpr const char* prefix = "shelfmark restore: ";

// Only the first character that is not a blank or tab counts, so "  yes" agrees. An empty line or
// the end of the input is a no.
bool confirmed(std::istream& in, std::ostream& out) {
  out << "Restore these files? (Y/N) " << std::flush;
  std::string answer;
  if (!std::getline(in, answer)) return false;
  const std::size_t first = answer.find_first_not_of(" \t");
  return first != std::string::npos && (answer[first] == 'Y' || answer[first] == 'y');
}

// Filled in by restorePlan through a reference, so the counts survive an exception and restoreAll
// can tell how many files were done.
struct Progress {
  std::size_t files = 0;
  std::uint64_t bytes = 0;
  std::set<std::string> folders;  // where new names were given, synced at the end
};

// The archive read again, member by member: it must still be the one listed, so that nothing
// is written that the clerk has not seen.
void restorePlan(const RestoreJob& job, FileSystem& fs, const RestorePlan& plan,
                 Progress& progress) {
  ArchiveReader reader(fs, job.archive);
  ArchiveMember member;
  std::size_t index = 0;
  while (reader.next(member)) {
    const MemberPlace place = placeOf(member, job.keepFirst.folders);
    // planRestore leaves such members out of the plan, so they must not move `index` either.
    if (place.verdict == MemberPlace::Verdict::passedOver) continue;
    // The index is tested first so that the plan is not read past its end: with three files
    // planned, a fourth member stops here. Members must come with the same names in the same order
    // as in the plan.
    if (index == plan.files.size() || plan.files[index].member.name != member.name ||
        place.verdict != MemberPlace::Verdict::restored) {
      throw ArchiveFailure(job.archive + " changed while it was restored from");
    }
    ++index;
    // Takes the content from `reader`, which stands at this member, so it has to come before the
    // next call of next().
    const FileRestored restored =
        restoreFile(reader, fs, place, job.keepFirst.processId, job.keepFirst.lockWait);
    progress.bytes += restored.bytes;
    progress.folders.insert(restored.folder);
    ++progress.files;
  }
}

// What the clerk checks before anything changes; false when nothing may be restored.
bool planAccepted(const RestorePlan& plan, const RestoreJob& job, std::ostream& out,
                  std::ostream& err) {
  // One refused member stops the whole restore, even if the others could be written. Each refusal
  // is printed, so the clerk sees them all at once.
  if (!plan.refusals.empty()) {
    for (const std::string& refusal : plan.refusals) err << prefix << "refused " << refusal << "\n";
    err << prefix << "nothing was restored: " << job.archive
        << " would write outside the drive folders, or is not a backup of them\n";
    return false;
  }
  if (plan.files.empty()) {
    err << prefix << job.archive << " holds no files: nothing was restored\n";
    return false;
  }
  listPlan(plan, job.archive, out);
  return true;
}

int restoreAll(const RestoreJob& job, FileSystem& fs, const RestorePlan& plan, std::ostream& out,
               std::ostream& err, const BackupDone& before) {
  Progress progress;
  try {
    restorePlan(job, fs, plan, progress);
  } catch (const ArchiveFailure& failure) {
    // Files already renamed into place stay as restored; nothing is rolled back. The message
    // therefore names the backup made just before.
    err << prefix << failure.what() << "\n"
        << prefix << groupedCount(progress.files) << " of " << groupedCount(plan.files.size())
        << " files were restored; the files as they were are kept in\n"
        << before.archive << "\n";
    return exitFailure;
  }
  // A rename is sure to outlast a power loss only when its folder is synced too. The set holds a
  // folder once, however many files went into it.
  for (const std::string& folder : progress.folders) syncFolder(fs, folder);
  out << "Restored " << countOfFiles(progress.files, progress.bytes) << ".\n";
  return exitNormal;
}

}  // namespace

RestoreJob restoreJobOnThisHost(const LauncherFolders& folders, std::string archive) {
  // The backup job serves twice: backUp runs it, and the restore takes its drive folders, process
  // id and lock wait from it.
  return {std::move(archive), backupJobOnThisHost(folders, defaultBackupFolder(folders), true)};
}

int runRestore(const RestoreJob& job, FileSystem& fs, std::istream& in, std::ostream& out,
               std::ostream& err) {
  RestorePlan plan;
  try {
    // Reads through the archive's members before the question is asked, so a failure found here
    // comes before any file is changed.
    plan = planRestore(fs, job.archive, job.keepFirst.folders);
  } catch (const ArchiveFailure& failure) {
    err << prefix << failure.what() << "\n" << prefix << "nothing was restored\n";
    return exitFailure;
  }
  if (!planAccepted(plan, job, out, err)) return exitFailure;
  // A no is the clerk's choice and not a failure, hence the normal exit status.
  if (!confirmed(in, out)) {
    out << "Nothing was restored.\n";
    return exitNormal;
  }
  BackupDone before;
  // Must come before restoreAll, which replaces the files this backup keeps. `before` also gives
  // restoreAll the archive to name if it fails.
  try {
    out << "First the files as they are now are kept.\n";
    before = backUp(job.keepFirst, fs, out);
  } catch (const ArchiveFailure& failure) {
    err << prefix << failure.what() << "\n"
        << prefix << "the files as they are now could not be kept, so nothing was restored\n";
    return exitFailure;
  }
  reportKept(before, out);
  return restoreAll(job, fs, plan, out, err, before);
}

int restoreCommand(Launch& launch) {
  if (launch.args.size() != 1) {
    launch.err << "shelfmark restore: takes one archive: shelfmark restore ARCHIVE\n";
    return exitUsage;
  }
  // The job needs a whole path. "." and ".." are then removed by spelling alone, without looking
  // at the disk: "/media/x/../b" becomes "/media/b".
  const std::string archive = std::filesystem::absolute(launch.args[0]).lexically_normal();
  return runRestore(restoreJobOnThisHost(launch.folders, archive), hostFileSystem(), launch.in,
                    launch.out, launch.err);
}

}  // namespace shelfmark::launcher
