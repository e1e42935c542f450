#pragma once
// A launcher command run on string streams over temporary drive folders A, B and C.

#include <sstream>
#include <string>
#include <vector>

#include "shelfmark/launch.h"
#include "tests/support/temporary_drives.h"

namespace shelfmark::launcher::testing {

using shelfmark::testing::fileBytes;
using shelfmark::testing::writeBytes;

struct CommandResult {
  int status = -1;
  std::string out;
  std::string err;
};

class LauncherRun {
 public:
  LauncherFolders folders() const {
    LauncherFolders folders;
    folders.home = drives.root().string();
    folders.drives = drives.folders();
    return folders;
  }

  // `command` with `args`, the clerk's answers in `input`.
  template <typename Command>
  CommandResult run(Command command, std::vector<std::string> args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    Launch launch{std::move(args), in, out, err, folders()};
    CommandResult result;
    result.status = command(launch);
    result.out = out.str();
    result.err = err.str();
    return result;
  }

  std::filesystem::path on(char drive, std::string_view name) const {
    return drives.on(drive, name);
  }

  shelfmark::testing::TemporaryDrives drives;
};

}  // namespace shelfmark::launcher::testing
