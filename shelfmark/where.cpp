/*
 * Writes the folders held in the launch, the printer destination and the settings file to the
 * launch's output, one to a line, and refuses any argument before printing.
 */
#include "shelfmark/where.h"

#include <ostream>

#include "common/exit_status.h"
#include "common/host/printer_destination.h"

namespace shelfmark::launcher {

int whereCommand(Launch& launch) {
  if (!launch.args.empty()) {
    launch.err << "shelfmark where: takes no arguments\n";
    return exitUsage;
  }
  const LauncherFolders& folders = launch.folders;
  std::ostream& out = launch.out;
  // The paths come from launch.folders as they stand, while the printer destination is read from
  // the environment at each call.
  out << "Shelfmark folder  " << folders.home << "\n"
      << "Drive A:          " << folders.drives.a.path << "  (the card file, the accession "
      << "register, the patron master)\n"
      << "Drive B:          " << folders.drives.b.path << "  (the transfer diskette)\n"
      << "Drive C:          " << folders.drives.c.path << "  (READREG's patrons)\n"
      << "Printing goes to  " << destinationText(printerDestinationFromEnvironment()) << "\n"
      << "Settings file     " << folders.settingsFile << "\n";
  return exitNormal;
}

}  // namespace shelfmark::launcher
