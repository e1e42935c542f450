// Every file-system call of a whole scenario made to fail in turn, and a break at every step:
// a clean run counts the calls and the key waits and pictures the disk before each call; then
// each call fails (or a break comes there, or at a key wait) in a run of its own, and the run
// must end as a failure, a break or the notice of an unsorted file says, with every record
// that was on disk still there, no line half-written, no stray file and no file left open.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/files/file_failure.h"
#include "tests/faults/scenarios.h"
#include "tests/real_disk.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/screens.h"
#include "tests/support/temporary_drives.h"

namespace shelfmark::testing {
namespace {

namespace fs = std::filesystem;

using DriveState = std::map<std::string, std::string>;  // "A:NAME" -> its bytes

constexpr const char* folderMark = "<folder>";

DriveState driveState(const DriveFolders& drives) {
  DriveState state;
  for (char drive : {'A', 'B', 'C'}) {
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(drives.of(drive).path, missing)) {
      const std::string name = std::string(1, drive) + ":" + entry.path().filename().string();
      state[name] = entry.is_regular_file() ? fileBytes(entry.path()) : folderMark;
    }
  }
  return state;
}

std::set<std::string> wholeLines(const std::string& bytes) {
  std::set<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.insert(bytes.substr(start, end + 2 - start));
  }
  return lines;
}

// The failure report's message, or "" when the screen shows none.
std::string reportedMessage(const std::string& screen, const std::string& moduleName) {
  const std::string tail = " in module " + moduleName;
  for (const std::string& row : rowsOf(screen)) {
    const std::size_t at = row.rfind(tail);
    if (at != std::string::npos && at + tail.size() == row.size()) return row.substr(0, at);
  }
  return "";
}

// A row that holds `text` and blanks only.
bool hasRow(const std::string& screen, const std::string& text) {
  for (const std::string& row : rowsOf(screen)) {
    const std::size_t at = row.find_first_not_of(' ');
    if (at != std::string::npos && row.substr(at) == text) return true;
  }
  return false;
}

// Where the sort puts its runs (TemporaryDrives::sortOptions), apart for each run so that none
// can be overlooked.
class RunFolder {
 public:
  explicit RunFolder(const DriveFolders& drives)
      : path_(fs::path(drives.a.path).parent_path() / "runs") {}
  bool empty() const { return fs::is_empty(path_); }
  std::string names() const {
    std::string listed;
    for (const auto& entry : fs::directory_iterator(path_))
      listed += " " + entry.path().filename().string();
    return listed;
  }

 private:
  fs::path path_;
};

// What the scenario does undisturbed.
struct CleanRun {
  DriveState before, after;
  std::vector<DriveState> beforeCall;  // [n]: the disk when call n + 1 was made
  std::vector<std::string> callNames;  // [n]: call n + 1 and its file
  std::vector<int> callsAtWait;        // the calls made before each key wait
  std::set<std::string> contents;      // every content any file had at any moment
  int status = 0;
  std::string printed;
  int calls() const { return static_cast<int>(callNames.size()); }
  // The disk once `made` calls were made.
  const DriveState& afterCalls(int made) const { return made < calls() ? beforeCall[made] : after; }
};

CleanRun runClean(const Scenario& scenario) {
  CleanRun clean;
  FaultyFileSystem faults(realDisk());  // every call counted
  faults.skipSyncs();                   // whether a sync fails is what the runs look at
  auto run = scenario.start(faults);
  RunFolder runs(run->drives());
  clean.before = driveState(run->drives());
  faults.beforeEachCall = [&](int, FileCall call, const std::string& file) {
    clean.beforeCall.push_back(driveState(run->drives()));
    clean.callNames.push_back(std::string(callName(call)) + " " + file);
  };
  run->terminal().onWait = [&](std::size_t) { clean.callsAtWait.push_back(faults.calls()); };
  run->run();
  faults.beforeEachCall = nullptr;
  clean.after = driveState(run->drives());
  clean.status = run->status();
  clean.printed = run->printed();
  for (const DriveState& state : clean.beforeCall) {
    for (const auto& [name, bytes] : state) clean.contents.insert(bytes);
  }
  for (const auto& [name, bytes] : clean.after) clean.contents.insert(bytes);
  const std::string screen = run->console().screen().text();
  EXPECT_EQ(reportedMessage(screen, scenario.moduleName), "") << "clean run\n" << screen;
  EXPECT_EQ(clean.status, scenario.cleanStatus) << "clean run\n" << screen;
  for (const auto& [name, lines] : scenario.cleanLines) {
    EXPECT_EQ(wholeLines(clean.after[name]).size(), lines) << "clean run, " << name;
  }
  EXPECT_TRUE(runs.empty());
  // So that call N of a disturbed run is the call N of this one.
  EXPECT_EQ(faults.threads().size(), 1u) << "the sort ran calls on threads of its own";
  return clean;
}

