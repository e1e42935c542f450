// The review screen, the confirmation, the item number and the sixteen corrections.

#include <functional>
#include <string>
#include <vector>

#include "bookslip/review.h"
#include "common/run_failure.h"
#include "tests/support/bookslip_run.h"

namespace shelfmark::bookslip::testing {
namespace {

// The review as it must look for a book whose values all fit their rows.
std::vector<At> reviewOf(const BookRecord& b) {
  // Item n stands in row n + 2, so the price, item 16, is in row 18. These fixed rows hold only
  // while no value runs past its row, because a longer one pushes the rows below it down. Keep the
  // labels exactly as the program prints them, including item 15, which has no period after its
  // number.
  return {
      {3, 5, "1.  Juvenile or YA book? " + b.J},
      {4, 5, "2.  Paperback binding? " + b.PB},
      {5, 5, "3.  Reference, Regional, LP book or VHS " + b.R},
      {6, 5, "4.  Title: " + b.T1},
      {7, 5, "5.  2nd line of title: " + b.T2},
      {8, 5, "6.  Subtitle: " + b.S},
      {9, 5, "7.  Author: " + b.AU},
      {10, 5, "8.  Category or Dewey Decimal code : " + b.CAT},
      {11, 5, "9.  Biography subject: " + b.BS},
      {12, 5, "10. Library of Congress No.: LC-" + b.LC},
      {13, 5, "11. Publisher: " + b.PUB + ", " + b.DP},
      {14, 5, "12. Cross-index subject 1. " + b.S1},
      {15, 5, "13. Cross-index subject 2. " + b.S2},
      {16, 5, "14. Cross-index subject 3. " + b.S3},
      {17, 5, "15  Acquisition code: " + b.AQ},
      {18, 5, "16. Price: $" + b.PR},
      {20, 10, "Are these entries correct? (Y/N)"},
      {21, 1, "?"},
  };
}

// The screen is written out in full here instead of coming from reviewOf, so the layout that later
// tests build with that helper is also pinned by plain text. A change to the review's wording has
// to be made in both places.
TEST_F(EntryTest, ReviewOfAFilledBook) {
  program.book = filledBook();
  typing.answer("y");
  // The answers are queued first and typed in one go before reviewBook starts. screenAt(0) is then
  // the screen as it stood waiting for the first queued answer.
  typeAnswers();
  reviewBook(program);
  EXPECT_EQ(screenAt(0),
            "\n"
            "\n"
            "    1.  Juvenile or YA book? J\n"
            "    2.  Paperback binding? pb\n"
            "    3.  Reference, Regional, LP book or VHS NW\n"
            "    4.  Title: The Prairie Years\n"
            "    5.  2nd line of title: Volume One\n"
            "    6.  Subtitle: A Life in Letters\n"
            "    7.  Author: Sandburg, Carl\n"
            "    8.  Category or Dewey Decimal code : B\n"
            "    9.  Biography subject: LIN\n"
            "    10. Library of Congress No.: LC-26-8519\n"
            "    11. Publisher: Harcourt, 1926\n"
            "    12. Cross-index subject 1. Presidents\n"
            "    13. Cross-index subject 2. Illinois\n"
            "    14. Cross-index subject 3. Civil War\n"
            "    15  Acquisition code: G-9/85\n"
            "    16. Price: $12.95\n"
            "\n"
            "         Are these entries correct? (Y/N)\n"
            "?\n");
}

// The book is left as the fixture makes it, with no values. The text around a value is printed
// even when the value is empty, so "LC-", the publisher's comma and the dollar sign remain. Blanks
// at the end of a row do not appear in the compared text, which is why the labels end at their
// last visible character. The capital Y also shows that either case confirms.
TEST_F(EntryTest, ReviewOfAnEmptyBook) {
  typing.answer("Y");
  typeAnswers();
  reviewBook(program);
  EXPECT_EQ(screenAt(0),
            "\n"
            "\n"
            "    1.  Juvenile or YA book?\n"
            "    2.  Paperback binding?\n"
            "    3.  Reference, Regional, LP book or VHS\n"
            "    4.  Title:\n"
            "    5.  2nd line of title:\n"
            "    6.  Subtitle:\n"
            "    7.  Author:\n"
            "    8.  Category or Dewey Decimal code :\n"
            "    9.  Biography subject:\n"
            "    10. Library of Congress No.: LC-\n"
            "    11. Publisher: ,\n"
            "    12. Cross-index subject 1.\n"
            "    13. Cross-index subject 2.\n"
            "    14. Cross-index subject 3.\n"
            "    15  Acquisition code:\n"
            "    16. Price: $\n"
            "\n"
            "         Are these entries correct? (Y/N)\n"
            "?\n");
}

TEST_F(EntryTest, ReviewValueTooLongForItsRowMovesDown) {
  program.book = filledBook();
  // The title label is 11 characters long and starts in column 5, so 66 more characters would end
  // in column 81, one past an 80-column row. The value then moves whole to row 7 instead of being
  // split, and what follows stands one row lower: the price goes from row 18 to 19 and the
  // question from row 20 to 21.
  program.book.T1 = std::string(66, 'T');  // the label ends in column 15
  typing.answer("y");
  typeAnswers();
  reviewBook(program);
  EXPECT_EQ(rowOf(screenAt(0), 6), "    4.  Title:");
  EXPECT_EQ(rowOf(screenAt(0), 7), std::string(66, 'T'));
  EXPECT_EQ(rowOf(screenAt(0), 8), "    5.  2nd line of title: Volume One");
  EXPECT_EQ(rowOf(screenAt(0), 19), "    16. Price: $12.95");
  EXPECT_EQ(rowOf(screenAt(0), 21), "         Are these entries correct? (Y/N)");
}

// A correction through the review: the item number, the correction's answers, then y.
struct CorrectionCase {
  const char* name;
  // Typed at the item number question, so it is text and not a number.
  std::string item;
  // Typed in this order after the item number. A refused answer is listed too, followed by the one
  // that replaces it.
  std::vector<std::string> answers;
  std::function<void(BookRecord&)> change;  // what the correction must change, and only that
  // The screen as it waits for one of the correction's answers.
  struct Shown {
    // Counts from 0 within `answers`, not within all that is typed. The test adds 2 for the "n"
    // and the item number that come before.
    std::size_t answer = 0;       // which of `answers`
    std::vector<At> screen = {};  // every row of it, or
    // Used where the request is printed beneath the review without clearing it, so the older rows
    // scroll up. For item 5 the typed number, entered in row 24, has moved to row 20 by the time
    // the title line is asked for. If this is left empty, `screen` is compared as a whole.
    std::vector<At> rows = {};    // only these rows
  };
  // A case may leave out some of its answers here; those screens are then not compared.
  std::vector<Shown> shown;
  // Counted over the whole run, from the review to the final confirmation. A refused category
  // rings once, while a title that is too long and a "Redo from start" ring no bell.
  int bells = 0;
};

// The request takes three rows and a blank one, then the code table starts at row + 4. The first
// request starts in row 3 and its "?" is in row 14; after a refusal it starts in row 5 and the "?"
// is in row 16.
const std::vector<At> categoryRequestAt(int row) {
  return with({{row, 10, "If this is non-fiction, enter the Dewey code number or, if"},
               {row + 1, 22, "the book is biography, enter 'B'."},
               {row + 2, 12, "Otherwise,enter the letter code  (F, M, SF, W, BE, etc.)."}},
              codeTableAt(row + 4));
}

// These two rows take the place where the request stood, which is why the repeated category
// request is built with categoryRequestAt(5) and not 3.
const std::vector<At> oopsAt = {{3, 20, "OOPS!  That's a wrong choice!"},
                                {4, 12, "Enter one of the below letter codes or the Dewey No."}};

// What the screen holds after a 40-character title, four over the limit of 36. The measuring bar's
// label is 19 characters from column 6, so the bar opens in column 25 and its first underscore is
// in column 26, the column where the retyped title begins in row 15.
const std::vector<At> tooLongAt17 = {
    {5, 20, "Enter book title."},
    {6, 1, std::string(40, 'L')},
    {8, 17, ">>--> That line is too long! <--<<"},
    {10, 10, "Break or abbreviate words to use only 36 characters"},
    {11, 10, "including spaces for this line.  If you need more,"},
    {12, 10, "a second line of 36 characters will be offered."},
    {14, 6, "Match this length: |____________________________________|"},
};

// `change` is applied to a copy of the filled book, so it must name each field the correction
// touches, derived ones included. A field left out makes the case fail, as does one changed by
// mistake. In the third subject a comma makes the answer be asked for again, and the blanks around
// the retyped "Lakes" are dropped.
std::vector<CorrectionCase> correctionCases() {
  // Longer than the 36 characters allowed for a title line, to show that the subtitle has no such
  // limit and is stored uncut.
  const std::string forty(40, 'S');
  return {
      {.name = "juvenile",
       .item = "1",
       .answers = {"ya"},
       .change = [](BookRecord& b) { b.J = "YA"; },
       .shown = {{.screen = {{5, 17, "Is this a Juvenile or YA book?"},
                             {6, 10, "If so, enter 'J' or 'YA'.  If neither, press ENTER."},
                             {7, 1, "?"}}}}},
      {.name = "binding",
       .item = "2",
       .answers = {"n"},
       .change = [](BookRecord& b) { b.PB = ""; },
       .shown = {{.screen = {{5, 15, "Is this a paperback binding? (Y/N)"}, {6, 1, "?"}}}}},
      {.name = "collection",
       .item = "3",
       .answers = {"lp"},
       .change = [](BookRecord& b) { b.R = "LP"; },
       .shown = {{.screen = with(collectionAt, {{13, 1, "?"}})}}},
      {.name = "short title",
       .item = "4",
       .answers = {std::string(36, 'N')},
       .change = [](BookRecord& b) { b.T1 = std::string(36, 'N'); },
       .shown = {{.screen = {{5, 20, "Enter book title."}}}}},
      {.name = "long title",
       .item = "4",
       .answers = {std::string(40, 'L'), std::string(50, 'R'), "Second"},
       .change =
           [](BookRecord& b) {
             // The limit is applied to the first attempt only: 40 characters are refused, but the
             // 50 typed next are kept whole. The refusal also brings the question for the second
             // title line, which the 36-character title of the case before never reaches, so that
             // book keeps its old second line.
             b.T1 = std::string(50, 'R');
             b.T2 = "Second";
           },
       .shown = {{.answer = 1, .screen = tooLongAt17},
                 {.answer = 2,
                  .screen = with(tooLongAt17, {{15, 26, std::string(50, 'R')},
                                               {17, 20, "Enter additional title line."},
                                               {18, 20, "If none needed, press ENTER."}})}}},
      {.name = "second title line",
       .item = "5",
       .answers = {"Vol. 2"},
       .change = [](BookRecord& b) { b.T2 = "Vol. 2"; },
       .shown = {{.rows = {{20, 1, "? 5"},
                           {21, 1, ""},
                           {22, 20, "Enter additional title line."},
                           {23, 20, "If none needed, press ENTER."},
                           {24, 1, ""}}}}},
      {.name = "subtitle kept whole",
       .item = "6",
       .answers = {forty},
       .change = [forty](BookRecord& b) { b.S = forty; },
       .shown = {{.screen = {{5, 15, "Enter subtitle, if any."},
                             {6, 15, "If none, press ENTER."}}}}},
      {.name = "author",
       .item = "7",
       .answers = {"jones"},
       .change =
           [](BookRecord& b) {
             b.AU = "jones";
             // The author letters are rebuilt along with the author. They are the first three
             // letters, the first as typed and the next two in capitals, so "jones" gives "jON".
             b.AB = "jON";
           },
       .shown = {{.screen = {{5, 15, "Enter Author (e.g. 'Jones, Arthur')"}}}}},
      {.name = "category F keeps BS and the subjects",
       .item = "8",
       .answers = {"F"},
       .change = [](BookRecord& b) { b.CAT = "F"; },
       .shown = {{.screen = with(categoryRequestAt(3), {{14, 1, "?"}})}}},
      {.name = "category b asks the subject at once",
       .item = "8",
       .answers = {"b", "Douglass"},
       .change =
           [](BookRecord& b) {
             // The lower-case answer is stored as a capital, and it leads straight to the subject
             // question. The subject keeps its first three letters as typed, "Douglass" giving
             // "Dou", without the capitals the author letters get.
             b.CAT = "B";
             b.BS = "Dou";
           },
       .shown = {{.answer = 1,
                  .screen = with(categoryRequestAt(3),
                                 {{14, 1, "? b"},
                                  {15, 5,
                                   "Enter IN CAPS the LAST name of the biog. subject, NOT the "
                                   "author."}})}}},
      {.name = "category JF refused",
       .item = "8",
       .answers = {"JF", "973.2"},
       .change = [](BookRecord& b) { b.CAT = "973.2"; },
       .shown = {{.answer = 1, .screen = with(with(oopsAt, categoryRequestAt(5)), {{16, 1, "?"}})}},
       .bells = 1},
      {.name = "empty category refused",
       .item = "8",
       .answers = {"", "F"},
       .change = [](BookRecord& b) { b.CAT = "F"; },
       .shown = {{.answer = 1, .screen = with(with(oopsAt, categoryRequestAt(5)), {{16, 1, "?"}})}},
       .bells = 1},
      {.name = "biography subject",
       .item = "9",
       .answers = {"Grant"},
       .change = [](BookRecord& b) { b.BS = "Gra"; },
       .shown = {{.rows = {{21, 1, "? 9"},
                           {22, 1, ""},
                           {23, 5,
                            "Enter IN CAPS the LAST name of the biog. subject, NOT the author."},
                           {24, 1, ""}}}}},
      {.name = "library of congress",
       .item = "10",
       .answers = {"99-1"},
       .change = [](BookRecord& b) { b.LC = "99-1"; },
       .shown = {{.screen = {{5, 15, "Enter the Library of Congress card No."},
                             {6, 15, "If none, press ENTER."}}}}},
      {.name = "publisher and year",
       .item = "11",
       .answers = {"Penguin", "1990"},
       .change =
           [](BookRecord& b) {
             // Publisher and year share one row of the review, so this one item asks for both, one
             // after the other.
             b.PUB = "Penguin";
             b.DP = "1990";
           },
       .shown = {{.screen = {{5, 15, "Enter publisher."}}},
                 {.answer = 1,
                  .screen = {{5, 15, "Enter publisher."},
                             {6, 1, "Penguin"},
                             {8, 15, "Enter publication year."},
                             {9, 1, "?"}}}}},
      {.name = "first subject",
       .item = "12",
       .answers = {"Poets"},
       .change = [](BookRecord& b) { b.S1 = "Poets"; },
       .shown = {{.screen = {{5, 15, "Enter 1st cross-index subject listing."},
                             {6, 15, "If none, press ENTER."}}}}},
      {.name = "second subject",
       .item = "13",
       .answers = {"Rivers"},
       .change = [](BookRecord& b) { b.S2 = "Rivers"; },
       .shown = {{.screen = {{5, 15, "Enter the 2nd cross-index subject listing."},
                             {6, 15, "If none, press ENTER."}}}}},
      {.name = "third subject by the prompt",
       .item = "14",
       .answers = {"Rivers, Lakes", "  Lakes  "},
       .change = [](BookRecord& b) { b.S3 = "Lakes"; },
       .shown = {{.screen = {{5, 15, "Enter 3rd cross-index subject listing."},
                             {6, 15, "If none, press ENTER."},
                             {7, 1, "?"}}},
                 {.answer = 1,
                  .screen = {{5, 15, "Enter 3rd cross-index subject listing."},
                             {6, 15, "If none, press ENTER."},
                             {7, 1, "? Rivers, Lakes"},
                             {9, 1, "Redo from start"},
                             {10, 1, "?"}}}}},
      {.name = "acquisition code",
       .item = "15",
       .answers = {"P-1/90"},
       .change = [](BookRecord& b) { b.AQ = "P-1/90"; },
       .shown = {{.screen = {{5, 15, "Enter acquisition code date, e.g. G-9/85:"}}}}},
      {.name = "price",
       .item = "16",
       .answers = {"9.50"},
       .change = [](BookRecord& b) { b.PR = "9.50"; },
       .shown = {{.screen = {{5, 15, "Enter acquisition price. (Omit dollar sign)"}}}}},
  };
}

TEST(Corrections, EachChangesOnlyItsOwnFields) {
  for (const CorrectionCase& c : correctionCases()) {
    SCOPED_TRACE(c.name);
    // A fresh run for each case, so that no book, screen or bell count carries over from the one
    // before.
    BookslipRun run;
    run.program.book = filledBook();
    run.typing.answer("n");
    run.typing.answer(c.item);
    for (const std::string& answer : c.answers) run.typing.answer(answer);
    // The index of the closing "y". With two answers to a correction it is 4, after "n", the item
    // number and the two answers.
    const std::size_t confirmation = run.typing.answer("y");
    run.typeAnswers();

    reviewBook(run.program);

    BookRecord expected = filledBook();
    c.change(expected);
    // All the card's fields are compared, not just the corrected ones, so a side effect on another
    // field fails here.
    EXPECT_EQ(cardFields(run.program.book), cardFields(expected));
    EXPECT_EQ(run.terminal.bells, c.bells);
    for (const CorrectionCase::Shown& shown : c.shown) {
      const std::string& screen = run.screenAt(2 + shown.answer);
      if (shown.rows.empty()) {
        EXPECT_EQ(screen, screenOf(shown.screen)) << "answer " << shown.answer;
      }
      for (const At& at : shown.rows)
        EXPECT_EQ(rowOf(screen, at.row), rowOf(screenOf({at}), at.row)) << "row " << at.row;
    }
    // Back to a freshly drawn review with the corrected values.
    EXPECT_EQ(run.screenAt(confirmation), screenOf(reviewOf(expected)));
  }
}

TEST_F(EntryTest, OnlyYConfirms) {
  program.book = filledBook();
  for (const std::string answer : {"N", "n", "x", ""}) {
    // Each refused confirmation is followed by item 0, which corrects nothing and brings the
    // review back. Confirmations therefore have the even indexes 0 to 6, item numbers the odd ones
    // 1 to 7, and the final "y" is 8.
    typing.answer(answer);
    typing.answer("0");
  }
  const std::size_t last = typing.answer("y");
  typeAnswers();
  reviewBook(program);
  for (std::size_t i = 0; i < last; i += 2) {
    EXPECT_EQ(screenAt(i), screenOf(reviewOf(filledBook()))) << i;
    // The item question is added below the review, whose "?" is in row 21, after one blank row.
    EXPECT_EQ(rowOf(screenAt(i + 1), 22), "");
    EXPECT_EQ(rowOf(screenAt(i + 1), 23), "    Enter the number of the item to correct.");
    EXPECT_EQ(rowOf(screenAt(i + 1), 24), "?");
  }
  EXPECT_EQ(screenAt(last), screenOf(reviewOf(filledBook())));
  EXPECT_EQ(cardFields(program.book), cardFields(filledBook()));
}

TEST_F(EntryTest, ItemNumbersOutsideOneToSixteenChangeNothing) {
  program.book = filledBook();
  // An empty answer counts as 0 and -0.4 rounds to 0, while 255 is the largest number taken
  // without a failure. None of them picks an item, so each goes back to the review.
  for (const std::string number : {"0", "17", "99", "255", "", "-0.4"}) {
    typing.answer("n");
    typing.answer(number);
  }
  const std::size_t last = typing.answer("y");
  typeAnswers();
  reviewBook(program);
  // Starts at 2, the first review drawn after an item number has been answered; the one at 0 comes
  // before any of them.
  for (std::size_t i = 2; i <= last; i += 2)
    EXPECT_EQ(screenAt(i), screenOf(reviewOf(filledBook()))) << i;
  EXPECT_EQ(cardFields(program.book), cardFields(filledBook()));
}

TEST_F(EntryTest, ItemNumbersRoundHalvesToEven) {
  program.book = filledBook();
  // Halves go to the even neighbour: 4.5 becomes 4, the title, and 5.5 becomes 6, the subtitle.
  // Rounding halves up would give 5 for the first. The new values are at indexes 2 and 5, where
  // the screens below show which request was open.
  for (const std::string answer : {"n", "4.5", "New title", "n", "5.5", "New subtitle", "y"})
    typing.answer(answer);
  typeAnswers();
  reviewBook(program);
  EXPECT_EQ(screenAt(2), screenOf({{5, 20, "Enter book title."}}));
  EXPECT_EQ(screenAt(5),
            screenOf({{5, 15, "Enter subtitle, if any."}, {6, 15, "If none, press ENTER."}}));
  BookRecord expected = filledBook();
  expected.T1 = "New title";
  expected.S = "New subtitle";
  EXPECT_EQ(cardFields(program.book), cardFields(expected));
}

TEST_F(EntryTest, ItemNumberBeyondTheBranchRangeFails) {
  for (const std::string number : {"256", "-1"}) {
    // Starts the answers afresh, so that the second number is not queued behind those of the
    // first.
    typing = Typing();
    typing.answer("n");
    typing.answer(number);
    typeAnswers();
    try {
      reviewBook(program);
      // Reached only when reviewBook returns without throwing, which would otherwise let the test
      // pass unnoticed.
      ADD_FAILURE() << number << " was taken";
    } catch (const RunFailure& failure) {
      EXPECT_EQ(failure.message(), "Illegal function call") << number;
    }
  }
}

TEST_F(EntryTest, AnotherEntryOnlyForY) {
  // The answer must be the single letter, in either case. "yes" counts as a no, and so does an
  // empty answer.
  const std::pair<std::string, bool> cases[] = {{"Y", true},  {"y", true}, {"N", false},
                                                {"n", false}, {"", false}, {"yes", false}};
  for (const auto& [answer, another] : cases) {
    terminal.type(answer + "<enter>");
    EXPECT_EQ(askAnotherEntry(program), another) << answer;
  }
}

}  // namespace
}  // namespace shelfmark::bookslip::testing
