// The review of one patron: which answers confirm it, the correction prompt, every correction
// screen and the one field each changes, values that push the rows down, and correction numbers
// that end the program.

#include <map>

#include "tests/scenario/readreg_fixture.h"

namespace shelfmark::readreg::testing {
namespace {

// The nine fields of the default TypedPatron in file order, with some of them changed.
std::string lineWith(const std::map<int, std::string>& changes) {
  std::vector<std::string> fields = {"Smith",      "Jo A.", "1234",  "03/91",   "Box 12",
                                     "Crossroads", "ID",    "96691", "555-1234"};
  for (const auto& [field, value] : changes) fields[field] = value;
  return patronLine({fields.begin(), fields.begin() + 7}, fields[7], fields[8]);
}

// The review as it waits for the answer, and the answer typed on row 14.
std::vector<At> reviewAnswered(const std::string& answer) {
  std::vector<At> placed(reviewAt.begin(), reviewAt.end() - 1);
  placed.push_back({14, 1, "? " + answer});
  return placed;
}

using ReadregReview = ReadregTest;

TEST_F(ReadregReview, OnlyYOrySavesAnyOtherAnswerAsksForACorrection) {
  struct Case {
    const char* answer;
    bool saves;
  } cases[] = {
      {"y", true},
      {"Y", true},
      {" y ", true},  // an ask: the blanks around the letter fall
                      // away
      {"yes", false},
      {"N", false},
      {"n", false},
      {"", false},
      {"yy", false},
  };
  for (const Case& c : cases) {
    ReadregRun r;
    TypedPatron typed;
    typed.review = {c.answer};
    if (!c.saves) typed.review.insert(typed.review.end(), {"2", "Jones", "y"});
    typePatron(r.typing, typed);
    ASSERT_TRUE(r.runJob(enterOnePatron)) << c.answer;
    if (c.saves) {
      EXPECT_EQ(r.patronFile(), lineWith({})) << c.answer;
      for (const std::string& screen : r.terminal.waits)
        EXPECT_EQ(screen.find("Enter number for correction."), std::string::npos) << c.answer;
      continue;
    }
    std::vector<At> prompt = reviewAnswered(c.answer);
    prompt.push_back({15, 15, "Enter number for correction."});
    prompt.push_back({16, 1, "?"});
    EXPECT_EQ(r.screenAt(8), screenOf(prompt)) << c.answer;
    EXPECT_EQ(r.patronFile(), lineWith({{0, "Jones"}})) << c.answer;
  }
}

TEST_F(ReadregReview, EachCorrectionAsksItsItemAgainAndChangesOnlyThat) {
  struct Case {
    const char* number;
    std::vector<At> screen;  // as it waits for the new value
    const char* typed;
    std::map<int, std::string> changed;  // file fields
    int reviewRow;                       // the review row that shows the change, from column 10
    const char* reviewText;
  } cases[] = {
      {"1",
       {{5, 15, "Enter the new patron's first name and initial."}},
       "Ann",
       {{1, "Ann"}},
       5,
       "1.  First name      : Ann"},
      // Every number that names no item asks the first name.
      {"0",
       {{5, 15, "Enter the new patron's first name and initial."}},
       "Ann",
       {{1, "Ann"}},
       5,
       "1.  First name      : Ann"},
      {"9",
       {{5, 15, "Enter the new patron's first name and initial."}},
       "Ann",
       {{1, "Ann"}},
       5,
       "1.  First name      : Ann"},
      {"255",
       {{5, 15, "Enter the new patron's first name and initial."}},
       "Ann",
       {{1, "Ann"}},
       5,
       "1.  First name      : Ann"},
      {"7.5",
       {{5, 15, "Enter the new patron's first name and initial."}},
       "Ann",
       {{1, "Ann"}},
       5,
       "1.  First name      : Ann"},  // halves go to the even 8
      {"2",
       {{5, 15, "Enter the new patron's last name."}},
       "Jones",
       {{0, "Jones"}},
       6,
       "2.  Last name       : Jones"},
      {"2.5",
       {{5, 15, "Enter the new patron's last name."}},
       "Jones",
       {{0, "Jones"}},
       6,
       "2.  Last name       : Jones"},
      {"3",
       {{5, 10, "Enter the new patron's library card number."}},
       "B77",
       {{2, "B77"}},
       7,
       "3.  Card Number     : B77"},
      {"4",
       {{5, 15, "Enter the expiration date as mo./yr, e.g. 03/91"}},
       "12/95",
       {{3, "12/95"}},
       8,
       "4.  Expiration date : 12/95"},
      {"5",
       {{5, 20, "Enter the patron's address."},
        {6, 10, "(Use street address, box number, or route and box number.)"}},
       "Route 2, Box 40",
       {{4, "Route 2, Box 40"}},
       9,
       "5.  Address or Box# : Route 2, Box 40"},
      {"6",
       {{5, 10, "Enter city, state and zip code with comma between each."},
        {6, 20, "e.g. Crossroads, ID, 96691"},
        {7, 1, "?"}},
       "Boise, ID, 01234",
       {{5, "Boise"}, {6, "ID"}, {7, "1234"}},
       10,
       "6.  City, state, zip: Boise, ID  01234"},
      {"6.5",
       {{5, 10, "Enter city, state and zip code with comma between each."},
        {6, 20, "e.g. Crossroads, ID, 96691"},
        {7, 1, "?"}},
       "Boise, ID, 01234",
       {{5, "Boise"}, {6, "ID"}, {7, "1234"}},
       10,
       "6.  City, state, zip: Boise, ID  01234"},
      {"7",
       {{5, 15, "Enter the patron's phone number.  Include area code"},
        {6, 20, "if other than local area."}},
       "(208) 555-0199",
       {{8, "(208) 555-0199"}},
       11,
       "7.  Phone number    : (208) 555-0199"},
  };
  for (const Case& c : cases) {
    ReadregRun r;
    TypedPatron typed;
    typed.review = {"n", c.number, c.typed, "y"};
    typePatron(r.typing, typed);
    ASSERT_TRUE(r.runJob(enterOnePatron)) << c.number;
    EXPECT_EQ(r.screenAt(9), screenOf(c.screen)) << c.number;
    // Drawn again from the top with the new value; the question waits again on row 14.
    EXPECT_EQ(rowOf(r.screenAt(10), c.reviewRow), std::string(9, ' ') + c.reviewText) << c.number;
    EXPECT_EQ(rowOf(r.screenAt(10), 13), std::string(11, ' ') + "Are these entries correct? (Y/N)")
        << c.number;
    EXPECT_EQ(r.patronFile(), lineWith(c.changed)) << c.number;
  }
}

TEST_F(ReadregReview, CorrectionsRepeatUntilTheAnswerIsY) {
  TypedPatron typed;
  typed.review = {"n", "1", "Ann", "", "3", "B77", "N", "1", "Ann B.", "y"};
  typePatron(typing, typed);
  ASSERT_TRUE(runJob(enterOnePatron));
  EXPECT_EQ(patronFile(), lineWith({{1, "Ann B."}, {2, "B77"}}));
}

TEST_F(ReadregReview, ValuesTooLongForTheirRowPushTheRowsBelowDown) {
  const std::string longName(60, 'A');  // from column 32 it does not fit: a row of its own
  const std::string longCity(40, 'C');  // fits, but leaves no room for the zip code's item
  const std::string cityTo79(48, 'C');  // its comma, an item of its own, just fits column 80
  struct Case {
    std::string firstName;
    std::string place;
    std::vector<At> review;
  } cases[] = {
      {longName,
       "Crossroads, ID, 96691",
       {{5, 10, "1.  First name      :"},
        {6, 1, longName},
        {7, 10, "2.  Last name       : Smith"},
        {8, 10, "3.  Card Number     : 1234"},
        {9, 10, "4.  Expiration date : 03/91"},
        {10, 10, "5.  Address or Box# : Box 12"},
        {11, 10, "6.  City, state, zip: Crossroads, ID  96691"},
        {12, 10, "7.  Phone number    : 555-1234"},
        {14, 12, "Are these entries correct? (Y/N)"},
        {15, 1, "?"}}},
      {"Jo A.",
       longCity + ", ID, 96691",
       {{5, 10, "1.  First name      : Jo A."},
        {6, 10, "2.  Last name       : Smith"},
        {7, 10, "3.  Card Number     : 1234"},
        {8, 10, "4.  Expiration date : 03/91"},
        {9, 10, "5.  Address or Box# : Box 12"},
        {10, 10, "6.  City, state, zip: " + longCity + ", ID"},
        {11, 1, " 96691"},
        {12, 10, "7.  Phone number    : 555-1234"},
        {14, 12, "Are these entries correct? (Y/N)"},
        {15, 1, "?"}}},
      {"Jo A.",
       cityTo79 + ", ID, 96691",
       {{5, 10, "1.  First name      : Jo A."},
        {6, 10, "2.  Last name       : Smith"},
        {7, 10, "3.  Card Number     : 1234"},
        {8, 10, "4.  Expiration date : 03/91"},
        {9, 10, "5.  Address or Box# : Box 12"},
        {10, 10, "6.  City, state, zip: " + cityTo79 + ","},
        {11, 1, " ID  96691"},
        {12, 10, "7.  Phone number    : 555-1234"},
        {14, 12, "Are these entries correct? (Y/N)"},
        {15, 1, "?"}}},
  };
  for (const Case& c : cases) {
    ReadregRun r;
    TypedPatron typed;
    typed.firstName = c.firstName;
    typed.place = c.place;
    typePatron(r.typing, typed);
    ASSERT_TRUE(r.runJob(enterOnePatron)) << c.place;
    EXPECT_EQ(r.screenAt(7), screenOf(c.review)) << c.place;
  }
}

TEST_F(ReadregReview, CorrectionNumbersOutside0To255EndTheProgramAndKeepTheSavedPatrons) {
  for (const char* number : {"-1", "256", "-0.6"}) {
    ReadregRun r;
    r.typing.answer("1");
    typePatron(r.typing, TypedPatron{});
    r.typing.answer("y");  // another patron
    TypedPatron second;
    second.lastName = "Baker";
    second.review = {"n", number};
    typePatron(r.typing, second);
    r.typing.key();  // for "Hit any key to return to system"
    r.run();
    EXPECT_EQ(r.status, 1) << number;
    EXPECT_EQ(r.failure, "Illegal function call in module READREG") << number;
    EXPECT_EQ(rowOf(r.console.screen().text(), 17), "Illegal function call in module READREG")
        << number;
    // The patron under review is lost; the one before it is in the file, which was not sorted.
    EXPECT_EQ(r.patronFile(), lineWith({})) << number;
    EXPECT_FALSE(r.sortedFileExists()) << number;
  }
}

}  // namespace
}  // namespace shelfmark::readreg::testing