// How a disturbed run is to end.
struct Disturbance {
  std::string what;                // for the messages: "call 17 (write A:PATRON.DAT)" ...
  std::set<std::string> messages;  // the failure messages the report may give; none: a break
  const DriveState* confirmed;     // the disk when the disturbance came
};

// Checks a disturbed run after its end; the messages name the first thing that is wrong.
// True when the run told of the disturbance, false when it ended as the clean run did.
bool checkEnd(const Scenario& scenario, const CleanRun& clean, const Disturbance& d,
              ScenarioRun& run, const FaultyFileSystem& faults, const RunFolder& runs) {
  const std::string screen = run.console().screen().text();
  const DriveState after = driveState(run.drives());
  const std::string context = d.what + "\n" + screen;
  const bool unchanged =
      run.status() == clean.status && after == clean.after && run.printed() == clean.printed;

  bool endedAsTold;
  if (d.messages.empty()) {
    endedAsTold = run.status() == 130 && hasRow(screen, "*Break*");
  } else if (run.status() == 1) {
    const std::string message = reportedMessage(screen, scenario.moduleName);
    endedAsTold = d.messages.count(message) ||
                  (scenario.failureScreen && message.empty() && hasRow(screen, "PROBLEM!"));
  } else {
    std::vector<std::string> screens = run.terminal().waits;
    screens.push_back(screen);
    endedAsTold = false;
    for (const std::string& shown : screens) {
      for (const std::string& told : scenario.goesOnWith) {
        if (shown.find(told) != std::string::npos) endedAsTold = true;
      }
    }
  }
  EXPECT_TRUE(endedAsTold || unchanged)
      << "how the run ended, status " << run.status() << ", " << context;

  std::set<std::string> kept;
  for (const auto& [name, bytes] : after) {
    const std::set<std::string> lines = wholeLines(bytes);
    kept.insert(lines.begin(), lines.end());
    const auto old = clean.before.find(name);
    if (old != clean.before.end() && old->second == bytes) continue;
    const bool workFile = std::find(scenario.workFiles.begin(), scenario.workFiles.end(), name) !=
                          scenario.workFiles.end();
    EXPECT_TRUE(old != clean.before.end() || clean.after.count(name) || workFile)
        << name << " left behind, " << context;
    bool wholePrefix = false;
    for (const std::string& seen : clean.contents) {
      if (seen.starts_with(bytes) && (bytes == seen || bytes.empty() || bytes.ends_with("\r\n")))
        wholePrefix = true;
    }
    EXPECT_TRUE(wholePrefix) << name << " holds what no whole record line explains: '" << bytes
                             << "', " << context;
  }
  for (const std::string& file : scenario.keptFiles) {
    const auto held = d.confirmed->find(file);
    if (held == d.confirmed->end()) continue;
    for (const std::string& line : wholeLines(held->second)) {
      EXPECT_TRUE(kept.count(line)) << "lost from " << file << ": " << line << context;
    }
  }
  EXPECT_EQ(faults.openFiles(), 0u) << context;
  EXPECT_TRUE(runs.empty()) << "a sort run left behind:" << runs.names() << ", " << context;
  return endedAsTold;
}

