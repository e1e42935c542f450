// Writes a large file of MARC 21 book records (ISO 2709) for the import's benchmark, through
// YAZ's own writer: 001, 008, 010, 020, 082, 100, 245, 260 or 264, 300 and one to four 650s, of
// varied lengths, some names and titles with accents (some that code page 437 lacks). `utf8`
// writes the text in UTF-8 (leader/09 a); `marc8` has YAZ's converter write it in MARC-8
// (leader/09 blank), its accents as combining marks before their letters. The same seed always
// gives the same file.
//
//   generate_marc utf8|marc8 RECORDS SEED OUTPUT

#include <yaz/marcdisp.h>
#include <yaz/wrbuf.h>
#include <yaz/yaz-iconv.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/generator.h"

namespace {

using shelfmark::bench::Random;

// Draws made-up books from word tables and turns each into one ISO 2709 record. main makes one
// RecordWriter and one Random and hands both to writeBook once per record. writeBook calls begin
// and adds the fields in ascending tag order; main then calls end, which serialises the record and
// appends it to the output. Text stays in UTF-8 until YAZ writes it out, when the converter, if
// there is one, turns it into MARC-8. As one generator supplies all the draws, adding, dropping or
// moving a draw changes what follows for the same seed.
constexpr std::string_view surnames[] = {
    "Smith",        "Johnson",     "Williams", "Brown",   "Garc\u00EDa",
    "Miller",       "Davis",       "Hunt",     "Thomas",  "Moore",
    "M\u00FCller",  "Jackson",     "Thompson", "White",   "Lopez",
    "Lee",          "Harris",      "Clark",    "Lewis",   "Robinson",
    "Walker",       "Young",       "Allen",    "Wright",  "Dvo\u0159\u00E1k",
    "Scott",        "Green",       "Baker",    "Adams",   "Nelson",
    "Hill",         "Campbell",    "Mitchell", "Roberts", "Carter",
    "O'Brien",      "Br\u00F6nte", "Evans",    "Turner",  "Parker",
    "\u0141ukasik", "Collins",     "Edwards",  "Stewart", "Ib\u00E1\u00F1ez",
    "Morris",       "Nguyen",      "Murphy",   "Rivera"};

constexpr std::string_view forenames[] = {
    "Mary",      "Patricia", "Linda",      "Andrew",       "Elizabeth",     "Jennifer",
    "Jos\u00E9", "Susan",    "James",      "John",         "Robert",        "Michael",
    "William",   "David",    "Ren\u00E9e", "Anna",         "Fran\u00E7ois", "Martin C.",
    "Zo\u00EB",  "Mark",     "Helen",      "Anton\u00EDn", "Bj\u00F6rn",    "Chloe"};

constexpr std::string_view titleWords[] = {
    "programming",     "history", "the",       "of",      "garden",   "birds",     "modern",
    "introduction",    "world",   "a",         "guide",   "to",       "caf\u00E9", "and",
    "mathematics",     "letters", "north",     "river",   "children", "science",   "practice",
    "na\u00EFve",      "stories", "database",  "systems", "cooking",  "war",       "peace",
    "\u00E9l\u00E8ve", "sea",     "mountains", "art",     "reader",   "complete",  "short"};

constexpr std::string_view subjects[] = {
    "Birds",     "Database management",  "Computer programming",
    "Cooking",   "World War, 1939-1945", "Mathematics",
    "Gardening", "Short stories",        "Art, Modern",
    "Rivers",    "Children's stories",   "Perl (Computer program language)"};

constexpr std::string_view subdivisions[] = {"Juvenile literature.", "History.", "Fiction.",
                                             "Handbooks, manuals, etc.", "Study and teaching."};

// The closing commas are part of the data, since the year follows in subfield c; the places below
// end in " :" for the same reason, before the publisher.
constexpr std::string_view publishers[] = {"O'Reilly,",
                                           "Penguin Books,",
                                           "Random House,",
                                           "\u00C9ditions du Seuil,",
                                           "Pragmatic Bookshelf,",
                                           "HarperCollins,",
                                           "Addison-Wesley,"};

constexpr std::string_view places[] = {
    "New York :", "Sebastopol, CA :", "London :", "Paris :", "Boston :", "M\u00FCnchen :"};

using Subfields = std::vector<std::pair<char, std::string>>;

// Keeps one YAZ handle, one buffer and at most one converter for the whole run. Each record must
// go through begin, then control and data, then end, because begin clears the record that the
// others fill.
class RecordWriter {
 public:
  explicit RecordWriter(bool marc8) : mt_(yaz_marc_create()), out_(wrbuf_alloc()), marc8_(marc8) {
    if (marc8) {
      // The target coding comes first in this call. The class keeps the converter open for as long
      // as the record handle may use it, and closes it itself.
      converter_ = yaz_iconv_open("marc8", "utf8");
      yaz_marc_iconv(mt_, converter_);
    }
  }
  // A copy would free the same handles a second time.
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;
  ~RecordWriter() {
    wrbuf_destroy(out_);
    yaz_marc_destroy(mt_);
    if (converter_ != nullptr) yaz_iconv_close(converter_);
  }

