#pragma once
// The sort's order and the sorted-copy rule written the plain way, one byte at a time, as the
// oracles of the sort and the check: nothing shared with the code they check.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace shelfmark::fuzzing {

// Small letters as capitals, then the plain bytes; a line that begins another comes first.
inline bool referenceBefore(std::string_view a, std::string_view b) {
  auto fold = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'a' && byte <= 'z' ? byte - 32 : byte;
  };
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (fold(a[i]) != fold(b[i])) return fold(a[i]) < fold(b[i]);
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;  // char_traits<char> compares as unsigned char
}

// The lines of `bytes`, each with its line feed; the last one as it is.
inline std::vector<std::string> splitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const std::size_t end = std::min(bytes.find('\n'), bytes.size() - 1);
    lines.emplace_back(bytes.substr(0, end + 1));
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

// A last line without a line end gets one: LF after a CR, else CR LF.
inline void endLastLine(std::vector<std::string>& lines) {
  if (lines.empty() || lines.back().back() == '\n') return;
  lines.back() += lines.back().back() == '\r' ? "\n" : "\r\n";
}

inline std::string_view withoutLineFeed(std::string_view line) {
  return line.back() == '\n' ? line.substr(0, line.size() - 1) : line;
}

inline void referenceSort(std::vector<std::string>& lines) {
  std::sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
    return referenceBefore(withoutLineFeed(a), withoutLineFeed(b));
  });
}

// The lines the sort takes from a file: those up to the first Control-Z, the last one ended.
inline std::vector<std::string> linesToSort(std::string_view bytes) {
  std::vector<std::string> lines = splitLines(bytes.substr(0, bytes.find('\x1a')));
  endLastLine(lines);
  return lines;
}

inline std::string joined(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line;
  return bytes;
}

// What the sort makes of a file: its lines up to the first Control-Z, in order.
inline std::string referenceSortedFile(std::string_view bytes) {
  std::vector<std::string> lines = linesToSort(bytes);
  referenceSort(lines);
  return joined(lines);
}

// The file but for a Control-Z that ends it followed by nothing but line ends.
inline std::string_view keptBytes(std::string_view original) {
  const std::size_t z = original.rfind('\x1a');
  if (z != original.npos && original.find_first_not_of("\r\n", z + 1) == original.npos) {
    original = original.substr(0, z);
  }
  return original;
}

// The lines a sorted copy must hold: every line of the kept bytes.
inline std::vector<std::string> linesToKeep(std::string_view original) {
  std::vector<std::string> lines = splitLines(keptBytes(original));
  endLastLine(lines);
  return lines;
}

// A carriage return with a byte other than a line feed after it: a record ends there, a line
// of the sort does not, so no copy the sort makes lists such a file's records in order.
inline bool hasReturnAlone(std::string_view bytes) {
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] == '\r' && bytes[i + 1] != '\n') return true;
  }
  return false;
}

inline bool referenceCopyHolds(std::string_view original, std::string_view copy) {
  if (hasReturnAlone(keptBytes(original))) return false;
  std::vector<std::string> kept = linesToKeep(original), copied = splitLines(copy);
  for (std::size_t i = 1; i < copied.size(); ++i) {
    if (referenceBefore(withoutLineFeed(copied[i]), withoutLineFeed(copied[i - 1]))) return false;
  }
  std::sort(kept.begin(), kept.end());
  std::sort(copied.begin(), copied.end());
  return kept == copied;
}

}  // namespace shelfmark::fuzzing
