#pragma once
// The one table from a host error (errno) to the failure message the user sees. The same errno
// means different things at different steps: ENOENT is "File not found" when the file itself is
// looked for, and EACCES is "Path/File access error" for a file but "Permission denied" (the
// diskette is write-protected) for a drive folder that cannot be written.

namespace shelfmark {

enum class FileStep {
  findFile,     // open for input, delete, the old name of a rename: the file itself is meant
  openFile,     // open an existing file for output or append
  changeDrive,  // create, delete or rename an entry of the drive folder
  transfer,     // read, write, flush and close of an open file
};

// The message for `error` at `step`.
const char* fileFailureMessage(int error, FileStep step);

// Raises RunFailure with fileFailureMessage(error, step).
[[noreturn]] void raiseFileFailure(int error, FileStep step);

}  // namespace shelfmark
