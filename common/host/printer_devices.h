#pragma once
// Where the printer's byte stream goes on this host: a file appended to, a character device
// (a parallel or USB printer port), or the print spooler. SHELFMARK_PRINTER chooses.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/print/printer.h"

namespace shelfmark {

struct PrinterDestination {
  enum class Kind { File, Spooler, Pdf };
  Kind kind = Kind::File;
  std::string path;   // File: the file or character device; Pdf: the folder
  std::string queue;  // Spooler: the lp destination; empty for the spooler's default
  bool operator==(const PrinterDestination&) const = default;
};

// The destination for a SHELFMARK_PRINTER value (nullptr when unset): unset or empty is the
// file printer.prn in `home`; "lp" and "lp:QUEUE" are the spooler; "pdf:FOLDER" is a PDF file
// per job in FOLDER (the working directory when empty); anything else is a path.
PrinterDestination printerDestination(const char* setting, const std::string& home);

// The printer message for a failed write (errno `error`). A character device is a printer
// port, so a full one is out of paper; a full file is a full disk.
std::string printerWriteMessage(int error, bool characterDevice);

// How a device that takes no byte is waited on: the program is never held for ever by an
// off-line printer. While it takes none, `watch` is called every few milliseconds (it raises
// BreakRequest for a break); after `timeout` by `now` without a byte taken the run fails with
// "Device timeout".
struct StallWatch {
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds printerTimeout{30000};
  std::function<void()> watch;
  std::chrono::milliseconds timeout = printerTimeout;
  std::function<Clock::time_point()> now = Clock::now;
};

// A file appended to (created when missing) or a character device, opened at the first byte.
class FilePrinterDevice : public PrinterDevice {
 public:
  // createFolders: the default file's folder ($SHELFMARK_HOME) is made when missing; a path
  // the user named is taken as it is.
  explicit FilePrinterDevice(std::string path, bool createFolders = false);
  ~FilePrinterDevice() override;
  void send(std::string_view bytes) override;
  void close() override;
  // "Printed 5,184 bytes to /home/librarian/.local/share/shelfmark/printer.prn"
  std::vector<std::string> printedReport() const override;
  void watchStalls(StallWatch stall) { stall_ = std::move(stall); }

 private:
  void open();

  std::string path_;              // the file or device
  bool createFolders_;            // make the missing folders of path_ first
  int fd_ = -1;                   // open from the first byte until close()
  bool characterDevice_ = false;  // a printer port rather than a file

  // For the line after the run.
  std::string wholePath_;           // path_ from the root
  std::uint64_t bytesPrinted_ = 0;  // taken by the file or device in this run
  StallWatch stall_;                // how a device that takes no byte is waited on
};

// One raw job on the print spooler: `lp -o raw [-d QUEUE]`, started without a shell at the
// first byte, its standard input a pipe; close() ends the job and waits for lp.
class SpoolerPrinterDevice : public PrinterDevice {
 public:
  explicit SpoolerPrinterDevice(std::string queue, std::string command = "lp");
  ~SpoolerPrinterDevice() override;
  void send(std::string_view bytes) override;
  void close() override;  // RunFailure "Device fault" when lp did not take the job
  // "Printed 1 job to the spooler queue shelfmark", once lp has taken the job.
  std::vector<std::string> printedReport() const override;
  void watchStalls(StallWatch stall) { stall_ = std::move(stall); }

 private:
  void start();
  int finish();  // closes the pipe, waits for lp; its exit status, -1 when it did not exit

  std::string queue_;    // the lp destination, empty for the default
  std::string command_;  // the spooler command, found on PATH
  int pipe_ = -1;        // lp's standard input
  pid_t pid_ = -1;       // lp while the job is open

  int jobsPrinted_ = 0;  // jobs lp has taken in this run, for the line after the run
  StallWatch stall_;     // how a device that takes no byte is waited on
};

// 5184 as "5,184": a byte count the way a person reads it.
std::string groupedCount(std::uint64_t count);

// The device SHELFMARK_PRINTER names (the file printer.prn in $SHELFMARK_HOME when unset).
// `stall`: how a device that takes no byte is waited on.
std::unique_ptr<PrinterDevice> printerFromEnvironment(const StallWatch& stall = {});

}  // namespace shelfmark
