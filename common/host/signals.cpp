#include "common/host/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <initializer_list>

#include "common/exit_status.h"

namespace shelfmark {
namespace {

// Lock-free atomics rather than volatile flags: a handler may run on another thread than the one
// that takes the flag (a signal goes to any thread that does not block it), and a flag is taken
// in one step, so that a signal between its test and its reset is never lost.
std::atomic<int> breakSeen = 0;
std::atomic<int> terminationSeen = 0;  // the signal number
std::atomic<int> resizeSeen = 0;
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler needs lock-free flags");
int wakePipe[2] = {-1, -1};  // the self-pipe: handlers write, the terminal polls
void (*emergencyRestore)() = nullptr;
void (*suspendTerminal)() = nullptr;
void (*resumeTerminal)() = nullptr;

void wake() {
  const int saved = errno;  // a handler must leave errno as it found it
  const char byte = 0;
  if (wakePipe[1] >= 0 && write(wakePipe[1], &byte, 1) < 0) {
    // The pipe is full: it is readable already, which is all a wake needs.
  }
  errno = saved;
}

void onBreak(int) {
  breakSeen = 1;
  wake();
}

void onTermination(int signalNumber) {
  if (terminationSeen != 0) {
    // The program did not end after the first request (stuck on a device, say): end it now.
    if (emergencyRestore) emergencyRestore();
    _exit(exitAfterSignal(signalNumber));
  }
  terminationSeen = signalNumber;
  wake();
}

void onResize(int) {
  resizeSeen = 1;
  wake();
}

// The terminal goes back to the shell before the process stops, and comes back when it goes on.
// SIGSTOP rather than SIGTSTP once more: a process group without a job-control shell above it
// (a window's own program, a script) is orphaned, and the kernel drops a SIGTSTP sent to one.
void onStopRequest(int) {
  const int saved = errno;
  if (suspendTerminal) suspendTerminal();
  kill(getpid(), SIGSTOP);
  errno = saved;
}

// Whatever stopped the process, the terminal may have been used meanwhile: it is taken back, and
// the next key wait draws the whole screen again, as after a change of the window's size.
void onContinue(int) {
  const int saved = errno;
  if (resumeTerminal) resumeTerminal();
  resizeSeen = 1;
  wake();
  errno = saved;
}

// A crash still gives the terminal back, then dies of the same signal as it would have.
void onFatal(int signalNumber) {
  if (emergencyRestore) emergencyRestore();
  std::signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

// Without SA_RESTART, so that a blocking call (a write to the printer) returns EINTR and the
// program can look at the flags.
void handle(int signalNumber, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(signalNumber, &action, nullptr);
}

void handleFatal(int signalNumber) {
  struct sigaction previous {};
  sigaction(signalNumber, nullptr, &previous);
  if (previous.sa_handler != SIG_DFL) return;  // someone (a sanitizer) reports crashes already
  handle(signalNumber, onFatal);
}

}  // namespace

void installSignalHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  if (pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) wakePipe[0] = wakePipe[1] = -1;
  handle(SIGINT, onBreak);
  for (int ending : {SIGHUP, SIGTERM, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU}) {
    handle(ending, onTermination);
  }
  handle(SIGWINCH, onResize);
  handle(SIGTSTP, onStopRequest);
  handle(SIGCONT, onContinue);
  std::signal(SIGPIPE, SIG_IGN);
  // A write past the file size limit then fails with EFBIG, which ends it as a full disk does
  // (the file cut back to its last whole line), instead of killing the process mid-line.
  std::signal(SIGXFSZ, SIG_IGN);
  for (int fatal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) handleFatal(fatal);
}

bool takeBreakSignal() {
  return breakSeen.exchange(0) != 0;
}

bool breakSignalWaiting() {
  return breakSeen != 0;
}

int pendingTerminationSignal() {
  return terminationSeen;
}

bool takeResizeSignal() {
  return resizeSeen.exchange(0) != 0;
}

bool resizeSignalWaiting() {
  return resizeSeen != 0;
}

int signalWakeFd() {
  return wakePipe[0];
}

void drainSignalWakes() {
  char bytes[64];
  while (wakePipe[0] >= 0 && read(wakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

void setEmergencyRestore(void (*restore)()) {
  emergencyRestore = restore;
}

void setSuspendAndResume(void (*suspend)(), void (*resume)()) {
  suspendTerminal = suspend;
  resumeTerminal = resume;
}

}  // namespace shelfmark
