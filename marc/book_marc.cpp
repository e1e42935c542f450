// The record carries no ISBD punctuation (leader/18 c), so that every text is the card's text
// and reads back as it is.

#include "marc/book_marc.h"

#include <cctype>

#include "common/screen/cp437.h"
#include "marc/card_text.h"
#include "marc/import_mapping.h"

namespace shelfmark::marc {

using bookslip::BookRecord;

namespace {

bool isVideo(const BookRecord& book) {
  return book.R == "V";
}

bool allDigits(std::string_view text) {
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
  }
  return !text.empty();
}

// Leader: a new record (05 n) of a book (06 a) or a video recording (g), a monograph (07 m), in
// UTF-8 (09 a), at minimal level (17 7) without ISBD punctuation (18 c). YAZ's writer fills in
// the record length and the base address.
std::string leaderOf(const BookRecord& book) {
  std::string leader = "00000nam a2200000 c 4500";
  leader[6] = isVideo(book) ? 'g' : 'a';
  leader[17] = '7';
  return leader;
}

// 008/00-05, the date the book came onto the file: the month and year of its acquisition code
// ("G-9/85" is 850901), fill characters when the code says none.
std::string dateEntered(std::string_view AQ) {
  const std::size_t dash = AQ.find('-');
  const std::size_t slash = AQ.find('/', dash == std::string_view::npos ? 0 : dash);
  if (dash == std::string_view::npos || slash == std::string_view::npos) return "||||||";
  const std::string_view month = AQ.substr(dash + 1, slash - dash - 1);
  const std::string_view year = AQ.substr(slash + 1);
  if (!allDigits(month) || month.size() > 2 || !allDigits(year) || year.size() != 2)
    return "||||||";
  const int monthNumber = std::stoi(std::string(month));
  if (monthNumber < 1 || monthNumber > 12) return "||||||";
  return std::string(year) + (monthNumber < 10 ? "0" : "") + std::to_string(monthNumber) + "01";
}

char audienceCode(const std::string& J) {
  if (J == "J") return 'j';
  if (J == "YA") return 'd';
  return ' ';
}

// 008 for a book or a video recording: a single date (06 s) from the year of publication,
// the audience (22) from the juvenile mark, large print (23 d), English text (35-37).
std::string fixedFieldOf(const BookRecord& book) {
  std::string fixed(40, ' ');
  fixed.replace(0, 6, dateEntered(book.AQ));
  const bool dated = book.DP.size() == 4 && allDigits(book.DP);
  fixed[6] = dated ? 's' : 'n';
  fixed.replace(7, 4, dated ? book.DP : "uuuu");
  fixed.replace(15, 3, "xx ");
  fixed[22] = audienceCode(book.J);
  if (isVideo(book)) {
    fixed.replace(18, 3, "---");  // running time unknown
    fixed[33] = 'v';              // videorecording
    fixed[34] = 'u';
  } else {
    if (book.R == "LP") fixed[23] = 'd';
    fixed.replace(29, 3, "000");  // no conference, festschrift or index said
    fixed[33] = '|';
    if (book.CAT == "B") fixed[34] = 'b';  // an individual biography
  }
  fixed.replace(35, 3, "eng");
  fixed[39] = 'd';
  return fixed;
}

std::string trimmedRight(std::string text) {
  const std::size_t last = text.find_last_not_of(' ');
  text.resize(last == std::string::npos ? 0 : last + 1);
  return text;
}

}  // namespace

CallNumber callNumberOf(const BookRecord& book) {
  return {book.J + book.R, book.CAT, trimmedRight(book.CAT == "B" ? book.BS : book.AB)};
}

std::string printedCallNumber(const CallNumber& number) {
  std::string text;
  for (const std::string* part : {&number.prefix, &number.category, &number.letters}) {
    if (part->empty()) continue;
    if (!text.empty()) text += ' ';
    text += *part;
  }
  return text;
}

const char* kohaItemType(std::string_view collection) {
  if (collection == "R") return "REF";
  if (collection == "LP") return "LP";
  if (collection == "V") return "VHS";
  return "BK";
}

std::string collectionOfItemType(std::string_view itemType) {
  if (itemType == "REF") return "R";
  if (itemType == "LP") return "LP";
  if (itemType == "VHS") return "V";
  return "";
}

char nonfilingCharacters(std::string_view title) {
  static constexpr std::string_view articles[] = {"The ", "An ", "A "};
  for (std::string_view article : articles) {
    if (title.size() <= article.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < article.size(); ++i) {
      same = same && std::tolower(static_cast<unsigned char>(title[i])) ==
                         std::tolower(static_cast<unsigned char>(article[i]));
    }
    if (same) return static_cast<char>('0' + article.size());
  }
  return '0';
}

