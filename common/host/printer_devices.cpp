#include "common/host/printer_devices.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "common/files/error_text.h"
#include "common/host/host_environment.h"
#include "common/host/host_file_system.h"
#include "common/host/pdf/pdf_printer_device.h"
#include "common/host/pdf/pdf_settings_from_environment.h"
#include "common/host/signals.h"
#include "common/run_failure.h"

extern char** environ;

namespace shelfmark {
namespace {

// How a failed write reads to the user:
//   errno                   file            character device (printer port)
//   ENOSPC                  Disk full       Out of paper    (the parallel port driver's paper-out)
//   EDQUOT, EFBIG           Disk full       Disk full
//   EAGAIN, ETIMEDOUT       Device timeout  Device timeout  (printer off line, no answer)
//   EPIPE                   Device fault    Device fault    (the spooler died)
//   ENXIO, ENODEV           Device unavailable              (the printer was unplugged)
//   EIO and all others      Device I/O error
// Any failure to open the destination is "Device unavailable".
constexpr ErrorText writeMessages[] = {
    {ENOSPC, message::diskFull},         {EDQUOT, message::diskFull},
    {EFBIG, message::diskFull},          {EAGAIN, message::deviceTimeout},
    {ETIMEDOUT, message::deviceTimeout}, {EPIPE, message::deviceFault},
    {ENXIO, message::deviceUnavailable}, {ENODEV, message::deviceUnavailable},
};
// Where a printer port says otherwise.
constexpr ErrorText portMessages[] = {
    {ENOSPC, message::outOfPaper},
};

// How often the terminal is looked at while a device takes no byte: a break shows at once.
constexpr std::chrono::milliseconds stallPoll{20};

// The device took no byte: the terminal is watched, and after the stall's timeout without a
// byte taken the printer is given up as off line.
void waitWhileStalled(int fd, StallWatch::Clock::time_point lastProgress, const StallWatch& stall) {
  const auto stalled = stall.now() - lastProgress;
  if (stalled >= stall.timeout) throw RunFailure(message::deviceTimeout);
  if (stall.watch) stall.watch();
  if (const int signalNumber = pendingTerminationSignal()) throw TerminationRequest{signalNumber};
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(stall.timeout - stalled);
  struct pollfd ready = {fd, POLLOUT, 0};
  poll(&ready, 1, static_cast<int>(std::min(left, stallPoll).count()));  // EINTR: look again
}

// The device is written without blocking (a printer port or a pipe that takes nothing would
// hold the program for ever), so a signal is seen in the wait for a device that takes no byte:
// SIGHUP and SIGTERM end the program there; after SIGINT the write goes on (the break is seen
// between printed lines).
void sendAll(int fd, std::string_view bytes, bool characterDevice, const StallWatch& stall) {
  auto lastProgress = stall.now();
  while (!bytes.empty()) {
    const WriteResult sent = writeAll(hostFileSystem(), fd, bytes);
    bytes.remove_prefix(sent.written);
    if (sent.written > 0) lastProgress = stall.now();
    if (sent.error == EAGAIN || sent.error == EWOULDBLOCK) {
      waitWhileStalled(fd, lastProgress, stall);
    } else if (sent.error != 0) {
      throw RunFailure(printerWriteMessage(sent.error, characterDevice));
    }
  }
}

// A relative SHELFMARK_PRINTER is read from the working directory the program started in; the
// line after the run says which file that was.
std::string wholePathOf(const std::string& path) {
  std::error_code error;
  const std::filesystem::path whole = std::filesystem::absolute(path, error);
  return error ? path : whole.lexically_normal().string();
}

}  // namespace

PrinterDestination printerDestination(const char* setting, const std::string& home) {
  const std::string value = setting ? setting : "";
  if (value.empty()) return {PrinterDestination::Kind::File, home + "/printer.prn", ""};
  if (value == "lp") return {PrinterDestination::Kind::Spooler, "", ""};
  if (value.starts_with("lp:")) return {PrinterDestination::Kind::Spooler, "", value.substr(3)};
  if (value.starts_with("pdf:")) {
    return {PrinterDestination::Kind::Pdf, value.size() > 4 ? value.substr(4) : ".", ""};
  }
  return {PrinterDestination::Kind::File, value, ""};
}

std::string printerWriteMessage(int error, bool characterDevice) {
  if (error == EWOULDBLOCK) error = EAGAIN;
  const char* written = textOfError(writeMessages, error, message::deviceIoError);
  return characterDevice ? textOfError(portMessages, error, written) : written;
}

FilePrinterDevice::FilePrinterDevice(std::string path, bool createFolders)
    : path_(std::move(path)), createFolders_(createFolders), wholePath_(wholePathOf(path_)) {}

FilePrinterDevice::~FilePrinterDevice() {
  if (fd_ >= 0) ::close(fd_);
}

void FilePrinterDevice::open() {
  // An existing folder is fine, and open tells of any that could not be made.
  if (createFolders_) makeFolders(hostFileSystem(), parentFolder(path_));
  // O_NONBLOCK: a printer port or FIFO nobody takes bytes from must not hold the program,
  // neither here (a FIFO without a reader is unavailable) nor at a write.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC | O_NONBLOCK,
               0666);
  if (fd_ < 0) throw RunFailure(message::deviceUnavailable);
  struct stat info {};
  characterDevice_ = fstat(fd_, &info) == 0 && S_ISCHR(info.st_mode);
}

