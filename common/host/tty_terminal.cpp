// The real terminal. Every escape sequence this file sends, and what it does:
//   ESC [ ? 1049 h    switch to the alternate screen (the shell's screen is kept aside)
//   ESC [ ? 1049 l    back to the main screen, as it was before the program
//   ESC [ ? 7 l       no automatic wrap: a character in column 80 of row 25 does not scroll
//   ESC [ ? 7 h       automatic wrap on again, for the shell
//   ESC [ ? 25 l      hide the cursor while a frame is drawn, so it does not flicker around
//   ESC [ ? 25 h      show the cursor again
//   ESC [ 0 m         plain characters: no colour, no bold
//   ESC [ H           cursor to row 1, column 1
//   ESC [ 2 J         blank the whole screen
//   ESC [ row ; col H cursor to a row and column, counted from 1
//   BEL (7)           the bell
// Keys come in as bytes and go through the KeyDecoder; nothing else here reads escape sequences.

#include "common/host/tty_terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "common/host/host_file_system.h"
#include "common/host/signals.h"
#include "common/run_failure.h"
#include "common/screen/cp437.h"

namespace shelfmark {
namespace {

constexpr char enterSequence[] = "\x1b[?1049h\x1b[?7l\x1b[0m\x1b[H\x1b[2J";
constexpr char leaveSequence[] = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
constexpr char clearSequence[] = "\x1b[0m\x1b[H\x1b[2J";

// What the emergency restore needs, kept where a signal handler can reach it.
struct termios savedModes {};  // the terminal's modes before the program
struct termios takenModes {};  // the program's raw modes
int takenInput = -1;           // the terminal taken over; -1 when none
int takenOutput = -1;
volatile std::sig_atomic_t taken = 0;      // 1 while the terminal is in raw mode
volatile std::sig_atomic_t suspended = 0;  // 1 while it is given back for a stop

// Raw write calls rather than the file system's writeAll: the emergency restore runs in a signal
// handler, where only async-signal-safe calls may be made.
void writeQuietly(int fd, const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = write(fd, bytes, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // the terminal is gone: nothing left to restore on it
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
}

// The program reads keys byte by byte and draws every character itself.
struct termios rawModes(struct termios modes) {
  modes.c_iflag &= ~static_cast<tcflag_t>(BRKINT);  // a line break condition is no SIGINT
  modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL);   // Enter arrives as CR, as typed
  modes.c_iflag &= ~static_cast<tcflag_t>(INLCR);   // and a LF as LF
  modes.c_iflag &= ~static_cast<tcflag_t>(IGNCR);   // no CR is thrown away
  modes.c_iflag &= ~static_cast<tcflag_t>(INPCK);   // no parity checking of typed bytes
  modes.c_iflag &= ~static_cast<tcflag_t>(ISTRIP);  // keep the 8th bit: UTF-8 needs it
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON);    // Control-S and Control-Q are keys, not flow
  modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);   // bytes go out as sent: no LF to CR LF
  modes.c_cflag |= CS8;                             // 8-bit characters
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO);    // the screen model shows typed characters
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON);  // every key at once, not line by line
  modes.c_lflag &= ~static_cast<tcflag_t>(IEXTEN);  // Control-V and Control-O are plain keys
  modes.c_lflag &= ~static_cast<tcflag_t>(ISIG);    // Control-C arrives as byte 3: the Break key
  modes.c_cc[VMIN] = 0;                             // a read returns at once with what is there;
  modes.c_cc[VTIME] = 0;                            // poll() does all the waiting
  return modes;
}

// A stop may cut a frame short inside an escape sequence; CAN ends that sequence, so that the
// terminal reads the restore's own sequences as they are.
constexpr char cancelSequence[] = "\x18";

void suspendAtStop() {
  if (taken == 0) return;
  writeQuietly(takenOutput, cancelSequence, sizeof cancelSequence - 1);
  restoreTerminalAtOnce();
  suspended = 1;
}

// Raw mode again and the alternate screen, cleared: the screen is then drawn whole. Keys typed
// while the program was stopped were typed at the shell, not at its screen.
void resumeAfterStop() {
  if (taken == 0 && suspended == 0) return;
  suspended = 0;
  tcflush(takenInput, TCIFLUSH);
  tcsetattr(takenInput, TCSANOW, &takenModes);
  writeQuietly(takenOutput, enterSequence, sizeof enterSequence - 1);
  taken = 1;
}

void restoreAtExit() {
  restoreTerminalAtOnce();
}

std::terminate_handler previousTerminate = nullptr;

