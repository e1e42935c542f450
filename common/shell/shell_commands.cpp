// SORT, REN and COPY. Each shows what goes wrong on the screen, in the interpreter's words, and
// returns; nothing is reported to the program that sent the command.

#include "common/shell/shell_commands.h"

#include <cctype>
#include <cerrno>
#include <vector>

#include "common/files/error_text.h"
#include "common/run_failure.h"
#include "common/sort/external_sort.h"

namespace shelfmark {

namespace {

char driveOfName(std::string_view name) {
  if (name.size() >= 2 && name[1] == ':') {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  }
  return 'C';
}

// The file a name stands for; false, with the reason shown, when it cannot be had.
bool resolve(ShellContext& shell, std::string_view name, HostFile& file) {
  try {
    file = resolveFileName(shell.drives, name, shell.fs);
    return true;
  } catch (const RunFailure& failure) {
    shell.show(nameProblemText(failure.message(), name));
    return false;
  }
}

// A file a command reads, replaces or renames, held under a shared lock while the command runs,
// so that no other program writes it meanwhile (a record appended to a file being copied or
// renamed would be lost with the old file). Other programs may read it as well.
class HeldFile {
 public:
  explicit HeldFile(FileSystem& fs) : lock_(fs) {}

  // False, with the interpreter's text shown, when another program writes the file. Any other
  // failure is left to the command, which meets it itself.
  bool hold(ShellContext& shell, const HostFile& file) {
    if (!file.exists) return true;
    if (lock_.lock(file.path, LockKind::shared, shell.lockWait, shell.lockClock) == 0) return true;
    if (errno != EAGAIN) return true;
    shell.show(fileProblemText(EAGAIN, file.drive, false));
    return false;
  }

