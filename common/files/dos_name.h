#pragma once
// DOS file names: an optional drive letter and colon, up to 8 characters, an optional point and
// up to 3 characters. Letters are compared as capitals.

#include <optional>
#include <string>
#include <string_view>

namespace shelfmark {

struct DosName {
  char drive = 'C';  // 'A', 'B' or 'C'; a name without a drive letter is on the current drive
  std::string name;  // in capitals: "PATRON.DAT"; "FILE." is "FILE"
};

// The name, or nothing when it is not a valid 8.3 name (or names a drive other than A:, B:, C:).
// With `wildcards`, * and ? are taken as characters of a pattern.
std::optional<DosName> parseDosName(std::string_view text, bool wildcards = false);

// The DOS name of a host file ("access.dat" is ACCESS.DAT), or nothing when its name is not 8.3.
std::optional<std::string> dosNameOfHostFile(std::string_view hostName);

// Whether `name` matches `pattern` (both parsed, in capitals). A * fills the rest of its part
// (the 8 or the 3 characters) with ?, and ? stands for any character or none, so *.* matches
// every name and * only the names without a point.
bool matchesDosPattern(std::string_view pattern, std::string_view name);

}  // namespace shelfmark
