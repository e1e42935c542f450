#pragma once
// The printer's byte stream as one raw job per print job on the host's print spooler.

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/host/stall_watch.h"
#include "common/print/printer.h"

namespace shelfmark {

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

}  // namespace shelfmark
