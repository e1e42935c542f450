#include "common/host/printer_destination.h"

#include <cstdlib>

#include "common/host/file_printer_device.h"
#include "common/host/host_environment.h"
#include "common/host/pdf/pdf_printer_device.h"
#include "common/host/pdf/pdf_settings_from_environment.h"
#include "common/host/pdf/spooler_pdf_printer_device.h"
#include "common/host/spooler_printer_device.h"

namespace shelfmark {
namespace {

using Kind = PrinterDestination::Kind;

// The prefixes of the values, longest first where one begins another.
struct Prefix {
  std::string_view text;
  Kind kind;
};
constexpr Prefix prefixes[] = {
    {"lp-pdf:", Kind::SpoolerPdf},
    {"lp:", Kind::Spooler},
    {"pdf:", Kind::Pdf},
    {"file:", Kind::File},
};

// The folder PDFs go to when nothing names a destination, in the Shelfmark folder.
constexpr const char* defaultPdfFolder = "Printed";
// The printer file "file:" alone names in the settings file: where it always was.
constexpr const char* printerFileName = "printer.prn";

bool isRelative(const std::string& path) {
  return !path.empty() && path.front() != '/';
}

// "file:" alone is the printer file where it always was, made with its folder when missing.
PrinterDestination withPrinterFile(PrinterDestination destination, const std::string& home) {
  if (destination.kind == Kind::File && destination.path.empty()) {
    destination.path = home + "/" + printerFileName;
    destination.madeWhenMissing = true;
  }
  return destination;
}

// A destination of the settings file: it lives in the Shelfmark folder, and so do its paths.
PrinterDestination fromHome(PrinterDestination destination, const std::string& home) {
  std::string& path = destination.path;
  if (path == ".") {
    path = home;
  } else if (isRelative(path)) {
    path = home + "/" + path;
  }
  return withPrinterFile(destination, home);
}

}  // namespace

std::optional<PrinterDestination> namedDestination(std::string_view value) {
  if (value.empty()) return std::nullopt;
  if (value == "lp") return PrinterDestination{Kind::Spooler, "", "", false};
  if (value == "lp-pdf") return PrinterDestination{Kind::SpoolerPdf, "", "", false};
  for (const Prefix& prefix : prefixes) {
    if (!value.starts_with(prefix.text)) continue;
    const std::string rest(value.substr(prefix.text.size()));
    switch (prefix.kind) {
      case Kind::Spooler:
      case Kind::SpoolerPdf:
        return PrinterDestination{prefix.kind, "", rest, false};
      case Kind::Pdf:
        return PrinterDestination{Kind::Pdf, rest.empty() ? "." : rest, "", false};
      case Kind::File:
        break;
    }
    return PrinterDestination{Kind::File, rest, "", false};
  }
  return PrinterDestination{Kind::File, std::string(value), "", false};
}

PrinterDestination printerDestination(const char* setting, std::string_view configured,
                                      const std::string& home) {
  if (auto named = namedDestination(setting ? setting : "")) return withPrinterFile(*named, home);
  if (auto named = namedDestination(configured)) return fromHome(*named, home);
  return {Kind::Pdf, home + "/" + defaultPdfFolder, "", true};
}

PrinterDestination printerDestinationFromEnvironment() {
  const char* setting = std::getenv("SHELFMARK_PRINTER");
  // The settings file is read only when it is the one to say.
  const bool set = setting != nullptr && *setting != '\0';
  return printerDestination(setting, set ? "" : destinationFromSettingsFile(), shelfmarkHome());
}

std::string destinationText(const PrinterDestination& destination) {
  std::string queue = destination.queue.empty() ? "the print spooler's default queue"
                                                : "the print spooler's queue " + destination.queue;
  switch (destination.kind) {
    case Kind::Spooler:
      return queue;
    case Kind::SpoolerPdf:
      return "PDF jobs on " + queue;
    case Kind::Pdf:
      return "PDF files in " + wholePath(destination.path);
    case Kind::File:
      break;
  }
  return "the file " + wholePath(destination.path);
}

std::unique_ptr<PrinterDevice> printerFromEnvironment(const StallWatch& stall) {
  const PrinterDestination destination = printerDestinationFromEnvironment();
  switch (destination.kind) {
    case Kind::Spooler: {
      auto spooler = std::make_unique<SpoolerPrinterDevice>(destination.queue);
      spooler->watchStalls(stall);
      return spooler;
    }
    case Kind::SpoolerPdf:
      return std::make_unique<SpoolerPdfPrinterDevice>(
          destination.queue, pdfSettingsFromEnvironment, temporaryFolder());
    case Kind::Pdf: {
      auto pdf = std::make_unique<PdfPrinterDevice>(destination.path, pdfSettingsFromEnvironment);
      if (destination.madeWhenMissing) pdf->makeFolderWhenMissing();
      return pdf;
    }
    case Kind::File:
      break;
  }
  auto file = std::make_unique<FilePrinterDevice>(destination.path, destination.madeWhenMissing);
  file->watchStalls(stall);
  return file;
}

}  // namespace shelfmark
