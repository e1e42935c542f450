#include "common/screen/line_editor.h"

namespace shelfmark {

namespace {
constexpr int tabStop = 8;  // the screen's tab stops: columns 1, 9, 17, ... 73
}

LineEditor::Step LineEditor::feed(const Key& key) {
  using Kind = Key::Kind;
  // A character over an existing one in overtype mode needs no room; any other needs one of
  // the 255 places.
  auto typed = [this](unsigned char c) {
    bool overtyping = !inserting_ && cursor_ < text_.size();
    if (!overtyping && text_.size() >= maxLength) return false;
    type(c);
    return true;
  };
  switch (key.kind) {
    case Kind::Enter:
      return Step::Done;
    case Kind::Char:
      // A control character (Control plus a letter) would end up inside the answer unseen.
      if (key.code < ' ') return Step::Bell;
      return typed(key.code) ? Step::Editing : Step::Bell;
    case Kind::Tab: {
      // Blanks up to the next stop, as many as the line still takes.
      int column = startColumn_ - 1 + static_cast<int>(cursor_);
      int blanks = tabStop - column % tabStop;
      int done = 0;
      while (done < blanks && typed(' ')) ++done;
      if (done == 0) return Step::Bell;
      break;
    }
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
  return Step::Editing;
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
