/*
 * Runs splitAnswer on typed lines and checks the outcome and the values it splits out. The array
 * of item kinds passed with each line fixes how many items the line must hold and which are
 * numbers. Values are looked at only after a Valid outcome.
 */
#include "common/console/answer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace shelfmark {
namespace {

using Outcome = Answer::Outcome;
constexpr ItemKind text = ItemKind::Text;
constexpr ItemKind number = ItemKind::Number;

TEST(SplitAnswer, OneNumber) {
  struct Case {
    const char* line;
    Outcome outcome;
    // Compared only for Valid rows; the 0 in the Invalid and Overflow rows is a filler.
    float value;
  } cases[] = {
      {"", Outcome::Valid, 0},
      {"  7  ", Outcome::Valid, 7},
      {"7.5", Outcome::Valid, 7.5f},
      {"-0", Outcome::Valid, 0},
      {"&H10", Outcome::Valid, 16},
      {"\t3", Outcome::Valid, 3},
      {"word", Outcome::Invalid, 0},
      {"1,2", Outcome::Invalid, 0},
      {"1 2", Outcome::Invalid, 0},
      {"12abc", Outcome::Invalid, 0},
      {"96691-1234", Outcome::Invalid, 0},
      {"1e39", Outcome::Overflow, 0},
  };
  ItemKind kinds[] = {number};
  for (const Case& c : cases) {
    Answer a = splitAnswer(c.line, kinds);
    EXPECT_EQ(a.outcome, c.outcome) << c.line;
    if (c.outcome == Outcome::Valid) {
      ASSERT_EQ(a.values.size(), 1u);
      EXPECT_EQ(numberOf(a.values[0]), c.value) << c.line;
      // -0.0f == 0.0f holds, so the comparison above would let a negative zero from "-0" pass;
      // only the sign bit tells them apart.
      EXPECT_FALSE(std::signbit(numberOf(a.values[0]))) << c.line;
    }
  }
}

TEST(SplitAnswer, OneText) {
  struct Case {
    const char* line;
    Outcome outcome;
    const char* value;
  } cases[] = {
      {"", Outcome::Valid, ""},
      {"  ya  ", Outcome::Valid, "ya"},
      {"\"a, b\"", Outcome::Valid, "a, b"},
      {"\"  lead\"  ", Outcome::Valid, "  lead"},  // blanks after the closing quote skipped
      {"\"open to the end", Outcome::Valid, "open to the end"},
      {"it's \"fine\"", Outcome::Valid, "it's \"fine\""},
      {"a,b", Outcome::Invalid, ""},
      {"\"a\"b", Outcome::Invalid, ""},
      {"a,", Outcome::Invalid, ""},
  };
  ItemKind kinds[] = {text};
  for (const Case& c : cases) {
    Answer a = splitAnswer(c.line, kinds);
    EXPECT_EQ(a.outcome, c.outcome) << c.line;
    if (c.outcome == Outcome::Valid) {
      EXPECT_EQ(textOf(a.values.at(0)), c.value) << c.line;
    }
  }
}

TEST(SplitAnswer, TextTextNumber) {
  ItemKind kinds[] = {text, text, number};
  Answer a = splitAnswer("Crossroads, ID, 96691", kinds);
  ASSERT_EQ(a.outcome, Outcome::Valid);
  EXPECT_EQ(textOf(a.values[0]), "Crossroads");
  EXPECT_EQ(textOf(a.values[1]), "ID");
  EXPECT_EQ(numberOf(a.values[2]), 96691);

  // The quoted comma does not split, so the line still gives three items, not four.
  Answer quoted = splitAnswer("\"Crossroads, East\", ID, 96691", kinds);
  ASSERT_EQ(quoted.outcome, Outcome::Valid);
  EXPECT_EQ(textOf(quoted.values[0]), "Crossroads, East");

  // In turn: one item, two items, a fourth empty item after the last comma, a number with trailing
  // characters, and an empty line, which is Valid only where a single item is asked for.
  for (const char* line : {"Crossroads ID 96691", "Crossroads, ID 96691", "Crossroads, ID, 96691,",
                           "Crossroads, ID, 96691-12", ""}) {
    EXPECT_EQ(splitAnswer(line, kinds).outcome, Outcome::Invalid) << line;
  }
}

}  // namespace
}  // namespace shelfmark
