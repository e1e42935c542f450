// One patron through every question of the entry screen, the answers as PATRON.DAT keeps them,
// and the place answer's normalisations and refusals.

#include "tests/support/readreg_run.h"

namespace shelfmark::readreg::testing {
namespace {

// A line of the entry screen: its line counted from the first (on row 5) and its column.
struct EntryLine {
  int line;
  int column;
  std::string text;
};

// The entry screen of the default TypedPatron, every line as it is printed or typed.
const std::vector<EntryLine> entryScreen = {
    {1, 15, "Enter the patron's first name and initial."},
    {3, 10, "Note: If the length of first name and initial plus the"},
    {4, 10, "last name exceeds a certain value, the first name and"},
    {5, 13, "initial will be truncated on the mailing label."},
    {6, 1, "Jo A."},
    {8, 20, "Enter the patron's last name."},
    {9, 1, "Smith"},
    {11, 15, "Enter the patron's library card number."},
    {12, 1, "1234"},
    {14, 10, "Enter the card's expiration date (mo/yr) e.g. 03/91."},
    {15, 1, "03/91"},
    {17, 20, "Enter the patron's address."},
    {18, 10, "(Street address, P.O. Box no., or route and box no.)"},
    {19, 1, "Box 12"},
    {21, 10, "Enter city, state and zip code with comma between each."},
    {22, 20, "e.g. Crossroads, ID, 96691"},
    {23, 1, "? Crossroads, ID, 96691"},
    {25, 10, "If the patron has a second or alternate mailing address,"},
    {26, 10, "at the conclusion of this entry make a another entry as if"},
    {27, 10, "for an additional patron but using the same name, card No."},
    {28, 10, "and expiration date with the second address and phone."},
    {30, 15, "Enter the patron's phone number.  Include area code"},
    {31, 20, "if other than local area."},
    {32, 1, "555-1234"},
};

// The screen while the cursor waits at the start of `inputLine`: every line above it, scrolled
// so that the cursor's line is no lower than row 24, and the prompt when it asks with "? ".
std::string entryScreenAt(int inputLine, bool prompt) {
  const int shift = std::max(0, inputLine + 4 - 24);
  std::vector<At> placed;
  for (const EntryLine& l : entryScreen) {
    const int row = l.line + 4 - shift;
    if (l.line < inputLine && row >= 1) placed.push_back({row, l.column, l.text});
  }
  if (prompt) placed.push_back({inputLine + 4 - shift, 1, "?"});
  return screenOf(placed);
}

using ReadregEntry = ReadregTest;

TEST_F(ReadregEntry, OnePatronThroughEveryQuestionReviewAndFile) {
  typing.answer("1");
  typePatron(typing, TypedPatron{});
  const std::size_t another = typing.answer("n");
  const std::size_t menu = typing.answer("");
  run();
  ASSERT_TRUE(scriptEnded);
  const struct {
    std::size_t answer;
    int inputLine;
    bool prompt;
  } questions[] = {{1, 6, false},  {2, 9, false}, {3, 12, false}, {4, 15, false},
                   {5, 19, false}, {6, 23, true}, {7, 32, false}};
  for (const auto& q : questions) {
    EXPECT_EQ(screenAt(q.answer), entryScreenAt(q.inputLine, q.prompt)) << "line " << q.inputLine;
  }
  EXPECT_EQ(screenAt(8), screenOf(reviewAt));
  EXPECT_EQ(screenAt(another), screenOf({{5, 25, "Another patron listing? (Y/N)"}, {6, 1, "?"}}));
  EXPECT_EQ(screenAt(menu), screenOf(menuAt));
  EXPECT_EQ(patronFile(), plainLine("Smith", "Jo A."));
}

TEST_F(ReadregEntry, PlaceAnswersStoredAsTheFileKeepsThem) {
  struct Case {
    const char* typed;
    const char* city;
    const char* state;
    const char* zipInFile;
    const char* reviewRow;  // row 10 from column 10
  } cases[] = {
      {"Crossroads, ID, 96691", "Crossroads", "ID", "96691",
       "6.  City, state, zip: Crossroads, ID  96691"},
      // A leading zero is not kept in the file's number, but the screen shows five digits.
      {"Crossroads, ID, 01234", "Crossroads", "ID", "1234",
       "6.  City, state, zip: Crossroads, ID  01234"},
      {"Crossroads, ID, 99999", "Crossroads", "ID", "99999",
       "6.  City, state, zip: Crossroads, ID  99999"},
      {"Crossroads, ID, 8.3601E4", "Crossroads", "ID", "83601",
       "6.  City, state, zip: Crossroads, ID  83601"},
      {"\"Crossroads, East\", ID, 96691", "Crossroads, East", "ID", "96691",
       "6.  City, state, zip: Crossroads, East, ID  96691"},
      {"  Twin Falls  ,  ID ,  96691  ", "Twin Falls", "ID", "96691",
       "6.  City, state, zip: Twin Falls, ID  96691"},
      {"Crossroads, ID,", "Crossroads", "ID", "0", "6.  City, state, zip: Crossroads, ID  00000"},
  };
  for (const Case& c : cases) {
    ReadregRun r;
    TypedPatron typed;
    typed.place = c.typed;
    typePatron(r.typing, typed);
    ASSERT_TRUE(r.runJob(enterOnePatron)) << c.typed;
    EXPECT_EQ(rowOf(r.screenAt(7), 10), std::string(9, ' ') + c.reviewRow) << c.typed;
    EXPECT_EQ(r.patronFile(),
              patronLine({"Smith", "Jo A.", "1234", "03/91", "Box 12", c.city, c.state},
                         c.zipInFile, "555-1234"))
        << c.typed;
  }
}

TEST_F(ReadregEntry, PlaceAnswersThatDoNotFitAreAskedAgain) {
  for (const char* refused :
       {"Crossroads ID 96691", "Crossroads, ID 96691", "Crossroads, ID, 83701-1234",
        "Crossroads, ID, 96691, USA", "Crossroads, ID, ninety",
        // No zip code: nine digits would lose their last ones in the number, and a fraction
        // or a negative number is none.
        "Crossroads, ID, 836011234", "Crossroads, ID, 100000", "Crossroads, ID, 1.5",
        "Crossroads, ID, -1"}) {
    ReadregRun r;
    TypedPatron typed;
    typed.place = refused;
    for (const std::string* answer : {&typed.firstName, &typed.lastName, &typed.cardNumber,
                                      &typed.expirationDate, &typed.address, &typed.place})
      r.typing.answer(*answer);
    const std::size_t again = r.typing.answer("Boise, ID, 83701");
    r.typing.answer("555-1234");
    ASSERT_TRUE(r.runJob(askPatron)) << refused;
    const std::string screen = r.screenAt(again);
    EXPECT_EQ(rowOf(screen, 21), "? " + std::string(refused)) << refused;
    EXPECT_EQ(rowOf(screen, 22), "") << refused;
    EXPECT_EQ(rowOf(screen, 23), "Redo from start") << refused;
    EXPECT_EQ(rowOf(screen, 24), "?") << refused;
    EXPECT_EQ(r.program.patron.city, "Boise") << refused;
    EXPECT_EQ(r.program.patron.zipCode, 83701.0f) << refused;
    EXPECT_EQ(r.program.patron.phone, "555-1234") << refused;
  }
}

TEST_F(ReadregEntry, LineAnswersAreStoredAsTypedButForDoubleQuotes) {
  struct Case {
    const char* typed;
    const char* inFile;
  } cases[] = {
      {"Jo, Jr.", "Jo, Jr."},      // a comma is part of a line answer
      {"  Jo  ", "  Jo  "},        // and so are blanks around it
      {"Jo \"Red\"", "Jo 'Red'"},  // a double quote would end the text field
      {"", ""},
  };
  for (const Case& c : cases) {
    ReadregRun r;
    TypedPatron typed;
    typed.firstName = c.typed;
    typed.address = c.typed;
    typePatron(r.typing, typed);
    ASSERT_TRUE(r.runJob(enterOnePatron));
    EXPECT_EQ(r.patronFile(),
              patronLine({"Smith", c.inFile, "1234", "03/91", c.inFile, "Crossroads", "ID"},
                         "96691", "555-1234"))
        << c.typed;
  }
}

TEST_F(ReadregEntry, TheFirstConfirmedPatronCreatesTheFileAndEachIsOnDiskBeforeTheNext) {
  typing.answer("1");
  typePatron(typing, TypedPatron{});
  typing.answer("y");
  typing.answer("Ann");  // the next patron's first name: the program waits here
  run();
  ASSERT_TRUE(scriptEnded);
  EXPECT_EQ(patronFile(), plainLine("Smith", "Jo A."));
}

}  // namespace
}  // namespace shelfmark::readreg::testing
