#pragma once
// The patrons READREG registered, sent to the transfer diskette: C:PATRON.DAT copied to
// B:PATRON.DAT, for READSLIP to print their cards and merge them into the master on A:.

#include <string>

#include "shelfmark/data_files.h"
#include "shelfmark/launch.h"

namespace shelfmark::launcher {

enum class PatronSend {
  ready,       // C:PATRON.DAT holds patrons and B: is there
  noPatrons,   // C:PATRON.DAT is missing or empty: READREG registered nobody
  masterCopy,  // C:PATRON.DAT is byte for byte A:PATRON.DAT: READSLIP's copy, not new patrons
  noDiskette,  // the folder of B: is missing
};

struct PatronSendCheck {
  PatronSend state = PatronSend::noPatrons;
  bool replacesFile = false;  // B:PATRON.DAT exists and would be replaced
  long patrons = 0;           // record lines of C:PATRON.DAT
  int error = 0;              // an errno that kept a file from being read; 0 when none
};

PatronSendCheck checkPatronSend(DataAccess& access, const LauncherFolders& folders);

// Why the patrons are not sent, one or two lines for the clerk; "" when they may be.
std::string patronSendRefusal(const PatronSendCheck& check);

// Copies C:PATRON.DAT to B:PATRON.DAT whole (the check first); the line that says what was done.
// 0 when sent, else the errno of the copy (or of the check's read), with `said` naming it.
int sendPatrons(DataAccess& access, const LauncherFolders& folders, std::string& said);

// `shelfmark send-patrons [--replace]`: the same from the command line; an existing
// B:PATRON.DAT is replaced only with --replace.
int sendPatronsCommand(Launch& launch);

}  // namespace shelfmark::launcher
