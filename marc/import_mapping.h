#pragma once
// One MARC record as the book a clerk would have typed for it at BOOKSLIP's entry: each field
// taken from its MARC field and normalised by the entry dialogue's own rules (bookslip/entry.h).
// The mapping stands as a table in README ("Moving records in and out").

#include <string>
#include <vector>

#include "bookslip/bookslip.h"
#include "marc/import_options.h"
#include "marc/marc_record.h"

namespace shelfmark::marc {

struct ImportedBook {
  bookslip::BookRecord book;
  std::string refused;               // why no card can be made of the record; empty: taken
  std::vector<std::string> changes;  // what of its text could not be kept exactly
};

ImportedBook importBook(const MarcRecord& record, const ImportOptions& options);

// The rules the mapping keeps, each on its own for the tests.
// "Hunt, Andrew," and "Hunt, Andrew, 1950-" are "Hunt, Andrew"; "Brown, Martin C." keeps its
// initial's point.
std::string withoutClosingPunctuation(std::string text);
// "005.13/3" is 005.133, "813'.54" is 813.54; empty for what is no Dewey number ("[Fic]").
std::string deweyNumber(const std::string& classification);
// The first line of a title over 36 characters cut at its last blank before the 37th, and the
// rest, as a clerk answers the too-long block.
struct TitleLines {
  std::string first, second;
  bool leftOff = false;  // a title too long for two lines loses its end
};
TitleLines titleLines(const std::string& title);

}  // namespace shelfmark::marc
