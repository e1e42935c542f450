#pragma once
// The record a YAZ handle holds, as the import's MarcRecord: YAZ writes it out as a MARCXML tree
// (libxml2), which is read back field by field, its text in the bytes the record came in. What
// YAZ found wrong while reading (a directory entry past the record's end, say) it writes into
// that tree as comments: they come back as notes.

#include <libxml/tree.h>
#include <yaz/marcdisp.h>

#include <string>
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

// An element of that name.
bool isElement(const xmlNode* node, const char* name);

}  // namespace shelfmark::marc
