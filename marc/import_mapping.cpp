// Text is made code page 437 first (card_text.h), then given the entry's rules, so that a rule
// that counts characters counts them as the card holds them.

#include "marc/import_mapping.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "bookslip/entry.h"
#include "common/screen/line_editor.h"
#include "marc/book_marc.h"
#include "marc/card_text.h"

namespace shelfmark::marc {

using bookslip::BookRecord;

namespace {

// Strips only the blank character, so tabs and other white space stay. Text that is empty or all
// blanks comes back as "", and past that test the second search is sure to find a character.
std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The cast to unsigned char is needed because code page 437 letters above 0x7F may be negative as
// a plain char, which std::tolower must not be given.
std::string lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Only the text is lowered, so the words must be passed in small letters. A word counts wherever
// it stands, even inside a longer one.
bool mentions(const std::string& text, std::initializer_list<const char*> words) {
  const std::string low = lowered(text);
  return std::any_of(words.begin(), words.end(),
                     [&](const char* word) { return low.find(word) != std::string::npos; });
}

// The capitals a clerk types for the biography's subject: code page 437 has a capital for some
// of its small accented letters, which keep their accent.
std::string inCapitals(std::string text) {
  // Pairs of code page 437 bytes, small letter then capital. A small accented letter without a
  // capital there, such as 0x8A, is not listed and stays as it is.
  static constexpr std::pair<unsigned char, unsigned char> accented[] = {
      {0x87, 0x80}, {0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E},
      {0x86, 0x8F}, {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5}};
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 'a' && byte <= 'z') c = static_cast<char>(byte - 32);
    for (const auto& [small, capital] : accented) {
      if (byte == small) c = static_cast<char>(capital);
    }
  }
  return text;
}

// Tells the point of an initial from one that closes a phrase: a single capital must stand before
// it, itself at the start or after a blank or a point. "J. R." and "J.R." pass; "Inc." and "USA."
// do not.
bool isInitialsPoint(const std::string& text) {
  const std::size_t n = text.size();
  return n >= 2 && text[n - 1] == '.' && std::isupper(static_cast<unsigned char>(text[n - 2])) &&
         (n == 2 || text[n - 3] == ' ' || text[n - 3] == '.');
}

