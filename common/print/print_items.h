#pragma once
// The print items shared by the screen and the printer: the fit rule, column tabs, runs of
// spaces, text and number items. Each device says where its line stands and how it emits.

#include <string_view>

namespace shelfmark {

class PrintLine {
 public:
  virtual ~PrintLine() = default;
  // The current column, counted from 1 (screen: the cursor column, up to 81; printer: the
  // print position plus one).
  virtual int currentColumn() const = 0;
  virtual void emit(unsigned char c) = 0;  // one character, with the device's own wrapping
  // The characters one after another, as emit does them; a device may take them faster at once.
  virtual void emitAll(std::string_view chars) {
    for (char c : chars) emit(static_cast<unsigned char>(c));
  }
  virtual void endLine() = 0;
};

void printTextItem(PrintLine& line, std::string_view text);
void printNumberItem(PrintLine& line, float value);
void tabItem(PrintLine& line, int n);     // n is a 16-bit integer in the programs
void spacesItem(PrintLine& line, int n);  // (max(n, 0) mod 80) spaces, no fit check

}  // namespace shelfmark
