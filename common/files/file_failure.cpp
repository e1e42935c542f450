#include "common/files/file_failure.h"

#include <cerrno>

#include "common/files/error_text.h"
#include "common/run_failure.h"

namespace shelfmark {

namespace {

// What an errno means at every step.
constexpr ErrorText fileFailures[] = {
    {ENOTDIR, message::pathNotFound},
    {ELOOP, message::pathNotFound},
    {EISDIR, message::pathFileAccessError},
    {EROFS, message::permissionDenied},
    {EBUSY, message::permissionDenied},
    {ETXTBSY, message::permissionDenied},
    {ENOSPC, message::diskFull},
    {EDQUOT, message::diskFull},
    {EFBIG, message::diskFull},
    {EMFILE, message::tooManyFiles},
    {ENFILE, message::tooManyFiles},
    {ENAMETOOLONG, message::badFileName},
    {EEXIST, message::fileAlreadyExists},
    {ENOTEMPTY, message::fileAlreadyExists},
    {EXDEV, message::renameAcrossDisks},
    // The stick was pulled, the share went away.
    {ENXIO, message::diskNotReady},
    {ENODEV, message::diskNotReady},
    {ENOMEDIUM, message::diskNotReady},
    {ESTALE, message::diskNotReady},
    {ENOTCONN, message::diskNotReady},
    {ENOMEM, message::outOfMemory},
};

// Where the step decides: a missing entry is the file itself only when the file is looked for.
// A file that refuses access is read-only (or a folder); a drive folder that cannot be written
// is a write-protected diskette.
constexpr ErrorText lookingForTheFile[] = {
    {ENOENT, message::fileNotFound},
    {EACCES, message::pathFileAccessError},
    {EPERM, message::pathFileAccessError},
};
constexpr ErrorText openingTheFile[] = {
    {ENOENT, message::pathNotFound},
    {EACCES, message::pathFileAccessError},
    {EPERM, message::pathFileAccessError},
};
constexpr ErrorText writingTheDisk[] = {
    {ENOENT, message::pathNotFound},
    {EACCES, message::permissionDenied},
    {EPERM, message::permissionDenied},
};

std::span<const ErrorText> stepFailures(FileStep step) {
  switch (step) {
    case FileStep::findFile:
      return lookingForTheFile;
    case FileStep::openFile:
      return openingTheFile;
    case FileStep::changeDrive:
    case FileStep::transfer:
      return writingTheDisk;
  }
  return writingTheDisk;
}

}  // namespace

// EIO and every error without a row is a damaged disk.
const char* fileFailureMessage(int error, FileStep step) {
  return textOfError(stepFailures(step), error,
                     textOfError(fileFailures, error, message::diskMediaError));
}

void raiseFileFailure(int error, FileStep step) {
  throw RunFailure(fileFailureMessage(error, step));
}

}  // namespace shelfmark
