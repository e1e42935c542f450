#include "common/host/file_printer_device.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "common/files/file_system.h"
#include "common/host/host_file_system.h"
#include "common/host/printer_write_message.h"
#include "common/run_failure.h"

namespace shelfmark {

// A relative SHELFMARK_PRINTER is read from the working directory the program started in; the
// line after the run says which file that was.
std::string wholePath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path whole = std::filesystem::absolute(path, error);
  if (error) return path;
  std::string text = whole.lexically_normal().string();
  // A folder's "." ends its normal form in a slash: "/srv/library/" is "/srv/library".
  if (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

FilePrinterDevice::FilePrinterDevice(std::string path, bool createFolders)
    : path_(std::move(path)), createFolders_(createFolders), wholePath_(wholePath(path_)) {}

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
  sendWatchingStalls(fd_, bytes, characterDevice_, stall_);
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

std::vector<std::string> FilePrinterDevice::printedReport() const {
  if (bytesPrinted_ == 0) return {};
  const char* unit = bytesPrinted_ == 1 ? " byte" : " bytes";
  return linesWithin80("Printed " + groupedCount(bytesPrinted_) + unit + " to", " ", wholePath_);
}

std::string groupedCount(std::uint64_t count) {
  std::string digits = std::to_string(count);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

std::vector<std::string> linesWithin80(const std::string& head, std::string_view joiner,
                                       const std::string& tail) {
  constexpr std::size_t columns = 80;
  std::string line = head;
  line += joiner;
  line += tail;
  if (line.size() <= columns) return {line};
  // The joiner's trailing blank is the line break.
  std::string_view kept = joiner;
  while (!kept.empty() && kept.back() == ' ') kept.remove_suffix(1);
  return {head + std::string(kept), "  " + tail};
}

}  // namespace shelfmark
