#pragma once
// The page printer's settings as the user leaves them for a run: the settings file in the
// Shelfmark folder, with the environment's variables over it (pdf_settings.h names both).

#include <string>
#include <vector>

#include "common/paper/pdf_settings.h"

namespace shelfmark {

// $SHELFMARK_HOME/printer.conf: the page printer's settings and where printing goes.
std::string printerSettingsFile();

// The value of the settings file's destination line; empty when it has none, or there is no
// file.
std::string destinationFromSettingsFile();

// The settings in $SHELFMARK_HOME/printer.conf with the environment's over them; each one it
// cannot take is named in `problems`.
paper::PdfSettings pdfSettingsFromEnvironment(std::vector<std::string>& problems);

}  // namespace shelfmark
