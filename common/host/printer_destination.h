#pragma once
// Where the printer's byte stream goes on this host: a file appended to, a character device
// (a parallel or USB printer port), the print spooler, a PDF file per job in a folder, or a PDF
// per job on the spooler. SHELFMARK_PRINTER chooses, else the settings file's destination line,
// else the PDF folder in the Shelfmark folder.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/host/stall_watch.h"
#include "common/print/printer.h"

namespace shelfmark {

struct PrinterDestination {
  enum class Kind { File, Spooler, Pdf, SpoolerPdf };
  Kind kind = Kind::Pdf;
  std::string path;   // File: the file or character device; Pdf: the folder
  std::string queue;  // Spooler, SpoolerPdf: the lp destination; empty for the spooler's default
  // The default's folder, made at the first print when missing; a folder the user named must be
  // there.
  bool madeWhenMissing = false;
  bool operator==(const PrinterDestination&) const = default;
};

// The destination a value names, as SHELFMARK_PRINTER and the settings file's destination line
// take it: "lp" and "lp:QUEUE" the spooler, "lp-pdf" and "lp-pdf:QUEUE" a PDF per job on the
// spooler, "pdf:FOLDER" a PDF per job in FOLDER ("pdf:" alone the working directory), "file:PATH"
// and any other value a file or device ("file:" alone the path "", for printerDestination to
// settle). None for an empty value.
std::optional<PrinterDestination> namedDestination(std::string_view value);

// The destination in force: what `setting` (SHELFMARK_PRINTER, nullptr when unset) names, else
// what `configured` (the settings file's destination line) names, its relative paths taken from
// `home`, else PDF files in home/Printed. "file:" alone is the printer file home/printer.prn.
PrinterDestination printerDestination(const char* setting, std::string_view configured,
                                      const std::string& home);

// The destination this process prints to, as printerFromEnvironment opens it.
PrinterDestination printerDestinationFromEnvironment();

// The destination in a clerk's words, with whole paths: "PDF files in /home/jo/.../Printed",
// "the file /home/jo/.../printer.prn", "the print spooler's queue office", "PDF jobs on the
// print spooler's queue office".
std::string destinationText(const PrinterDestination& destination);

// The device of printerDestinationFromEnvironment(). `stall`: how a device that takes no byte is
// waited on.
std::unique_ptr<PrinterDevice> printerFromEnvironment(const StallWatch& stall = {});

}  // namespace shelfmark
