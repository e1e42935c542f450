/*
 * Copies the newly registered patrons from C:PATRON.DAT to the transfer diskette as B:PATRON.DAT.
 * checkPatronSend() looks at the files without changing them, patronSendRefusal() puts its finding
 * into words, and sendPatrons() runs both again before it writes. The menu and the command word
 * each call the check first, to learn whether a file would be replaced: sendPatrons() replaces it
 * without asking, so the consent must be had before the call.
 */
#include "shelfmark/patron_send.h"

#include <ostream>

#include "common/exit_status.h"
#include "common/files/drives.h"
#include "common/files/record_line.h"
#include "common/host/host_environment.h"
#include "common/host/host_file_system.h"

namespace shelfmark::launcher {
namespace {

constexpr const char* newPatrons = "C:PATRON.DAT";
constexpr const char* transferFile = "B:PATRON.DAT";
constexpr const char* masterFile = "A:PATRON.DAT";

std::string hostPathOf(const LauncherFolders& folders, const char* name, FileSystem& fs) {
  HostFile file;
  // An empty path stands for a name that cannot be resolved.
  return resolveDriveFile(folders, name, fs, file) ? file.path : std::string();
}

std::string patronsCounted(long patrons) {
  return std::to_string(patrons) + (patrons == 1 ? " patron" : " patrons");
}

}  // namespace

PatronSendCheck checkPatronSend(DataAccess& access, const LauncherFolders& folders) {
  PatronSendCheck check;
  HostFile source;
  std::string bytes;
  // The early returns leave the state at its default; after a failed read, error is what tells the
  // cases apart.
  if (!resolveDriveFile(folders, newPatrons, access.fs, source) || !source.exists) return check;
  check.error = readWholeFile(access, source.path, bytes);
  check.patrons = recordLineCount(bytes);
  if (check.error != 0 || bytes.empty()) return check;
  HostFile master;
  std::string masterBytes;
  // Compared byte for byte, so a single differing byte makes the file one to send. A master that
  // is missing or cannot be read does not stop the sending. This comes before the look at B:, so a
  // copy of the master is refused as such even with no diskette in the drive.
  if (resolveDriveFile(folders, masterFile, access.fs, master) && master.exists &&
      readWholeFile(access, master.path, masterBytes) == 0 && masterBytes == bytes) {
    check.state = PatronSend::masterCopy;
    return check;
  }
  HostFile target;
  if (!resolveDriveFile(folders, transferFile, access.fs, target)) {
    check.state = PatronSend::noDiskette;
    return check;
  }
  check.state = PatronSend::ready;
  check.replacesFile = target.exists;
  return check;
}

std::string patronSendRefusal(const PatronSendCheck& check) {
  // Tested before the state, which says nothing of a failed read: otherwise the clerk would be
  // told of the wrong cause.
  if (check.error != 0) return "C:PATRON.DAT cannot be read: " + errorWords(check.error) + ".";
  switch (check.state) {
    case PatronSend::noPatrons:
      return "C:PATRON.DAT holds no patrons: register new patrons with READREG first.";
    case PatronSend::masterCopy:
      return "C:PATRON.DAT is the same as the master A:PATRON.DAT: it is READSLIP's copy of the\n"
             "master, not new patrons, and is not sent.";
    case PatronSend::noDiskette:
      return "There is no transfer diskette in drive B: (its folder is missing).";
    case PatronSend::ready:
      break;
  }
  return "";
}

int sendPatrons(DataAccess& access, const LauncherFolders& folders, std::string& said) {
  // Checked afresh, since the files may have changed while the clerk was answering the menu's
  // question.
  const PatronSendCheck check = checkPatronSend(access, folders);
  said = patronSendRefusal(check);
  // A refusal has no errno of its own unless the read failed; EINVAL keeps the result nonzero, so
  // that callers do not take it for success.
  if (!said.empty()) return check.error != 0 ? check.error : EINVAL;
  std::string bytes;
  HostFile target;
  int error = readWholeFile(access, hostPathOf(folders, newPatrons, access.fs), bytes);
  std::string targetPath;
  if (error == 0 && resolveDriveFile(folders, transferFile, access.fs, target) &&
      !replacedPath(access.fs, target, targetPath)) {
    // Taken at once, before another call can change errno; the write below is then skipped.
    error = errno;
  }
  if (error == 0) error = putWholeFile(access, targetPath, bytes, true);
  said = error == 0 ? "Sent " + patronsCounted(check.patrons) + " to " + transferFile + " (" +
                          targetPath + ")."
                    : "The patrons were not sent: " + errorWords(error) + ".";
  return error;
}

int sendPatronsCommand(Launch& launch) {
  // Exactly one argument: "--replace" given twice is a usage error like any other word.
  const bool replace = launch.args.size() == 1 && launch.args[0] == "--replace";
  if (!launch.args.empty() && !replace) {
    launch.err << "shelfmark send-patrons: takes only --replace\n";
    return exitUsage;
  }
  DataAccess access{hostFileSystem(), lockWaitFromEnvironment(), steadyWaitClock(), processId()};
  const PatronSendCheck check = checkPatronSend(access, launch.folders);
  // Stops only a sending that could otherwise go ahead. The refusals are left to sendPatrons(),
  // whose sentence then goes to the error stream with exitFailure.
  if (check.state == PatronSend::ready && check.replacesFile && !replace) {
    launch.err << "shelfmark send-patrons: B:PATRON.DAT is there already; --replace replaces it\n";
    return exitFailure;
  }
  std::string said;
  const int error = sendPatrons(access, launch.folders, said);
  (error == 0 ? launch.out : launch.err) << said << "\n";
  return error == 0 ? exitNormal : exitFailure;
}

}  // namespace shelfmark::launcher
