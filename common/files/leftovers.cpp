/*
 * Finds temporary files by name alone and deletes those whose maker has ended: a name that yields
 * no process id, or the id of a running process, is left alone.
 */
#include "common/files/leftovers.h"

#include <algorithm>
#include <charconv>

namespace shelfmark {
namespace {

constexpr std::string_view prefix = ".";
constexpr std::string_view suffix = ".tmp";

bool allDigits(std::string_view text) {
  // all_of is true for empty text, so without the first test ".sort-4711-.tmp" would pass.
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// From the right, as the purpose may hold dashes of its own ("shelfmark-runs").
std::optional<long> temporaryFileOwner(std::string_view name) {
  if (!name.starts_with(prefix) || !name.ends_with(suffix)) return std::nullopt;
  // For ".tmp" alone one dot serves as prefix and suffix; the length wraps round to npos, and the
  // body "tmp" fails below for want of a dash.
  std::string_view body = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  const std::size_t countDash = body.rfind('-');
  if (countDash == std::string_view::npos || !allDigits(body.substr(countDash + 1))) {
    return std::nullopt;
  }
  body = body.substr(0, countDash);
  const std::size_t processDash = body.rfind('-');
  // A dash at 0 means an empty purpose, as in ".-4711-0.tmp".
  if (processDash == std::string_view::npos || processDash == 0) return std::nullopt;
  const std::string_view digits = body.substr(processDash + 1);
  long processId = 0;
  // from_chars would take a minus sign and stop quietly at a letter; after this check it can only
  // fail on a number too large for long.
  if (!allDigits(digits)) return std::nullopt;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), processId);
  if (error != std::errc() || processId <= 0) return std::nullopt;
  return processId;
}

std::vector<std::string> removeLeftovers(FileSystem& fs, std::span<const std::string> folders,
                                         const ProcessRunning& running) {
  std::vector<std::string> removed;
  for (const std::string& folder : folders) {
    std::vector<std::string> names;
    if (fs.listFolder(folder.c_str(), names) != 0) continue;
    for (const std::string& name : names) {
      const std::optional<long> owner = temporaryFileOwner(name);
      if (!owner || running(*owner)) continue;
      const std::string path = folder + "/" + name;
      if (fs.unlink(path.c_str()) == 0) removed.push_back(path);
    }
  }
  return removed;
}

}  // namespace shelfmark
