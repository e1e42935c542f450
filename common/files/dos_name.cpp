#include "common/files/dos_name.h"

#include <cstring>

namespace shelfmark {

namespace {

constexpr std::size_t baseLength = 8;
constexpr std::size_t extensionLength = 3;

// Letters, digits and the punctuation DOS allows in a name. Characters from 128 up are left
// out: on the host they would make names that are not valid in the locale's encoding.
bool isNameCharacter(char c, bool wildcards) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  if (wildcards && (c == '*' || c == '?')) return true;
  return c != '\0' && std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

char capital(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string capitals(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = capital(c);
  return result;
}

bool isPart(std::string_view part, std::size_t longest, bool wildcards) {
  if (part.size() > longest) return false;
  for (char c : part) {
    if (!isNameCharacter(c, wildcards)) return false;
  }
  return true;
}

std::optional<std::string> parseName(std::string_view text, bool wildcards) {
  const std::size_t point = text.find('.');
  const std::string_view base = text.substr(0, point);
  const std::string_view extension =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (base.empty() || !isPart(base, baseLength, wildcards)) return std::nullopt;
  if (!isPart(extension, extensionLength, wildcards)) return std::nullopt;  // a second point too
  if (extension.empty()) return capitals(base);
  return capitals(base) + "." + capitals(extension);
}

// The 8 + 3 character form of a part, * filled up with ? and the rest with blanks, as DOS
// compares names.
std::string paddedPart(std::string_view part, std::size_t length) {
  std::string padded;
  for (char c : part) {
    if (c == '*') break;
    padded += c;
  }
  const char fill = part.find('*') == std::string_view::npos ? ' ' : '?';
  padded.resize(length, fill);
  return padded;
}

std::string paddedName(std::string_view name) {
  const std::size_t point = name.find('.');
  const std::string_view extension =
      point == std::string_view::npos ? std::string_view() : name.substr(point + 1);
  return paddedPart(name.substr(0, point), baseLength) + paddedPart(extension, extensionLength);
}

}  // namespace

std::optional<DosName> parseDosName(std::string_view text, bool wildcards) {
  DosName result;
  if (text.size() >= 2 && text[1] == ':') {
    result.drive = capital(text[0]);
    if (result.drive != 'A' && result.drive != 'B' && result.drive != 'C') return std::nullopt;
    text.remove_prefix(2);
  }
  std::optional<std::string> name = parseName(text, wildcards);
  if (!name) return std::nullopt;
  result.name = *name;
  return result;
}

std::optional<std::string> dosNameOfHostFile(std::string_view hostName) {
  // "FILE." is not a host name a DOS name maps to: the point would be lost.
  if (hostName.empty() || hostName.back() == '.') return std::nullopt;
  return parseName(hostName, false);
}

bool matchesDosPattern(std::string_view pattern, std::string_view name) {
  const std::string wanted = paddedName(pattern);
  const std::string given = paddedName(name);
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (wanted[i] != '?' && wanted[i] != given[i]) return false;
  }
  return true;
}

}  // namespace shelfmark
