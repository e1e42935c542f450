#pragma once
// The two character codings of MARC 21 text, as leader/09 names them (blank MARC-8, "a" UTF-8),
// turned into UTF-8 by YAZ's converter.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace shelfmark::marc {

enum class MarcCoding { marc8, utf8 };

const char* codingName(MarcCoding coding);  // "MARC-8", "UTF-8"

// The text in UTF-8, or where the first byte that the coding has no character for stands.
struct DecodedText {
  std::string text;
  std::optional<std::size_t> badByte;  // its index in the bytes given
};

DecodedText decodeMarcText(std::string_view bytes, MarcCoding coding);

// Whether every byte belongs to a whole UTF-8 character (a mislabelled MARC-8 record's accents
// do not).
bool isWellFormedUtf8(std::string_view bytes);

}  // namespace shelfmark::marc