void restoreAtTerminate() {
  restoreTerminalAtOnce();
  if (previousTerminate) previousTerminate();
  std::abort();
}

// Registers the restore on every way out that skips destructors, once.
void restoreOnEveryWayOut() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  installSignalHandlers();
  setEmergencyRestore(restoreTerminalAtOnce);
  setSuspendAndResume(suspendAtStop, resumeAfterStop);
  std::atexit(restoreAtExit);
  previousTerminate = std::set_terminate(restoreAtTerminate);
}

std::string cursorTo(int row, int column) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

struct WindowSize {
  int rows = 0;
  int columns = 0;
  bool largeEnough() const { return rows >= Screen::rows && columns >= Screen::columns; }
};

WindowSize windowSize(int fd) {
  struct winsize size {};
  // A terminal that does not tell its size is taken to be large enough.
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return {Screen::rows, Screen::columns};
  }
  return {size.ws_row, size.ws_col};
}

std::string smallWindowNotice(WindowSize size) {
  std::string notice = "Please make this window at least 80 x 25; it is " +
                       std::to_string(size.columns) + " x " + std::to_string(size.rows) + ".";
  notice.resize(std::min<std::size_t>(notice.size(), static_cast<std::size_t>(size.columns)));
  return clearSequence + notice;
}

int millisecondsUntil(KeyDecoder::Clock::time_point deadline) {
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(deadline - KeyDecoder::Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

}  // namespace

void restoreTerminalAtOnce() {
  if (taken == 0) return;
  taken = 0;
  writeQuietly(takenOutput, leaveSequence, sizeof leaveSequence - 1);
  tcflush(takenInput, TCIFLUSH);  // keys typed into the program do not become shell commands
  tcsetattr(takenInput, TCSANOW, &savedModes);
}

TtyTerminal::TtyTerminal(int input, int output) : input_(input), output_(output) {
  struct termios modes {};
  if (tcgetattr(input_, &modes) != 0) throw std::runtime_error("standard input is not a terminal");
  restoreOnEveryWayOut();
  savedModes = modes;
  takenModes = rawModes(modes);
  takenInput = input_;
  takenOutput = output_;
  std::atomic_signal_fence(std::memory_order_seq_cst);  // a handler that sees `taken` sees these
  taken = 1;
  tcsetattr(input_, TCSANOW, &takenModes);  // TCSANOW: keys typed before the start are kept
  writeQuietly(output_, enterSequence, sizeof enterSequence - 1);
}

TtyTerminal::~TtyTerminal() {
  restore();
}

void TtyTerminal::restore() {
  if (takenInput != input_) return;
  suspended = 0;  // a SIGCONT after the end takes nothing back
  restoreTerminalAtOnce();
}

void TtyTerminal::show(const Screen& screen) {
  // Nothing changed since the last draw: neither the window size is asked nor a byte written.
  if (shownValid_ && !resizeSignalWaiting() && screen == latest_) return;
  latest_ = screen;
  if (takeResizeSignal()) shownValid_ = false;
  waitUntilLargeEnough();
  draw(screen);
}

// The whole frame is built first and written at once, so the user never sees it half done.
void TtyTerminal::draw(const Screen& screen) {
  std::string frame;
  if (!shownValid_) {
    frame += clearSequence;
    shown_ = Screen{};
    shownValid_ = true;
    shownRow_ = shownColumn_ = 0;
  }
  int row = 0, column = 0;  // where the terminal's cursor is while drawing; 0: not known
  for (int r = 1; r <= Screen::rows; ++r) {
    for (int c = 1; c <= Screen::columns; ++c) {
      const unsigned char cell = screen.cell(r, c);
      if (cell == shown_.cell(r, c)) continue;
      if (r != row || c != column) frame += cursorTo(r, c);
      appendCellUtf8(frame, cell);
      row = r;
      column = c + 1;  // past column 80 there is no next cell, and so no match
    }
  }
  // A pending wrap (column 81) leaves the cursor shown on column 80.
  const int cursorRow = screen.row();
  const int cursorColumn = std::min(screen.column(), Screen::columns);
  if (!frame.empty()) {
    frame = "\x1b[?25l" + frame + cursorTo(cursorRow, cursorColumn) + "\x1b[?25h";
  } else if (cursorRow != shownRow_ || cursorColumn != shownColumn_) {
    frame = cursorTo(cursorRow, cursorColumn);
  }
  shown_ = screen;
  shownRow_ = cursorRow;
  shownColumn_ = cursorColumn;
  if (!frame.empty()) writeAll(frame);
}

// Below 80 x 25 the screen cannot be shown: a notice, renewed on each resize, until the window
// is large enough; then the whole screen is drawn again. Keys waiting meanwhile would answer a
// screen nobody has seen yet, so they are dropped when it appears, but Control plus Break still
// ends the program: with no room for "*Break*" and its key wait, it ends at once as SIGINT would
// have ended it, with the break's status 130.
void TtyTerminal::waitUntilLargeEnough() {
  WindowSize size = windowSize(output_);
  if (size.largeEnough()) return;
  for (; !size.largeEnough(); size = windowSize(output_)) {
    shownValid_ = false;
    writeAll(smallWindowNotice(size));
    struct pollfd watched[2] = {{input_, POLLIN, 0}, {signalWakeFd(), POLLIN, 0}};
    while (!takeResizeSignal()) {
      throwIfTerminating();
      readWaitingBytes();
      if (takeBreakSignal() || decoder_.holdsBreak()) throw TerminationRequest{SIGINT};
      if (poll(watched, 2, -1) <= 0) continue;
      if (watched[1].revents & POLLIN) drainSignalWakes();
      if ((watched[0].revents & (POLLHUP | POLLERR)) && !(watched[0].revents & POLLIN)) {
        throw TerminationRequest{SIGHUP};  // nobody is at the terminal any more
      }
    }
  }
  readWaitingBytes();
  if (decoder_.holdsBreak()) throw TerminationRequest{SIGINT};
  decoder_ = KeyDecoder{};
}

std::optional<Key> TtyTerminal::nextKey(bool wait) {
  for (;;) {
    throwIfTerminating();
    if (takeBreakSignal()) return Key::of(Key::Kind::Break);
    if (takeResizeSignal()) {
      shownValid_ = false;
      show(latest_);
    }
    readWaitingBytes();
    while (auto decoded = decoder_.next(KeyDecoder::Clock::now())) {
      if (!decoded->refused) return decoded->key;
      bell();  // a character without a code page 437 form is not taken
    }
    if (!wait) return std::nullopt;
    waitForBytes();
  }
}

void TtyTerminal::readWaitingBytes() {
  char bytes[256];
  for (;;) {
    const ssize_t count = read(input_, bytes, sizeof bytes);
    if (count > 0) {
      decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(count)),
                    KeyDecoder::Clock::now());
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && errno == EIO) throw TerminationRequest{SIGHUP};  // the terminal hung up
    return;  // 0: nothing more waiting (VMIN 0, VTIME 0)
  }
}

