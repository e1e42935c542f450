#pragma once
// One whole scenario of each program, over a file system the matrix chooses: BOOKSLIP's batch of
// three books and its card job (once more over an earlier batch), STOCKROLL's report, READREG's
// entry of two patrons and its sort, READSLIP's transfer.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/console/console.h"
#include "common/files/drives.h"
#include "common/files/file_system.h"
#include "common/testing/scripted_terminal.h"

namespace shelfmark::testing {

// One run: the program with its files laid and its keys ready.
class ScenarioRun {
 public:
  virtual ~ScenarioRun() = default;
  // Types the keys, and one spare key for a closing wait or a notice the run may bring, and runs
  // the program until it ends or waits for a key beyond them.
  virtual void run() = 0;
  virtual DriveFolders drives() const = 0;
  virtual ScriptedTerminal& terminal() = 0;
  virtual const Console& console() const = 0;
  virtual int status() const = 0;                  // -1 while the program still waits for a key
  virtual const std::string& printed() const = 0;  // the printer's bytes
};

struct Scenario {
  const char* name;
  const char* moduleName;              // as the failure report names the program
  bool failureScreen;                  // the program shows its own screen, not the report
  std::vector<std::string> keptFiles;  // "A:ACCESS.DAT": the files that hold confirmed records
  // Work files made from the records, which a failure may leave and the next run makes again.
  std::vector<std::string> workFiles;
  // What the program shows when a step did not do its work and the program goes on.
  std::vector<std::string> goesOnWith;
  std::unique_ptr<ScenarioRun> (*start)(FileSystem&);
  // The undisturbed run: its exit status (-1: it waits for a key at the end of the keys) and
  // the record lines then in the files it makes or extends.
  int cleanStatus;
  std::map<std::string, std::size_t> cleanLines;
};

const std::vector<Scenario>& scenarios();
const Scenario& scenarioNamed(std::string_view name);

}  // namespace shelfmark::testing
