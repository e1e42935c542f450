/*
 * Describes three kinds of record file as tables and checks a line of text against one of them.
 * readRecordLine has splitFields cut the line at its quotes and commas, compares the number of
 * fields with the kind's, then has readField turn each piece into a value. Each step answers with
 * an empty string when all is well, else with the text of the problem, and the first problem ends
 * the check.
 */
#include "shelfmark/record_kinds.h"

#include <algorithm>
#include <array>

#include "common/records/patron_record.h"

namespace shelfmark::launcher {
namespace {

// The register's eleven fields, the author first (common/records/accession_record.h).
constexpr RecordField accessionFields[] = {
    {"Author"},  {"Category"},  {"Unused"}, {"Collection"}, {"Audience"}, {"Title"},
    {"Title 2"}, {"Publisher"}, {"Year"},   {"Acquired"},   {"Price"},
};
// Positions in accessionFields, counted from 0: 0, 5, 6 puts Author, Title and Title 2 first. Each
// position appears once, so a field added or moved there needs a change here too.
constexpr std::size_t accessionShown[] = {0, 5, 6, 1, 3, 4, 7, 8, 9, 10, 2};

// The card file's eighteen, in the order BOOKSLIP writes a book (bookslip/book_files.cpp).
constexpr RecordField cardFields[] = {
    {"Audience"},  {"Collection"},  {"Binding"},  {"Title"},        {"Title 2"},   {"Subtitle"},
    {"Author"},    {"Author code"}, {"Category"}, {"Biography of"}, {"Subject 1"}, {"Subject 2"},
    {"Subject 3"}, {"Publisher"},   {"Year"},     {"Acquired"},     {"Price"},     {"LC number"},
};
// As above for cardFields: all of 0 to 17 once, beginning with 6, the Author.
constexpr std::size_t cardShown[] = {6, 3, 4, 5, 8, 9, 0, 1, 2, 10, 11, 12, 13, 14, 15, 16, 17, 7};

// The patron's nine, the last name first so that a sorted file is in the order of names.
constexpr RecordField patronFields[] = {
    {"Last name"}, {"First name"}, {"Card"},  {"Expires"},
    {"Address"},   {"City"},       {"State"}, {"Zip", FieldKind::zipCode},
    {"Phone"},
};
constexpr std::size_t patronShown[] = {1, 0, 2, 3, 4, 5, 6, 7, 8};

// The order counts: accessionKind, cardFileKind and patronKind pick their rows by the index 0, 1
// and 2.
const RecordKind kinds[] = {
    {"ACCESS.DAT", "ACCESS.BAK", "a book of the register", accessionFields, accessionShown},
    // CARDFILE.BAK is the entry job's batch before, so an edit keeps its file before as .OLD.
    {"CARDFILE.DAT", "CARDFILE.OLD", "a book of the card file", cardFields, cardShown},
    {"PATRON.DAT", "PATRON.BAK", "a patron", patronFields, patronShown},
};

// The sizes are compared first because this form of std::equal reads as many characters from `b`
// as `a` has. Only a to z are folded, whatever the locale.
bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return upper(x) == upper(y); });
}

// `text` is a view into the line, good only while the line's bytes are.
struct LineField {
  std::string_view text;
  bool quoted = false;
};

// `number` counts from 0 and the message from 1: for a patron, 3 gives "field 4 (Expires)". A
// field beyond the kind's last has no label, so 9 gives just "field 10".
std::string fieldNamed(std::size_t number, const RecordKind& kind) {
  std::string text = "field " + std::to_string(number + 1);
  if (number < kind.fields.size()) text += " (" + std::string(kind.fields[number].label) + ")";
  return text;
}

