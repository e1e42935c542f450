#pragma once
// The printer's byte stream as one raw job per print job on the host's print spooler.

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/host/spooler_command.h"
#include "common/host/stall_watch.h"
#include "common/print/printer.h"

namespace shelfmark {

// One raw job on the print spooler for each print job: `lp -o raw [-d QUEUE]`, started without a
// shell at the job's first byte, its standard input a pipe; the job's end closes the pipe and
// waits for lp, so that the job is submitted, or known refused, before the program goes on.
// Bytes sent outside any job are one job of their own, ended at close().
class SpoolerPrinterDevice : public PrinterDevice {
 public:
  explicit SpoolerPrinterDevice(std::string queue, std::string command = "lp");
  ~SpoolerPrinterDevice() override;
  // RunFailure "Device fault" when lp went away before it took the bytes.
  void send(std::string_view bytes) override;
  void close() override;  // RunFailure "Device fault" when lp did not take the job
  void beginJob(const PrintJob&) override;
  void endJob() override;  // RunFailure "Device fault" when lp did not take the job
  // "Printed 1 job to the spooler queue shelfmark", once lp has taken the job; a refusal adds
  // lp's own first line of complaint.
  std::vector<std::string> printedReport() const override;
  void watchStalls(StallWatch stall) { stall_ = std::move(stall); }

 private:
  void start();
  void submit();  // ends the job that is open, if any; raises when lp refused it
  // Closes the pipe, reads lp's complaint and waits for its end: why lp refused the job, in its
  // own words or by its status; empty when it took the job.
  std::string spoolerAnswer();

  SpoolerTally tally_;   // the lp destination (empty for the default) and its jobs
  std::string command_;  // the spooler command, found on PATH
  int pipe_ = -1;        // lp's standard input
  int complaints_ = -1;  // lp's standard error, read at the job's end
  pid_t pid_ = -1;       // lp while the job is open
  StallWatch stall_;     // how a device that takes no byte is waited on
};

}  // namespace shelfmark
