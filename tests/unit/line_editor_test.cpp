#include "common/screen/line_editor.h"

#include <gtest/gtest.h>

#include <string>

namespace shelfmark {
namespace {

using Step = LineEditor::Step;

// Feeds a key script; returns the step of the last key.
Step feedAll(LineEditor& editor, std::string_view script) {
  Step step = Step::Editing;
  for (const Key& key : parseKeys(script)) step = editor.feed(key);
  return step;
}

TEST(LineEditor, EditingKeys) {
  struct Case {
    const char* keys;
    const char* text;
    std::size_t cursor;
  };
  const Case cases[] = {
      {"abc", "abc", 3},
      {"abc<bs>", "ab", 2},
      {"<bs>a", "a", 1},  // nothing before the cursor
      {"abc<left><left><bs>", "bc", 0},
      {"abc<left><left><del>", "ac", 1},
      {"abc<del>", "abc", 3},  // nothing under the cursor
      {"abc<left><left><left><left>x", "xabc", 1},
      {"abc<right>", "abc", 3},
      {"abc<home>x", "xabc", 1},
      {"abc<home><end>x", "abcx", 4},
      {"abc<home><ins>xy", "xyc", 2},                  // overtype
      {"abc<left><ins>xyz", "abxyz", 5},               // overtype runs on past the end
      {"abc<home><ins><ins>x", "xabc", 1},             // Insert toggles back
      {"a<up><down><pgup><pgdn><esc><f1>b", "ab", 2},  // keys without a meaning here
      {"<tab>", "        ", 8},
      {"abc<tab>", "abc     ", 8},
      {"abcdefgh<tab>", "abcdefgh        ", 16},  // at a stop: a whole stop further
      {"ab<home><tab>", "        ab", 8},
  };
  for (const Case& c : cases) {
    LineEditor editor;
    EXPECT_EQ(feedAll(editor, c.keys), Step::Editing) << c.keys;
    EXPECT_EQ(editor.text(), c.text) << c.keys;
    EXPECT_EQ(editor.cursor(), c.cursor) << c.keys;
  }
}

TEST(LineEditor, TabStopsCountFromTheScreenColumnWhereTypingStarted) {
  LineEditor afterPrompt(3);  // "? " at column 1
  feedAll(afterPrompt, "<tab>");
  EXPECT_EQ(afterPrompt.text(), "      ");  // column 3 to column 9
  LineEditor atWrap(81);                    // typing starts after a full row: column 1 below
  feedAll(atWrap, "a<tab>");
  EXPECT_EQ(atWrap.text(), "a       ");
  LineEditor lastStop(70);
  feedAll(lastStop, "abcd<tab>");  // column 74 to column 1 of the next row
  EXPECT_EQ(lastStop.text(), "abcd       ");
}

TEST(LineEditor, EnterEndsTheLine) {
  LineEditor editor;
  EXPECT_EQ(feedAll(editor, "ab<left><enter>"), Step::Done);
  EXPECT_EQ(editor.text(), "ab");
}

TEST(LineEditor, TakesAtMost255CharactersAndRefusesMoreWithTheBell) {
  LineEditor editor;
  feedAll(editor, std::string(255, 'a'));
  EXPECT_EQ(editor.feed(Key::character('b')), Step::Bell);
  EXPECT_EQ(feedAll(editor, "<home>b"), Step::Bell);  // inserting needs room too
  EXPECT_EQ(editor.text(), std::string(255, 'a'));
  EXPECT_EQ(feedAll(editor, "<ins>b"), Step::Editing);  // overtyping does not
  EXPECT_EQ(editor.text(), "b" + std::string(254, 'a'));
  EXPECT_EQ(feedAll(editor, "<end>c"), Step::Bell);  // appending does, in either mode
  EXPECT_EQ(feedAll(editor, "<bs>c"), Step::Editing);
  EXPECT_EQ(editor.text(), "b" + std::string(253, 'a') + "c");
}

TEST(LineEditor, ControlCharactersAreRefusedWithTheBell) {
  LineEditor editor;
  feedAll(editor, "ab");
  for (unsigned char c : {0x01, 0x1A, 0x1F}) {
    EXPECT_EQ(editor.feed(Key::character(c)), Step::Bell) << int(c);
  }
  EXPECT_EQ(editor.text(), "ab");
  EXPECT_EQ(editor.cursor(), 2u);
}

TEST(LineEditor, TabNearTheLimitTakesWhatFitsThenRings) {
  LineEditor editor;
  feedAll(editor, std::string(253, 'a'));
  EXPECT_EQ(feedAll(editor, "<tab>"), Step::Editing);
  EXPECT_EQ(editor.text(), std::string(253, 'a') + "  ");
  EXPECT_EQ(feedAll(editor, "<tab>"), Step::Bell);
  EXPECT_EQ(editor.text().size(), 255u);
}

}  // namespace
}  // namespace shelfmark
