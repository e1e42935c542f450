#pragma once
// One MARC 21 record as the import reads it: the leader, the control fields and the data fields
// with their subfields, every text already in UTF-8, in the order the record holds them.

#include <string>
#include <string_view>
#include <vector>

namespace shelfmark::marc {

struct MarcSubfield {
  char code = 0;      // 'a', 'b', ...
  std::string value;  // UTF-8
};

struct MarcField {
  std::string tag;  // "245"
  char ind1 = ' ';  // the two indicators; unused by control fields
  char ind2 = ' ';
  std::string value;                    // a control field's (001 to 009) data
  std::vector<MarcSubfield> subfields;  // a data field's

  // The first subfield `code`'s value, "" when there is none.
  const std::string& subfield(char code) const;
  // Every subfield `code`'s value, in order.
  std::vector<std::string> subfieldValues(char code) const;
};

struct MarcRecord {
  std::string leader;  // 24 characters
  std::vector<MarcField> fields;

  // The first field of `tag`, or null.
  const MarcField* field(std::string_view tag) const;
  // Every field of `tag`, in order.
  std::vector<const MarcField*> fieldsTagged(std::string_view tag) const;
  // A control field's character at `position` (008/22 say), or a blank when it is shorter.
  char controlAt(std::string_view tag, std::size_t position) const;
  char leaderAt(std::size_t position) const;
};

}  // namespace shelfmark::marc
