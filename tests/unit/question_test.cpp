#include "common/console/question.h"

#include <gtest/gtest.h>

#include <string>

#include "common/testing/scripted_terminal.h"

namespace shelfmark {
namespace {

std::string firstTwo(std::string_view answer) {
  return std::string(answer.substr(0, 2));
}

// Each question asked after an answer on row 1, and answered with the same typed line: kept
// whole by a whole-line read, its outer blanks dropped as a text item.
TEST(Question, DrawsItsRequestAsPlacedAndTakesTheAnswerOnTheLineAfterIt) {
  static constexpr ScreenLine onCleared[] = {{3, 5, "Cleared?"}};
  static constexpr SpacedLine below[] = {{9, 5, "Below?"}};
  struct Case {
    const char* what;
    Question question;
    const char* screen;  // once the answer is taken
    const char* answer;
  } cases[] = {
      {"whole line on a cleared screen",
       {.screen = onCleared},
       "\n\n    Cleared?\n  Jo Jr.\n",
       "  Jo Jr. "},
      {"text on a cleared screen",
       {.screen = onCleared, .read = Read::text},
       "\n\n    Cleared?\n?   Jo Jr.\n",
       "Jo Jr."},
      {"whole line below an empty line",
       {.lines = below},
       "answer\n\n    Below?\n  Jo Jr.\n",
       "  Jo Jr. "},
      {"text below an empty line",
       {.lines = below, .read = Read::text},
       "answer\n\n    Below?\n?   Jo Jr.\n",
       "Jo Jr."},
      {"below at once",
       {.lines = below, .gap = Gap::none},
       "answer\n    Below?\n  Jo Jr.\n",
       "  Jo Jr. "},
      {"spaced lines on a cleared screen",
       {.lines = below, .clearedFrom = 2},
       "\n    Below?\n  Jo Jr.\n",
       "  Jo Jr. "},
      {"normalised",
       {.screen = onCleared, .read = Read::text, .normalise = firstTwo},
       "\n\n    Cleared?\n?   Jo Jr.\n",
       "Jo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedTerminal keys;
    Console asked{keys};
    keys.type("  Jo Jr. <enter>");
    asked.printText("answer");
    asked.endLine();
    EXPECT_EQ(askQuestion(asked, c.question), c.answer);
    EXPECT_EQ(asked.screen().text(), c.screen);
  }
}

}  // namespace
}  // namespace shelfmark
