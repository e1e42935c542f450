#pragma once
// The signals a program answers: SIGINT is a break, SIGHUP and SIGTERM end the program, SIGWINCH
// says the window changed size. The handlers only set flags and wake the terminal's wait; the
// terminal acts on the flags at its next call.

namespace shelfmark {

// Installs the handlers once (later calls do nothing) and ignores SIGPIPE, so that a dead print
// spooler shows up as EPIPE instead of ending the process. A second SIGHUP or SIGTERM while the
// first is still being acted on restores the terminal and ends the process at once.
void installSignalHandlers();

bool takeBreakSignal();          // true once for each SIGINT seen
bool breakSignalWaiting();       // a SIGINT not yet taken, without taking it
int pendingTerminationSignal();  // SIGHUP or SIGTERM once one has come, else 0
bool takeResizeSignal();         // true once after the window changed size
bool resizeSignalWaiting();      // a size change not yet taken, without taking it

// A file descriptor that becomes readable when any of the signals above arrives, so that a
// poll() of the terminal wakes up; drainSignalWakes() empties it again.
int signalWakeFd();
void drainSignalWakes();

// Called (async-signal-safe) before the process dies of a signal: gives the terminal back.
void setEmergencyRestore(void (*restore)());

}  // namespace shelfmark
