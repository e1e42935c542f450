#pragma once
// What every destination that hands jobs to the host's print spooler shares: lp started without
// a shell, its answer awaited with its own first line of complaint, and the line after the run
// that counts the jobs the queue took and quotes why it refused one.

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace shelfmark {

// `words` (lp and its arguments) started without a shell, found on PATH: its standard input
// `input` (/dev/null when -1), its standard output /dev/null, its standard error `complaints`;
// SIGPIPE and SIGXFSZ at their defaults and no signal blocked, as any program starts. -1 when it
// cannot be started.
pid_t spawnSpooler(std::vector<std::string> words, int input, int complaints);

// Waits for the spooler `pid` to end, reading its standard error `complaints` (closed here):
// empty when it took the job, else why not, in its own first line or by its exit status.
// SIGHUP and SIGTERM end the wait with TerminationRequest: lp has the whole job and finishes on
// its own.
std::string awaitSpooler(const std::string& command, pid_t pid, int complaints);

// The jobs one queue took in a run, and the first refusal's reason.
class SpoolerTally {
 public:
  explicit SpoolerTally(std::string queue) : queue_(std::move(queue)) {}
  void taken() { ++jobs_; }
  void refused(std::string reason);  // the first reason is kept
  const std::string& queue() const { return queue_; }
  // "Printed 2 jobs to the spooler queue shelfmark", with `kind` before "job" ("PDF" for "2 PDF
  // jobs"); a refusal adds the spooler's first line of complaint. None when nothing was sent.
  std::vector<std::string> report(std::string_view kind = {}) const;

 private:
  std::string queue_;    // empty for the spooler's default
  int jobs_ = 0;         // jobs the queue took
  std::string refusal_;  // the first refused job's reason
};

}  // namespace shelfmark
