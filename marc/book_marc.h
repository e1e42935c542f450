#pragma once
// One book of the card file or the accession register as the MARC 21 bibliographic record a
// cataloguer expects (leader/06 a, or g for a video cassette; level m; UTF-8), with this
// library's copy as its holdings: 852 as MARC 21 has it, or Koha's 952. The import reads every
// part of it back (import_mapping.h). The mapping stands as a table in README ("Moving records
// in and out").

#include <yaz/marcdisp.h>

#include <string>
#include <string_view>

#include "bookslip/bookslip.h"

namespace shelfmark::marc {

enum class Holdings { marc852, koha952 };

struct ExportSettings {
  Holdings holdings = Holdings::marc852;
  std::string library;  // --library: the holding library's code, "" for none
};

// The call number the cards and the spine label print: the juvenile mark and the collection as
// the card's top line runs them together ("J", "NW", "JR"), the category, and the author letters
// (a biography's subject letters instead) without the blanks that pad them.
struct CallNumber {
  std::string prefix;
  std::string category;
  std::string letters;
};
CallNumber callNumberOf(const bookslip::BookRecord& book);
// "JNW 979.7 OST", "B GAR": the parts there are, one blank between them.
std::string printedCallNumber(const CallNumber& number);

// 952 $y: BK, REF, LP or VHS for the book's collection.
const char* kohaItemType(std::string_view collection);
// The collection a 952 $y stands for: "R", "LP", "V", or "" for a book of the open shelves.
std::string collectionOfItemType(std::string_view itemType);

// The notes (500 $a) that say a collection the fixed fields cannot: the reference shelf and
// the new books' display.
inline constexpr const char* referenceNote = "Reference collection.";
inline constexpr const char* newBookNote = "New book.";
// The display text of the 246 that keeps where the card's title breaks into its two lines.
inline constexpr const char* firstTitleLineText = "First title line on the card:";

// 245's second indicator: the characters of a leading article that filing skips.
char nonfilingCharacters(std::string_view title);

// Builds the record of `book` in `mt` (which is reset first), its texts turned from code page
// 437 into UTF-8. The buffers it keeps are reused from book to book.
class BookMarcBuilder {
 public:
  explicit BookMarcBuilder(ExportSettings settings) : settings_(std::move(settings)) {}
  void build(yaz_marc_t mt, const bookslip::BookRecord& book, std::string_view controlNumber);

 private:
  void control(const char* tag, const std::string& value);
  void field(const char* tag, const char* indicators);  // added with its first subfield
  void subfield(char code, std::string_view cp437);     // nothing for an empty value
  void addDescription(const bookslip::BookRecord& book);
  void addSubjectsAndNotes(const bookslip::BookRecord& book);
  void addHoldings(const bookslip::BookRecord& book);

  ExportSettings settings_;
  yaz_marc_t mt_ = nullptr;
  const char* pendingTag_ = nullptr;  // the field to add with the next subfield
  char pendingIndicators_[2] = {' ', ' '};
  std::string text_;  // the code and the UTF-8 value of the subfield being added
};

}  // namespace shelfmark::marc
