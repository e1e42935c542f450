#pragma once
// The record a YAZ handle holds, as the import's MarcRecord: YAZ writes it out as a MARCXML tree
// (libxml2), which is read back field by field, its text in the bytes the record came in. What
// YAZ found wrong while reading (a directory entry past the record's end, say) it writes into
// that tree as comments: they come back as notes.

#include <libxml/tree.h>
#include <yaz/marcdisp.h>

#include <string>
#include <string_view>
#include <vector>

#include "marc/marc_record.h"

namespace shelfmark::marc {

// A YAZ MARC handle for as long as this lives.
struct MarcHandle {
  yaz_marc_t mt = yaz_marc_create();
  MarcHandle() = default;
  MarcHandle(const MarcHandle&) = delete;
  MarcHandle& operator=(const MarcHandle&) = delete;
  ~MarcHandle() { yaz_marc_destroy(mt); }
};

struct HeldRecord {
  MarcRecord record;
  std::vector<std::string> notes;  // YAZ's, on what it found wrong; empty for a sound record
};

HeldRecord heldRecord(yaz_marc_t mt);

// What is wrong with a leader for MARC 21 as YAZ reads it, "" when nothing: MARC 21 has two
// indicators and subfield codes of two characters (leader/10-11 "22") and a directory of
// entries of 3, 4, 5 and 0 characters (leader/20-22 "450"). YAZ sizes its reading by those
// numbers and, given others, reads past a record's text.
std::string leaderProblem(std::string_view leader);

// An element of that name.
bool isElement(const xmlNode* node, const char* name);
// A node's text, "" for none.
std::string nodeText(const xmlNode* node);

}  // namespace shelfmark::marc
