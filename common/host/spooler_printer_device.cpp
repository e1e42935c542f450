#include "common/host/spooler_printer_device.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <utility>
#include <vector>

#include "common/host/file_printer_device.h"
#include "common/host/signals.h"
#include "common/host/spooler_command.h"
#include "common/run_failure.h"

namespace shelfmark {

SpoolerPrinterDevice::SpoolerPrinterDevice(std::string queue, std::string command)
    : tally_(std::move(queue)), command_(std::move(command)) {}

SpoolerPrinterDevice::~SpoolerPrinterDevice() {
  try {
    if (pid_ > 0) spoolerAnswer();
  } catch (const TerminationRequest&) {  // the program is ending already
  }
}

void SpoolerPrinterDevice::start() {
  // A write to a spooler that has died must come back as EPIPE, not end the program.
  std::signal(SIGPIPE, SIG_IGN);
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw RunFailure(message::deviceUnavailable);
  int errors[2];
  if (pipe2(errors, O_CLOEXEC) != 0) {
    ::close(ends[0]);
    ::close(ends[1]);
    throw RunFailure(message::deviceUnavailable);
  }
  std::vector<std::string> words = {command_, "-o", "raw"};
  if (!tally_.queue().empty()) words.insert(words.end(), {"-d", tally_.queue()});
  const pid_t pid = spawnSpooler(words, ends[0], errors[1]);
  ::close(ends[0]);
  ::close(errors[1]);
  if (pid < 0) {
    ::close(ends[1]);
    ::close(errors[0]);
    throw RunFailure(message::deviceUnavailable);  // no spooler on this host
  }
  pipe_ = ends[1];
  complaints_ = errors[0];
  fcntl(pipe_, F_SETFL, fcntl(pipe_, F_GETFL) | O_NONBLOCK);  // lp's end stays blocking
  pid_ = pid;
}

void SpoolerPrinterDevice::send(std::string_view bytes) {
  if (bytes.empty()) return;
  if (pid_ < 0) start();
  try {
    sendWatchingStalls(pipe_, bytes, false, stall_);
  } catch (const RunFailure& failure) {
    // lp went away before it took the bytes: what it said about it is kept.
    if (failure.message() == message::deviceFault) tally_.refused(spoolerAnswer());
    throw;
  }
}

std::string SpoolerPrinterDevice::spoolerAnswer() {
  ::close(pipe_);  // the end of the job's data: lp hands it to the spooler and exits
  pipe_ = -1;
  const pid_t pid = std::exchange(pid_, -1);
  return awaitSpooler(command_, pid, std::exchange(complaints_, -1));
}

void SpoolerPrinterDevice::submit() {
  if (pid_ < 0) return;
  std::string refusal = spoolerAnswer();
  if (refusal.empty()) {
    tally_.taken();
    return;
  }
  tally_.refused(std::move(refusal));
  throw RunFailure(message::deviceFault);
}

void SpoolerPrinterDevice::beginJob(const PrintJob&) {
  submit();  // bytes sent before the job are not part of it
}

void SpoolerPrinterDevice::endJob() {
  submit();
}

void SpoolerPrinterDevice::close() {
  submit();
}

std::vector<std::string> SpoolerPrinterDevice::printedReport() const {
  return tally_.report();
}

}  // namespace shelfmark
