// The mapping of one MARC record to a book, field by field, on small records built by YAZ: each
// case names the MARC fields and what the card file's fields become.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/marc/import_fixture.h"

namespace shelfmark::marc::testing {
namespace {

using Field = std::string BookRecord::*;

// A case checks just the fields it lists in `expected`; whatever else the mapping fills in goes
// unnoticed. The two members with defaults stand last, so that most cases can leave them out, and
// a case needing its own leader but no options writes {} in between.
struct MappingCase {
  const char* name;
  // Added to the record in the order written, which matters where the first of several counts, as
  // with two 700s or four 650s. A case that lists an 008 of its own gets no default one.
  std::vector<BuiltField> fields;  // beside a book's 008
  // Pointers to members let one test body compare whichever fields a case picks. The values are
  // code page 437 bytes, not UTF-8: the é that goes in as C3 A9 is expected back as 82.
  std::vector<std::pair<Field, std::string>> expected;
  // Sets the batch's options before the mapping; left empty, the defaults stand, and then a record
  // without a usable 082 or holdings category is refused.
  std::function<void(ImportOptions&)> options = {};
  // Position 6, counted from 0, is the kind of record: 'a' here, 'g' in the two video cases, 'j'
  // in the sound recording that is refused below.
  std::string leader = "00000nam a2200000 a 4500";
};

// GoogleTest finds this by its name and argument type and calls it to show a parameter; without it
// a failure would print the struct as raw bytes.
void PrintTo(const MappingCase& c, std::ostream* os) {
  *os << c.name;
}

// The text goes in untouched, so a case can supply the closing " :" or " /" that the mapping has
// to strip. Cases that need $b, $n, $p or $c write the 245 out themselves.
BuiltField title(const std::string& text) {
  return {"245", "10", {{'a', text}}};
}
// The $2 holds the edition of the Dewey tables and must stay out of the category: 813/.54 with its
// 21 beside it still gives 813.54.
BuiltField dewey(const std::string& number) {
  return {"082", "00", {{'a', number}, {'2', "21"}}};
}

// The title cases pin the limit of 36 characters. "Proceedings of the Perl Conference 4.0" has 38;
// its last blank within reach is character 35, so the first line keeps 34 and "4.0" moves down. A
// title of exactly 36 stays whole, and one of 40 without blanks is cut into 36 and 4. A subtitle
// has no second line, so what passes 36 is lost.
std::vector<MappingCase> mappingCases() {
  // What the record says goes before what the batch says: a price of 24.95 in the 020 beats the
  // option's 9.99, which serves when the record has none. A mark works the same way: with
  // `reference` set, a "New book." note still gives NW and Koha's LP stays LP. In that 952, "JLP F
  // LI" splits into the marks J and LP, the category F and the letters LI, which are padded with a
  // blank to three.
  return {
      {"AuthorWithoutTrailingCommaAndDates",
       {{"100", "1 ", {{'a', "Hunt, Andrew,"}, {'d', "1950-"}}},
        title("Pragmatic"),
        dewey("005.1")},
       {{&BookRecord::AU, "Hunt, Andrew"}, {&BookRecord::AB, "HUN"}}},
      {"AuthorDatesInsideSubfieldA",
       {{"100", "1 ", {{'a', "Twain, Mark, 1835-1910."}}}, title("T"), dewey("818")},
       {{&BookRecord::AU, "Twain, Mark"}}},
      {"AuthorKeepsTheInitialsPoint",
       {{"100", "1 ", {{'a', "Brown, Martin C."}}}, title("Perl"), dewey("005.133")},
       {{&BookRecord::AU, "Brown, Martin C."}, {&BookRecord::AB, "BRO"}}},
      {"AuthorFromACorporateNameThenTheFirstAddedEntry",
       {{"110", "2 ", {{'a', "Sierra Club."}}}, {"700", "1 ", {{'a', "Muir, John."}}}, title("T")},
       {{&BookRecord::AU, "Sierra Club"}, {&BookRecord::AB, "SIE"}},
       [](ImportOptions& o) { o.category = "F"; }},
      {"AuthorFromTheFirstAddedEntryWhenNoMainEntry",
       {{"700", "1 ", {{'a', "Muir, John,"}}}, {"700", "1 ", {{'a', "Teale, Edwin."}}}, title("T")},
       {{&BookRecord::AU, "Muir, John"}, {&BookRecord::AB, "MUI"}},
       [](ImportOptions& o) { o.category = "F"; }},
      {"TitleWithPartAndWithoutItsClosingSlash",
       {{"245",
         "10",
         {{'a', "History of the war."}, {'n', "Part 2,"}, {'p', "The sea /"}, {'c', "By X."}}},
        dewey("940.54")},
       {{&BookRecord::T1, "History of the war Part 2 The sea"}, {&BookRecord::T2, ""}}},
      {"TitleOver36CharactersBreaksAtTheLastBlankBefore37",
       {title("Proceedings of the Perl Conference 4.0 :"), dewey("005.133")},
       {{&BookRecord::T1, "Proceedings of the Perl Conference"}, {&BookRecord::T2, "4.0"}}},
      {"TitleOf36CharactersStaysOneLine",
       {title("abcdefghij abcdefghij abcdefghij abc /"), dewey("001")},
       {{&BookRecord::T1, "abcdefghij abcdefghij abcdefghij abc"}, {&BookRecord::T2, ""}},
       [](ImportOptions& o) { o.category = "F"; }},
      {"TitleWithoutBlanksIsCutAt36",
       {title("Abcdefghijklmnopqrstuvwxyzabcdefghijklmn"), dewey("005")},
       {{&BookRecord::T1, "Abcdefghijklmnopqrstuvwxyzabcdefghij"}, {&BookRecord::T2, "klmn"}}},
      {"SubtitleCutTo36AsTheDialogueCutsIt",
       {{"245", "10", {{'a', "Perl :"}, {'b', "July 17-20, 2000, Monterey, California."}}},
        dewey("005")},
       {{&BookRecord::T1, "Perl"}, {&BookRecord::S, "July 17-20, 2000, Monterey, Californ"}}},
      {"DeweyWithoutSlashesAndPrimeMarks",
       {title("T"), dewey("813/.54")},
       {{&BookRecord::CAT, "813.54"}}},
      {"DeweyWithAnApostropheForPrime",
       {title("T"), dewey("005.13'3")},
       {{&BookRecord::CAT, "005.133"}}},
      {"NoDeweyTakesTheBatchCategoryAndNoSubjects",
       {title("T"), {"650", " 0", {{'a', "Whaling"}}}},
       {{&BookRecord::CAT, "SF"}, {&BookRecord::S1, ""}},
       [](ImportOptions& o) { o.category = "SF"; }},
      {"A082ThatIsNoNumberTakesTheBatchCategory",
       {title("T"), dewey("[Fic]")},
       {{&BookRecord::CAT, "M"}},
       [](ImportOptions& o) { o.category = "M"; }},
      {"BiographyByDeweyNumberAndSubject",
       {{"100", "1 ", {{'a', "Freedman, Russell."}}},
        title("Lincoln :"),
        dewey("921"),
        {"600", "10", {{'a', "Lincoln, Abraham,"}, {'d', "1809-1865."}}},
        {"650", " 0", {{'a', "Presidents"}, {'z', "United States"}, {'x', "Biography."}}}},
       {{&BookRecord::CAT, "B"},
        {&BookRecord::BS, "LIN"},
        {&BookRecord::S1, "Lincoln, Abraham"},
        {&BookRecord::S2, "Presidents - Biography"}}},
      {"BiographyByTheBatchCategory",
       {title("T"), {"600", "10", {{'a', "Curie, Marie,"}}}},
       {{&BookRecord::CAT, "B"}, {&BookRecord::BS, "CUR"}, {&BookRecord::S1, "Curie, Marie"}},
       [](ImportOptions& o) { o.category = "B"; }},
      {"A920WithoutA600StaysADeweyNumber",
       {title("T"), dewey("920.02")},
       {{&BookRecord::CAT, "920.02"}, {&BookRecord::BS, ""}}},
      {"FirstThreeSubjectsWithTheirSubdivisions",
       {title("T"),
        dewey("495.1"),
        {"650", " 0", {{'a', "Chinese language"}, {'x', "Dialects"}, {'z', "China."}}},
        {"651", " 0", {{'a', "Thailand"}, {'x', "History."}}},
        {"650", " 0", {{'a', "Chinese language"}, {'x', "Dictionaries"}, {'x', "Thai."}}},
        {"650", " 0", {{'a', "Fourth subject."}}}},
       {{&BookRecord::S1, "Chinese language - Dialects"},
        {&BookRecord::S2, "Thailand - History"},
        {&BookRecord::S3, "Chinese language - Dictionaries - Thai"}}},
      {"PublisherFrom264OverThe260",
       {title("T"),
        dewey("001"),
        {"260", "  ", {{'b', "Old House,"}, {'c', "1990."}}},
        {"264", " 1", {{'a', "Boston :"}, {'b', "New House,"}, {'c', "[2015]"}}}},
       {{&BookRecord::PUB, "New House"}, {&BookRecord::DP, "2015"}}},
      {"PublisherAndYearFrom260",
       {title("T"),
        dewey("001"),
        {"260", "  ", {{'a', "Berkeley :"}, {'b', "Osborne/McGraw-Hill,"}, {'c', "c1999."}}}},
       {{&BookRecord::PUB, "Osborne/McGraw-Hill"}, {&BookRecord::DP, "1999"}}},
      {"YearFrom008WithoutA260", {title("T"), dewey("001")}, {{&BookRecord::DP, "2000"}}},
      {"JuvenileFrom008",
       {{"008", fixedField('j'), {}}, title("T"), dewey("001")},
       {{&BookRecord::J, "J"}}},
      {"PreschoolIsJuvenile",
       {{"008", fixedField('a'), {}}, title("T"), dewey("001")},
       {{&BookRecord::J, "J"}}},
      {"YoungAdultFrom008",
       {{"008", fixedField('d'), {}}, title("T"), dewey("001")},
       {{&BookRecord::J, "YA"}}},
      {"AdultIsNoMark",
       {{"008", fixedField('e'), {}}, title("T"), dewey("001")},
       {{&BookRecord::J, ""}}},
      {"LargePrintFrom008",
       {{"008", fixedField(' ', 'd'), {}}, title("T"), dewey("001")},
       {{&BookRecord::R, "LP"}}},
      {"VideocassetteFrom007",
       {{"007", "vf cbahou", {}}, title("Casablanca"), dewey("791.43")},
       {{&BookRecord::R, "V"}},
       {},
       "00000ngm a2200000 a 4500"},
      {"VhsFrom538",
       {title("Casablanca"), dewey("791.43"), {"538", "  ", {{'a', "VHS."}}}},
       {{&BookRecord::R, "V"}},
       {},
       "00000ngm a2200000 a 4500"},
      {"ReferenceByTheBatch",
       {title("T"), dewey("031")},
       {{&BookRecord::R, "R"}},
       [](ImportOptions& o) { o.reference = true; }},
      {"PaperbackFrom020Qualifier",
       {title("T"), dewey("001"), {"020", "  ", {{'a', "0596000278"}, {'q', "(pbk.)"}}}},
       {{&BookRecord::PB, "pb"}}},
      {"PaperbackFrom020ANumbersBracket",
       {title("T"), dewey("001"), {"020", "  ", {{'a', "0471383147 (paper/cd-rom : alk. paper)"}}}},
       {{&BookRecord::PB, "pb"}}},
      {"AcidFreePaperIsNoPaperback",
       {title("T"), dewey("001"), {"020", "  ", {{'a', "0764547291 (alk. paper)"}}}},
       {{&BookRecord::PB, ""}}},
      {"PaperbackFrom300",
       {title("T"), dewey("001"), {"300", "  ", {{'a', "213 p. ;"}, {'c', "18 cm. (pbk.)"}}}},
       {{&BookRecord::PB, "pb"}}},
      {"LibraryOfCongressNumberTrimmed",
       {title("T"), dewey("001"), {"010", "  ", {{'a', "   00020737 "}}}},
       {{&BookRecord::LC, "00020737"}}},
      {"PriceFrom020DigitsAndPointOnly",
       {title("T"), dewey("001"), {"020", "  ", {{'a', "1565926994"}, {'c', "$24.95"}}}},
       {{&BookRecord::PR, "24.95"}},
       [](ImportOptions& o) { o.price = "9.99"; }},
      {"PriceFrom365",
       {title("T"), dewey("001"), {"365", "  ", {{'a', "02"}, {'b', "USD 31.50"}}}},
       {{&BookRecord::PR, "31.50"}}},
      {"PriceOfTheBatchWhenTheRecordHasNone",
       {title("T"), dewey("001")},
       {{&BookRecord::PR, "9.99"}},
       [](ImportOptions& o) { o.price = "9.99"; }},
      {"AcquisitionCodeOfTheBatch",
       {title("T"), dewey("001")},
       {{&BookRecord::AQ, "G-9/85"}},
       [](ImportOptions& o) { o.acquired = "G-9/85"; }},
      // The author letters raise every code from 97 up, as the entry does: ü (129) becomes a.
      {"AccentsKeptInCodePage437",
       {{"100", "1 ", {{'a', "M\xC3\xBCller, J\xC3\xBCrgen"}}},
        title("Caf\xC3\xA9 Espa\xC3\xB1ol"),
        dewey("001")},
       {{&BookRecord::AU, "M\x81ller, J\x81rgen"},
        {&BookRecord::AB, "MaL"},
        {&BookRecord::T1, "Caf\x82 Espa\xA4ol"}}},
      {"CombiningAccentsComposedFirst",
       {title("Cafe\xCC\x81 Espan\xCC\x83ol"), dewey("001")},
       {{&BookRecord::T1, "Caf\x82 Espa\xA4ol"}}},
      {"TransliteratedWhereCodePage437HasNoSuchLetter",
       {{"100", "1 ", {{'a', "\xC5\x81ukasiewicz, Jan"}}},
        title("\xC5\x92uvres \xE2\x80\x99"
              "choisies\xE2\x80\x99"),
        dewey("001")},
       {{&BookRecord::AU, "Lukasiewicz, Jan"}, {&BookRecord::T1, "OEuvres 'choisies'"}}},
      // The holdings a Shelfmark export writes, and a catalogue's own, before the options.
      {"HoldingsOf852BeforeTheBatchsOptions",
       {title("T"),
        dewey("005.1"),
        {"100", "1 ", {{'a', "Wall, Larry"}}},
        {"852", "8 ", {{'k', "R"}, {'h', "SF"}, {'i', "WAX"}, {'p', "P-7/86"}, {'9', "0.50"}}}},
       {{&BookRecord::CAT, "SF"},
        {&BookRecord::AB, "WAX"},
        {&BookRecord::R, "R"},
        {&BookRecord::AQ, "P-7/86"},
        {&BookRecord::PR, "0.50"}},
       [](ImportOptions& o) {
         // Each option differs from the 852's own value, so that a wrong order of precedence
         // shows: SF must win over F, P-7/86 over G-9/85 and 0.50 over 9.99. The 082 and the
         // author compete too, since without the 852 they would offer 005.1 and WAL.
         o.category = "F";
         o.acquired = "G-9/85";
         o.price = "9.99";
       }},
      {"ABiographysLettersAreItsSubjects",
       {title("T"), {"852", "8 ", {{'k', "JNW"}, {'h', "B"}, {'i', "LIN"}}}},
       {{&BookRecord::CAT, "B"},
        {&BookRecord::BS, "LIN"},
        {&BookRecord::J, ""},
        {&BookRecord::R, ""}}},
      {"ALibraryOfCongressClassIn852IsNoCategory",
       {title("T"), dewey("005.1"), {"852", "0 ", {{'h', "QA76.73"}, {'p', "X"}}}},
       {{&BookRecord::CAT, "005.1"}, {&BookRecord::AQ, ""}}},
      {"Koha952sCallNumberAfterTheMarksAndItsItemType",
       {{"008", fixedField('j'), {}},
        title("T"),
        {"100", "1 ", {{'a', "Li"}}},
        {"952", "  ", {{'o', "JLP F LI"}, {'p', "G-1/86"}, {'g', "4.95"}, {'y', "LP"}}}},
       {{&BookRecord::CAT, "F"},
        {&BookRecord::AB, "LI "},
        {&BookRecord::J, "J"},
        {&BookRecord::R, "LP"},
        {&BookRecord::AQ, "G-1/86"},
        {&BookRecord::PR, "4.95"}},
       [](ImportOptions& o) { o.reference = true; }},
      {"ReferenceAndNewBookNotes",
       {title("T"), dewey("001"), {"500", "  ", {{'a', "New book."}}}},
       {{&BookRecord::R, "NW"}},
       [](ImportOptions& o) { o.reference = true; }},
      {"TheCardsTitleLinesFromThe246",
       {{"245", "10", {{'a', "Short title then a second line"}}},
        {"246", "1 ", {{'i', "First title line on the card:"}, {'a', "Short title"}}},
        dewey("001")},
       {{&BookRecord::T1, "Short title"}, {&BookRecord::T2, "then a second line"}}},
  };
}

// Needs no drives or streams, as ImportTest does: the mapping is called directly and a case
// depends on nothing but its parameter.
class Mapping : public ::testing::TestWithParam<MappingCase> {};

// Builds the case's record, turns it into ISO 2709 bytes and reads these back before mapping, so
// the cases also pass through the MARC reader and its character handling.
TEST_P(Mapping, GivesTheCardFields) {
  const MappingCase& c = GetParam();
  MarcBuilder record;
  record.leader(c.leader);
  // The default 008 goes in only where the case has none; a second one would leave it unclear
  // which of them the audience or large print mark came from. The default also carries the year
  // 2000 that YearFrom008WithoutA260 expects.
  bool has008 = false;
  for (const BuiltField& field : c.fields) has008 = has008 || field.tag == "008";
  if (!has008) record.control("008", fixedField());
  record.fields(c.fields);
  ImportOptions options;
  // Calling an empty std::function throws, so a case without options must skip the call.
  if (c.options) c.options(options);
  const ImportedBook imported = mapped(record.iso2709(), options);
  // Stops the case here, with the reason printed, since comparing the fields of a refused record
  // would only bury that reason under further failures.
  ASSERT_EQ(imported.refused, "");
  // A mismatch does not end the loop, so one run shows all the listed fields that differ.
  for (const auto& [field, value] : c.expected) {
    EXPECT_EQ(imported.book.*field, value)
        << "field index " << (&(imported.book.*field) - &imported.book.J);
  }
}

// The case's name becomes the end of the test's name, in place of a running number, so a single
// case can be picked with a filter. GoogleTest therefore needs the names to be unique and made of
// letters and digits, without blanks or hyphens.
INSTANTIATE_TEST_SUITE_P(Marc, Mapping, ::testing::ValuesIn(mappingCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The Ł stands twice in the author and the quotation mark twice in the title, yet each is expected
// once. The order counts as well: the title's two changes come before the author's, although the
// 100 precedes the 245 in the record.
TEST(MappingChanges, EveryCharacterNotKeptExactlyIsNamedOnce) {
  const std::string bytes = MarcBuilder()
                                .control("008", fixedField())
                                .data("100", "1 ", {{'a', "\xC5\x81ukasiewicz, \xC5\x81ucja"}})
                                .data("245", "10", {{'a', "Say \"when\" \xC5\x93uf"}})
                                .data("082", "00", {{'a', "001"}})
                                .iso2709();
  // No options are given, so the category has to come from the 082; without that field the record
  // would be refused.
  const ImportedBook imported = mapped(bytes);
  EXPECT_EQ(imported.changes,
            (std::vector<std::string>{"\" as '", "\xC5\x93 as oe", "\xC5\x81 as L"}));
  // A replacement may be longer than what it replaces: the quotation marks change one for one, but
  // œ becomes two letters, and the title grows from 14 characters to 15.
  EXPECT_EQ(imported.book.T1, "Say 'when' oeuf");
}

TEST(MappingChanges, ANumberOnlyRecordKeepsEverythingExactly) {
  const std::string bytes = MarcBuilder()
                                .control("008", fixedField())
                                .data("245", "10", {{'a', "Caf\xC3\xA9"}})
                                .data("082", "00", {{'a', "001"}})
                                .iso2709();
  // The é changes its bytes but has a code of its own in code page 437, so nothing is lost and
  // nothing is reported. Only a substitute character counts as a change.
  EXPECT_TRUE(mapped(bytes).changes.empty());
}

// The record is spelled out in full: unlike a MappingCase, it gets no default 008 and can set no
// options. The reason is compared as a whole, so rewording the message means changing it here too.
struct RefusalCase {
  const char* name;
  std::string leader;
  std::vector<BuiltField> fields;
  const char* reason;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, NamesItsReason) {
  const RefusalCase& c = GetParam();
  // Mapped with default options on purpose: a batch category would let the NoCategory record
  // through.
  const ImportedBook imported = mapped(MarcBuilder().leader(c.leader).fields(c.fields).iso2709());
  EXPECT_EQ(imported.refused, c.reason);
}

// Each record has one thing wrong, so the expected reason does not depend on the order of the
// checks. The one without a title has its Dewey number, the one without a category has its title,
// and the sound recording has both and fails on the 'j' in its leader alone.
INSTANTIATE_TEST_SUITE_P(
    Marc, Refusal,
    ::testing::Values(
        RefusalCase{"NoCategory",
                    "00000nam a2200000 a 4500",
                    {title("T")},
                    "no Dewey number (082 $a) and no --category for the batch"},
        RefusalCase{"NoTitle", "00000nam a2200000 a 4500", {dewey("001")}, "no title (245 $a)"},
        RefusalCase{"ASoundRecording",
                    "00000njm a2200000 a 4500",
                    {title("T"), dewey("001")},
                    "not a book or a video (leader/06 is 'j')"}),
    [](const auto& info) { return std::string(info.param.name); });

// Calls the line breaking directly, with a title too long for two lines. The first line ends after
// 34 characters because "lazy" would reach 39. The second ends after 33 because "fox" would reach
// 37, one past the limit.
TEST(TitleLines, BreakAsAClerkAnswersTheTooLongBlock) {
  const TitleLines lines = titleLines(
      "The quick brown fox jumps over the lazy dog and then the quick brown fox sleeps soundly");
  EXPECT_EQ(lines.first, "The quick brown fox jumps over the");
  EXPECT_EQ(lines.second, "lazy dog and then the quick brown");
  // The words "fox sleeps soundly" fit on neither line; the flag tells the caller that the title
  // was shortened and not merely split.
  EXPECT_TRUE(lines.leftOff);
}

}  // namespace
}  // namespace shelfmark::marc::testing
