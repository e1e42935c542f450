#pragma once
// A whole program on the services of RunServices, made over the run's Runtime, run whole or a
// job at a time. Each program's *_run.h names its run.

#include <string_view>
#include <type_traits>

#include "tests/real_disk.h"
#include "tests/support/run_services.h"

namespace shelfmark::testing {

// Whether a program sorts, renames and copies, and so has the command interpreter.
enum class Shell { none, commandShell };

// What the tests know of a program: how it runs whole, its name in the failure report, and
// whether it has the interpreter.
template <class Program, auto runWhole, const char* const& moduleName, Shell interpreter>
class ProgramRun : public RunServices {
 public:
  explicit ProgramRun(FileSystem& below = realDisk(), Printing printing = {})
      : RunServices(below, interpreter == Shell::commandShell, printing) {}

  Program program = made(rt);

  // Types the keys, then runs the whole program until it ends or waits for a key beyond them.
  void run(std::string_view keys) {
    terminal.type(keys);
    runAs(moduleName, [this] { runWhole(program); });
  }
  // The same with the answers given to `typing`.
  void run() { run(typing.script()); }

  // One job of the program, or a step of one, on its own after the keys: true when it came
  // back, false when it waited for a key beyond them.
  template <class Job>
  bool runJob(Job job, std::string_view keys) {
    terminal.type(keys);
    return runPart([&] { job(program); });
  }
  template <class Job>
  bool runJob(Job job) {
    return runJob(job, typing.script());
  }
  // The job under the runner, which ends it every way a program ends: the exit status.
  template <class Job>
  int runJobToEnd(Job job, std::string_view keys) {
    terminal.type(keys);
    return runAs(moduleName, [&] { job(program); });
  }

 private:
  static Program made(Runtime& runtime) {
    if constexpr (std::is_aggregate_v<Program>) {
      return {runtime, {}};
    } else {
      return Program{runtime};
    }
  }
};

}  // namespace shelfmark::testing
