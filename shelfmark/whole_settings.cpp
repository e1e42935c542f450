/*
 * Turns relative paths in settings into whole ones and reports just those that changed.
 * wholeSettings sends the printer setting through wholePrinterSetting, which sets queue names and
 * prefixes apart, and other settings straight to wholePath.
 */
#include "shelfmark/whole_settings.h"

#include <filesystem>
#include <string_view>

namespace shelfmark::launcher {
namespace {

constexpr std::string_view printerSetting = "SHELFMARK_PRINTER";

bool namesQueue(const std::string& value) {
  return value == "lp" || value.starts_with("lp:") || value == "lp-pdf" ||
         value.starts_with("lp-pdf:");
}

}  // namespace

std::string wholePath(const std::string& path, const std::string& startFolder) {
  // A path from the root is returned untouched, dots included; a relative one is joined and tidied
  // as text, without looking at the disk: ../data from /home/src gives /home/data.
  if (path.starts_with('/')) return path;
  if (path.empty()) return startFolder;
  return (std::filesystem::path(startFolder) / path).lexically_normal().string();
}

std::string wholePrinterSetting(const std::string& value, const std::string& startFolder) {
  // Queue names must be caught before the last line, which would turn lp into a file in the start
  // folder.
  if (value.empty() || namesQueue(value)) return value;
  for (const std::string_view prefix : {"pdf:", "file:"}) {
    if (value.starts_with(prefix)) {
      // `file:` alone names no file: the printer's own reading of it stands.
      if (value.size() == prefix.size() && prefix == "file:") return value;
      // With pdf: alone the remainder is empty, so wholePath gives the start folder behind the
      // prefix.
      return std::string(prefix) + wholePath(value.substr(prefix.size()), startFolder);
    }
  }
  return wholePath(value, startFolder);
}

std::vector<Setting> wholeSettings(const std::vector<Setting>& given,
                                   const std::string& startFolder) {
  std::vector<Setting> changed;
  for (const auto& [name, value] : given) {
    if (value.empty()) continue;
    const std::string whole = name == printerSetting ? wholePrinterSetting(value, startFolder)
                                                     : wholePath(value, startFolder);
    if (whole != value) changed.emplace_back(name, whole);
  }
  return changed;
}

const std::vector<std::string>& pathSettingNames() {
  static const std::vector<std::string> names = {"SHELFMARK_HOME", "SHELFMARK_DRIVE_A",
                                                 "SHELFMARK_DRIVE_B", std::string(printerSetting)};
  return names;
}

}  // namespace shelfmark::launcher
