#include "common/host/stall_watch.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>

#include "common/files/file_system.h"
#include "common/host/host_file_system.h"
#include "common/host/printer_write_message.h"
#include "common/host/signals.h"
#include "common/run_failure.h"

namespace shelfmark {
namespace {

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

}  // namespace

// The device is written without blocking (a printer port or a pipe that takes nothing would
// hold the program for ever), so a signal is seen in the wait for a device that takes no byte:
// SIGHUP and SIGTERM end the program there; after SIGINT the write goes on (the break is seen
// between printed lines).
void sendWatchingStalls(int fd, std::string_view bytes, bool characterDevice,
                        const StallWatch& stall) {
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

}  // namespace shelfmark
