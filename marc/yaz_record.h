#pragma once
// The record a YAZ handle holds, as the import's MarcRecord: YAZ writes it out in its line form,
// which is read back field by field, its text in the bytes the record came in. The line form's
// subfield mark and field end are set to ISO 2709's own (0x1F, 0x1E), which no field's text can
// hold once YAZ has read it, so that the text comes back whole whatever it holds. What YAZ found
// wrong while reading (a directory entry past the record's end, say) it writes as comments in
// parentheses: they come back as notes.

#include <libxml/tree.h>
#include <yaz/marcdisp.h>
#include <yaz/wrbuf.h>

#include <string>
#include <string_view>
#include <vector>

#include "marc/marc_record.h"

namespace shelfmark::marc {

// A YAZ MARC handle for as long as this lives, with the buffer its records are written out in.
struct MarcHandle {
  yaz_marc_t mt = yaz_marc_create();
  WRBUF written = wrbuf_alloc();
  MarcHandle();
  MarcHandle(const MarcHandle&) = delete;
  MarcHandle& operator=(const MarcHandle&) = delete;
  ~MarcHandle();
};

struct HeldRecord {
  MarcRecord record;
  std::vector<std::string> notes;  // YAZ's, on what it found wrong; empty for a sound record
};

HeldRecord heldRecord(MarcHandle& marc);
// The same into a record and notes kept from one record to the next: their strings' and
// vectors' storage is used again instead of being given back and asked for anew.
void readHeldRecord(MarcHandle& marc, MarcRecord& record, std::vector<std::string>& notes);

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
