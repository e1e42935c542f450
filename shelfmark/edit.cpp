#include "shelfmark/edit.h"

#include <cerrno>
#include <istream>
#include <optional>
#include <ostream>

#include "common/exit_status.h"
#include "common/files/dos_name.h"
#include "common/files/drives.h"
#include "common/files/file_failure.h"
#include "common/host/host_environment.h"
#include "common/host/host_file_system.h"
#include "common/run_failure.h"
#include "shelfmark/record_copy.h"
#include "shelfmark/record_kinds.h"

namespace shelfmark::launcher {
namespace {

constexpr std::size_t problemsShown = 20;  // a file of another kind would fill the screen

// The file being edited, named as the programs name it where it is on a drive.
struct EditedFile {
  std::string name;        // "A:ACCESS.DAT", or the host path of a file on no drive
  std::string backupName;  // "A:ACCESS.BAK"
  HostFile host;           // its path and folder
  const RecordKind* kind = nullptr;
};

// Ends the edit with a message on the error stream and an exit status.
struct EditEnd {
  int status;
};

[[noreturn]] void endEdit(Launch& launch, int status, const std::string& message) {
  launch.err << "shelfmark edit: " << message << "\n";
  throw EditEnd{status};
}

std::string withPath(const EditedFile& file) {
  return file.name == file.host.path ? file.name : file.name + " (" + file.host.path + ")";
}

// The drive whose folder holds `folder`, or 0.
char driveOfFolder(FileSystem& fs, const DriveFolders& drives, const std::string& folder) {
  for (char drive : {'A', 'B', 'C'}) {
    if (sameFile(fs, drives.of(drive).path, folder)) return drive;
  }
  return 0;
}

std::string baseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A file named by its host path: on the drive whose folder holds it, if any (drive 0 for none).
HostFile hostFileAt(FileSystem& fs, const DriveFolders& drives, const std::string& path) {
  HostFile file;
  file.path = path;
  file.folder = parentFolder(path);
  FileStatus status;
  file.exists = fs.stat(path.c_str(), status) == 0;
  file.dosName = dosNameOfHostFile(baseName(path)).value_or(baseName(path));
  file.drive = driveOfFolder(fs, drives, file.folder);
  return file;
}

// FILE as the programs name it (A:ACCESS.DAT) or as a host path; nothing is made on the way.
EditedFile editedFile(Launch& launch, FileSystem& fs, const std::string& named) {
  DriveFolders drives = launch.folders.drives;
  drives.a.createWhenMissing = drives.b.createWhenMissing = drives.c.createWhenMissing = false;
  EditedFile file;
  const bool dosName = named.size() > 2 && named[1] == ':' && parseDosName(named).has_value();
  try {
    file.host = dosName ? resolveFileName(drives, named, fs) : hostFileAt(fs, drives, named);
  } catch (const RunFailure& failure) {
    endEdit(launch, exitFailure, named + ": " + failure.what());
  }
  file.kind = kindOfFile(file.host.dosName);
  if (file.kind == nullptr) {
    endEdit(launch, exitUsage,
            named + " is no record file it edits (ACCESS.DAT, CARDFILE.DAT, PATRON.DAT)");
  }
  const bool onDrive = dosName || file.host.drive != 0;
  const std::string drive = onDrive ? std::string(1, file.host.drive) + ":" : std::string();
  file.name = onDrive ? drive + file.host.dosName : named;
  file.backupName = onDrive ? drive + std::string(file.kind->backupName)
                            : file.host.folder + "/" + std::string(file.kind->backupName);
  return file;
}

// Every byte of the file open on `fd`, which is closed; false with errno.
bool readAndClose(FileSystem& fs, int fd, std::string& bytes) {
  bytes.clear();
  char buffer[64 * 1024];
  std::int64_t got;
  while ((got = fs.read(fd, buffer, sizeof buffer)) > 0) {
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  const int error = errno;
  fs.close(fd);
  errno = error;
  return got == 0;
}

std::string failureText(int error, FileStep step) {
  return error == EAGAIN ? "in use by another program" : fileFailureMessage(error, step);
}

// The file's bytes, read under the shared lock the programs read it under, so that no line is
// read half written.
std::string lockedBytes(Launch& launch, const EditHost& host, const EditedFile& file) {
  FileStatus status;
  if (host.fs.stat(file.host.path.c_str(), status) != 0 || !file.host.exists) {
    endEdit(launch, exitFailure, withPath(file) + ": File not found");
  }
  if (status.kind != FileKind::regular)
    endEdit(launch, exitFailure, withPath(file) + ": not a plain file");
  const int fd =
      openLocked(host.fs, file.host.path.c_str(), OpenFlags::read | OpenFlags::noWaitOnOpen,
                 LockKind::shared, host.lockWait, host.clock);
  std::string bytes;
  if (fd < 0 || !readAndClose(host.fs, fd, bytes)) {
    endEdit(launch, exitFailure, withPath(file) + ": " + failureText(errno, FileStep::findFile));
  }
  return bytes;
}

// A file of passing use, made new by this process and removed when this ends unless it is kept.
class PassingFile {
 public:
  PassingFile(FileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) {}
  ~PassingFile() {
    if (made_ && !kept_) fs_.unlink(path_.c_str());
  }
  PassingFile(const PassingFile&) = delete;
  PassingFile& operator=(const PassingFile&) = delete;
  const std::string& path() const { return path_; }
  void keep() { kept_ = true; }

  // Makes the file, which must not exist yet (never another's file); its descriptor, or -1
  // with errno.
  int make(bool ownerOnly) {
    OpenFlags flags = OpenFlags::write | OpenFlags::create | OpenFlags::exclusive;
    if (ownerOnly) flags = flags | OpenFlags::ownerOnly;
    const int fd = fs_.open(path_.c_str(), flags);
    made_ = fd >= 0;
    return fd;
  }

 private:
  FileSystem& fs_;
  std::string path_;
  bool made_ = false;
  bool kept_ = false;
};

bool writeText(FileSystem& fs, const std::string& path, std::string_view text) {
  const int fd = fs.open(path.c_str(), OpenFlags::write | OpenFlags::truncate);
  if (fd < 0) return false;
  const WriteResult result = writeAll(fs, fd, text);
  const bool closed = fs.close(fd) == 0;
  return result.error == 0 && closed;
}

bool readText(FileSystem& fs, const std::string& path, std::string& text) {
  const int fd = fs.open(path.c_str(), OpenFlags::read);
  return fd >= 0 && readAndClose(fs, fd, text);
}

enum class Choice { editAgain, drop };

Choice askChoice(Launch& launch) {
  std::string answer;
  for (;;) {
    launch.out << "E to edit again, D to drop the change: " << std::flush;
    if (!std::getline(launch.in, answer)) {
      launch.out << "\n";
      return Choice::drop;
    }
    if (answer == "E" || answer == "e") return Choice::editAgain;
    if (answer == "D" || answer == "d") return Choice::drop;
  }
}

void showProblems(Launch& launch, const std::vector<LineProblem>& problems) {
  for (std::size_t i = 0; i < problems.size() && i < problemsShown; ++i) {
    launch.out << "line " << problems[i].line << ": " << problems[i].what << "\n";
  }
  if (problems.size() > problemsShown) {
    launch.out << "... and " << problems.size() - problemsShown << " more lines\n";
  }
}

// The clerk's edits of `copy` until every line is a record; none when the copy is left as it
// was. Another round edits the copy as the clerk left it.
std::optional<CheckedCopy> editUntilChecked(Launch& launch, const EditHost& host,
                                            const EditedFile& file, const PassingFile& copy,
                                            const std::string& original) {
  std::string edited;
  for (;;) {
    const EditorRun run = host.editor(copy.path());
    if (!run.started) endEdit(launch, exitFailure, "the editor did not start: " + run.error);
    if (run.exitStatus != 0) {
      endEdit(launch, exitFailure,
              "the editor ended with status " + std::to_string(run.exitStatus) + "; " +
                  withPath(file) + " is as it was");
    }
    if (!readText(host.fs, copy.path(), edited)) {
      endEdit(launch, exitFailure,
              "the edited copy cannot be read: " + failureText(errno, FileStep::findFile));
    }
    if (edited == original) return std::nullopt;
    CheckedCopy checked = checkCopy(*file.kind, edited);
    if (checked.problems.empty()) return checked;
    const std::size_t count = checked.problems.size();
    launch.out << "Nothing is written yet: " << count << (count == 1 ? " line is" : " lines are")
               << " not a record of " << file.name << "\n";
    showProblems(launch, checked.problems);
    if (askChoice(launch) == Choice::drop) {
      launch.out << "The change is dropped; " << file.name << " is as it was.\n";
      throw EditEnd{exitFailure};
    }
  }
}

// The file replaced by the checked records, under its exclusive lock from before the check that
// no program wrote it while it was edited to the rename that puts the new one in its place.
class WriteBack {
 public:
  WriteBack(Launch& launch, const EditHost& host, const EditedFile& file, PassingFile& copy)
      : launch_(launch), host_(host), file_(file), copy_(copy), lock_(host.fs) {}

  // True when written; false when the records are the file's own bytes.
  bool replace(const std::string& original, const CheckedCopy& checked);

 private:
  [[noreturn]] void fail(const std::string& why);
  void lockUnchanged(const std::string& original);
  std::string passingName(const std::string& folder) const {
    return temporaryName(folder, "edit", host_.processId);
  }
  void writeBackup(const std::string& original);

  Launch& launch_;
  const EditHost& host_;
  const EditedFile& file_;
  PassingFile& copy_;
  LockedFile lock_;
};

// The clerk's edited copy stays, so that nothing typed is lost.
void WriteBack::fail(const std::string& why) {
  copy_.keep();
  endEdit(launch_, exitFailure,
          withPath(file_) + ": " + why + "; nothing is written. The edited copy is kept in " +
              copy_.path());
}

void WriteBack::lockUnchanged(const std::string& original) {
  if (lock_.lock(file_.host.path, LockKind::exclusive, host_.lockWait, host_.clock) != 0) {
    fail(failureText(errno, FileStep::openFile));
  }
  // The reads and the rename below go on under it.
  if (lock_.shareWithThisProcess() != 0) fail(failureText(errno, FileStep::transfer));
  std::string now;
  const int fd = host_.fs.open(file_.host.path.c_str(), OpenFlags::read);
  if (fd < 0 || !readAndClose(host_.fs, fd, now)) fail(failureText(errno, FileStep::findFile));
  if (now != original) fail("another program changed it while it was edited");
}

void WriteBack::writeBackup(const std::string& original) {
  const std::string backup = file_.host.folder + "/" + std::string(file_.kind->backupName);
  PassingFile passing(host_.fs, passingName(file_.host.folder));
  const int fd = passing.make(false);
  if (fd < 0) fail(failureText(errno, FileStep::changeDrive));
  const WriteResult result = writeAll(host_.fs, fd, original);
  int error = result.error;
  if (error == 0 && host_.fs.fsync(fd) != 0) error = errno;
  if (host_.fs.close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && host_.fs.rename(passing.path().c_str(), backup.c_str()) != 0) error = errno;
  if (error != 0)
    fail("its backup " + file_.backupName + ": " + failureText(error, FileStep::transfer));
  passing.keep();  // it is the backup now
}

bool WriteBack::replace(const std::string& original, const CheckedCopy& checked) {
  lockUnchanged(original);
  std::string target;
  if (!replacedPath(host_.fs, file_.host, target)) fail(failureText(errno, FileStep::findFile));
  PassingFile replacement(host_.fs, passingName(parentFolder(target)));
  const int fd = replacement.make(false);
  if (fd < 0) fail(failureText(errno, FileStep::changeDrive));
  try {
    writeRecordLines(host_.fs, fd, checked.records);
  } catch (const RunFailure& failure) {
    fail(failure.what());
  }
  std::string written;
  if (!readText(host_.fs, replacement.path(), written))
    fail(failureText(errno, FileStep::transfer));
  if (written == original) return false;
  writeBackup(original);
  if (host_.fs.rename(replacement.path().c_str(), target.c_str()) != 0) {
    fail(failureText(errno, FileStep::changeDrive));
  }
  replacement.keep();  // it is the file now
  return true;
}

std::string recordCount(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " record" : " records");
}

int editAndWriteBack(Launch& launch, const EditHost& host, const EditedFile& file) {
  const std::string bytes = lockedBytes(launch, host, file);
  const std::string original = utf8Copy(bytes);
  PassingFile copy(
      host.fs, temporaryName(host.temporaryFolder, "edit-" + file.host.dosName, host.processId));
  const int fd = copy.make(true);
  if (fd < 0 || host.fs.close(fd) != 0 || !writeText(host.fs, copy.path(), original)) {
    endEdit(launch, exitFailure,
            "the copy to edit cannot be written in " + host.temporaryFolder + ": " +
                failureText(errno, FileStep::changeDrive));
  }
  const std::optional<CheckedCopy> checked = editUntilChecked(launch, host, file, copy, original);
  WriteBack writeBack(launch, host, file, copy);
  if (!checked || !writeBack.replace(bytes, *checked)) {
    launch.out << "No change: " << file.name << " is as it was.\n";
    return exitNormal;
  }
  launch.out << file.name << " is written: " << recordCount(checked->records.size())
             << ". The file before it is kept as " << file.backupName << ".\n";
  return exitNormal;
}

}  // namespace

int editRecordFile(Launch& launch, const EditHost& host) {
  if (launch.args.size() != 1) {
    launch.err << "Usage: shelfmark edit FILE\n"
               << "FILE: A:ACCESS.DAT, A:CARDFILE.DAT, A:PATRON.DAT, B:PATRON.DAT, C:PATRON.DAT\n"
               << "or the path of one of them.\n";
    return exitUsage;
  }
  try {
    return editAndWriteBack(launch, host, editedFile(launch, host.fs, launch.args[0]));
  } catch (const EditEnd& end) {
    return end.status;
  }
}

int editCommand(Launch& launch) {
  const std::string editor = editorFromEnvironment();
  const EditHost host{hostFileSystem(),
                      [&editor](const std::string& file) { return runEditor(editor, file); },
                      lockWaitFromEnvironment(),
                      steadyWaitClock(),
                      temporaryFolder(),
                      processId()};
  return editRecordFile(launch, host);
}

}  // namespace shelfmark::launcher
