/*
 * Builds the printer settings of a run in two layers: the text of printer.conf first, then the
 * environment variables that are set and not empty, so that a variable has the last word on its
 * key. What a layer cannot take is appended to the caller's list, and the remaining settings are
 * still applied. The destination line comes from the same file, through a call of its own that
 * reads the file anew.
 */
#include "common/host/pdf/pdf_settings_from_environment.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "common/host/host_environment.h"

namespace shelfmark {
namespace {

constexpr const char* settingsFileName = "printer.conf";

struct EnvironmentSetting {
  const char* variable;
  const char* key;
};
constexpr EnvironmentSetting environmentSettings[] = {
    {"SHELFMARK_PRINTER_OFFSET", "offset"},
    {"SHELFMARK_LABEL_WIDTH", "label-width"},
    {"SHELFMARK_CARD_SHEET", "card-sheet"},
    {"SHELFMARK_LABEL_SHEET", "label-sheet"},
};

// The settings file's text; none when there is no file.
std::optional<std::string> settingsText(const std::string& file) {
  std::ifstream in(file);
  // A file that cannot be opened, whatever the cause, counts as no file, and no problem is named.
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::string printerSettingsFile() {
  return shelfmarkHome() + "/" + settingsFileName;
}

std::string destinationFromSettingsFile() {
  const std::optional<std::string> text = settingsText(printerSettingsFile());
  return text ? paper::destinationSetting(*text) : std::string();
}

paper::PdfSettings pdfSettingsFromEnvironment(std::vector<std::string>& problems) {
  paper::PdfSettings settings;
  const std::string file = printerSettingsFile();
  if (const std::optional<std::string> text = settingsText(file)) {
    std::vector<std::string> fileProblems;
    paper::applySettingsText(settings, *text, fileProblems);
    for (const std::string& problem : fileProblems) problems.push_back(file + " " + problem);
  }
  for (const EnvironmentSetting& setting : environmentSettings) {
    const char* value = std::getenv(setting.variable);
    if (value == nullptr || *value == '\0') continue;
    if (!paper::applySetting(settings, setting.key, value)) {
      problems.push_back(std::string(setting.variable) + "=" + value);
    }
  }
  // Asked once both layers are in, because it judges the merged settings.
  if (const auto conflict = paper::settingsConflict(settings)) problems.push_back(*conflict);
  return settings;
}

}  // namespace shelfmark
