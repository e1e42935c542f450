#pragma once
// The printer service: an 80-column byte stream with its print position, over a device that is
// opened at the first character sent.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/paper/print_stock.h"

namespace shelfmark {

// One print job of a program: a run of the card job, the label job, a report, a list.
struct PrintJob {
  std::string program;  // "BOOKSLIP"
  std::string name;     // a short word for the job: "cards", "labels", "report"
  PrintStock stock = PrintStock::Fanfold;
  bool showsOffset = false;  // a test card for aligning the stock: a PDF of it shows the offset
};

class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  // Sends bytes; the device opens itself on the first call. Raises RunFailure with a printer
  // message ("Device unavailable", "Device fault", ...) when it cannot take them.
  virtual void send(std::string_view bytes) = 0;
  virtual void close() = 0;  // at program end; nothing happens when it was never opened
  // A job's bounds. The line printer's byte stream has none, so only a device that keeps jobs
  // apart acts on them.
  virtual void beginJob(const PrintJob&) {}
  virtual void endJob() {}
  // Lines for the restored terminal after the run, saying where the printed bytes went; none
  // when nothing was printed.
  virtual std::vector<std::string> printedReport() const { return {}; }
};

class Printer {
 public:
  // `step` is called before every operation that begins a line, so that a break is seen
  // between printed lines and never inside one. `gatherBytes`: the printed bytes are kept
  // until this many are waiting and then handed over in one piece; 0 hands each operation's
  // bytes over at once.
  explicit Printer(PrinterDevice& device, std::function<void()> step = {},
                   std::size_t gatherBytes = 0);

  void printText(std::string_view text);
  void printNumber(float value);
  void tab(int n);
  void spaces(int n);
  void endLine();    // bytes 13, 10
  void ejectPage();  // bytes 12, 13, 10
  void beginJob(const PrintJob& job);
  void endJob();
  // Hands every gathered byte to the device. A device failure is raised here, and the bytes
  // it did not take are dropped, so that the report of it is not held up by them again.
  void flush();
  void close();  // flush, then the device's close; the device is closed even when flush fails

  int position() const { return position_; }  // printable characters since the last CR
  PrinterDevice& device() { return device_; }

 private:
  class Line;
  void sendChar(unsigned char c, std::string& bytes);  // keeps the position, adds the bytes
  void watchBreak();                                   // the step, at the start of a line

  void gathered();  // hands over a full enough piece

  PrinterDevice& device_;
  std::function<void()> step_;  // break watch
  int position_ = 0;            // 0 at the start of a line
  std::size_t gatherBytes_;     // the size of the pieces handed over; 0: every operation
  std::string pending_;         // printed, not yet handed to the device
};

}  // namespace shelfmark