  void begin() {
    yaz_marc_reset(mt_);
    // YAZ puts the real record length and base address in place of the zeros at positions 0-4 and
    // 12-16 when it writes. Position 9 states the coding, so it has to agree with whether a
    // converter is set.
    std::string leader = "00000nam a2200000 i 4500";
    if (marc8_) leader[9] = ' ';
    // The call stores the lengths it parses from the leader here; the writer has no use for them.
    int indicators = 0, identifier = 0, base = 0, entry = 0, starting = 0, implementation = 0;
    yaz_marc_set_leader(mt_, leader.c_str(), &indicators, &identifier, &base, &entry, &starting,
                        &implementation);
  }
  void control(const char* tag, const std::string& data) {
    yaz_marc_add_controlfield(mt_, tag, data.data(), data.size());
  }
  void data(const char* tag, const char* indicators, const Subfields& subfields) {
    // Subfields attach to the field added last, so the field has to exist before the loop runs.
    yaz_marc_add_datafield(mt_, tag, indicators, 2);
    for (const auto& [code, value] : subfields) {
      // YAZ expects the code as the first byte of the data: 'b' with "O'Reilly," is passed as
      // "bO'Reilly,".
      const std::string codeData = std::string(1, code) + value;
      yaz_marc_add_subfield(mt_, codeData.data(), codeData.size());
    }
  }
  bool end(std::FILE* file) {
    // Without the rewind the buffer would still hold the earlier records, and they would be
    // written again.
    wrbuf_rewind(out_);
    if (yaz_marc_write_iso2709(mt_, out_) != 0) return false;
    return std::fwrite(wrbuf_buf(out_), 1, wrbuf_len(out_), file) == wrbuf_len(out_);
  }

