// The review of one patron: which answers confirm it, the correction prompt, every correction
// screen and the one field each changes, values that push the rows down, and correction numbers
// that end the program.

#include <map>

#include "tests/support/readreg_run.h"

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

// The review of the default TypedPatron with one of its rows split in two: `split` stands for
// that row, and every row below it is pushed one row down.
std::vector<At> reviewSplitAt(const std::vector<At>& split) {
  const int row = split.front().row;
  std::vector<At> review = split;
  for (const At& at : reviewAt) {
    if (at.row < row) review.push_back(at);
    if (at.row > row) review.push_back({at.row + 1, at.column, at.text});
  }
  return review;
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
    std::vector<const char*> numbers;  // every correction number that asks this item
    std::vector<At> screen;            // as it waits for the new value
    const char* typed;
    std::map<int, std::string> changed;  // file fields
    At reviewed;                         // the review row that shows the change
  } cases[] = {
      // Every number that names no item asks the first name; 7.5 goes to the even 8.
      {.numbers = {"1", "0", "9", "255", "7.5"},
       .screen = {{5, 15, "Enter the new patron's first name and initial."}},
       .typed = "Ann",
       .changed = {{1, "Ann"}},
       .reviewed = {5, 10, "1.  First name      : Ann"}},
      {.numbers = {"2", "2.5"},
       .screen = {{5, 15, "Enter the new patron's last name."}},
       .typed = "Jones",
       .changed = {{0, "Jones"}},
       .reviewed = {6, 10, "2.  Last name       : Jones"}},
      {.numbers = {"3"},
       .screen = {{5, 10, "Enter the new patron's library card number."}},
       .typed = "B77",
       .changed = {{2, "B77"}},
       .reviewed = {7, 10, "3.  Card Number     : B77"}},
      {.numbers = {"4"},
       .screen = {{5, 15, "Enter the expiration date as mo./yr, e.g. 03/91"}},
       .typed = "12/95",
       .changed = {{3, "12/95"}},
       .reviewed = {8, 10, "4.  Expiration date : 12/95"}},
      {.numbers = {"5"},
       .screen = {{5, 20, "Enter the patron's address."},
                  {6, 10, "(Use street address, box number, or route and box number.)"}},
       .typed = "Route 2, Box 40",
       .changed = {{4, "Route 2, Box 40"}},
       .reviewed = {9, 10, "5.  Address or Box# : Route 2, Box 40"}},
      {.numbers = {"6", "6.5"},
       .screen = {{5, 10, "Enter city, state and zip code with comma between each."},
                  {6, 20, "e.g. Crossroads, ID, 96691"},
                  {7, 1, "?"}},
       .typed = "Boise, ID, 01234",
       .changed = {{5, "Boise"}, {6, "ID"}, {7, "1234"}},
       .reviewed = {10, 10, "6.  City, state, zip: Boise, ID  01234"}},
      {.numbers = {"7"},
       .screen = {{5, 15, "Enter the patron's phone number.  Include area code"},
                  {6, 20, "if other than local area."}},
       .typed = "(208) 555-0199",
       .changed = {{8, "(208) 555-0199"}},
       .reviewed = {11, 10, "7.  Phone number    : (208) 555-0199"}},
  };
  for (const Case& c : cases) {
    for (const char* number : c.numbers) {
      ReadregRun r;
      TypedPatron typed;
      typed.review = {"n", number, c.typed, "y"};
      typePatron(r.typing, typed);
      ASSERT_TRUE(r.runJob(enterOnePatron)) << number;
      EXPECT_EQ(r.screenAt(9), screenOf(c.screen)) << number;
      // Drawn again from the top with the new value; the question waits again on row 14.
      EXPECT_EQ(rowOf(r.screenAt(10), c.reviewed.row),
                rowOf(screenOf({c.reviewed}), c.reviewed.row))
          << number;
      EXPECT_EQ(rowOf(r.screenAt(10), 13),
                std::string(11, ' ') + "Are these entries correct? (Y/N)")
          << number;
      EXPECT_EQ(r.patronFile(), lineWith(c.changed)) << number;
    }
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
    TypedPatron typed;
    std::vector<At> split;  // the review row that takes two rows, and the row it pushes into
  } cases[] = {
      {.typed = {.firstName = longName},
       .split = {{5, 10, "1.  First name      :"}, {6, 1, longName}}},
      {.typed = {.place = longCity + ", ID, 96691"},
       .split = {{10, 10, "6.  City, state, zip: " + longCity + ", ID"}, {11, 1, " 96691"}}},
      {.typed = {.place = cityTo79 + ", ID, 96691"},
       .split = {{10, 10, "6.  City, state, zip: " + cityTo79 + ","}, {11, 1, " ID  96691"}}},
  };
  for (const Case& c : cases) {
    ReadregRun r;
    typePatron(r.typing, c.typed);
    ASSERT_TRUE(r.runJob(enterOnePatron)) << c.typed.place;
    EXPECT_EQ(r.screenAt(7), screenOf(reviewSplitAt(c.split))) << c.typed.place;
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
