#pragma once
// What a program killed in the middle of a sort, a copy or a PDF job leaves behind: a temporary
// file under the name temporaryName gave it (".sort-4711-0.tmp"), which DIR does not list and
// which would take disk space for ever. A program at its start removes those whose process is
// no longer running; those of a running one are its work in progress and stay.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/file_system.h"

namespace shelfmark {

// The id of the process that made a temporary file, read from its name ".PURPOSE-PID-N.tmp";
// none for any other name.
std::optional<long> temporaryFileOwner(std::string_view name);

// Whether a process of that id is running now; the host answers (a process of another program
// that took over a dead one's id counts as running, which keeps its files: the safe side).
using ProcessRunning = std::function<bool(long processId)>;

// Removes from each folder the temporary files whose process is no longer running, and only
// those; a folder that cannot be listed (a drive without its diskette) is passed over, and a
// file that cannot be removed stays for a later start. The paths removed.
std::vector<std::string> removeLeftovers(FileSystem& fs, std::span<const std::string> folders,
                                         const ProcessRunning& running);

}  // namespace shelfmark
