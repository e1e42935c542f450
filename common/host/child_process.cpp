/*
 * Runs a program through posix_spawn and waitpid. runChildProgram ignores the keyboard signals
 * first, then spawnProgram prepares arguments, environment, folder and signal state for the child
 * alone and returns a pid, which waitForEnd turns into an exit status. Failures travel as -1 with
 * errno set. PrivateTemporaryFile works apart from this and ties a file on the disk to the life of
 * an object.
 */
#include "common/host/child_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "common/host/host_environment.h"

extern char** environ;

namespace shelfmark {
namespace {

// The launcher's environment with the program's own settings in place of those of that name.
std::vector<std::string> environmentFor(const ChildProgram& program) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    bool replaced = false;
    for (const auto& [name, value] : program.settings) {
      // The equals sign is part of the match, so a setting named PATH replaces "PATH=/bin" but
      // leaves "PATHEXT=x" alone.
      replaced = replaced || text.starts_with(name + "=");
    }
    if (!replaced) entries.push_back(text);
  }
  for (const auto& [name, value] : program.settings) entries.push_back(name + "=" + value);
  return entries;
}

// The pointers lead into the strings of `texts`, which must stay alive and unchanged until the
// spawn is done. The null at the end marks where the list stops.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Every signal the launcher ignores or catches goes back to its default in the program, with
// none blocked: it installs its own handlers as when started from a shell.
void setDefaultSignals(posix_spawnattr_t& attributes) {
  sigset_t defaults;
  sigfillset(&defaults);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
}

pid_t spawnProgram(const ChildProgram& program) {
  std::vector<std::string> words = program.words;
  std::vector<std::string> environment = environmentFor(program);
  std::vector<char*> argv = pointersTo(words);
  std::vector<char*> envp = pointersTo(environment);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, program.folder.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  setDefaultSignals(attributes);
  pid_t pid = -1;
  const int failed =
      posix_spawn(&pid, program.path.c_str(), &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) {
    // posix_spawn returns its error number rather than setting errno. It is stored after the two
    // destroy calls, so they cannot overwrite it.
    errno = failed;
    return -1;
  }
  return pid;
}

int waitForEnd(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    // A signal the launcher catches can interrupt the wait while the program still runs, so EINTR
    // waits again.
    if (errno != EINTR) return -1;
  }
  // A program ended by SIGTERM, signal 15, gives 143; one that calls exit(3) gives 3.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

// SIGINT and SIGQUIT ignored for as long as this lives, their handlers put back afterwards.
class KeyboardSignalsIgnored {
 public:
  KeyboardSignalsIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &interrupt_);
    sigaction(SIGQUIT, &ignore, &quit_);
  }
  ~KeyboardSignalsIgnored() {
    sigaction(SIGINT, &interrupt_, nullptr);
    sigaction(SIGQUIT, &quit_, nullptr);
  }
  KeyboardSignalsIgnored(const KeyboardSignalsIgnored&) = delete;
  KeyboardSignalsIgnored& operator=(const KeyboardSignalsIgnored&) = delete;

 private:
  struct sigaction interrupt_ {};
  struct sigaction quit_ {};
};

}  // namespace

int runChildProgram(const ChildProgram& program) {
  // Made before the spawn and destroyed after the wait, so Control-C cannot end the launcher at
  // any moment of the program's life.
  const KeyboardSignalsIgnored ignored;
  const pid_t pid = spawnProgram(program);
  if (pid < 0) return -1;
  return waitForEnd(pid);
}

PrivateTemporaryFile::PrivateTemporaryFile() {
  std::string pattern = temporaryFolder() + "/shelfmark-end-XXXXXX";
  const int fd = mkstemp(pattern.data());  // made for its owner alone
  if (fd < 0) throw std::runtime_error("cannot make a file in " + temporaryFolder());
  ::close(fd);
  // mkstemp has replaced the X's in place, so `pattern` now holds the real name.
  path_ = pattern;
}

PrivateTemporaryFile::~PrivateTemporaryFile() {
  ::unlink(path_.c_str());
}

std::string PrivateTemporaryFile::contents() const {
  std::ifstream file(path_, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace shelfmark