// A last part "1950-", "1900-1980" or "d. 1723": the dates a heading gives after a comma.
bool isDates(const std::string& part) {
  const std::string text = trimmed(part);
  const bool hasDigit = std::any_of(
      text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  // The letters let through are those of "b.", "c.", "d." and "fl.". The digit is required as
  // well, so that a part made only of such letters or points is not taken for dates.
  return hasDigit && text.find_first_not_of("0123456789-?. bcdfl") == std::string::npos;
}

std::string firstYear(const std::string& text) {
  // Tries each group of four characters from the left, so "c1984." gives "1984" and "198-" gives
  // "". Adding 4 to i, not taking it from the size, keeps text shorter than four from wrapping
  // round.
  for (std::size_t i = 0; i + 4 <= text.size(); ++i) {
    std::string four = text.substr(i, 4);
    if (std::all_of(four.begin(), four.end(),
                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
        (i + 4 == text.size() || !std::isdigit(static_cast<unsigned char>(text[i + 4])))) {
      return four;
    }
  }
  return "";
}

// The first price in the text, "$24.95 (pbk.)" 24.95: digits and a point only.
std::string firstPrice(const std::string& text) {
  const std::size_t start = text.find_first_of("0123456789");
  if (start == std::string::npos) return "";
  std::size_t end = text.find_first_not_of("0123456789", start);
  // The point belongs to the price only when a digit follows. In "$24.95 (pbk.)" the digits start
  // at 1 and stop at 3, the point moves the end to 6, and five characters are taken; "12." gives
  // "12".
  if (end != std::string::npos && text[end] == '.' && end + 1 < text.size() &&
      std::isdigit(static_cast<unsigned char>(text[end + 1]))) {
    end = text.find_first_not_of("0123456789", end + 1);
  }
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Where a line of 36 characters breaks: the last blank before the 37th, else the 36th.
std::size_t breakBefore37(const std::string& text) {
  // The search starts at index 36, not 35, because a blank there still leaves 36 characters before
  // it. A blank at index 0 would make an empty first line, so it counts as none.
  const std::size_t blank = text.rfind(' ', bookslip::titleLineLength);
  return blank == std::string::npos || blank == 0 ? bookslip::titleLineLength : blank;
}

// Maps one record and is then spent, since mapped() moves the result out. It keeps references to
// the record and the options, which must outlive it.
class BookMapper {
 public:
  BookMapper(const MarcRecord& record, const ImportOptions& options)
      : record_(record), options_(options) {}

  // The order of the steps matters. The marks come first because a 952 call number is stripped of
  // the prefix they make; the author comes before the category because the holdings' letters
  // replace the author's; the category must be known before takesCrossIndex is asked about it.
  ImportedBook mapped() {
    const char kind = record_.leaderAt(6);
    if (kind != 'a' && kind != 't' && kind != 'g') {
      return refuse(std::string("not a book or a video (leader/06 is '") + kind + "')");
    }
    mapMarks();
    mapTitle();
    if (book().T1.empty()) return refuse("no title (245 $a)");
    mapAuthor();
    book().PUB = lineAnswer("publisher", withoutClosingPunctuation(card(publication('b'))));
    book().DP = yearPublished();
    if (!mapCategory()) return refuse("no Dewey number (082 $a) and no --category for the batch");
    if (bookslip::takesCrossIndex(book().CAT)) mapSubjects();
    book().LC = lineAnswer("Library of Congress number", trimmed(card(subfieldOf("010", 'a'))));
    const std::string barcode = trimmed(card(held('p', 'p')));
    // The copy's own barcode, $p in either kind of holdings, goes before the code given for the
    // whole batch.
    book().AQ = barcode.empty() ? options_.acquired : barcode;
    book().PR = price();
    return std::move(out_);
  }

 private:
  BookRecord& book() { return out_.book; }

  // Answers with a fresh result, so fields already filled and changes already noted for this
  // record are dropped and only the reason is reported.
  ImportedBook refuse(const std::string& reason) {
    ImportedBook refused;
    refused.refused = reason;
    return refused;
  }

  std::string card(const std::string& utf8) {
    CardText text = cardText(utf8);
    for (std::string& change : text.changes) {
      // The same change can turn up in several fields of a record; it is listed once, in the order
      // first met.
      if (std::find(out_.changes.begin(), out_.changes.end(), change) == out_.changes.end()) {
        out_.changes.push_back(std::move(change));
      }
    }
    return std::move(text.text);
  }

  // A whole-line answer holds what the line editor does.
  std::string lineAnswer(const std::string& what, std::string text) {
    // The text is already in code page 437, one byte a character, so the size is the count of
    // characters on the card. An answer of exactly maxLength is kept whole.
    if (text.size() > LineEditor::maxLength) {
      text.resize(LineEditor::maxLength);
      out_.changes.push_back(what + " cut to " + std::to_string(LineEditor::maxLength) +
                             " characters");
    }
    return text;
  }

  std::string subfieldOf(const char* tag, char code) const {
    const MarcField* field = record_.field(tag);
    return field != nullptr ? field->subfield(code) : "";
  }

  // 264 with second indicator 1 (the publication), else 260.
  std::string publication(char code) const {
    for (const MarcField* field : record_.fieldsTagged("264")) {
      // A 264 without the wanted subfield is passed over, so the publisher and the year may come
      // from different fields.
      if (field->ind2 == '1' && !field->subfield(code).empty()) return field->subfield(code);
    }
    return subfieldOf("260", code);
  }

  void mapMarks() {
    const char audience = record_.controlAt("008", 22);
    if (audience == 'a' || audience == 'b' || audience == 'c' || audience == 'j') book().J = "J";
    if (audience == 'd') book().J = "YA";
    // The first that applies wins: a collection named in the record, then --reference for the
    // batch, then videocassette, then large print from 008/23. namedCollection() reads the J mark,
    // so that has to be set above.
    if (std::string named = namedCollection(); !named.empty()) {
      book().R = named;
    } else if (options_.reference) {
      book().R = "R";
    } else if (isVideocassette()) {
      book().R = "V";
    } else if (record_.leaderAt(6) != 'g' && record_.controlAt("008", 23) == 'd') {
      book().R = "LP";
    }
    if (isPaperback()) book().PB = "pb";
  }

  // The holdings a Shelfmark export writes (book_marc.h): 852 with a Dewey number or another
  // scheme's call number (first indicator 1 or 8; a Library of Congress class is no category of
  // the catalogue's), else 952.
  const MarcField* holdings() const {
    for (const MarcField* field : record_.fieldsTagged("852")) {
      if (field->ind1 == '1' || field->ind1 == '8') return field;
    }
    // May be null when the record has no holdings of either kind; the callers test for that.
    return record_.field("952");
  }

  // A subfield of the holdings, by its code in 852 or in 952.
  std::string held(char in852, char in952) const {
    const MarcField* field = holdings();
    if (field == nullptr) return "";
    return field->subfield(field->tag == "852" ? in852 : in952);
  }

  // The collection the record names: 852's call number prefix after the juvenile mark, 952's
  // item type, or a note of the reference shelf or the new books.
  std::string namedCollection() {
    if (const MarcField* standard = holdings(); standard != nullptr && standard->tag == "852") {
      std::string prefix = trimmed(card(standard->subfield('k')));
      // With the mark "YA", a prefix "YAR" leaves "R". An empty mark matches any prefix and erases
      // nothing. What is left counts only if it is one of the four collections; otherwise 952 and
      // the notes are tried.
      if (prefix.starts_with(book().J)) prefix.erase(0, book().J.size());
      if (prefix == "R" || prefix == "NW" || prefix == "LP" || prefix == "V") return prefix;
    }
    if (const MarcField* koha = record_.field("952"); koha != nullptr) {
      if (std::string held = collectionOfItemType(trimmed(koha->subfield('y'))); !held.empty())
        return held;
    }
    for (const MarcField* note : record_.fieldsTagged("500")) {
      const std::string text = lowered(trimmed(note->subfield('a')));
      if (text == lowered(referenceNote)) return "R";
      if (text == lowered(newBookNote)) return "NW";
    }
    return "";
  }

  bool isVideocassette() const {
    if (record_.leaderAt(6) != 'g') return false;
    const char category = record_.controlAt("007", 0);
    // The coded 007 is believed first: a video that is a cassette by its second character or VHS
    // by its fifth. Failing that, the words of 538 decide, and a film or disc with neither gets no
    // "V".
    if (category == 'v' &&
        (record_.controlAt("007", 1) == 'f' || record_.controlAt("007", 4) == 'b')) {
      return true;
    }
    for (const MarcField* field : record_.fieldsTagged("538")) {
      for (const MarcSubfield& sub : field->subfields) {
        if (mentions(sub.value, {"vhs", "videocassette"})) return true;
      }
    }
    return false;
  }

  // A qualifier of 020 (in $q, or in brackets after the number in $a) or the description in
  // 300 that says paperback.
  bool isPaperback() const {
    for (const MarcField* field : record_.fieldsTagged("020")) {
      for (const MarcSubfield& sub : field->subfields) {
        if (sub.code != 'q' && sub.code != 'a') continue;
        const std::size_t open = sub.value.find('(');
        // In $a only the text from the first bracket on is looked at: "0140328726 (pbk.)" gives
        // "(pbk.)", and a bare number gives nothing.
        const std::string qualifier = sub.code == 'q'             ? sub.value
                                      : open == std::string::npos ? ""
                                                                  : sub.value.substr(open);
        if (isPaperbackQualifier(qualifier)) return true;
      }
    }
    for (const MarcField* field : record_.fieldsTagged("300")) {
      for (const MarcSubfield& sub : field->subfields) {
        if (mentions(sub.value, {"paperback", "pbk"})) return true;
      }
    }
    return false;
  }

  static bool isPaperbackQualifier(const std::string& qualifier) {
    std::string word;
    // The added "/" closes the last word, which would otherwise never be compared. Whole parts are
    // compared, so "(pbk. : alk. paper)" matches by "pbk", while "(alk. paper)" does not match by
    // "paper".
    for (char c : lowered(qualifier) + "/") {
      if (c == '(' || c == ')' || c == '/' || c == ';' || c == ':' || c == ',') {
        const std::string part = withoutClosingPunctuation(trimmed(word));
        if (part == "pbk" || part == "paper" || part == "paperback" || part == "softcover")
          return true;
        word.clear();
      } else {
        word += c;
      }
    }
    return false;
  }

  void mapTitle() {
    const MarcField* field = record_.field("245");
    // T1 stays empty here, and mapped() refuses the record for it.
    if (field == nullptr || field->subfield('a').empty()) return;
    std::string title;
    for (const MarcSubfield& sub : field->subfields) {
      if (sub.code == 'a' || sub.code == 'n' || sub.code == 'p') {
        // Each part loses its closing punctuation before it is joined, in the record's order, so
        // the marks between title, number and part name do not reach the card.
        title += (title.empty() ? "" : " ") + withoutClosingPunctuation(card(sub.value));
      }
    }
    const TitleLines lines = cardLines(title);
    book().T1 = lines.first;
    book().T2 = lines.second;
    if (lines.leftOff) out_.changes.emplace_back("title cut after its second line");
    book().S = bookslip::normaliseSubtitle(withoutClosingPunctuation(card(field->subfield('b'))));
  }

  // The title's two lines where the card broke it, when a 246 says so (book_marc.h); else
  // where the entry would.
  TitleLines cardLines(const std::string& title) {
    for (const MarcField* variant : record_.fieldsTagged("246")) {
      if (variant->subfield('i') != firstTitleLineText) continue;
      const std::string first = card(variant->subfield('a'));
      // The break is used only if the title still begins with that line, a blank follows, and
      // something is left for the second line. For "The Hobbit or There" and "The Hobbit", index
      // 10 is the blank and "or There" is the second line.
      if (!first.empty() && title.size() > first.size() + 1 && title.starts_with(first) &&
          title[first.size()] == ' ') {
        return {first, title.substr(first.size() + 1), false};
      }
    }
    return titleLines(title);
  }

  void mapAuthor() {
    std::string author;
    for (const char* tag : {"100", "110", "111", "700"}) {
      author = subfieldOf(tag, 'a');
      if (!author.empty()) break;
    }
    book().AU = lineAnswer("author", withoutClosingPunctuation(card(author)));
    // Taken from the author as cut for the card. Letters in the holdings' call number may replace
    // these later.
    book().AB = bookslip::authorLetters(book().AU);
  }

  std::string yearPublished() const {
    if (std::string year = firstYear(publication('c')); !year.empty()) return year;
    const MarcField* fixed = record_.field("008");
    if (fixed != nullptr && fixed->value.size() >= 11) {
      std::string year = fixed->value.substr(7, 4);
      // Holds only when all four characters are digits: "19uu" gives "" from firstYear, which
      // differs, so an uncertain date leaves the year empty.
      if (firstYear(year) == year) return year;
    }
    return "";
  }

  // The Dewey number of 082, else the batch's --category; a biography (a 600 and 920 to 928,
  // or B) becomes "B" with its subject's letters.
  bool mapCategory() {
    if (mapHeldCallNumber()) return true;
    const std::string dewey = deweyNumber(card(subfieldOf("082", 'a')));
    // A category from the options is used as given, without the check deweyNumber makes.
    book().CAT = dewey.empty() ? options_.category : dewey;
    if (book().CAT.empty()) return false;
    const MarcField* subject = record_.field("600");
    const bool biographyNumber =
        !dewey.empty() && dewey.compare(0, 3, "920") >= 0 && dewey.compare(0, 3, "928") <= 0;
    if (subject != nullptr && (biographyNumber || book().CAT == "B")) {
      book().CAT = "B";
      const std::string name = card(subject->subfield('a'));
      // Only the name before the first comma is used, so "Curie, Marie" gives "CURIE"; without a
      // comma the whole name is taken.
      book().BS = bookslip::normaliseBiographySubject(
          inCapitals(withoutClosingPunctuation(trimmed(name.substr(0, name.find(','))))));
    }
    return true;
  }

  // The category and the letters of the holdings' call number: 852 $h and $i, or 952 $o as the
  // card prints it, after the prefix the juvenile mark and the collection make. The letters are
  // the author's (padded to three as the entry pads them) or a biography's subject's.
  bool mapHeldCallNumber() {
    const MarcField* field = holdings();
    if (field == nullptr) return false;
    std::string category, letters;
    if (field->tag == "852") {
      category = trimmed(card(field->subfield('h')));
      letters = trimmed(card(field->subfield('i')));
    } else {
      std::string printed = trimmed(card(field->subfield('o')));
      const std::string prefix = book().J + book().R;
      // With the marks "J" and "LP", "JLP 813.54 KIN" loses "JLP " and splits at the next blank
      // into "813.54" and "KIN".
      if (!prefix.empty() && printed.starts_with(prefix + " ")) printed.erase(0, prefix.size() + 1);
      const std::size_t blank = printed.find(' ');
      category = printed.substr(0, blank);
      letters = blank == std::string::npos ? "" : trimmed(printed.substr(blank + 1));
    }
    // False sends mapCategory() on to 082 and --category, with nothing on the card changed yet.
    if (category.empty()) return false;
    book().CAT = category;
    if (category == "B") {
      book().BS = bookslip::normaliseBiographySubject(letters);
    } else if (!letters.empty()) {
      // Longer letters are also cut to three. When the call number has none, those made from the
      // author stay.
      letters.resize(3, ' ');
      book().AB = letters;
    }
    return true;
  }

  void mapSubjects() {
    std::string* subjects[] = {&book().S1, &book().S2, &book().S3};
    std::size_t taken = 0;
    for (const MarcField& field : record_.fields) {
      if (taken == 3) break;
      if (field.tag != "650" && field.tag != "651" && field.tag != "600") continue;
      std::string heading = withoutClosingPunctuation(card(field.subfield('a')));
      // A heading without $a uses up none of the three places. Subjects fill them in the order the
      // fields stand in the record, whatever their tags.
      if (heading.empty()) continue;
      for (const std::string& subdivision : field.subfieldValues('x')) {
        heading += " - " + withoutClosingPunctuation(card(subdivision));
      }
      *subjects[taken++] = lineAnswer("subject", heading);
    }
  }

  std::string price() {
    // The copy's own price is taken as written, not searched for digits as the 020 and 365 texts
    // are. The batch's price is the last resort.
    if (std::string copy = trimmed(card(held('9', 'g'))); !copy.empty()) return copy;
    for (const MarcField* field : record_.fieldsTagged("020")) {
      if (std::string found = firstPrice(field->subfield('c')); !found.empty()) return found;
    }
    for (const MarcField* field : record_.fieldsTagged("365")) {
      if (std::string found = firstPrice(field->subfield('b')); !found.empty()) return found;
    }
    return options_.price;
  }

  const MarcRecord& record_;
  const ImportOptions& options_;
  ImportedBook out_;
};

}  // namespace

ImportedBook importBook(const MarcRecord& record, const ImportOptions& options) {
  return BookMapper(record, options).mapped();
}

std::string withoutClosingPunctuation(std::string text) {
  // Each pass shortens the text or returns, so the loop ends. "Tolkien, J. R. R., 1892-1973."
  // loses its point, then the dates with their comma, and stops at "Tolkien, J. R. R.", whose last
  // point belongs to an initial.
  for (;;) {
    text = trimmed(text);
    if (text.empty()) return text;
    const char last = text.back();
    if (last == '/' || last == ':' || last == ';' || last == '=' || last == ',' ||
        (last == '.' && !isInitialsPoint(text))) {
      text.pop_back();
      continue;
    }
    const std::size_t comma = text.rfind(',');
    if (comma != std::string::npos && isDates(text.substr(comma + 1))) {
      text.resize(comma);
      continue;
    }
    return text;
  }
}

std::string deweyNumber(const std::string& classification) {
  std::string number;
  for (char c : trimmed(classification)) {
    // The marks showing where a number may be shortened are dropped: "813/.54" becomes "813.54".
    if (c != '/' && c != '\'') number += c;
  }
  const std::size_t point = number.find('.');
  const std::string whole = number.substr(0, point);
  const bool digitsOnly = std::all_of(number.begin(), number.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) || c == '.';
  });
  // Anything but three digits with an optional decimal part gives "", so "[Fic]" falls through to
  // --category. A point left at the end, as in "813.", is taken off below.
  if (whole.size() != 3 || !digitsOnly || std::count(number.begin(), number.end(), '.') > 1)
    return "";
  if (point != std::string::npos && point + 1 == number.size()) number.pop_back();
  return number;
}

TitleLines titleLines(const std::string& title) {
  if (!bookslip::isTitleTooLong(title)) return {title, "", false};
  const std::size_t cut = breakBefore37(title);
  const std::string first = trimmed(title.substr(0, cut));
  const std::string rest = trimmed(title.substr(cut));
  if (!bookslip::isTitleTooLong(rest)) return {first, rest, false};
  // The rest is still too long, so it is broken by the same rule and what follows is lost; the
  // true tells mapTitle() to report the cut.
  return {first, trimmed(rest.substr(0, breakBefore37(rest))), true};
}

}  // namespace shelfmark::marc
