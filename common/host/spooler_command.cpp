#include "common/host/spooler_command.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "common/host/file_printer_device.h"
#include "common/host/signals.h"
#include "common/run_failure.h"

extern char** environ;

namespace shelfmark {
namespace {

// lp's complaint is quoted on the line after the run: its first line, cut to a screen's width.
constexpr std::size_t complaintLength = 200;

// How often the wait for lp looks for SIGHUP and SIGTERM.
constexpr int signalLookMs = 100;

// The first line of what lp wrote to its standard error. The rest is read too, to its end (lp's
// exit), so that lp is never held writing to a full pipe. SIGHUP and SIGTERM end the wait: lp
// has the whole job and goes on without the program.
std::string firstLineOf(int fd) {
  std::string first;
  bool whole = false;  // the first line is read
  char buffer[512];
  for (;;) {
    if (const int signalNumber = pendingTerminationSignal()) throw TerminationRequest{signalNumber};
    struct pollfd ready = {fd, POLLIN, 0};
    if (poll(&ready, 1, signalLookMs) <= 0) continue;  // none yet, or EINTR: look again
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    if (whole) continue;
    first.append(buffer, static_cast<std::size_t>(count));
    const auto end = first.find_first_of("\r\n");
    whole = end != std::string::npos || first.size() >= complaintLength;
    if (whole) first.resize(std::min({end, first.size(), complaintLength}));
  }
  return first;
}

// Why lp did not take the job when it said nothing.
std::string statusReason(const std::string& command, int status) {
  if (WIFSIGNALED(status)) return command + " ended by signal " + std::to_string(WTERMSIG(status));
  return command + " ended with status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

pid_t spawnSpooler(std::vector<std::string> words, int input, int complaints) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (input >= 0) {
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  // lp's "request id is ..." would land in the middle of the screen; its complaints are kept
  // for the line after the run.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, complaints, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);  // lp gets SIGPIPE as a program normally has it
  sigaddset(&defaults, SIGXFSZ);  // and a file-size limit as it is for any program
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return failed == 0 ? pid : -1;
}

std::string awaitSpooler(const std::string& command, pid_t pid, int complaints) {
  std::string complaint;
  try {
    complaint = firstLineOf(complaints);
  } catch (const TerminationRequest&) {
    ::close(complaints);
    throw;  // not waited for: the program ends, lp finishes on its own
  }
  ::close(complaints);
  int status = 0;
  pid_t waited;
  do {
    waited = waitpid(pid, &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited < 0) return command + " could not be waited for";
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
  return complaint.empty() ? statusReason(command, status) : complaint;
}

void SpoolerTally::refused(std::string reason) {
  if (refusal_.empty()) refusal_ = std::move(reason);
}

std::vector<std::string> SpoolerTally::report(std::string_view kind) const {
  if (jobs_ == 0 && refusal_.empty()) return {};
  std::string jobs = groupedCount(static_cast<std::uint64_t>(jobs_)) + " ";
  if (!kind.empty()) (jobs += kind) += " ";
  jobs += jobs_ == 1 ? "job" : "jobs";
  const std::string queue =
      queue_.empty() ? "the spooler's default queue" : "the spooler queue " + queue_;
  const std::string line = "Printed " + jobs + " to " + queue;
  if (refusal_.empty()) return {line};
  return linesWithin80(line, "; ", "it refused a job: " + refusal_);
}

}  // namespace shelfmark