// Until a byte comes, a signal arrives, or a waiting Escape has waited long enough.
void TtyTerminal::waitForBytes() {
  const auto deadline = decoder_.deadline();
  const int timeout = deadline ? millisecondsUntil(*deadline) : -1;
  struct pollfd watched[2] = {{input_, POLLIN, 0}, {signalWakeFd(), POLLIN, 0}};
  if (poll(watched, 2, timeout) <= 0) return;  // timeout, or EINTR from a signal
  if (watched[1].revents & POLLIN) drainSignalWakes();
  if ((watched[0].revents & (POLLHUP | POLLERR)) && !(watched[0].revents & POLLIN)) {
    throw TerminationRequest{SIGHUP};  // nobody is at the terminal any more
  }
}

void TtyTerminal::throwIfTerminating() {
  if (const int signalNumber = pendingTerminationSignal()) throw TerminationRequest{signalNumber};
}

void TtyTerminal::bell() {
  writeAll("\a");
}

void TtyTerminal::pause(std::chrono::milliseconds duration) {
  const auto end = KeyDecoder::Clock::now() + duration;
  struct pollfd wake = {signalWakeFd(), POLLIN, 0};
  for (int left = millisecondsUntil(end); left > 0; left = millisecondsUntil(end)) {
    if (pendingTerminationSignal()) return;  // the next key read acts on it
    if (poll(&wake, 1, left) > 0) drainSignalWakes();
  }
}

void TtyTerminal::writeAll(const std::string& bytes) {
  std::string_view left = bytes;
  while (!left.empty()) {
    const WriteResult written = shelfmark::writeAll(hostFileSystem(), output_, left);
    left.remove_prefix(written.written);
    if (written.error != EAGAIN) return;  // all written, or the terminal is gone (SIGHUP ends)
    struct pollfd ready = {output_, POLLOUT, 0};
    poll(&ready, 1, -1);
  }
}

bool onInteractiveTerminal() {
  return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
}

}  // namespace shelfmark