std::set<std::string> messagesFor(int error) {
  std::set<std::string> messages;
  for (FileStep step :
       {FileStep::findFile, FileStep::openFile, FileStep::changeDrive, FileStep::transfer}) {
    messages.insert(fileFailureMessage(error, step));
  }
  return messages;
}

enum class Disturbed { failingCall, breakAtCall, breakAtKeyWait };

struct MatrixCase {
  std::size_t scenario;  // index in scenarios()
  Disturbed fault;
  int error;  // for a failing call
};

std::string caseName(const ::testing::TestParamInfo<MatrixCase>& info) {
  const MatrixCase& c = info.param;
  std::string name = scenarios()[c.scenario].name;
  switch (c.fault) {
    case Disturbed::failingCall:
      return name + "_" + strerrorname_np(c.error);
    case Disturbed::breakAtCall:
      return name + "_BreakAtEachCall";
    case Disturbed::breakAtKeyWait:
      return name + "_BreakAtEachKeyWait";
  }
  return name;
}

class FaultMatrix : public ::testing::TestWithParam<MatrixCase> {};

TEST_P(FaultMatrix, EveryStepDisturbedEndsAsToldAndKeepsEveryRecord) {
  const MatrixCase& c = GetParam();
  const Scenario& scenario = scenarios()[c.scenario];
  const CleanRun clean = runClean(scenario);
  ASSERT_GT(clean.calls(), 0);
  const int steps = c.fault == Disturbed::breakAtKeyWait
                        ? static_cast<int>(clean.callsAtWait.size())
                        : clean.calls();
  RecordProperty("calls", clean.calls());
  RecordProperty("keyWaits", static_cast<int>(clean.callsAtWait.size()));
  int told = 0;  // steps whose disturbance the run told of; the others changed nothing
  for (int step = 1; step <= steps; ++step) {
    FaultyFileSystem faults(realDisk());
    faults.skipSyncs();
    auto run = scenario.start(faults);
    RunFolder runs(run->drives());
    Disturbance d;
    switch (c.fault) {
      case Disturbed::failingCall:
        // A failing write is cut short, as on a disk that fills up in the middle of it.
        faults.fail({.error = c.error, .after = step - 1, .times = 1, .cutsShort = true});
        d.messages = messagesFor(c.error);
        break;
      case Disturbed::breakAtCall:
        // The call goes through, a break raised just before it.
        faults.fail({.after = step - 1, .times = 1, .instead = [&terminal = run->terminal()] {
                       terminal.raiseBreak();
                     }});
        break;
      case Disturbed::breakAtKeyWait:
        // The break takes the place of the key; one more key ends the closing wait.
        run->terminal().onWait = [&run, step](std::size_t wait) {
          if (static_cast<int>(wait) + 1 != step) return;
          run->terminal().raiseBreak();
          run->terminal().type("x");
        };
        break;
    }
    if (c.fault == Disturbed::breakAtKeyWait) {
      d.what = "key wait " + std::to_string(step);
      d.confirmed = &clean.afterCalls(clean.callsAtWait[step - 1]);
    } else {
      d.what = "call " + std::to_string(step) + " of " + std::to_string(clean.calls()) + " (" +
               clean.callNames[step - 1] + ")";
      d.confirmed = &clean.beforeCall[step - 1];
    }
    run->run();
    if (checkEnd(scenario, clean, d, *run, faults, runs)) ++told;
    if (HasFailure()) return;  // the first step that goes wrong says enough
  }
  RecordProperty("told", told);
}

std::vector<MatrixCase> wholeMatrix() {
  std::vector<MatrixCase> cases;
  for (std::size_t s = 0; s < scenarios().size(); ++s) {
    for (int error : {ENOSPC, EIO, EACCES, EROFS})
      cases.push_back({s, Disturbed::failingCall, error});
    cases.push_back({s, Disturbed::breakAtCall, 0});
    cases.push_back({s, Disturbed::breakAtKeyWait, 0});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Whole, FaultMatrix, ::testing::ValuesIn(wholeMatrix()), caseName);

}  // namespace
}  // namespace shelfmark::testing