// The fields of a line written as the programs write them: each a text in double quotes or a
// bare number, a comma between two; a quote never inside a text, since the programs store a
// typed one as an apostrophe. Empty, or what breaks the quoting.
std::string splitFields(const RecordKind& kind, std::string_view line,
                        std::vector<LineField>& fields) {
  fields.clear();
  // `pos` is at the start of a field on each round. In "LEE",12 the closing quote is at 4 and the
  // comma at 5, so the next round starts at 6 and takes 12 up to the end, at 8.
  std::size_t pos = 0;
  for (;;) {
    const std::size_t number = fields.size();
    if (pos < line.size() && line[pos] == '"') {
      const std::size_t close = line.find('"', pos + 1);
      if (close == std::string_view::npos) {
        return "the quote that opens " + fieldNamed(number, kind) + " is never closed";
      }
      fields.push_back({line.substr(pos + 1, close - pos - 1), true});
      pos = close + 1;
      if (pos < line.size() && line[pos] != ',') {
        return fieldNamed(number, kind) + " goes on after its closing quote";
      }
    } else {
      // The last field has no comma after it; find then gives npos and min brings it back to the
      // line's end. After a trailing comma this yields one more, empty field, which counts in the
      // total.
      const std::size_t comma = std::min(line.find(',', pos), line.size());
      const std::string_view text = line.substr(pos, comma - pos);
      if (text.find('"') != std::string_view::npos) {
        return "a quote inside " + fieldNamed(number, kind) + ", which begins without one";
      }
      fields.push_back({text, false});
      pos = comma;
    }
    if (pos == line.size()) return {};
    ++pos;  // the comma
  }
}

std::string countOf(std::size_t count, std::string_view what) {
  return std::to_string(count) + " " + std::string(what) + (count == 1 ? "" : "s");
}

std::string readField(const RecordKind& kind, std::size_t number, const LineField& field,
                      Value& value) {
  if (kind.fields[number].kind == FieldKind::text) {
    if (!field.quoted) return fieldNamed(number, kind) + " is not in quotes";
    value = std::string(field.text);
    return {};
  }
  if (field.quoted) return fieldNamed(number, kind) + " is in quotes; a zip code is a bare number";
  const std::optional<float> zip = zipCodeOfField(field.text);
  // `zip` must be tested first, since isZipCode is given its content.
  if (!zip || !isZipCode(*zip)) {
    return fieldNamed(number, kind) + " '" + std::string(field.text) +
           "' is no zip code (a whole number from 0 to 99999)";
  }
  value = *zip;
  return {};
}

}  // namespace

const RecordKind& accessionKind() {
  return kinds[0];
}
const RecordKind& cardFileKind() {
  return kinds[1];
}
const RecordKind& patronKind() {
  return kinds[2];
}

// The whole name is compared, so one with a drive or folder before it, such as "C:PATRON.DAT",
// finds no kind.
const RecordKind* kindOfFile(std::string_view name) {
  for (const RecordKind& kind : kinds) {
    if (sameNameIgnoringCase(name, kind.fileName)) return &kind;
  }
  return nullptr;
}

std::string readRecordLine(const RecordKind& kind, std::string_view line,
                           std::vector<Value>& values) {
  const std::size_t wanted = kind.fields.size();
  if (line.empty())
    return "an empty line; " + std::string(kind.one) + " has " + countOf(wanted, "field");
  // Kept between calls so that checking many lines reuses its memory. The views left in it belong
  // to an earlier line, and splitFields clears them before it adds any.
  thread_local std::vector<LineField> fields;
  std::string problem = splitFields(kind, line, fields);
  if (!problem.empty()) return problem;
  // The count must be right before the loop below, which uses one index for the kind's fields, the
  // pieces and the values.
  if (fields.size() != wanted) {
    return countOf(fields.size(), "field") + ", " + std::string(kind.one) + " has " +
           std::to_string(wanted);
  }
  // `values` is changed even when a field then fails, so it is a record only if the answer is
  // empty.
  values.resize(wanted);
  for (std::size_t i = 0; i < wanted && problem.empty(); ++i) {
    problem = readField(kind, i, fields[i], values[i]);
  }
  return problem;
}

std::string shownValue(const Value& value) {
  if (const std::string* text = std::get_if<std::string>(&value)) return *text;
  std::string zip = zipCodeText(numberOf(value));
  // Trims blanks at both ends. If the text were all blanks, the first erase would empty it, and
  // npos + 1 wraps to 0, which makes the second harmless.
  zip.erase(0, zip.find_first_not_of(' '));
  zip.erase(zip.find_last_not_of(' ') + 1);
  return zip;
}

}  // namespace shelfmark::launcher
