#pragma once
// The three kinds of record file a clerk may search and correct: the accession register
// A:ACCESS.DAT, the card file A:CARDFILE.DAT and a patron file PATRON.DAT. Each is its fields
// in the order of the line, named as a clerk knows them, and the check that a line written by
// hand is a record line of its kind as the programs write one.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/values.h"

namespace shelfmark::launcher {

// A record field: a quoted text, or the one number of these files, a patron's zip code (a
// whole number from 0 to 99999, shown with five digits).
enum class FieldKind { text, zipCode };

struct RecordField {
  std::string_view label;  // "Author", "Zip"
  FieldKind kind = FieldKind::text;
};

struct RecordKind {
  std::string_view fileName;            // the DOS name: "ACCESS.DAT"
  std::string_view backupName;          // where an edit keeps the file before it, beside it
  std::string_view one;                 // "a patron", as in "10 fields, a patron has 9"
  std::span<const RecordField> fields;  // in the order of the line
  std::span<const std::size_t> shown;   // the fields in the order a clerk reads them
};

const RecordKind& accessionKind();
const RecordKind& cardFileKind();
const RecordKind& patronKind();

// The kind of a file by its name (a host name, or a DOS name without its drive), without regard
// to case; null for a file of no such kind.
const RecordKind* kindOfFile(std::string_view name);

// `line` (code page 437, without its line end) read as a record of `kind`: every field quoted
// as the programs write it, the zip code bare, and as many fields as the kind has. The fields
// into `values` (texts and zip codes); empty when it is such a record, else what is wrong with
// it ("10 fields, a patron has 9").
std::string readRecordLine(const RecordKind& kind, std::string_view line,
                           std::vector<Value>& values);

// A field's value as the clerk reads it (code page 437): the text, or the zip code's five digits.
std::string shownValue(const Value& value);

}  // namespace shelfmark::launcher
