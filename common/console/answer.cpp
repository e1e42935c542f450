/*
 * Splits one typed line into the values a question asked for, moving left to right through a
 * position the reader's methods share. For each kind, splitAnswer skips leading separators, takes
 * a text or a number, then demands a comma, or the line's end after the last item. The first
 * failure discards the values already gathered.
 */
#include "common/console/answer.h"

#include "common/numbers/number_scan.h"

namespace shelfmark {
namespace {

class AnswerReader {
 public:
  explicit AnswerReader(std::string_view line) : line_(line) {}

  void skipSeparators() {  // before an item: blanks, tabs and line feeds
    while (pos_ < line_.size() &&
           (line_[pos_] == ' ' || line_[pos_] == '\t' || line_[pos_] == '\n'))
      ++pos_;
  }
  void skipBlanks() {
    while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t')) ++pos_;
  }

  std::string text() {
    // Inside quotes, commas and blanks belong to the item; without a closing quote it runs to the
    // line's end.
    if (pos_ < line_.size() && line_[pos_] == '"') {
      std::size_t close = line_.find('"', pos_ + 1);
      std::size_t end = close == std::string_view::npos ? line_.size() : close;
      std::string item(line_.substr(pos_ + 1, end - pos_ - 1));
      pos_ = close == std::string_view::npos ? line_.size() : close + 1;
      skipBlanks();
      return item;
    }
    std::size_t end = line_.find(',', pos_);
    if (end == std::string_view::npos) end = line_.size();
    std::string item(line_.substr(pos_, end - pos_));
    // Stops on the comma itself, which takeComma must still find.
    pos_ = end;
    while (!item.empty() && item.back() == ' ') item.pop_back();
    return item;
  }

  NumberScan number() {
    NumberScan scan = scanNumber(line_.substr(pos_));
    pos_ += scan.length;
    skipBlanks();
    return scan;
  }

  bool takeComma() {
    if (pos_ < line_.size() && line_[pos_] == ',') {
      ++pos_;
      return true;
    }
    return false;
  }
  bool atEnd() const { return pos_ == line_.size(); }

 private:
  std::string_view line_;
  std::size_t pos_ = 0;
};

}  // namespace

Answer splitAnswer(std::string_view line, std::span<const ItemKind> kinds) {
  Answer answer;
  AnswerReader reader(line);
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    reader.skipSeparators();
    if (kinds[i] == ItemKind::Text) {
      answer.values.emplace_back(reader.text());
    } else {
      NumberScan scan = reader.number();
      if (scan.overflow) return {Answer::Outcome::Overflow, {}};
      answer.values.emplace_back(scan.value);
    }
    bool last = i + 1 == kinds.size();
    // With one Text kind, the line Jones, Arthur is Invalid: text() stops at the comma, so atEnd()
    // is false. Typed in quotes, it passes whole.
    if (last ? !reader.atEnd() : !reader.takeComma()) return {Answer::Outcome::Invalid, {}};
  }
  answer.outcome = Answer::Outcome::Valid;
  return answer;
}

}  // namespace shelfmark