 private:
  yaz_marc_t mt_;
  WRBUF out_;
  yaz_iconv_t converter_ = nullptr;
  bool marc8_;
};

std::string capitalized(std::string_view word) {
  std::string text(word);
  // Only an ASCII letter is changed. A word that starts with an accented letter starts with a
  // multi-byte UTF-8 sequence, which changing one byte would break, so it stays as it is.
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  return text;
}

// Expects a count of 1 or more, as the first word is drawn before the loop.
std::string words(Random& random, int count) {
  std::string text = capitalized(random.pick(titleWords));
  for (int i = 1; i < count; ++i) text += " " + std::string(random.pick(titleWords));
  return text;
}

std::string digitsOf(Random& random, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += static_cast<char>('0' + random.below(10));
  return text;
}

std::string fixedField(Random& random, int year) {
  // The year must have four digits, because positions 22 and 23 are set by index below: 7
  // characters, the year and 29 more make the 40 of an 008 field.
  std::string fixed = "000107s" + std::to_string(year) + "    nyua          001 0 eng d";
  // The repeated blank is a weight: three draws in seven leave the audience unstated.
  constexpr char audiences[] = {' ', ' ', ' ', 'j', 'd', 'a', 'e'};
  fixed[22] = audiences[random.below(7)];
  if (random.chance(3)) fixed[23] = 'd';
  return fixed;
}

std::string deweyNumber(Random& random) {
  std::string number = digitsOf(random, 3);
  // Thirty in a hundred stop at three digits, such as 025. The others gain one to three decimals,
  // as in 025.43, and thirty in a hundred of those also a mark and digit, as in 025.43/1.
  if (!random.chance(70)) return number;
  number += "." + digitsOf(random, 1 + random.below(3));
  if (random.chance(30)) number += "/" + digitsOf(random, 1);  // a segment mark, as LC gives it
  return number;
}

void writeBook(RecordWriter& writer, Random& random, long number) {
  // Gives 1950 to 2024; the same year goes into 008 and the imprint, so the two agree.
  const int year = 1950 + random.below(75);
  writer.begin();
  writer.control("001", "bk" + std::to_string(number));
  writer.control("008", fixedField(random, year));
  if (random.chance(60)) writer.data("010", "  ", {{'a', "  " + digitsOf(random, 10) + " "}});
  Subfields isbn = {{'a', "978" + digitsOf(random, 10)}};
  if (random.chance(25)) isbn.emplace_back('q', "(pbk.)");
  if (random.chance(40)) isbn.emplace_back('c', "$" + std::to_string(5 + random.below(60)) + ".95");
  writer.data("020", "  ", isbn);
  writer.data("082", "04", {{'a', deweyNumber(random)}, {'2', "23"}});
  const std::string author =
      std::string(random.pick(surnames)) + ", " + std::string(random.pick(forenames));
  writer.data("100", "1 ",
              {{'a', author + (random.chance(30) ? ", 1835-1910." : ",")}, {'e', "author."}});
  Subfields title = {{'a', words(random, 1 + random.below(9)) + (random.chance(50) ? " :" : " /")}};
  if (random.chance(50)) title.emplace_back('b', words(random, 2 + random.below(8)) + " /");
  title.emplace_back('c', "by " + author + ".");
  writer.data("245", "10", title);
  const Subfields published = {{'a', std::string(random.pick(places))},
                               {'b', std::string(random.pick(publishers))},
                               {'c', std::to_string(year) + "."}};
  writer.data(random.chance(50) ? "264" : "260", random.chance(50) ? " 1" : "  ", published);
  writer.data("300", "  ",
              {{'a', "xii, " + std::to_string(40 + random.below(900)) + " pages :"},
               {'b', "illustrations ;"},
               {'c', std::to_string(18 + random.below(12)) + " cm"}});
  // The count is drawn once, in the initialiser, giving one to four headings. Each is drawn
  // independently, so a record can carry the same subject twice.
  for (int i = 0, count = 1 + random.below(4); i < count; ++i) {
    Subfields subject = {{'a', std::string(random.pick(subjects))}};
    if (random.chance(50)) subject.emplace_back('x', std::string(random.pick(subdivisions)));
    writer.data("650", " 0", subject);
  }
}

int usage() {
  std::fprintf(stderr, "usage: generate_marc utf8|marc8 RECORDS SEED OUTPUT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return usage();
  const std::string_view coding = argv[1];
  // Checked before the output is opened, so a mistyped coding doesn't empty an existing file.
  if (coding != "utf8" && coding != "marc8") return usage();
  const long records = std::atol(argv[2]);
  Random random(std::strtoull(argv[3], nullptr, 10));
  shelfmark::bench::OutputFile out(argv[4]);
  // OutputFile has already reported the reason.
  if (out.get() == nullptr) return 1;
  RecordWriter writer(coding == "marc8");
  for (long i = 0; i < records; ++i) {
    writeBook(writer, random, i + 1);
    if (!writer.end(out.get())) {
      std::fprintf(stderr, "generate_marc: record %ld could not be written\n", i + 1);
      return 1;
    }
  }
  // Writes go through a large buffer, so the last bytes may reach the disk only here; closing
  // explicitly lets their failure show in the exit status.
  return out.close() ? 0 : 1;
}
