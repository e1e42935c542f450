#pragma once
// Writing to a printer port or a pipe that may take no byte for a while: the program waits for
// it watching the terminal, and gives it up as off line after a time.

#include <chrono>
#include <functional>
#include <string_view>

namespace shelfmark {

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

// Every byte to `fd`, opened without blocking, waiting on `stall` while it takes none; a failed
// write raises the printer message for it (a character device is a printer port).
void sendWatchingStalls(int fd, std::string_view bytes, bool characterDevice,
                        const StallWatch& stall);

}  // namespace shelfmark
