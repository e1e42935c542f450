/*
 * Turns an editor command into words, starts it on one file and waits for it. runEditor reports
 * through EditorRun instead of throwing: `started` stays false until the spawn succeeds, and a
 * failed wait sets both an exit status of -1 and an error text. Two scope objects handle the
 * signals, one for this process and one for the editor.
 */
#include "common/host/editor_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

extern char** environ;

namespace shelfmark {

std::vector<std::string> editorWords(std::string_view command) {
  std::vector<std::string> words;
  std::size_t pos = 0;
  while ((pos = command.find_first_not_of(" \t", pos)) != std::string_view::npos) {
    // The last word has no blank after it, so npos is cut to the size: "code --wait" gives 0 to 4,
    // then 5 to 11.
    const std::size_t end = std::min(command.find_first_of(" \t", pos), command.size());
    words.emplace_back(command.substr(pos, end - pos));
    pos = end;
  }
  return words;
}

namespace {

// While the editor runs, a Control-C or Control-\ typed at the terminal is the editor's: it
// reaches both processes, and would otherwise end this one and leave the clerk's copy behind.
class KeyboardSignalsIgnored {
 public:
  KeyboardSignalsIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &interrupt_);
    ::sigaction(SIGQUIT, &ignore, &quit_);
  }
  // Runs on each way out of runEditor once the object is made, so the earlier handlers also return
  // after a failed spawn or wait.
  ~KeyboardSignalsIgnored() {
    ::sigaction(SIGINT, &interrupt_, nullptr);
    ::sigaction(SIGQUIT, &quit_, nullptr);
  }
  KeyboardSignalsIgnored(const KeyboardSignalsIgnored&) = delete;
  KeyboardSignalsIgnored& operator=(const KeyboardSignalsIgnored&) = delete;

 private:
  struct sigaction interrupt_ {};
  struct sigaction quit_ {};
};

// The editor starts with the two signals at their defaults, whatever this process does with
// them.
class SpawnAttributes {
 public:
  SpawnAttributes() {
    ::posix_spawnattr_init(&attributes_);
    sigset_t defaults;
    ::sigemptyset(&defaults);
    ::sigaddset(&defaults, SIGINT);
    ::sigaddset(&defaults, SIGQUIT);
    ::posix_spawnattr_setsigdefault(&attributes_, &defaults);
    ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnAttributes() { ::posix_spawnattr_destroy(&attributes_); }
  // A copy would destroy the same attributes twice.
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  const posix_spawnattr_t* get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

}  // namespace

EditorRun runEditor(std::string_view command, const std::string& file) {
  std::vector<std::string> words = editorWords(command);
  EditorRun run;
  if (words.empty()) {
    run.error = "no editor named";
    return run;
  }
  // Added before the pointers are taken, since growing the vector can move the strings. As a word
  // of its own, a file name with blanks stays whole.
  words.push_back(file);
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const KeyboardSignalsIgnored ignored;
  // Ignored signals stay ignored across exec, so without these attributes the editor would inherit
  // the SIG_IGN set just above.
  const SpawnAttributes attributes;
  pid_t child = 0;
  const int error =
      ::posix_spawnp(&child, argv[0], nullptr, attributes.get(), argv.data(), environ);
  // The error comes back as the result, not in errno, hence strerror(error) here and
  // strerror(errno) after waitpid.
  if (error != 0) {
    run.error = words[0] + ": " + std::strerror(error);
    return run;
  }
  run.started = true;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      run.exitStatus = -1;
      run.error = std::string("waiting for the editor: ") + std::strerror(errno);
      return run;
    }
  }
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

}  // namespace shelfmark
