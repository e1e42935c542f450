#include "common/host/pdf/pdf_settings_from_environment.h"

#include <cstdlib>
#include <fstream>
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

}  // namespace

paper::PdfSettings pdfSettingsFromEnvironment(std::vector<std::string>& problems) {
  paper::PdfSettings settings;
  const std::string file = shelfmarkHome() + "/" + settingsFileName;
  if (std::ifstream in(file); in) {
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> fileProblems;
    paper::applySettingsText(settings, text.str(), fileProblems);
    for (const std::string& problem : fileProblems) problems.push_back(file + " " + problem);
  }
  for (const EnvironmentSetting& setting : environmentSettings) {
    const char* value = std::getenv(setting.variable);
    if (value == nullptr || *value == '\0') continue;
    if (!paper::applySetting(settings, setting.key, value)) {
      problems.push_back(std::string(setting.variable) + "=" + value);
    }
  }
  if (const auto conflict = paper::settingsConflict(settings)) problems.push_back(*conflict);
  return settings;
}

}  // namespace shelfmark
