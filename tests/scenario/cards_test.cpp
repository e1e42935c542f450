// The card job: alignment test cards, the cards of each kind of book (golden printer files),
// the screens, the accession update at its end, and the card files it cannot read.

#include "bookslip/cards.h"

#include <string>
#include <vector>

#include "common/testing/memory_printer.h"
#include "tests/scenario/golden_file.h"
#include "tests/support/bookslip_run.h"
#include "tests/support/print_jobs.h"

namespace shelfmark::bookslip::testing {
namespace {

using shelfmark::testing::matchesGolden;
using shelfmark::testing::printedInJobs;
using shelfmark::testing::printedLines;

// Any key at the set-up screen, then N at the alignment question.
constexpr const char* skipTestCard = "xn<enter>";
// Exactly 40 characters, shared by the two long-subtitle cases, which differ in whether the book
// also gets subject cards.
const std::string subtitle40 = "Recipes from the kitchens of old Vermont";

// Runs the test card's printing alone, outside the card job, to give the bytes that the alignment
// test expects once per card.
std::string testCardBytes() {
  return shelfmark::testing::printedBy(printTestCard);
}

// Pins the content of the test card. The alignment test takes its expected bytes from the same
// printing code, so it can only show how many cards came out, not that they look right.
TEST(TestCard, IsTheGoldenCard) {
  EXPECT_TRUE(matchesGolden("cards/test_card.prn", testCardBytes()));
}

// ---- whole books through the job, against golden printer files ---------------------------

struct GoldenCase {
  const char* golden;             // under tests/golden/cards/
  // Written to the card file in this order and printed by one job, so a golden file holds the
  // cards of all its books.
  std::vector<BookRecord> books;  // the card file
};

std::vector<GoldenCase> goldenCases() {
  return {
      {"fiction_no_tracings.prn", {fictionBook()}},
      {"dewey_three_tracings.prn",
       {with(deweyBook(),
             [](BookRecord& b) {
               b.S2 = "Slavery";
               b.S3 = "Reconstruction";
             })}},
      {"dewey_and_biography_no_tracings.prn",
       {with(deweyBook(), [](BookRecord& b) { b.S1 = ""; }), biographyBook()}},
      {"two_line_title.prn",
       {with(fictionBook(),
             [](BookRecord& b) {
               b.J = "YA";
               b.CAT = "M";
               b.T1 = "The Murder of";
               b.T2 = "Roger Ackroyd";
               b.S = "A Hercule Poirot Mystery";
               b.AU = "Christie, Agatha";
               b.AB = "CHR";
               b.PUB = "Dodd, Mead";
               b.DP = "1926";
             })}},
      {"long_subtitle_subject_cards.prn",
       {with(deweyBook(),
             [](BookRecord& b) {
               b.CAT = "641.5";
               b.S = subtitle40;
               b.T1 = "The Vermont Cookbook";
               b.AU = "Hooker, Ruth";
               b.AB = "HOO";
               b.S1 = "Cookery, American";
             })}},
      {"long_subtitle_no_subject_cards.prn",
       {with(fictionBook(), [](BookRecord& b) { b.S = subtitle40; })}},
      // The category fills its room before the author: every card of the book grows a line.
      {"ten_character_category.prn",
       {with(deweyBook(),
             [](BookRecord& b) {
               b.CAT = "398.209415";
               b.S1 = "Folklore -- Ireland";
               b.T1 = "Irish Fairy Tales";
               b.S = "";
               b.AU = "Stephens, James";
               b.AB = "STE";
             })}},
      // The third tracing fills its room before the LC number: the shelf-list card grows.
      {"long_third_tracing.prn",
       {with(deweyBook(),
             [](BookRecord& b) {
               // With its "3. " in front this tracing takes 29 characters. The three-tracing case
               // further down has the LC number start 28 characters after the tracing does, so
               // this one is a character too long to share the line.
               b.S2 = "Slavery";
               b.S3 = "Brothers -- Fiction, Maine";
             })}},
  };
}

// GoogleTest finds this overload by argument-dependent lookup and shows the golden file's name for
// a parameter, where it would otherwise dump the struct's bytes.
void PrintTo(const GoldenCase& c, std::ostream* out) {
  *out << c.golden;
}

// WithParamInterface adds GetParam without bringing in a second Test base, which TestWithParam
// would do beside the fixture.
class CardGolden : public BookslipTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(CardGolden, PrintsTheGoldenCards) {
  const GoldenCase& c = GetParam();
  std::string file;
  for (const BookRecord& book : c.books) file += cardLine(book);
  write('A', cardFile, file);
  // An assertion rather than an expectation: a job that did not finish would only add a confusing
  // mismatch against the golden file.
  ASSERT_TRUE(runJob(printCatalogueCards, skipTestCard));
  EXPECT_TRUE(matchesGolden(std::string("cards/") + c.golden, printed()));
}

INSTANTIATE_TEST_SUITE_P(Books, CardGolden, ::testing::ValuesIn(goldenCases()), GoldenCaseName());

// ---- which cards a book gets --------------------------------------------------------------

// One entry per 18-line card: its kind, a subject card's heading, a shelf-list card's lines 13
// to 15 without their blanks.
std::vector<std::string> cardSummary(const std::string& bytes) {
  const std::vector<std::string> lines = printedLines(bytes);
  auto trimmed = [](std::string s) {
    // An all-blank line is erased whole here, since the search gives npos; the next search then
    // gives npos too, and npos + 1 wraps to 0, so the empty string stays empty.
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  };
  std::vector<std::string> cards;
  // Cards are found by counting alone, 18 lines each. A last card of fewer lines is dropped
  // without a word, so a caller has to check the line count itself.
  for (std::size_t top = 0; top + 18 <= lines.size(); top += 18) {
    const std::string kind = trimmed(lines[top + 16]);
    if (kind == "subject") {
      // The heading is what follows the first 17 characters of the card's second line. It is not
      // trimmed, so stray blanks show up in the comparison, and a line shorter than 17 characters
      // would make substr throw.
      cards.push_back("subject [" + lines[top + 1].substr(17) + "]");
    } else if (kind == "title" || kind == "author") {
      cards.push_back(kind);
    } else {
      cards.push_back("shelf list [" + trimmed(lines[top + 12]) + "|" + trimmed(lines[top + 13]) +
                      "|" + trimmed(lines[top + 14]) + "]");
    }
  }
  return cards;
}

struct DecisionCase {
  const char* what;
  const char* CAT;
  const char* S1;
  const char* S2;
  const char* S3;
  // The expected cardSummary entries, in the order the cards are printed.
  std::vector<std::string> cards;
};

using PrintCards = BookslipTest;

// The table fixes these rules. A letter category or an empty one gets a subject card only from a
// first tracing, and "B" gets one even without. A Dewey number always gets the first subject card,
// with a blank heading if S1 is empty, and a second if S2 is filled; S3 counts only after a filled
// S2. The shelf-list card lists no tracing at all when S1 is empty, even where S2 has its own
// subject card.
TEST_F(PrintCards, GivesSubjectCardsByFirstTracingAndCategory) {
  const std::string none = "shelf list [||LC- 87-11045]";
  // Two details of the expected text are easy to take for typing slips: the second tracing's
  // heading ends in a full stop while the first and third do not, and the LC number reads "LC - "
  // instead of "LC- " once a second tracing is listed.
  const std::vector<DecisionCase> cases = {
      {"letter category", "BE", "", "", "", {"title", "author", none}},
      {"empty category counts as a letter one", "", "", "", "", {"title", "author", none}},
      {"empty category with a tracing",
       "",
       "Whaling",
       "",
       "",
       {"subject [Whaling]", "title", "author", "shelf list [1. Whaling||LC- 87-11045]"}},
      {"letter category, tracings after an empty first",
       "F",
       "",
       "Sea stories",
       "Maine",
       {"title", "author", none}},
      {"letter category given a first tracing",
       "F",
       "Sea stories",
       "",
       "",
       {"subject [Sea stories]", "title", "author", "shelf list [1. Sea stories||LC- 87-11045]"}},
      {"biography without tracings", "B", "", "", "", {"subject []", "title", "author", none}},
      {"Dewey, second tracing after an empty first",
       "973.7",
       "",
       "Slavery",
       "",
       {"subject []", "subject [Slavery.]", "title", "author", none}},
      {"Dewey, third tracing after an empty second",
       "973.7",
       "Slavery",
       "",
       "Maine",
       {"subject [Slavery]", "title", "author", "shelf list [1. Slavery||LC- 87-11045]"}},
      {"Dewey, two tracings",
       "973.7",
       "Slavery",
       "Maine",
       "",
       {"subject [Slavery]", "subject [Maine.]", "title", "author",
        "shelf list [1. Slavery|2. Maine|LC - 87-11045]"}},
      {"Dewey, three tracings",
       "973.7",
       "Slavery",
       "Maine",
       "Whaling",
       {"subject [Slavery]", "subject [Maine.]", "subject [Whaling]", "title", "author",
        "shelf list [1. Slavery|2. Maine|3. Whaling" + std::string(18, ' ') + "LC - 87-11045]"}},
  };
  for (const DecisionCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy each turn; its LC number and price are what the expected shelf-list entries and
    // their recognition by foot rest on.
    BookRecord book = deweyBook();
    book.CAT = c.CAT;
    book.S1 = c.S1;
    book.S2 = c.S2;
    book.S3 = c.S3;
    write('A', cardFile, cardLine(book));
    // The printer keeps its bytes from job to job within one test, so without this the summary
    // would also hold the cards of the earlier cases.
    printerDevice.bytes.clear();
    ASSERT_TRUE(runJob(printCatalogueCards, skipTestCard));
    // Needed beside the summary, which would not notice an incomplete card at the end.
    EXPECT_EQ(printedLines(printed()).size() % 18, 0u);
    EXPECT_EQ(cardSummary(printed()), c.cards);
  }
}

// With one or two title lines, with or without a subtitle, with subject cards or without, every
// card keeps 18 lines, so its foot (the card-kind word, or the price on the shelf-list card)
// stands on line 17 of its own card.
TEST_F(PrintCards, EveryCardKeeps18LinesWhateverItsTitleAndSubtitle) {
  struct Case {
    const char* what;
    const char* CAT;
    const char* T2;
    const char* S;
  };
  const std::vector<Case> cases = {
      {"letter category, one title line, no subtitle", "F", "", ""},
      {"letter category, two title lines, no subtitle", "F", "of the Civil War Era", ""},
      {"letter category, two title lines, subtitle", "F", "of the Civil War Era", "A History"},
      {"Dewey, one title line, no subtitle", "973.7", "", ""},
      {"Dewey, two title lines, no subtitle", "973.7", "of the Civil War Era", ""},
      {"Dewey, two title lines, subtitle", "973.7", "of the Civil War Era", "A History"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BookRecord book = deweyBook();
    book.CAT = c.CAT;
    book.T2 = c.T2;
    book.S = c.S;
    // Without a first tracing the category alone decides on the subject card: none for "F", one
    // with a blank heading for "973.7". The expected feet below depend on this.
    book.S1 = "";
    write('A', cardFile, cardLine(book));
    printerDevice.bytes.clear();
    ASSERT_TRUE(runJob(printCatalogueCards, skipTestCard));
    std::vector<std::string> feet;
    const std::vector<std::string> lines = printedLines(printed());
    // Unlike cardSummary this also visits an incomplete last card. One line too many or too few
    // shifts every later card against the count of 18, so the first wrong foot points at or just
    // after the faulty card.
    for (std::size_t top = 0; top < lines.size(); top += 18) {
      std::string foot = top + 16 < lines.size() ? lines[top + 16] : "(card cut short)";
      foot.erase(0, foot.find_first_not_of(' '));
      feet.push_back(foot);
    }
    std::vector<std::string> expected = {"title", "author", "35.00"};
    // Subject cards come first, so "973.7" expects subject, title, author, 35.00 and "F" the last
    // three.
    if (std::string(c.CAT) != "F") expected.insert(expected.begin(), "subject");
    EXPECT_EQ(feet, expected);
    // The feet alone would miss a line lost or added after the last one; this asks for exactly 72
    // lines with a subject card and 54 without.
    EXPECT_EQ(lines.size(), 18 * expected.size());
  }
}

// ---- the alignment test -------------------------------------------------------------------

struct AlignmentCase {
  std::vector<std::string> answers;  // to the first question, then to each "Another test run?"
  int testCards;
};

// The two questions have opposite defaults. At the first, only "n" or "N" declines, so an empty
// answer, "q" and even "no" print a card. At the second, only "y" or "Y" goes on, so "yes" stops.
// Thus "y", "y", "Y", "x" prints one card for the first answer, one for each of the next two, and
// ends at "x": three.
TEST_F(PrintCards, PrintsTestCardsUnlessToldNoThenOnlyWhileToldYes) {
  const std::vector<AlignmentCase> cases = {
      {{"n"}, 0},
      {{"N"}, 0},
      {{"", "N"}, 1},
      {{"Y", ""}, 1},
      {{"no", "yes"}, 1},
      {{"q", "n"}, 1},
      {{"y", "y", "Y", "x"}, 3},
  };
  // With no books in the card file, whatever reaches the printer is test cards.
  write('A', cardFile, "");
  for (const AlignmentCase& c : cases) {
    std::string keys = "x";  // the set-up screen's key
    for (const std::string& answer : c.answers) keys += answer + "<enter>";
    SCOPED_TRACE(keys);
    printerDevice.bytes.clear();
    ASSERT_TRUE(runJob(printCatalogueCards, keys));
    std::string expected;
    for (int i = 0; i < c.testCards; ++i) expected += testCardBytes();
    EXPECT_EQ(printed(), expected);
  }
}

// ---- screens ------------------------------------------------------------------------------

// The screen at the first key wait that shows `text`.
std::string screenShowing(const std::vector<std::string>& waits, const std::string& text) {
  for (const std::string& screen : waits)
    if (screen.find(text) != std::string::npos) return screen;
  // This text contains the words sought, so a caller should compare the whole screen or look in
  // the result for something else.
  return "(no wait showed " + text + ")";
}

TEST_F(PrintCards, ShowsItsScreensAndACardMessageBeforeEachKindOfCard) {
  BookRecord withTracings = deweyBook();
  // A second tracing gives this book two subject cards in a row, yet the list below expects a
  // single subject message, because equal neighbouring rows are merged.
  withTracings.S2 = "Slavery";
  write('A', cardFile, cardFileOf({withTracings, fictionBook()}));
  ASSERT_TRUE(runJob(printCatalogueCards, "xy<enter>n<enter>"));  // a test card, then no other

  ASSERT_FALSE(terminal.waits.empty());
  EXPECT_EQ(terminal.waits.front(),
            "\n"
            "\n"
            "           Is filecard stock inserted in printer with top edge\n"
            "           of first card positioned at the top of the printhead\n"
            "                             ribbon?\n"
            "\n"
            "\n"
            "                 If everything's ready, press any key.\n");
  EXPECT_EQ(screenShowing(terminal.waits, "Would you like"),
            "\n"
            "\n"
            "         Would you like to print a test card for alignment? (Y/N)\n"
            "?\n");
  EXPECT_EQ(screenShowing(terminal.waits, "Another test run?"),
            "\n"
            "\n"
            "\n"
            "\n"
            "                   Adjust card alignment if necessary.\n"
            "\n"
            "                        Another test run? (Y/N)\n"
            "?\n");

  const std::string subject = "                        Now printing Subject card.";
  const std::string title = "                        Now printing Title card.";
  const std::string author = "                        Now printing Author card.";
  const std::string shelfList = "                        Now printing Shelf List card.";
  std::vector<std::string> messages;  // the message row each time it changed while printing
  for (const std::string& screen : screensWhilePrinting) {
    // Row 3 counts from 1: the message stands below two blank rows, as the final screen at the end
    // of this test shows.
    const std::string row = rowOf(screen, 3);
    if (messages.empty() || messages.back() != row) messages.push_back(row);
  }
  std::vector<std::string> whileCardsPrinted;  // the test card printed under the question
  for (const std::string& row : messages)
    if (row.find("Now printing") != std::string::npos) whileCardsPrinted.push_back(row);
  EXPECT_EQ(whileCardsPrinted, (std::vector<std::string>{subject, title, author, shelfList, title,
                                                         author, shelfList}));
  // The last message is still on the screen when the job is over; nothing clears it.
  EXPECT_EQ(console.screen().text(), "\n\n" + shelfList + "\n");
}

// ---- the accession register and the card file ---------------------------------------------

TEST_F(PrintCards, AddsTheWholeCardFileToTheRegisterAtEachCompleteJob) {
  write('A', cardFile, cardFileOf({fictionBook(), biographyBook()}));
  const std::string cardFileBefore = bytesOn('A', cardFile);
  // Eleven quoted fields a book, empty ones included, from author to price, each line ended by CR
  // LF.
  const std::string batch =
      "\"Proulx, E. Annie\",\"F\",\"\",\"LP\",\"\",\"The Shipping News\",\"\",\"Scribner\","
      "\"1993\",\"G-10/85\",\"22.00\"\r\n"
      "\"Freedman, Russell\",\"B\",\"\",\"\",\"J\",\"Lincoln\",\"\",\"Clarion Books\","
      "\"1987\",\"G-11/85\",\"15.95\"\r\n";

  ASSERT_TRUE(runJob(printCatalogueCards, skipTestCard));
  EXPECT_EQ(bytesOn('A', accessFile), batch);
  // The same card file again: the register is appended to without looking for books it already
  // has, so both stand in it twice.
  ASSERT_TRUE(runJob(printCatalogueCards, skipTestCard));
  EXPECT_EQ(bytesOn('A', accessFile), batch + batch);
  // The biography's letters were exchanged for the cards only.
  EXPECT_EQ(bytesOn('A', cardFile), cardFileBefore);
}

// An empty card file is a complete job of no books, so the register is still created. A missing
// card file, in the next test, is a failure and leaves none.
TEST_F(PrintCards, EmptyCardFilePrintsNothingAndCreatesAnEmptyRegister) {
  write('A', cardFile, "");
  ASSERT_TRUE(runJob(printCatalogueCards, skipTestCard));
  EXPECT_EQ(printed(), "");
  EXPECT_TRUE(existsOn('A', accessFile));
  EXPECT_EQ(bytesOn('A', accessFile), "");
}

TEST_F(PrintCards, MissingCardFileEndsTheProgramAfterTheScreens) {
  // The last key ends the report.
  const int status = runJobToEnd(printCatalogueCards, "xn<enter>x");
  EXPECT_EQ(status, exitFailure);
  EXPECT_EQ(failure, "File not found in module BOOKSLIP");
  EXPECT_EQ(printed(), "");
  EXPECT_FALSE(existsOn('A', accessFile));
  const std::string report = screenShowing(terminal.waits, "File not found in module BOOKSLIP");
  // The question is still on the screen that carries the report, which shows that the card file is
  // missed only after the alignment question has been answered.
  EXPECT_NE(report.find("Would you like to print a test card for alignment? (Y/N)"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("Hit any key to return to system"), std::string::npos) << report;
}

TEST_F(PrintCards, CardFileEndingInsideARecordEndsTheProgram) {
  // One complete book, then a record that stops after three fields, so the input runs out while
  // the second book is being read.
  write('A', cardFile, cardLine(fictionBook()) + "\"J\",\"R\",\"pb\"\r\n");
  EXPECT_EQ(runJobToEnd(printCatalogueCards, skipTestCard + std::string("x")), exitFailure);
  EXPECT_EQ(failure, "Input past end of file in module BOOKSLIP");
  // Title, author and shelf-list card of 18 lines each: books are printed as they are read, not
  // after the whole file has been checked.
  EXPECT_EQ(printedLines(printed()).size(), 54u);  // the whole book before it
  // The register is updated only at the end of a complete job, so even the book whose cards came
  // out is not entered.
  EXPECT_FALSE(existsOn('A', accessFile));
}

// Each test card a job of its own, so that an offset corrected after one holds for the next;
// then the cards of the whole card file as one job.
TEST_F(PrintCards, PrintsEachTestCardAndTheCardsAsJobsOfTheirOwn) {
  write('A', cardFile, cardFileOf({fictionBook(), deweyBook()}));
  // The first "y" prints one test card, the second another, and "n" goes on to the cards: three
  // jobs in all, with both books sharing the last.
  ASSERT_TRUE(runJob(printCatalogueCards, "xy<enter>y<enter>n<enter>"));
  EXPECT_TRUE(
      printedInJobs(printerDevice, {"BOOKSLIP test-card card (test card)",
                                    "BOOKSLIP test-card card (test card)", "BOOKSLIP cards card"}));
}

}  // namespace
}  // namespace shelfmark::bookslip::testing
