#include "common/host/printer_destination.h"

#include <cstdlib>
#include <filesystem>

#include "common/host/file_printer_device.h"
#include "common/host/host_environment.h"
#include "common/host/pdf/pdf_printer_device.h"
#include "common/host/pdf/pdf_settings_from_environment.h"
#include "common/host/spooler_printer_device.h"

namespace shelfmark {

PrinterDestination printerDestination(const char* setting, const std::string& home) {
  const std::string value = setting ? setting : "";
  if (value.empty()) return {PrinterDestination::Kind::File, home + "/printer.prn", ""};
  if (value == "lp") return {PrinterDestination::Kind::Spooler, "", ""};
  if (value.starts_with("lp:")) return {PrinterDestination::Kind::Spooler, "", value.substr(3)};
  if (value.starts_with("pdf:")) {
    return {PrinterDestination::Kind::Pdf, value.size() > 4 ? value.substr(4) : ".", ""};
  }
  return {PrinterDestination::Kind::File, value, ""};
}

PrinterDestination printerDestinationFromEnvironment() {
  const char* setting = std::getenv("SHELFMARK_PRINTER");
  const bool isDefault = setting == nullptr || *setting == '\0';
  return printerDestination(setting, isDefault ? shelfmarkHome() : std::string());
}

std::string destinationText(const PrinterDestination& destination) {
  const auto whole = [](const std::string& path) {
    return std::filesystem::absolute(path).lexically_normal().string();
  };
  switch (destination.kind) {
    case PrinterDestination::Kind::Spooler:
      return destination.queue.empty() ? "the print spooler's default queue"
                                       : "the print spooler's queue " + destination.queue;
    case PrinterDestination::Kind::Pdf:
      return "PDF files in " + whole(destination.path);
    case PrinterDestination::Kind::File:
      break;
  }
  return "the file " + whole(destination.path);
}

std::unique_ptr<PrinterDevice> printerFromEnvironment(const StallWatch& stall) {
  const char* setting = std::getenv("SHELFMARK_PRINTER");
  const bool isDefault = setting == nullptr || *setting == '\0';
  const PrinterDestination destination = printerDestinationFromEnvironment();
  if (destination.kind == PrinterDestination::Kind::Spooler) {
    auto spooler = std::make_unique<SpoolerPrinterDevice>(destination.queue);
    spooler->watchStalls(stall);
    return spooler;
  }
  if (destination.kind == PrinterDestination::Kind::Pdf) {
    return std::make_unique<PdfPrinterDevice>(destination.path, pdfSettingsFromEnvironment);
  }
  auto file = std::make_unique<FilePrinterDevice>(destination.path, isDefault);
  file->watchStalls(stall);
  return file;
}

}  // namespace shelfmark
