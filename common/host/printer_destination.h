#pragma once
// Where the printer's byte stream goes on this host: a file appended to, a character device
// (a parallel or USB printer port), the print spooler, or a PDF file per job.
// SHELFMARK_PRINTER chooses.

#include <memory>
#include <string>

#include "common/host/stall_watch.h"
#include "common/print/printer.h"

namespace shelfmark {

struct PrinterDestination {
  enum class Kind { File, Spooler, Pdf };
  Kind kind = Kind::File;
  std::string path;   // File: the file or character device; Pdf: the folder
  std::string queue;  // Spooler: the lp destination; empty for the spooler's default
  bool operator==(const PrinterDestination&) const = default;
};

// The destination for a SHELFMARK_PRINTER value (nullptr when unset): unset or empty is the
// file printer.prn in `home`; "lp" and "lp:QUEUE" are the spooler; "pdf:FOLDER" is a PDF file
// per job in FOLDER (the working directory when empty); anything else is a path.
PrinterDestination printerDestination(const char* setting, const std::string& home);

// The destination this process prints to: SHELFMARK_PRINTER when set, else the default.
PrinterDestination printerDestinationFromEnvironment();

// The destination in a clerk's words, with whole paths: "PDF files in /home/jo/.../Printed",
// "the file /home/jo/.../printer.prn", "the print spooler's queue office".
std::string destinationText(const PrinterDestination& destination);

// The device SHELFMARK_PRINTER names (the file printer.prn in $SHELFMARK_HOME when unset).
// `stall`: how a device that takes no byte is waited on.
std::unique_ptr<PrinterDevice> printerFromEnvironment(const StallWatch& stall = {});

}  // namespace shelfmark
