/*
 * Runs a Console against a scripted terminal and checks its answers, screen, cursor and bell. Keys
 * given to type() arrive when the console waits for them, while keys given to typeAhead() are in
 * the buffer before it looks. The terminal records the screen at such a wait, and type() returns
 * the position in waits of the one its first key ends, so a test can see the screen in mid answer.
 * The screen text leaves out blanks at the end of a row and empty rows at the bottom.
 */
#include "common/console/console.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "common/run_failure.h"
#include "common/testing/scripted_terminal.h"

namespace shelfmark {
namespace {

std::string blanks(int n) {
  return std::string(n, ' ');
}

class ConsoleTest : public ::testing::Test {
 protected:
  ScriptedTerminal terminal;
  // Built on terminal, so it must stay declared after it: members are made in order.
  Console console{terminal};
};

TEST_F(ConsoleTest, AskShowsThePromptAndEndsTheLine) {
  terminal.type(" 7 <enter>");
  console.printText("Copies");
  EXPECT_EQ(console.askNumber(), 7.0f);
  EXPECT_EQ(terminal.waits.front(), "Copies?\n");
  EXPECT_EQ(console.screen().text(), "Copies?  7\n");
  EXPECT_EQ(console.screen().row(), 2);
  EXPECT_EQ(console.screen().column(), 1);
}

// The refused answer stays on the screen. The second prompt is a bare question mark, as "Zip" was
// printed by the caller and is not repeated.
TEST_F(ConsoleTest, InvalidAnswerLeavesAnEmptyLineAndRedoFromStart) {
  terminal.type("12ab<enter>");
  const std::size_t secondTry = terminal.type("7<enter>");
  console.printText("Zip");
  EXPECT_EQ(console.askNumber(), 7.0f);
  EXPECT_EQ(terminal.waits.at(secondTry), "Zip? 12ab\n\nRedo from start\n?\n");
  EXPECT_EQ(console.screen().text(), "Zip? 12ab\n\nRedo from start\n? 7\n");
}

TEST_F(ConsoleTest, NumberBeyondTheSingleRangeShowsOverflowFirst) {
  terminal.type("1e39<enter>5<enter>");
  EXPECT_EQ(console.askNumber(), 5.0f);
  EXPECT_EQ(console.screen().text(), "? 1e39\nOverflow\n\nRedo from start\n? 5\n");
}

// Only commas part the items: the first answer is one item where three are asked for, so all must
// be typed again. Blanks after the commas are dropped, giving "ID" and not " ID".
TEST_F(ConsoleTest, AskSplitsSeveralItemsAndAsksAgainUntilAllFit) {
  terminal.type("Crossroads ID 96691<enter>Crossroads, ID, 96691<enter>");
  const ItemKind kinds[] = {ItemKind::Text, ItemKind::Text, ItemKind::Number};
  std::vector<Value> values = console.ask(kinds);
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(textOf(values[0]), "Crossroads");
  EXPECT_EQ(textOf(values[1]), "ID");
  EXPECT_EQ(numberOf(values[2]), 96691.0f);
  EXPECT_EQ(console.screen().text(),
            "? Crossroads ID 96691\n\nRedo from start\n? Crossroads, ID, 96691\n");
}

TEST_F(ConsoleTest, AskLineKeepsCommasQuotesAndTrailingBlanks) {
  terminal.type("a, \"b,c\"  d  <enter>");
  EXPECT_EQ(console.askLine(), "a, \"b,c\"  d  ");
  EXPECT_EQ(console.screen().text(), "a, \"b,c\"  d\n");
  EXPECT_EQ(console.screen().row(), 2);
}

// Typing inserts: two steps left from the end of abc put the cursor on b, and X goes in before it.
// Then Backspace takes c at the end and Delete takes a at the start.
TEST_F(ConsoleTest, TheScreenShowsTheLineAsItIsEdited) {
  terminal.type("abc<left><left>X");
  const std::size_t atTheEnd = terminal.type("<end><bs><home><del><enter>");
  console.printText("Name");
  EXPECT_EQ(console.askText(), "Xb");
  EXPECT_EQ(terminal.waits.at(atTheEnd), "Name? aXbc\n");
  EXPECT_EQ(console.screen().text(), "Name? Xb\n");
}

// From column 70 a row has 11 cells left, so k fills column 80 and l needs another row. The five
// Backspaces take o, n, m, l and k; the cells of k and l must be blanked, or they would stay
// beside and below the shorter answer.
TEST_F(ConsoleTest, TypingPastRowTwentyFourScrollsAndShrinkingBlanksTheCells) {
  terminal.type("abcdefghijkl");
  const std::size_t scrolled = terminal.type("mno<bs><bs><bs><bs><bs><enter>");
  console.locate(1, 1);
  console.printText("top");
  console.locate(24, 70);
  EXPECT_EQ(console.askLine(), "abcdefghij");
  // The 12th character needed row 25: the window scrolled and the line moved up to row 23.
  EXPECT_EQ(terminal.waits.at(scrolled), std::string(22, '\n') + blanks(69) + "abcdefghijk\nl\n");
  EXPECT_EQ(console.screen().text(), std::string(22, '\n') + blanks(69) + "abcdefghij\n");
  EXPECT_EQ(console.screen().row(), 24);
  EXPECT_EQ(console.screen().column(), 1);
}

// Ten characters from column 71 end in column 80. Enter must use the pending wrap to reach row 4;
// wrapping first and then ending the line would give row 5.
TEST_F(ConsoleTest, ALineEndingInColumnEightyIsEndedOnce) {
  terminal.type("abcdefghij<enter>");
  console.locate(3, 71);
  EXPECT_EQ(console.askLine(), "abcdefghij");
  EXPECT_EQ(console.screen().row(), 4);
  EXPECT_EQ(console.screen().column(), 1);
}

// 80 dashes fill a row and leave the wrap pending. Enter alone goes to row 2; in the second round
// the a wraps from row 5 to row 6, and Enter goes to row 7.
TEST_F(ConsoleTest, TypingAtAPendingWrapStartsOnTheNextRow) {
  terminal.type("<enter>ab<enter>");
  console.printText(std::string(80, '-'));
  EXPECT_EQ(console.askLine(), "");
  EXPECT_EQ(console.screen().row(), 2);  // Enter alone leaves no empty row
  console.locate(5, 1);
  console.printText(std::string(80, '-'));
  EXPECT_EQ(console.askLine(), "ab");
  EXPECT_EQ(console.screen().text(),
            std::string(80, '-') + "\n\n\n\n" + std::string(80, '-') + "\nab\n");
  EXPECT_EQ(console.screen().row(), 7);
}

// The character past the limit is dropped, but Enter is still taken. 255 is three rows of 80 and
// 15 more.
TEST_F(ConsoleTest, TheTwoHundredFiftySixthCharacterSoundsTheBell) {
  terminal.type(std::string(256, 'a') + "<enter>");
  EXPECT_EQ(console.askLine(), std::string(255, 'a'));
  EXPECT_EQ(terminal.bells, 1);
  EXPECT_EQ(console.screen().row(), 5);  // 255 characters take four rows
}

TEST_F(ConsoleTest, BellCharacterTakesNoColumn) {
  console.printText("a\ab");
  EXPECT_EQ(terminal.bells, 1);
  EXPECT_EQ(console.screen().text(), "ab\n");
}

TEST_F(ConsoleTest, ControlPlusALetterEndsAKeyWaitButIsNotTypedIntoAnAnswer) {
  terminal.type("\x01");
  console.waitForKey();
  EXPECT_EQ(terminal.waits.size(), 1u);
  // The literal is split because a hex escape takes in the hex digits that follow it: \x01b would
  // be one character, 0x1B.
  terminal.type(
      "a\x01"
      "b<enter>");
  EXPECT_EQ(console.askLine(), "ab");
  EXPECT_EQ(terminal.bells, 1);
}

TEST_F(ConsoleTest, WaitForKeyTakesATypedAheadKeyWithoutWaiting) {
  terminal.typeAhead("x");
  console.waitForKey();
  EXPECT_TRUE(terminal.waits.empty());
  EXPECT_EQ(console.pollKey(), "");
}

TEST_F(ConsoleTest, WaitForKeyWaitsForAnyKeyAndDoesNotShowIt) {
  terminal.type("<f1>");
  console.printText("Hit any key");
  console.waitForKey();
  EXPECT_EQ(terminal.waits, (std::vector<std::string>{"Hit any key\n"}));
  EXPECT_EQ(console.screen().text(), "Hit any key\n");
}

TEST_F(ConsoleTest, PollKeyTakesTheBufferInOrder) {
  terminal.typeAhead("<f1>a<enter>");
  // F1 comes as two characters. The length is given because the NUL would otherwise end the string
  // at once.
  EXPECT_EQ(console.pollKey(), std::string("\0;", 2));
  EXPECT_EQ(console.pollKey(), "a");
  EXPECT_EQ(console.pollKey(), "\r");
  EXPECT_EQ(console.pollKey(), "");
  EXPECT_TRUE(terminal.waits.empty());
}

// printText looks for a break before it shows anything, so the x never appears. The keys on both
// sides of the break are dropped.
TEST_F(ConsoleTest, BreakTypedAheadStopsTheNextStepAndEmptiesTheBuffer) {
  terminal.typeAhead("ab<c-c>cd");
  EXPECT_THROW(console.printText("x"), BreakRequest);
  EXPECT_EQ(console.screen().text(), "");
  EXPECT_EQ(console.pollKey(), "");
}

TEST_F(ConsoleTest, BreakWhileTypingAnAnswerStopsTheQuestion) {
  terminal.type("12<c-c>3<enter>");
  EXPECT_THROW(console.askNumber(), BreakRequest);
  EXPECT_EQ(console.screen().text(), "? 12\n");
}

TEST_F(ConsoleTest, BreakEndsAKeyWait) {
  terminal.type("<c-c>");
  EXPECT_THROW(console.waitForKey(), BreakRequest);
  terminal.typeAhead("<c-c>");
  EXPECT_THROW(console.waitForKey(), BreakRequest);
}

// The hook before a key wait runs in the middle of the console's step: a call back into the
// console from it is a fault of the wiring, refused at once, at a key wait and a question alike.
TEST_F(ConsoleTest, ACallBackIntoTheConsoleFromItsKeyWaitHookIsRefused) {
  const std::function<void()> callsBack[] = {
      [this] { console.checkBreak(); },       [this] { console.show(); },
      [this] { console.printText("x"); },     [this] { (void)console.pollKey(); },
      [this] { console.discardTypeAhead(); },
  };
  const std::function<void()> waits[] = {[this] { console.waitForKey(); },
                                         [this] { (void)console.askLine(); }};
  // Two waits with five calls each make ten pairs on one console, so a refused call must leave it
  // fit for the next wait.
  for (const auto& wait : waits) {
    for (const auto& callBack : callsBack) {
      console.setBeforeKeyWait(callBack);
      EXPECT_THROW(wait(), std::logic_error);
    }
  }
  // A hook that leaves the console alone is run, and the console takes calls again after it.
  int hooked = 0;
  // This replaces the hook set last in the loop, which would otherwise be refused again here.
  console.setBeforeKeyWait([&] { ++hooked; });
  terminal.type("k");
  console.waitForKey();
  console.printText("after");
  EXPECT_EQ(hooked, 1);
  EXPECT_EQ(console.screen().text(), "after\n");
}

TEST_F(ConsoleTest, LocateOutsideTheTextWindowIsAnIllegalFunctionCall) {
  // Each pair is one step outside one edge of the window, which has rows 1 to 24 and columns 1 to
  // 80.
  for (auto [row, column] : {std::pair{0, 1}, {25, 1}, {1, 0}, {1, 81}}) {
    try {
      console.locate(row, column);
      ADD_FAILURE() << row << "," << column;
    } catch (const RunFailure& failure) {
      EXPECT_EQ(failure.message(), "Illegal function call");
    }
  }
  console.locate(24, 80);
  EXPECT_EQ(console.screen().row(), 24);
}

TEST_F(ConsoleTest, ClearScreenBlanksAndHomes) {
  console.printText("abc");
  console.endLine();
  console.clearScreen();
  EXPECT_EQ(console.screen().text(), "");
  EXPECT_EQ(console.screen().row(), 1);
  EXPECT_EQ(console.screen().column(), 1);
}

}  // namespace
}  // namespace shelfmark
