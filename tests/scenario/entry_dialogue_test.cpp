// The questions of one book: their screens, the normalised answers, the title rule and the
// category refusal.

#include <string>
#include <vector>

#include "bookslip/entry.h"
#include "bookslip/questions.h"
#include "tests/support/bookslip_run.h"

namespace shelfmark::bookslip::testing {
namespace {

// Runs the entry dialogue against a scripted terminal and compares both the stored fields and the
// screens shown on the way. Answers either collect in typing, which numbers them so that screenAt
// can find each one's screen, and reach the terminal through typeAnswers, or go straight to
// terminal.type. Both happen before ask, askBook or enterBooks runs, since those calls consume the
// keys in question order. Cases looped inside one test share the program and the terminal, so the
// book, the bell count and the recorded waits carry over from case to case.
std::vector<At> categoryBlockAt(int firstRow) {
  // The code table takes seven rows and one row stays blank, hence the offset of 8: a block
  // starting at row 7 has its table on rows 7 to 13, the instructions on 15 to 17 and the prompt
  // on 18.
  return with(codeTableAt(firstRow),
              {{firstRow + 8, 12, "Enter the category (1 - 3 CAPITAL letters) or,"},
               {firstRow + 9, 8, "if this is non-fiction, enter the Dewey code number or,"},
               {firstRow + 10, 18, "if the book is biography, enter 'B'."},
               {firstRow + 11, 1, "?"}});
}

// The title block's questions, from the first title line to the year, as the entry asks them.
void askTitleBlock(Bookslip& program) {
  // The order is that of the typed answers. T2 and AB have no entry of their own: asking T1 also
  // asks for the second line of a long title, and asking AU also fills the author's letters.
  for (BookField field :
       {&BookRecord::T1, &BookRecord::S, &BookRecord::AU, &BookRecord::PUB, &BookRecord::DP})
    ask(program, field, Form::entry);
}

TEST_F(EntryTest, OneWholeBookThroughEveryQuestion) {
  TypedBook typed;
  typed.juvenile = "j";
  typed.binding = "y";
  typed.collection = "nw";
  // One character over the limit of 36, so the dialogue asks for the title again and then offers a
  // second line. That adds two answers and moves every later answer number up by two.
  typed.title = "Abraham Lincoln and the Prairie Years";  // 37 characters
  typed.retypedTitle = "The Prairie Years";
  typed.secondLine = "Volume One";
  typed.subtitle = "Letters and Speeches of a Prairie Lawyer";  // 40 characters
  typed.author = "Sandburg, Carl";
  typed.publisher = "Harcourt";
  typed.year = "1926";
  typed.category = "b";
  typed.biographySubject = "Lincoln";
  typed.lc = "26-8519";
  typed.s1 = "Presidents";
  typed.s2 = "Illinois";
  typed.s3 = "Civil War";
  typed.aq = "G-9/85";
  typed.pr = "12.95";
  typeBook(typing, typed);
  // The number of this answer is kept because it depends on how many questions the book led to.
  // Here the book takes answers 0 to 18, its review included, which makes this one 19.
  const std::size_t another = typing.answer("n");
  typeAnswers();

  enterBooks(program);

  BookRecord expected = filledBook();
  // The first 36 of the 40 characters typed; the subtitle is cut without a second question.
  expected.S = "Letters and Speeches of a Prairie La";
  // The subject's letters keep the case they were typed in, unlike the category, where the typed b
  // is stored as B.
  expected.BS = "Lin";
  EXPECT_EQ(cardFields(program.book), cardFields(expected));

  EXPECT_EQ(screenAt(0), screenOf({{5, 15, "Is this a Juvenile or YA book?"},
                                   {6, 18, "If so, enter 'J' or 'YA'."},
                                   {7, 18, "If neither, press ENTER."},
                                   {8, 1, "?"}}));
  EXPECT_EQ(screenAt(1), screenOf({{5, 15, "Is this a paperback binding? (Y/N)"}, {6, 1, "?"}}));
  EXPECT_EQ(screenAt(2), screenOf(with(collectionAt, {{13, 1, "?"}})));
  // The refused title stays on row 6 with the advice below it. The ruler's text begins in column 6
  // and its 19 characters put the bar in column 25, so the first underscore is in column 26, where
  // the retyped title begins.
  const std::vector<At> tooLong = {
      {5, 20, "Enter book title."},
      {6, 1, "Abraham Lincoln and the Prairie Years"},
      {9, 18, ">>--> That line is too long! <--<<"},
      {11, 10, "Break or abbreviate words to use only 36 characters"},
      {12, 10, "including spaces for this line.  If you need more,"},
      {13, 10, "a second line of 36 characters will be offered."},
      {15, 6, "Match this length: |____________________________________|"},
  };
  EXPECT_EQ(screenAt(3), screenOf({{5, 20, "Enter book title."}}));
  EXPECT_EQ(screenAt(4), screenOf(tooLong));
  const std::vector<At> secondLine = with(tooLong, {{16, 26, "The Prairie Years"},
                                                    {18, 20, "An additional title line?"},
                                                    {19, 15, "If none needed, press ENTER."}});
  EXPECT_EQ(screenAt(5), screenOf(secondLine));
  // The subtitle question ends on row 23, which leaves the last row, 24, for its answer; this is
  // the last screen of the title block before it scrolls.
  EXPECT_EQ(screenAt(6),
            screenOf(with(secondLine, {{20, 1, "Volume One"},
                                       {22, 15, "Enter subtitle, if any. (36 char. max.)"},
                                       {23, 15, "If no subtitle, press ENTER."}})));
  // The subtitle's answer on row 24 scrolls the screen: three rows up at the author question.
  EXPECT_EQ(screenAt(7),
            screenOf({{2, 20, "Enter book title."},
                      {3, 1, "Abraham Lincoln and the Prairie Years"},
                      {6, 18, ">>--> That line is too long! <--<<"},
                      {8, 10, "Break or abbreviate words to use only 36 characters"},
                      {9, 10, "including spaces for this line.  If you need more,"},
                      {10, 10, "a second line of 36 characters will be offered."},
                      {12, 6, "Match this length: |____________________________________|"},
                      {13, 26, "The Prairie Years"},
                      {15, 20, "An additional title line?"},
                      {16, 15, "If none needed, press ENTER."},
                      {17, 1, "Volume One"},
                      {19, 15, "Enter subtitle, if any. (36 char. max.)"},
                      {20, 15, "If no subtitle, press ENTER."},
                      {21, 1, "Letters and Speeches of a Prairie Lawyer"},
                      {23, 15, "Enter Author (e.g. 'Jones, Arthur')"}}));
  // Author and publisher have each moved the screen up three more rows, one for the answer, one
  // blank and one for the next question. The subtitle typed on row 24 was on row 21 at the author
  // question and is now on row 15, and the first title is gone from the top.
  EXPECT_EQ(screenAt(9),
            screenOf({{2, 10, "Break or abbreviate words to use only 36 characters"},
                      {3, 10, "including spaces for this line.  If you need more,"},
                      {4, 10, "a second line of 36 characters will be offered."},
                      {6, 6, "Match this length: |____________________________________|"},
                      {7, 26, "The Prairie Years"},
                      {9, 20, "An additional title line?"},
                      {10, 15, "If none needed, press ENTER."},
                      {11, 1, "Volume One"},
                      {13, 15, "Enter subtitle, if any. (36 char. max.)"},
                      {14, 15, "If no subtitle, press ENTER."},
                      {15, 1, "Letters and Speeches of a Prairie Lawyer"},
                      {17, 15, "Enter Author (e.g. 'Jones, Arthur')"},
                      {18, 1, "Sandburg, Carl"},
                      {20, 15, "Enter publisher."},
                      {21, 1, "Harcourt"},
                      {23, 15, "Enter publication year."},
                      {24, 1, "?"}}));
  const std::vector<At> category = with({{5, 24, "CATEGORY CODES"}}, categoryBlockAt(7));
  EXPECT_EQ(screenAt(10), screenOf(category));
  // The subject is asked on the same screen, right below the answered prompt, so row 18 now holds
  // the prompt with the typed b behind it.
  EXPECT_EQ(screenAt(11),
            screenOf(with(category, {{18, 1, "? b"},
                                     {19, 5,
                                      "Enter in CAPS the LAST name of the biog. subject, NOT the "
                                      "author."}})));
  EXPECT_EQ(screenAt(12), screenOf({{5, 15, "Enter the Library of Congress card No."},
                                    {6, 18, "If none, press ENTER."}}));
  // The three subjects share one screen that starts again at row 5, so the card number answered
  // just before is no longer on it.
  EXPECT_EQ(screenAt(15), screenOf({{5, 15, "Enter 1st cross-index subject listing."},
                                    {6, 18, "If none, press ENTER."},
                                    {7, 1, "Presidents"},
                                    {9, 15, "Enter 2nd cross-index subject listing."},
                                    {10, 18, "If none, press ENTER."},
                                    {11, 1, "Illinois"},
                                    {13, 15, "Enter 3rd cross-index subject listing."},
                                    {14, 18, "If none, press ENTER."}}));
  EXPECT_EQ(screenAt(17), screenOf({{5, 15, "Enter acquisition code date, e.g. G-9/85."},
                                    {6, 1, "G-9/85"},
                                    {8, 15, "Enter acquisition price. (Omit dollar sign)"}}));
  EXPECT_EQ(screenAt(another), screenOf({{5, 20, "Another entry? (Y/N)"}, {6, 1, "?"}}));
}

// Each normalised question, answered as the librarian might.
struct AnswerCase {
  std::string typed;
  // What the field must hold afterwards; an empty string means that the answer was not recognised
  // or was empty.
  std::string stored;
};

TEST_F(EntryTest, JuvenileAnswers) {
  // Both letters must be in the same case, and spaces around the answer are dropped. The accepted
  // answers come first on purpose to the check: the book still holds J when Ya is typed, so the
  // empty result shows that an unrecognised answer clears the field.
  const AnswerCase cases[] = {{"ya", "YA"}, {"YA", "YA"}, {"j", "J"}, {"J", "J"},
                              {" J ", "J"}, {"Ya", ""},   {"yA", ""}, {"Y", ""},
                              {"jj", ""},   {"JUV", ""},  {"", ""}};
  for (const AnswerCase& c : cases) {
    terminal.type(c.typed + "<enter>");
    ask(program, &BookRecord::J, Form::entry);
    EXPECT_EQ(program.book.J, c.stored) << "typed: " << c.typed;
  }
}

TEST_F(EntryTest, BindingAnswers) {
  // Only the single letter counts, so yes leaves the field empty, also after an earlier case has
  // stored pb.
  const AnswerCase cases[] = {{"y", "pb"}, {"Y", "pb"}, {"yes", ""}, {"N", ""}, {"", ""}};
  for (const AnswerCase& c : cases) {
    terminal.type(c.typed + "<enter>");
    ask(program, &BookRecord::PB, Form::entry);
    EXPECT_EQ(program.book.PB, c.stored) << "typed: " << c.typed;
  }
}

TEST_F(EntryTest, CollectionAnswers) {
  // The same rule of equal case as for the juvenile question. VHS is not taken although the screen
  // uses the word; the answer for a cassette is V alone.
  const AnswerCase cases[] = {{"r", "R"},   {"R", "R"},   {"nw", "NW"}, {"NW", "NW"},
                              {"lp", "LP"}, {"LP", "LP"}, {"v", "V"},   {"V", "V"},
                              {"Lp", ""},   {"Nw", ""},   {"VHS", ""},  {"", ""}};
  for (const AnswerCase& c : cases) {
    terminal.type(c.typed + "<enter>");
    ask(program, &BookRecord::R, Form::entry);
    EXPECT_EQ(program.book.R, c.stored) << "typed: " << c.typed;
  }
}

TEST(AuthorLetters, FirstAsTypedThenTwoRaised) {
  // The result is always three characters, filled up with spaces. Raising subtracts 32 from the
  // second and third character when the code is 97 or more: { is 123 and becomes 91, the opening
  // bracket, and code 130 becomes 98, the letter b. The latter works only if the character is
  // compared as unsigned, since as a signed char it would be negative.
  const AnswerCase cases[] = {
      {"Jones, Arthur", "JON"},
      {"jones", "jON"},
      {"McDonald", "MCD"},
      {"O'Brien", "O'B"},
      {"De la Mare", "DE "},
      {"Li", "LI "},
      {"x", "x  "},
      {"", "   "},
      // Every code from 97 up is raised, not only the small letters.
      {"a{|", "a[\\"},
      {"B\x82z", "BbZ"},
  };
  for (const AnswerCase& c : cases) EXPECT_EQ(authorLetters(c.typed), c.stored) << c.typed;
}

// The title block up to the author with a first title line of the given length.
class TitleRule : public EntryTest {
 protected:
  // The list must match the questions its title leads to: five answers for a title of up to 36
  // characters, seven for a longer one, with the retyped title and the second line after the
  // first.
  void typeTitleBlock(const std::vector<std::string>& answers) {
    for (const std::string& answer : answers) typing.answer(answer);
    typeAnswers();
    askTitleBlock(program);
  }
};

TEST_F(TitleRule, ThirtySixCharactersGoStraightOn) {
  const std::string title(36, 'T');
  typeTitleBlock({title, "Sub", "Jones, Arthur", "Pub", "1990"});
  EXPECT_EQ(program.book.T1, title);
  EXPECT_EQ(program.book.T2, "");
  EXPECT_EQ(program.book.AB, "JON");
  // Seen at the year, the fifth answer. The subtitle question follows the title directly, with no
  // ruler and no second line, and the whole block fits without scrolling.
  EXPECT_EQ(screenAt(4), screenOf({{5, 20, "Enter book title."},
                                   {6, 1, title},
                                   {9, 15, "Enter subtitle, if any. (36 char. max.)"},
                                   {10, 15, "If no subtitle, press ENTER."},
                                   {11, 1, "Sub"},
                                   {13, 15, "Enter Author (e.g. 'Jones, Arthur')"},
                                   {14, 1, "Jones, Arthur"},
                                   {16, 15, "Enter publisher."},
                                   {17, 1, "Pub"},
                                   {19, 15, "Enter publication year."},
                                   {20, 1, "?"}}));
}

TEST_F(TitleRule, ThirtySevenCharactersAreTypedAgainAtAnyLength) {
  // Longer than the limit again, to show that the length is checked only the first time: all 40
  // characters are stored.
  const std::string retyped(40, 'R');
  typeTitleBlock({std::string(37, 'T'), retyped, "Line two", "", "Au", "", "1990"});
  EXPECT_EQ(program.book.T1, retyped);
  EXPECT_EQ(program.book.T2, "Line two");
  EXPECT_EQ(program.book.AB, "AU ");
  // The retyped line starts under the ruler's first underscore.
  EXPECT_NE(screenAt(2).find("\n" + std::string(25, ' ') + retyped + "\n"), std::string::npos);
}

TEST_F(EntryTest, SubtitleIsCutTo36) {
  for (const std::string& answer : {std::string("T"), std::string(40, 'S'), std::string("A"),
                                    std::string("P"), std::string("1")})
    typing.answer(answer);
  typeAnswers();
  askTitleBlock(program);
  EXPECT_EQ(program.book.S, std::string(36, 'S'));
}

TEST_F(EntryTest, CategoriesAcceptedAsTyped) {
  // Lower-case j and ya pass and are stored unchanged, while the capital forms are refused in the
  // test of the refusals below.
  const AnswerCase cases[] = {{"F", "F"},   {"j", "j"},         {"ya", "ya"},
                              {"BR", "BR"}, {"973.2", "973.2"}, {"fiction", "fiction"}};
  for (const AnswerCase& c : cases) {
    terminal.type(c.typed + "<enter>");
    ask(program, &BookRecord::CAT, Form::entry);
    EXPECT_EQ(program.book.CAT, c.stored) << c.typed;
    // The count is never reset in this loop, so zero here also covers the cases before.
    EXPECT_EQ(terminal.bells, 0) << c.typed;
    EXPECT_EQ(program.book.BS, "") << c.typed;
  }
}

TEST_F(EntryTest, BiographyAsksTheSubjectsFirstLetters) {
  // Up to three characters are kept as typed. A short name is not filled up with spaces: Li stays
  // two characters, where authorLetters would give three.
  const AnswerCase cases[] = {{"Lincoln", "Lin"}, {"LINCOLN", "LIN"}, {"Li", "Li"}, {"", ""}};
  for (const AnswerCase& c : cases) {
    // Two answers for one call of ask, because a biography's subject is asked as part of the
    // category question.
    terminal.type("b<enter>" + c.typed + "<enter>");
    ask(program, &BookRecord::CAT, Form::entry);
    EXPECT_EQ(program.book.CAT, "B");
    EXPECT_EQ(program.book.BS, c.stored) << c.typed;
  }
}

TEST_F(EntryTest, CategoriesRefusedWithTheOopsLines) {
  // An empty category is refused too: the register's sections need a first character.
  for (const std::string refused : {"J", "JF", "Y", "YA", ""}) {
    // Bells add up over the loop, so each refusal is measured against the count before it.
    const int bellsBefore = terminal.bells;
    terminal.waits.clear();
    terminal.type(refused + "<enter>F<enter>");
    ask(program, &BookRecord::CAT, Form::entry);
    EXPECT_EQ(program.book.CAT, "F") << refused;
    EXPECT_EQ(terminal.bells, bellsBefore + 1) << refused;
    // One wait is recorded for each key. The refused text and its Enter take size + 1 of them, so
    // the screen after the refusal is at index size + 1: for JF, waits 0 to 2 belong to the answer
    // and wait 3 shows the refusal. The check comes first because at() throws when that wait is
    // missing.
    ASSERT_GE(terminal.waits.size(), refused.size() + 2);
    EXPECT_EQ(terminal.waits.at(refused.size() + 1),
              screenOf(with({{3, 20, "OOPS!  That's a wrong choice!"},
                             {4, 12, "Enter one of the below letter codes or the Dewey No."}},
                            categoryBlockAt(5))))
        << refused;
  }
}

TEST_F(EntryTest, CrossIndexOnlyForBiographyAndDeweyNumbers) {
  struct Case {
    std::string category;
    bool asked;
  };
  // The subjects are asked for B or b alone and for any category whose first character is not
  // above 9. BR and BE start with B but are not biographies, and the colon, code 58, is the first
  // character past 9, code 57.
  const Case cases[] = {{"B", true},  {"b", true},   {"973.2", true}, {"0", true},
                        {"F", false}, {"BR", false}, {"BE", false},   {":", false}};
  for (const Case& c : cases) {
    // A new script for each case; the fixture's typing would still hold the answers of the cases
    // before.
    Typing book;
    TypedBook typed = plainBook("Title");
    typed.category = c.category;
    typed.biographySubject = "Grant";
    typed.s1 = "One";
    typed.s2 = "Two";
    typed.s3 = "Three";
    // askBook stops before the review, so a y left in the script would be taken as the next book's
    // first answer.
    typed.review.clear();
    typeBook(book, typed);
    terminal.type(book.script());
    askBook(program);
    EXPECT_EQ(program.book.S1, c.asked ? "One" : "") << c.category;
    EXPECT_EQ(program.book.S3, c.asked ? "Three" : "") << c.category;
    // The last two fields also prove the number of questions: one subject asked too many or too
    // few would shift the answers and put other text here.
    EXPECT_EQ(program.book.AQ, "G-9/85") << c.category;
    EXPECT_EQ(program.book.PR, "4.50") << c.category;
  }
}

TEST_F(EntryTest, EveryBookStartsEmpty) {
  // Every field is filled beforehand. A short title in category F never reaches the questions for
  // T2, BS and S1 to S3, so those would keep the old book's text if askBook did not empty the
  // record first.
  program.book = filledBook();
  TypedBook typed = plainBook("Title");
  typed.review.clear();
  typeBook(typing, typed);
  typeAnswers();
  askBook(program);
  BookRecord expected;
  expected.T1 = "Title";
  expected.AU = "Smith, Jo";
  expected.AB = "SMI";
  expected.PUB = "Caxton";
  expected.DP = "1985";
  expected.CAT = "F";
  expected.AQ = "G-9/85";
  expected.PR = "4.50";
  EXPECT_EQ(cardFields(program.book), cardFields(expected));
}

}  // namespace
}  // namespace shelfmark::bookslip::testing