void FilePrinterDevice::send(std::string_view bytes) {
  if (bytes.empty()) return;
  if (fd_ < 0) open();
  sendAll(fd_, bytes, characterDevice_, stall_);
  bytesPrinted_ += bytes.size();
}

void FilePrinterDevice::close() {
  if (fd_ < 0) return;
  const int fd = fd_;
  fd_ = -1;
  if (hostFileSystem().close(fd) != 0) {
    throw RunFailure(printerWriteMessage(errno, characterDevice_));  // a late write error
  }
}

SpoolerPrinterDevice::SpoolerPrinterDevice(std::string queue, std::string command)
    : queue_(std::move(queue)), command_(std::move(command)) {}

SpoolerPrinterDevice::~SpoolerPrinterDevice() {
  if (pid_ > 0) finish();
}

void SpoolerPrinterDevice::start() {
  // A write to a spooler that has died must come back as EPIPE, not end the program.
  std::signal(SIGPIPE, SIG_IGN);
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw RunFailure(message::deviceUnavailable);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  // lp's "request id is ..." and its complaints would land in the middle of the screen.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);  // lp gets SIGPIPE as a program normally has it
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<std::string> words = {command_, "-o", "raw"};
  if (!queue_.empty()) words.insert(words.end(), {"-d", queue_});
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  pid_t pid = -1;
  const int failed =
      posix_spawnp(&pid, command_.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(ends[0]);
  if (failed != 0) {
    ::close(ends[1]);
    throw RunFailure(message::deviceUnavailable);  // no spooler on this host
  }
  pipe_ = ends[1];
  fcntl(pipe_, F_SETFL, fcntl(pipe_, F_GETFL) | O_NONBLOCK);  // lp's end stays blocking
  pid_ = pid;
}

void SpoolerPrinterDevice::send(std::string_view bytes) {
  if (bytes.empty()) return;
  if (pid_ < 0) start();
  sendAll(pipe_, bytes, false, stall_);
}

int SpoolerPrinterDevice::finish() {
  ::close(pipe_);  // the end of the job's data: lp hands it to the spooler and exits
  pipe_ = -1;
  int status = 0;
  pid_t waited;
  do {
    waited = waitpid(pid_, &status, 0);
  } while (waited < 0 && errno == EINTR);
  pid_ = -1;
  if (waited < 0 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void SpoolerPrinterDevice::close() {
  if (pid_ < 0) return;
  if (finish() != 0) throw RunFailure(message::deviceFault);
  ++jobsPrinted_;
}

// ---- where the printed bytes went, for the lines after the run ----------------------------

std::string groupedCount(std::uint64_t count) {
  std::string digits = std::to_string(count);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

std::vector<std::string> FilePrinterDevice::printedReport() const {
  if (bytesPrinted_ == 0) return {};
  const char* unit = bytesPrinted_ == 1 ? " byte" : " bytes";
  return {"Printed " + groupedCount(bytesPrinted_) + unit + " to " + wholePath_};
}

std::vector<std::string> SpoolerPrinterDevice::printedReport() const {
  if (jobsPrinted_ == 0) return {};
  const std::string jobs = std::to_string(jobsPrinted_) + (jobsPrinted_ == 1 ? " job" : " jobs");
  const std::string queue =
      queue_.empty() ? "the spooler's default queue" : "the spooler queue " + queue_;
  return {"Printed " + jobs + " to " + queue};
}

std::unique_ptr<PrinterDevice> printerFromEnvironment(const StallWatch& stall) {
  const char* setting = std::getenv("SHELFMARK_PRINTER");
  const bool isDefault = setting == nullptr || *setting == '\0';
  const PrinterDestination destination =
      printerDestination(setting, isDefault ? shelfmarkHome() : std::string());
  if (destination.kind == PrinterDestination::Kind::Spooler) {
    auto spooler = std::make_unique<SpoolerPrinterDevice>(destination.queue);
    spooler->watchStalls(stall);
    return spooler;
  }
  if (destination.kind == PrinterDestination::Kind::Pdf) {
    return std::make_unique<PdfPrinterDevice>(destination.path, pdfSettingsFromEnvironment);
  }
  auto file = std::make_unique<FilePrinterDevice>(destination.path, isDefault);
  file->watchStalls(stall);
  return file;
}

}  // namespace shelfmark
