// READREG's menu: its screen, the job every answer chooses, and the end screen.

#include "tests/support/readreg_run.h"

namespace shelfmark::readreg::testing {
namespace {

using ReadregMenu = ReadregTest;

// The lone answer starts the entry job, which then waits beyond the script; run() catches that, so
// only the screen of the first wait matters here.
TEST_F(ReadregMenu, MenuStandsAtItsRowsAndColumns) {
  typing.answer("1");
  run();
  EXPECT_EQ(screenAt(0), screenOf(menuAt));
  EXPECT_EQ(rowOf(screenAt(0), 25), "");  // the function-key line stays blank
}

TEST_F(ReadregMenu, EveryAnswerFrom0To255But2And3StartsTheEntry) {
  struct Case {
    const char* answer;
    const char* nextScreenHolds;
  } cases[] = {
      {"1", "Enter the patron's first name and initial."},
      {"0", "Enter the patron's first name and initial."},
      {"", "Enter the patron's first name and initial."},
      {"4", "Enter the patron's first name and initial."},
      {"255", "Enter the patron's first name and initial."},
      {"1.4", "Enter the patron's first name and initial."},
      {"3.5", "Enter the patron's first name and initial."},  // halves go to the even 4
      {"-0.4", "Enter the patron's first name and initial."},
      {"2", "Insert fanfold paper in printer."},
      {"2.5", "Insert fanfold paper in printer."},
      {"abc", "Redo from start"},
  };
  for (const Case& c : cases) {
    ReadregRun r;
    r.typing.answer(c.answer);
    // This key gives the screen after the menu a recorded wait, which screenAt(1) looks up.
    r.typing.key();
    r.run();
    ASSERT_TRUE(r.scriptEnded) << c.answer;
    EXPECT_NE(r.screenAt(1).find(c.nextScreenHolds), std::string::npos)
        << "answer '" << c.answer << "':\n"
        << r.screenAt(1);
  }
}

TEST_F(ReadregMenu, ThreeShowsTheEndScreenAndEndsWithoutAKey) {
  typing.answer("3");
  run();
  // The status starts at -1, so 0 shows that the program really returned.
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(scriptEnded);
  EXPECT_EQ(console.screen().text(), screenOf({{5, 30, "PROGRAM ENDING"}}));
}

TEST_F(ReadregMenu, ChoicesOutside0To255EndWithIllegalFunctionCall) {
  // 255.5 lies halfway and goes to the even 256, just past the range.
  for (const char* answer : {"-1", "256", "255.5", "1E+10"}) {
    ReadregRun r;
    r.typing.answer(answer);
    r.typing.key();  // for "Hit any key to return to system"
    r.run();
    EXPECT_EQ(r.status, 1) << answer;
    EXPECT_EQ(r.failure, "Illegal function call in module READREG") << answer;
    // The answer was typed on row 18, so the report lands on the row below it.
    EXPECT_EQ(rowOf(r.console.screen().text(), 19), "Illegal function call in module READREG")
        << answer;
  }
}

}  // namespace
}  // namespace shelfmark::readreg::testing