void BookMarcBuilder::control(const char* tag, const std::string& value) {
  yaz_marc_add_controlfield(mt_, tag, value.data(), value.size());
}

// A data field is added with its first subfield, so that one whose values are all empty is
// left out.
void BookMarcBuilder::field(const char* tag, const char* indicators) {
  pendingTag_ = tag;
  pendingIndicators_[0] = indicators[0];
  pendingIndicators_[1] = indicators[1];
}

void BookMarcBuilder::subfield(char code, std::string_view cp437) {
  if (cp437.empty()) return;
  if (pendingTag_ != nullptr) {
    yaz_marc_add_datafield(mt_, pendingTag_, pendingIndicators_, 2);
    pendingTag_ = nullptr;
  }
  text_.assign(1, code);
  appendUtf8FromCp437(text_, cp437);
  yaz_marc_add_subfield(mt_, text_.data(), text_.size());
}

void BookMarcBuilder::build(yaz_marc_t mt, const BookRecord& book, std::string_view controlNumber) {
  mt_ = mt;
  pendingTag_ = nullptr;
  yaz_marc_reset(mt);
  int unused[6];
  const std::string leader = leaderOf(book);
  yaz_marc_set_leader(mt, leader.c_str(), &unused[0], &unused[1], &unused[2], &unused[3],
                      &unused[4], &unused[5]);
  control("001", std::string(controlNumber));
  // A VHS videocassette (007/01 f, 007/04 b) of unknown colour and sound, half an inch wide.
  if (isVideo(book)) control("007", "vf ubuuou");
  control("008", fixedFieldOf(book));
  addDescription(book);
  addSubjectsAndNotes(book);
  addHoldings(book);
}

void BookMarcBuilder::addDescription(const BookRecord& book) {
  if (!book.LC.empty()) {
    field("010", "  ");
    subfield('a', book.LC);
  }
  if (book.PB == "pb") {
    field("020", "  ");
    subfield('q', "paperback");
  }
  if (!deweyNumber(book.CAT).empty()) {
    field("082", "04");  // full edition, assigned by this library
    subfield('a', book.CAT);
  }
  if (!book.AU.empty()) {
    field("100", "1 ");
    subfield('a', book.AU);
  }
  const std::string title = book.T2.empty() ? book.T1 : book.T1 + " " + book.T2;
  const char indicators[] = {book.AU.empty() ? '0' : '1', nonfilingCharacters(title), 0};
  field("245", indicators);
  subfield('a', title);
  subfield('b', book.S);
  if (!book.T2.empty()) {
    field("246", "1 ");
    subfield('i', firstTitleLineText);
    subfield('a', book.T1);
  }
  if (!book.PUB.empty() || !book.DP.empty()) {
    field("264", " 1");
    subfield('b', book.PUB);
    subfield('c', book.DP);
  }
  field("300", "  ");
  subfield('a', isVideo(book) ? "1 videocassette (VHS)" : "1 volume");
}

void BookMarcBuilder::addSubjectsAndNotes(const BookRecord& book) {
  if (book.R == "R" || book.R == "NW") {
    field("500", "  ");
    subfield('a', book.R == "R" ? referenceNote : newBookNote);
  }
  if (isVideo(book)) {
    field("538", "  ");
    subfield('a', "VHS.");
  }
  for (const std::string* subject : {&book.S1, &book.S2, &book.S3}) {
    if (subject->empty()) continue;
    field("650", " 0");
    subfield('a', *subject);
  }
}

// 852: $a the library, $k the call number's prefix, $h its category (the classification part),
// $i its letters (the item part), $p the acquisition code as the copy's barcode, and the price
// in $9, a local subfield: MARC 21 has no price in 852. 952 as Koha reads it: $a and $b the
// home and the holding library, $o the call number as the card prints it, $p the barcode, $g
// the purchase price, $y the item type.
void BookMarcBuilder::addHoldings(const BookRecord& book) {
  const CallNumber number = callNumberOf(book);
  if (settings_.holdings == Holdings::marc852) {
    field("852", deweyNumber(book.CAT).empty() ? "8 " : "1 ");
    subfield('a', settings_.library);
    subfield('k', number.prefix);
    subfield('h', number.category);
    subfield('i', number.letters);
    subfield('p', book.AQ);
    subfield('9', book.PR);
    return;
  }
  field("952", "  ");
  subfield('a', settings_.library);
  subfield('b', settings_.library);
  subfield('o', printedCallNumber(number));
  subfield('p', book.AQ);
  subfield('g', book.PR);
  subfield('y', kohaItemType(book.R));
}

}  // namespace shelfmark::marc
