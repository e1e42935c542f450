#include "common/files/file_failure.h"

#include <cerrno>

#include "common/run_failure.h"

namespace shelfmark {

namespace {

const char* accessRefused(FileStep step) {
  // A drive folder that cannot be written is a write-protected diskette; a file that refuses
  // access is read-only (or a directory).
  if (step == FileStep::changeDrive || step == FileStep::transfer) {
    return message::permissionDenied;
  }
  return message::pathFileAccessError;
}

const char* missing(FileStep step) {
  return step == FileStep::findFile ? message::fileNotFound : message::pathNotFound;
}

}  // namespace

const char* fileFailureMessage(int error, FileStep step) {
  switch (error) {
    case ENOENT:
      return missing(step);
    case ENOTDIR:
    case ELOOP:
      return message::pathNotFound;
    case EACCES:
    case EPERM:
      return accessRefused(step);
    case EISDIR:
      return message::pathFileAccessError;
    case EROFS:
    case EBUSY:
    case ETXTBSY:
      return message::permissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return message::diskFull;
    case EMFILE:
    case ENFILE:
      return message::tooManyFiles;
    case ENAMETOOLONG:
      return message::badFileName;
    case EEXIST:
    case ENOTEMPTY:
      return message::fileAlreadyExists;
    case EXDEV:
      return message::renameAcrossDisks;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    case ESTALE:
    case ENOTCONN:
      return message::diskNotReady;  // the stick was pulled, the share went away
    case ENOMEM:
      return message::outOfMemory;
    case EIO:
    default:
      return message::diskMediaError;
  }
}

void raiseFileFailure(int error, FileStep step) {
  throw RunFailure(fileFailureMessage(error, step));
}

}  // namespace shelfmark
