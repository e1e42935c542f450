#include "marc/marc_record.h"

namespace shelfmark::marc {

namespace {

const std::string none;

// A tag is three characters: compared in place, without a call to compare their bytes, as the
// mapping looks a record's fields up by tag a dozen times.
bool sameTag(const std::string& tag, std::string_view wanted) {
  if (tag.size() != wanted.size()) return false;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (tag[i] != wanted[i]) return false;
  }
  return true;
}

}  // namespace

const std::string& MarcField::subfield(char code) const {
  for (const MarcSubfield& sub : subfields) {
    if (sub.code == code) return sub.value;
  }
  return none;
}

std::vector<std::string> MarcField::subfieldValues(char code) const {
  std::vector<std::string> values;
  for (const MarcSubfield& sub : subfields) {
    if (sub.code == code) values.push_back(sub.value);
  }
  return values;
}

const MarcField* MarcRecord::field(std::string_view tag) const {
  for (const MarcField& f : fields) {
    if (sameTag(f.tag, tag)) return &f;
  }
  return nullptr;
}

std::vector<const MarcField*> MarcRecord::fieldsTagged(std::string_view tag) const {
  std::vector<const MarcField*> found;
  for (const MarcField& f : fields) {
    if (sameTag(f.tag, tag)) found.push_back(&f);
  }
  return found;
}

char MarcRecord::controlAt(std::string_view tag, std::size_t position) const {
  const MarcField* f = field(tag);
  return f != nullptr && position < f->value.size() ? f->value[position] : ' ';
}

char MarcRecord::leaderAt(std::size_t position) const {
  return position < leader.size() ? leader[position] : ' ';
}

}  // namespace shelfmark::marc
