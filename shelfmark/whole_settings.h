#pragma once
// The settings a program is started with, made whole against the folder the launcher was
// started in: the program starts in C:, where a relative folder or printer file would name
// another place than the clerk meant (`make run` in the source tree, `SHELFMARK_PRINTER=pdf:out`).

#include <string>
#include <utility>
#include <vector>

namespace shelfmark::launcher {

using Setting = std::pair<std::string, std::string>;  // a variable's name and its value

// A folder or file name as a whole path: a relative one joined to `startFolder`.
std::string wholePath(const std::string& path, const std::string& startFolder);

// A printer destination with its path made whole: `pdf:REL`, `file:REL` and a plain relative
// path; `pdf:` alone is the start folder. `lp`, `lp:QUEUE`, `lp-pdf`, `lp-pdf:QUEUE` name a
// queue, not a path, and stay as they are.
std::string wholePrinterSetting(const std::string& value, const std::string& startFolder);

// Of the given settings (SHELFMARK_HOME, SHELFMARK_DRIVE_A, SHELFMARK_DRIVE_B, SHELFMARK_PRINTER,
// each with its value; an empty one is unset), those whose whole value differs, with it.
std::vector<Setting> wholeSettings(const std::vector<Setting>& given,
                                   const std::string& startFolder);

// The names of the settings wholeSettings makes whole.
const std::vector<std::string>& pathSettingNames();

}  // namespace shelfmark::launcher
