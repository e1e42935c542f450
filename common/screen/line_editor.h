#pragma once
// The keyboard line editor as a step function: feed it keys, it says whether the line is done.
// It never draws; the console shows its text and cursor.

#include <string>

#include "common/screen/keys.h"

namespace shelfmark {

class LineEditor {
 public:
  static constexpr std::size_t maxLength = 255;

  // Bell: the key was refused (the line is full, or a control character was typed).
  enum class Step { Editing, Done, Bell };

  // startColumn: the screen column where typing starts, for Tab's stops every 8 columns.
  explicit LineEditor(int startColumn = 1) : startColumn_(startColumn) {}

  Step feed(const Key& key);

  const std::string& text() const { return text_; }  // the line so far, code page 437
  std::size_t cursor() const { return cursor_; }     // index into text() where typing goes
  bool inserting() const { return inserting_; }

 private:
  bool typed(unsigned char c);  // false: no room left for it
  bool typedTab();              // false: not one blank fitted
  void edit(Key::Kind kind);    // the keys that move the cursor or remove a character
  void type(unsigned char c);

  std::string text_;        // the typed characters
  std::size_t cursor_ = 0;  // 0..text_.size()
  bool inserting_ = true;   // Insert toggles between inserting and overtyping
  int startColumn_;         // screen column of text_[0]
};

}  // namespace shelfmark
