#pragma once
// The answers of a dialogue, one line each, as the scripted terminal takes them; remembers
// which key begins each answer, so that a test finds the screen the program showed when it
// waited for that answer.

#include <cstddef>
#include <string>
#include <vector>

namespace shelfmark::testing {

class Typing {
 public:
  std::size_t answer(const std::string& text) {
    std::string script;
    for (char c : text) script += c == '<' ? std::string("<lt>") : std::string(1, c);
    return keys(script + "<enter>", text.size() + 1);
  }
  std::size_t key() { return keys("x", 1); }  // one key for a key wait
  // `count` keys written in the scripted terminal's own notation ("Hal<c-c>x" is 5 keys).
  std::size_t keys(const std::string& script, std::size_t count) {
    starts_.push_back(keys_);
    script_ += script;
    keys_ += count;
    return starts_.size() - 1;
  }
  const std::string& script() const { return script_; }
  std::size_t start(std::size_t answer) const { return starts_.at(answer); }
  std::size_t answers() const { return starts_.size(); }

 private:
  std::string script_;
  std::vector<std::size_t> starts_;  // the index of each answer's first key
  std::size_t keys_ = 0;
};

}  // namespace shelfmark::testing
