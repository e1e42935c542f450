#pragma once
// The two readers behind readMarcRecords (marc_input.h), one for each form of file.

#include <istream>
#include <string>
#include <string_view>

#include "marc/marc_input.h"

namespace shelfmark::marc {

inline constexpr std::size_t leaderLength = 24;

// ISO 2709: the leader's numbers looked at before YAZ reads each record, so that a file cut short
// or one that is no MARC at all is named so; each record's text in UTF-8 from the coding its
// leader/09 names (or MARC-8, when bytes said to be UTF-8 are not).
// `in` is read from its start, `ahead` being its first bytes, already taken from it.
void readIso2709(const std::string& name, std::string ahead, std::istream& in,
                 const EachRecord& each);

// MARCXML: the file read by libxml2's reader, each <record> by YAZ; its text is UTF-8 already.
void readMarcxml(const std::string& name, std::string ahead, std::istream& in,
                 const EachRecord& each);

}  // namespace shelfmark::marc
