/*
 * Looks up one of four programs in a fixed table and runs it as a child process. The command
 * functions go through runProgramWord, which finds the row by binary name and hands it to
 * startProgram. That makes the drive folders first, then fills in the path, words, folder and
 * settings, and waits for the child's exit status. The table is constant and nothing is kept
 * between calls.
 */
#include "shelfmark/program_start.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "common/host/child_process.h"
#include "common/host/host_environment.h"
#include "common/host/program_main.h"
#include "shelfmark/whole_settings.h"

namespace shelfmark::launcher {
namespace {

// Both lookups match exactly, case included: "READREG" is found only as a module and "readreg"
// only as a binary. The pointers they return point into this table and stay valid for the whole
// run.
constexpr ProgramRow programs[] = {
    {"BOOKSLIP", "bookslip", "catalogue new books, print cards and labels"},
    {"STOCKROLL", "stockroll", "the accession register report"},
    {"READREG", "readreg", "the patron register and list"},
    {"READSLIP", "readslip", "patron cards and the transfer into the master"},
};

constexpr int cannotStart = 127;  // what a shell answers for a program it cannot run

std::vector<Setting> settingsOfEnvironment() {
  std::vector<Setting> given;
  for (const std::string& name : pathSettingNames()) {
    given.emplace_back(name, environmentSetting(name.c_str()));
  }
  return given;
}

// The folders the program finds in place, as `make run` always made them.
bool makeDriveFolders(const LauncherFolders& folders, std::ostream& err) {
  // C: is listed unconditionally because the child is started in it.
  std::vector<std::string> needed = {folders.drives.c.path};
  for (const DriveFolder& drive : {folders.drives.a, folders.drives.b}) {
    if (drive.createWhenMissing) needed.push_back(drive.path);
  }
  for (const std::string& folder : needed) {
    std::error_code error;
    // A folder that already exists leaves `error` clear, so only a real failure ends the start.
    std::filesystem::create_directories(folder, error);
    if (error) {
      err << "shelfmark: cannot make the folder " << folder << ": " << error.message() << "\n";
      return false;
    }
  }
  return true;
}

// startProgram uses the row without testing it for null, so `binary` must be a name in the table.
int runProgramWord(Launch& launch, std::string_view binary) {
  return startProgram({programWithBinary(binary), launch.args, ""}, launch.folders, launch.err);
}

}  // namespace

std::span<const ProgramRow> programRows() {
  return programs;
}

const ProgramRow* programStartedAs(std::string_view startName) {
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept;
  // "/usr/bin/READREG" is cut at 9 and leaves "READREG".
  const std::string_view base = startName.substr(startName.find_last_of('/') + 1);
  for (const ProgramRow& row : programs) {
    if (row.module == base) return &row;
  }
  return nullptr;
}

const ProgramRow* programWithBinary(std::string_view binary) {
  for (const ProgramRow& row : programs) {
    if (row.binary == binary) return &row;
  }
  return nullptr;
}

int startProgram(const ProgramStart& start, const LauncherFolders& folders, std::ostream& err) {
  if (!makeDriveFolders(folders, err)) return cannotStart;
  ChildProgram child;
  child.path = ownBinaryFolder() + "/" + std::string(start.program->binary);
  child.words.emplace_back(start.program->binary);
  child.words.insert(child.words.end(), start.args.begin(), start.args.end());
  child.folder = folders.drives.c.path;
  std::error_code unknown;  // a start folder removed meanwhile: relative names stay relative
  // The child runs in C:, where a relative path in a setting would mean another place, so paths
  // are made whole here against the launcher's own folder.
  child.settings =
      wholeSettings(settingsOfEnvironment(), std::filesystem::current_path(unknown).string());
  // Added after the settings were made whole, so this path is passed just as the caller gave it.
  if (!start.endLinesFile.empty()) child.settings.emplace_back(endLinesSetting, start.endLinesFile);
  const int status = runChildProgram(child);
  // Below zero the child did not start. Any other status is the child's own and is passed on as it
  // is, so a child that itself ends with 127 gives the caller the same number.
  if (status < 0) {
    err << "shelfmark: cannot start " << child.path << ": " << std::strerror(errno) << "\n";
    return cannotStart;
  }
  return status;
}

int bookslipCommand(Launch& launch) {
  return runProgramWord(launch, "bookslip");
}
int stockrollCommand(Launch& launch) {
  return runProgramWord(launch, "stockroll");
}
int readregCommand(Launch& launch) {
  return runProgramWord(launch, "readreg");
}
int readslipCommand(Launch& launch) {
  return runProgramWord(launch, "readslip");
}

}  // namespace shelfmark::launcher
