#pragma once
// What ends a backup or a restore before its end: one line saying what failed, naming the file
// and the host's reason, so that the clerk knows which file or disk to look at.

#include <stdexcept>
#include <string>
#include <string_view>

namespace shelfmark::launcher {

class ArchiveFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws "cannot DOING PATH: REASON", the reason the host's text of `error`
// ("cannot read /srv/library/A/CARDFILE.DAT: Permission denied"); a lock held by another program
// (EAGAIN) is named as the file being in use.
[[noreturn]] void failAt(std::string_view doing, const std::string& path, int error);

}  // namespace shelfmark::launcher