 private:
  LockedFile lock_;
};

std::string sortFailureText(const SortResult& result, const HostFile& input,
                            const HostFile& output) {
  switch (result.status) {
    case SortStatus::sorted:
      return "";
    case SortStatus::inputMissing:
      return shellText::fileNotFound;
    case SortStatus::inputUnreadable:
      return fileProblemText(result.error, input.drive, false);
    case SortStatus::diskFull:
      return shellText::diskFull;
    case SortStatus::outputFailed:
      return fileProblemText(result.error, output.drive, true);
    case SortStatus::runsFailed:
      return shellText::noTemporaryFile;
    case SortStatus::outOfMemory:
      return shellText::noMemory;
  }
  return shellText::noMemory;
}

// How a copy failed: the errno, and whether it was in writing the copy.
struct CopyProblem {
  int error = 0;
  bool writing = false;
};

// The source's bytes into a new file of the target's folder, which then takes the target's name:
// an older copy is replaced only by a whole new one.
CopyProblem copyBytes(FileSystem& fs, const std::string& from, const std::string& temp) {
  int in = fs.open(from.c_str(), OpenFlags::read);
  if (in < 0) return {errno, false};
  int out = fs.open(temp.c_str(), OpenFlags::write | OpenFlags::create | OpenFlags::exclusive);
  if (out < 0) {
    int error = errno;
    fs.close(in);
    return {error, true};
  }
  std::vector<char> buffer(1 << 20);
  CopyProblem problem;
  for (;;) {
    const std::int64_t got = fs.read(in, buffer.data(), buffer.size());
    if (got < 0) problem = {errno, false};
    if (got <= 0) break;
    const WriteResult put = writeAll(fs, out, {buffer.data(), static_cast<std::size_t>(got)});
    if (put.error != 0) {
      problem = {put.error, true};
      break;
    }
  }
  fs.close(in);
  if (problem.error == 0 && fs.fsync(out) != 0) problem = {errno, true};
  if (fs.close(out) != 0 && problem.error == 0) problem = {errno, true};
  return problem;
}

CopyProblem copyFile(FileSystem& fs, const HostFile& source, const HostFile& target,
                     long processId) {
  std::string replaced;  // through a symbolic link, the file it names
  if (!replacedPath(fs, target, replaced)) return {errno, true};
  std::string temp = temporaryName(parentFolder(replaced), "copy", processId);
  CopyProblem problem = copyBytes(fs, source.path, temp);
  if (problem.error == 0 && fs.rename(temp.c_str(), replaced.c_str()) != 0) {
    problem = {errno, true};
  }
  if (problem.error != 0) fs.unlink(temp.c_str());
  return problem;
}

// The interpreter's words for a file it cannot reach or use; any other error is a read or write
// fault of the drive.
constexpr ErrorText fileProblems[] = {
    // The file, or a folder on its way to it, is not there.
    {ENOENT, shellText::fileNotFound},
    {ENOTDIR, shellText::fileNotFound},
    {ENOSPC, shellText::diskFull},
    {EDQUOT, shellText::diskFull},
    {EFBIG, shellText::diskFull},
    // Refused, read-only, or a folder.
    {EACCES, shellText::accessDenied},
    {EPERM, shellText::accessDenied},
    {EROFS, shellText::accessDenied},
    {EISDIR, shellText::accessDenied},
    {ENOMEM, shellText::noMemory},
    // Locked by another program that has it open.
    {EAGAIN, shellText::accessDenied},
};

}  // namespace

void ShellContext::show(std::string_view line) {
  console.printText(line);
  console.endLine();
}

std::string fileProblemText(int error, char drive, bool writing) {
  if (const char* text = textOfError(fileProblems, error, nullptr)) return text;
  return std::string(writing ? "Write fault error writing drive "
                             : "Read fault error reading drive ") +
         drive;
}

std::string nameProblemText(const std::string& message, std::string_view name) {
  if (message == message::badFileName) return shellText::invalidName;
  if (message == message::diskNotReady) {
    return std::string("Not ready reading drive ") + driveOfName(name);
  }
  if (message == message::permissionDenied || message == message::pathFileAccessError) {
    return shellText::accessDenied;
  }
  return message;
}

// SORT <IN >OUT. The input is never changed; the output is created or replaced when the sort is
// complete, and a sort that fails leaves no output, so that no part of a file is taken for all.
void sortCommand(const CommandLine& line, ShellContext& shell) {
  HostFile input, output;
  if (!resolve(shell, line.input, input) || !resolve(shell, line.output, output)) return;
  HeldFile heldInput(shell.fs), heldOutput(shell.fs);
  if (!heldInput.hold(shell, input) || !heldOutput.hold(shell, output)) return;
  SortResult result = sortFile(input.path, output.path, shell.sort, shell.fs);
  if (result.status != SortStatus::sorted) shell.show(sortFailureText(result, input, output));
}

// REN OLD NEW: a new name on the same drive; a name that is taken is never replaced.
void renameCommand(const CommandLine& line, ShellContext& shell) {
  HostFile old;
  if (!resolve(shell, line.words[0], old)) return;
  std::string newName = line.words[1];
  bool hasDrive = newName.size() >= 2 && newName[1] == ':';
  if (hasDrive && driveOfName(newName) != old.drive) return shell.show(shellText::invalidParameter);
  if (!hasDrive) newName = std::string(1, old.drive) + ":" + newName;
  HostFile target;
  if (!resolve(shell, newName, target)) return;
  if (!old.exists || target.exists) return shell.show(shellText::duplicateName);
  HeldFile held(shell.fs);
  if (!held.hold(shell, old)) return;
  if (shell.fs.renameNoReplace(old.path.c_str(), target.path.c_str()) != 0) {
    shell.show(errno == EEXIST ? shellText::duplicateName
                               : fileProblemText(errno, old.drive, true));
  }
}

// COPY FILE: a copy of the same name in the current directory (drive C:), replacing an older copy.
void copyCommand(const CommandLine& line, ShellContext& shell) {
  HostFile source, target;
  if (!resolve(shell, line.words[0], source)) return shell.show(shellText::noneCopied);
  if (!source.exists) {
    shell.show(shellText::fileNotFound);
    return shell.show(shellText::noneCopied);
  }
  if (!resolve(shell, "C:" + source.dosName, target)) return shell.show(shellText::noneCopied);
  if (target.exists && sameFile(shell.fs, source.path, target.path)) {
    shell.show(shellText::ontoItself);
    return shell.show(shellText::noneCopied);
  }
  HeldFile heldSource(shell.fs), heldTarget(shell.fs);
  if (!heldSource.hold(shell, source) || !heldTarget.hold(shell, target)) {
    return shell.show(shellText::noneCopied);
  }
  CopyProblem problem = copyFile(shell.fs, source, target, shell.sort.processId);
  if (problem.error != 0) {
    char drive = problem.writing ? target.drive : source.drive;
    shell.show(fileProblemText(problem.error, drive, problem.writing));
    return shell.show(shellText::noneCopied);
  }
  shell.show(shellText::copied);
}

}  // namespace shelfmark
