#include "common/screen/line_editor.h"

namespace shelfmark {

namespace {
constexpr int tabStop = 8;  // the screen's tab stops: columns 1, 9, 17, ... 73
}

LineEditor::Step LineEditor::feed(const Key& key) {
  using Kind = Key::Kind;
  switch (key.kind) {
    case Kind::Enter:
      return Step::Done;
    case Kind::Char:
      // A control character (Control plus a letter) would end up inside the answer unseen.
      if (key.code < ' ') return Step::Bell;
      return typed(key.code) ? Step::Editing : Step::Bell;
    case Kind::Tab:
      return typedTab() ? Step::Editing : Step::Bell;
    default:
      edit(key.kind);
      return Step::Editing;
  }
}

bool LineEditor::typed(unsigned char c) {
  // A character over an existing one in overtype mode needs no room; any other needs one of
  // the 255 places.
  const bool overtyping = !inserting_ && cursor_ < text_.size();
  if (!overtyping && text_.size() >= maxLength) return false;
  type(c);
  return true;
}

bool LineEditor::typedTab() {
  // Blanks up to the next stop, as many as the line still takes.
  const int column = startColumn_ - 1 + static_cast<int>(cursor_);
  const int blanks = tabStop - column % tabStop;
  int done = 0;
  while (done < blanks && typed(' ')) ++done;
  return done > 0;
}

void LineEditor::edit(Key::Kind kind) {
  using Kind = Key::Kind;
  switch (kind) {
    case Kind::Backspace:
      if (cursor_ > 0) text_.erase(--cursor_, 1);
      break;
    case Kind::Delete:
      if (cursor_ < text_.size()) text_.erase(cursor_, 1);
      break;
    case Kind::Left:
      if (cursor_ > 0) --cursor_;
      break;
    case Kind::Right:
      if (cursor_ < text_.size()) ++cursor_;
      break;
    case Kind::Home:
      cursor_ = 0;
      break;
    case Kind::End:
      cursor_ = text_.size();
      break;
    case Kind::Insert:
      inserting_ = !inserting_;
      break;
    default:
      break;  // keys without a meaning while a line is typed
  }
}

void LineEditor::type(unsigned char c) {
  if (inserting_ || cursor_ == text_.size()) {
    text_.insert(cursor_, 1, static_cast<char>(c));
  } else {
    text_[cursor_] = static_cast<char>(c);
  }
  ++cursor_;
}

}  // namespace shelfmark
