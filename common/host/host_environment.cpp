/*
 * Reads the program's settings from environment variables and asks the system about processes and
 * processors. The variables are read through one helper that returns an empty string for an unset
 * one, so callers test only for empty and then fall back to a default. Nothing is cached: a later
 * call sees the environment as it is then. The folder defaults build on each other, from the home
 * folder to shelfmarkHome to drives A and B.
 */
#include "common/host/host_environment.h"

#include <pwd.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <limits>

namespace shelfmark {

namespace {

// An empty variable counts as unset, as a shell's "VAR= program" is meant to.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

std::string homeFolder() {
  std::string home = environment("HOME");
  if (!home.empty()) return home;
  // HOME can be missing, as in a bare service environment; the user database is asked next, and
  // the current folder is the last resort.
  const passwd* user = ::getpwuid(::getuid());
  return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : ".";
}

DriveFolder driveFromEnvironment(const char* variable, const std::string& defaultFolder) {
  const std::string named = environment(variable);
  if (!named.empty()) return DriveFolder{named, false};
  // The flag is true only when the default folder was taken, which tells it from one the user
  // named.
  return DriveFolder{defaultFolder, true};
}

}  // namespace

std::string environmentSetting(const char* name) {
  return environment(name);
}

std::string ownBinaryFolder() {
  std::error_code error;
  const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
  // An empty string means the link could not be read, for example where /proc is not mounted.
  return error ? std::string() : binary.parent_path().string();
}

DriveFolders driveFoldersFromEnvironment() {
  const std::string home = shelfmarkHome();
  DriveFolders drives;
  drives.a = driveFromEnvironment("SHELFMARK_DRIVE_A", home + "/A");
  drives.b = driveFromEnvironment("SHELFMARK_DRIVE_B", home + "/B");
  drives.c = DriveFolder{".", false};  // follows the working directory wherever it is
  return drives;
}

std::string shelfmarkHome() {
  std::string home = environment("SHELFMARK_HOME");
  if (!home.empty()) return home;
  const std::string data = environment("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is invalid and is to be ignored.
  if (!data.empty() && data.front() == '/') return data + "/shelfmark";
  return homeFolder() + "/.local/share/shelfmark";
}

std::string temporaryFolder() {
  const std::string folder = environment("TMPDIR");
  return folder.empty() ? "/tmp" : folder;
}

// The processors of the affinity mask, which a container or `taskset` narrows, rather than
// those of the machine.
unsigned usableProcessors() {
  cpu_set_t usable;
  // Both this failure and an empty mask give 1, so a caller never gets zero threads.
  if (::sched_getaffinity(0, sizeof usable, &usable) != 0) return 1;
  const int count = CPU_COUNT(&usable);
  return count > 0 ? static_cast<unsigned>(count) : 1;
}

unsigned sortThreadsFromEnvironment() {
  const std::string setting = environment("SHELFMARK_SORT_THREADS");
  unsigned threads = 0;
  const char* end = setting.data() + setting.size();
  const auto [stop, error] = std::from_chars(setting.data(), end, threads);
  // from_chars stops at the first character it cannot use, so `stop` must be the end: "4" is
  // taken, while "4x", "-1", "0" and a number too large for unsigned fall back to the processor
  // count.
  if (setting.empty() || error != std::errc() || stop != end || threads == 0) {
    return usableProcessors();
  }
  return threads;
}

LockWait lockWaitFromEnvironment() {
  const std::string setting = environment("SHELFMARK_LOCK_WAIT_MS");
  unsigned milliseconds = 0;
  const char* end = setting.data() + setting.size();
  const auto [stop, error] = std::from_chars(setting.data(), end, milliseconds);
  LockWait wait;
  // Unlike the thread count, "0" is accepted here. An unset or malformed value leaves the default
  // limit of LockWait in place.
  if (!setting.empty() && error == std::errc() && stop == end) {
    wait.limit = std::chrono::milliseconds(milliseconds);
  }
  return wait;
}

long processId() {
  return static_cast<long>(::getpid());
}

// Signal 0 only asks; EPERM is a process of another user, which runs all the same.
bool processRunning(long processId) {
  // kill gives 0 and negative numbers a meaning of their own, addressing groups of processes, and
  // a number beyond pid_t would change in the cast; none of them names one process.
  if (processId <= 0 || processId > std::numeric_limits<pid_t>::max()) return false;
  return ::kill(static_cast<pid_t>(processId), 0) == 0 || errno == EPERM;
}

SortOptions sortOptionsFromEnvironment() {
  SortOptions options;
  options.runFolder = temporaryFolder();
  options.threads = sortThreadsFromEnvironment();
  options.processId = processId();
  return options;
}

std::string editorFromEnvironment() {
  // VISUAL wins over EDITOR when both are set. The value may carry arguments, as in "code --wait".
  for (const char* variable : {"VISUAL", "EDITOR"}) {
    std::string editor = environment(variable);
    if (!editor.empty()) return editor;
  }
  return "nano";
}

}  // namespace shelfmark
