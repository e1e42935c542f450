#pragma once
// How a service operation fails, and the two ways a program is stopped from outside.

#include <optional>
#include <stdexcept>
#include <string>

namespace shelfmark {

// The file a failure concerns, for the line that repeats the report after the run (the
// report on the screen names no file).
struct FailedFile {
  std::string name;      // as the program called it: "B:PATRON.DAT", "PATRON.DAT"
  std::string hostPath;  // where that is on the host; empty for a name that is no file name
  bool operator==(const FailedFile&) const = default;
};

// The failure of a console, printer, file or command operation. The message is one of the
// texts below; the program shows it in its failure report (or its own failure handler).
class RunFailure : public std::runtime_error {
 public:
  explicit RunFailure(const std::string& message) : std::runtime_error(message) {}
  std::string message() const { return what(); }

  const std::optional<FailedFile>& file() const { return file_; }
  // The same failure, known to concern `file`; a failure that names its file already keeps it.
  RunFailure aboutFile(FailedFile file) const {
    RunFailure named = *this;
    if (!named.file_) named.file_ = std::move(file);
    return named;
  }

 private:
  std::optional<FailedFile> file_;  // empty for a failure that is not about one file
};

// Control plus Break (Control plus C, or SIGINT), raised at the next service call.
struct BreakRequest {};

// SIGHUP or SIGTERM, or a break while the window is too small to show "*Break*": the program
// ends at once, files closed, without the closing key wait (exitAfterSignal).
struct TerminationRequest {
  int signalNumber;  // the signal that asked for the end
};

// endProgram: the normal end, raised so that it can be called from any depth of a job.
struct ProgramEnd {};

// The whole vocabulary of failure messages, spelled as the users see them.
namespace message {
inline constexpr const char* deviceUnavailable = "Device unavailable";
inline constexpr const char* deviceTimeout = "Device timeout";
inline constexpr const char* outOfPaper = "Out of paper";
inline constexpr const char* deviceFault = "Device fault";
inline constexpr const char* deviceIoError = "Device I/O error";
inline constexpr const char* fileNotFound = "File not found";
inline constexpr const char* pathNotFound = "Path not found";
inline constexpr const char* diskNotReady = "Disk not ready";
inline constexpr const char* diskMediaError = "Disk-media error";
inline constexpr const char* diskFull = "Disk full";
inline constexpr const char* inputPastEnd = "Input past end of file";
inline constexpr const char* fileAlreadyOpen = "File already open";
inline constexpr const char* fileAlreadyExists = "File already exists";
inline constexpr const char* renameAcrossDisks = "Rename across disks";
inline constexpr const char* permissionDenied = "Permission denied";
inline constexpr const char* pathFileAccessError = "Path/File access error";
inline constexpr const char* badFileName = "Bad file name";
inline constexpr const char* badFileNameOrNumber = "Bad file name or number";
inline constexpr const char* badFileMode = "Bad file mode";
inline constexpr const char* tooManyFiles = "Too many files";
inline constexpr const char* illegalFunctionCall = "Illegal function call";
inline constexpr const char* overflow = "Overflow";
inline constexpr const char* outOfMemory = "Out of memory";
}  // namespace message

}  // namespace shelfmark
