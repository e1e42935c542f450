#pragma once
// The signals a program answers: SIGINT is a break; SIGHUP, SIGTERM, SIGQUIT, SIGUSR1, SIGUSR2,
// SIGALRM and SIGXCPU end the program; SIGWINCH says the window changed size; SIGTSTP gives the
// terminal back and stops, SIGCONT takes it again and has the screen drawn whole. The handlers
// only set flags and wake the terminal's wait (the stop and the terminal's hand-over excepted);
// the terminal acts on the flags at its next call.

namespace shelfmark {

// Installs the handlers once (later calls do nothing) and ignores SIGPIPE, so that a dead print
// spooler shows up as EPIPE instead of ending the process, and SIGXFSZ, so that a write past the
// file size limit fails with EFBIG. A second ending signal while the first is still being acted
// on restores the terminal and ends the process at once.
void installSignalHandlers();

bool takeBreakSignal();          // true once for each SIGINT seen
bool breakSignalWaiting();       // a SIGINT not yet taken, without taking it
int pendingTerminationSignal();  // the first ending signal once one has come, else 0
bool takeResizeSignal();         // true once after the window changed size or the process went on
bool resizeSignalWaiting();      // a size change not yet taken, without taking it

// A file descriptor that becomes readable when any of the signals above arrives, so that a
// poll() of the terminal wakes up; drainSignalWakes() empties it again.
int signalWakeFd();
void drainSignalWakes();

// Called (async-signal-safe) before the process dies of a signal: gives the terminal back.
void setEmergencyRestore(void (*restore)());

// Called (async-signal-safe) at SIGTSTP before the process stops, and at SIGCONT when it goes on:
// give the terminal back, and take it again.
void setSuspendAndResume(void (*suspend)(), void (*resume)());

}  // namespace shelfmark
