#pragma once
// The printer's byte stream appended to a file, or sent to a character device (a parallel or
// USB printer port).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/host/stall_watch.h"
#include "common/print/printer.h"

namespace shelfmark {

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

// `path` from the root, a relative one taken from the working directory: what the lines after
// the run name.
std::string wholePath(const std::string& path);

// 5184 as "5,184": a byte count the way a person reads it.
std::string groupedCount(std::uint64_t count);

// A line after the run, within the terminal's 80 columns: `head` and `tail` joined by `joiner`
// on one line when they fit, else `tail` (a long path, say) on a line of its own, indented.
std::vector<std::string> linesWithin80(const std::string& head, std::string_view joiner,
                                       const std::string& tail);

}  // namespace shelfmark
