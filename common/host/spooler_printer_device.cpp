#include "common/host/spooler_printer_device.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "common/run_failure.h"

extern char** environ;

namespace shelfmark {

SpoolerPrinterDevice::SpoolerPrinterDevice(std::string queue, std::string command)
    : queue_(std::move(queue)), command_(std::move(command)) {}

SpoolerPrinterDevice::~SpoolerPrinterDevice() {
  if (pid_ > 0) finish();
}

void SpoolerPrinterDevice::start() {
  // A write to a spooler that has died must come back as EPIPE, not end the program.
  std::signal(SIGPIPE, SIG_IGN);
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw RunFailure(message::deviceUnavailable);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  // lp's "request id is ..." and its complaints would land in the middle of the screen.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);  // lp gets SIGPIPE as a program normally has it
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<std::string> words = {command_, "-o", "raw"};
  if (!queue_.empty()) words.insert(words.end(), {"-d", queue_});
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  pid_t pid = -1;
  const int failed =
      posix_spawnp(&pid, command_.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(ends[0]);
  if (failed != 0) {
    ::close(ends[1]);
    throw RunFailure(message::deviceUnavailable);  // no spooler on this host
  }
  pipe_ = ends[1];
  fcntl(pipe_, F_SETFL, fcntl(pipe_, F_GETFL) | O_NONBLOCK);  // lp's end stays blocking
  pid_ = pid;
}

void SpoolerPrinterDevice::send(std::string_view bytes) {
  if (bytes.empty()) return;
  if (pid_ < 0) start();
  sendWatchingStalls(pipe_, bytes, false, stall_);
}

int SpoolerPrinterDevice::finish() {
  ::close(pipe_);  // the end of the job's data: lp hands it to the spooler and exits
  pipe_ = -1;
  int status = 0;
  pid_t waited;
  do {
    waited = waitpid(pid_, &status, 0);
  } while (waited < 0 && errno == EINTR);
  pid_ = -1;
  if (waited < 0 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void SpoolerPrinterDevice::close() {
  if (pid_ < 0) return;
  if (finish() != 0) throw RunFailure(message::deviceFault);
  ++jobsPrinted_;
}

std::vector<std::string> SpoolerPrinterDevice::printedReport() const {
  if (jobsPrinted_ == 0) return {};
  const std::string jobs = std::to_string(jobsPrinted_) + (jobsPrinted_ == 1 ? " job" : " jobs");
  const std::string queue =
      queue_.empty() ? "the spooler's default queue" : "the spooler queue " + queue_;
  return {"Printed " + jobs + " to " + queue};
}

}  // namespace shelfmark
