#pragma once
// Where a clerk's data lives, as whole host paths: the Shelfmark home, its drive folders (C: is
// the home's C folder, wherever the launcher was started), the PDF folder and the settings file.

#include <string>

#include "common/files/drives.h"

namespace shelfmark::launcher {

struct LauncherFolders {
  std::string home;     // $SHELFMARK_HOME, default ${XDG_DATA_HOME:-$HOME/.local/share}/shelfmark
  DriveFolders drives;  // A: and B: as the programs see them; C: at home/C
  std::string printed;  // home/Printed, where a print job goes when no destination is set
  std::string settingsFile;  // home/printer.conf
};

// The folders of this process's environment, each made whole against the working directory.
LauncherFolders launcherFoldersFromEnvironment();

}  // namespace shelfmark::launcher
