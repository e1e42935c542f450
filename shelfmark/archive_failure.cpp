/*
 * Turns a host error number into the one-line message and throws it, with separate words for a
 * lock held elsewhere.
 */
#include "shelfmark/archive_failure.h"

#include <cerrno>
#include <cstring>

namespace shelfmark::launcher {

void failAt(std::string_view doing, const std::string& path, int error) {
  const std::string reason =
      error == EAGAIN ? "in use by another program" : std::string(std::strerror(error));
  throw ArchiveFailure("cannot " + std::string(doing) + " " + path + ": " + reason);
}

}  // namespace shelfmark::launcher
