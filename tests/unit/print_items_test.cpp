// The fit rule, tab and spaces are one engine under both devices: each case runs on the screen
// and on the printer from the same starting column.
#include <gtest/gtest.h>

#include <string>

#include "common/console/console.h"
#include "common/print/printer.h"
#include "common/testing/memory_printer.h"
#include "common/testing/scripted_terminal.h"

namespace shelfmark {
namespace {

enum class Op { Tab, Spaces, Text };

struct Case {
  const char* name;
  int before;  // characters already on the line
  Op op;
  int n;                // tab or spaces argument, or the text length
  int row, column;      // where the screen cursor stands afterwards
  std::string printed;  // the printer's bytes, the `before` characters included
};

std::string xs(int n) {
  return std::string(n, 'x');
}
std::string ys(int n) {
  return std::string(n, 'y');
}
std::string blanks(int n) {
  return std::string(n, ' ');
}

template <class Device>
void apply(Device& device, const Case& c) {
  device.printText(xs(c.before));
  switch (c.op) {
    case Op::Tab:
      device.tab(c.n);
      break;
    case Op::Spaces:
      device.spaces(c.n);
      break;
    case Op::Text:
      device.printText(ys(c.n));
      break;
  }
}

const Case cases[] = {
    {"tab 1 at column 1", 0, Op::Tab, 1, 1, 1, ""},
    {"tab 0 further right ends the line", 9, Op::Tab, 0, 2, 1, xs(9) + "\r\n"},
    {"tab -5 further right ends the line", 9, Op::Tab, -5, 2, 1, xs(9) + "\r\n"},
    {"tab 1 further right ends the line", 1, Op::Tab, 1, 2, 1, "x\r\n"},
    {"tab 85 is column 5", 0, Op::Tab, 85, 1, 5, blanks(4)},
    {"tab 80 at column 79", 78, Op::Tab, 80, 1, 80, xs(78) + " "},
    {"tab to the column it stands at", 14, Op::Tab, 15, 1, 15, xs(14)},
    {"tab to a passed column", 42, Op::Tab, 40, 2, 40, xs(42) + "\r\n" + blanks(39)},
    {"tab 32767 is column 47", 0, Op::Tab, 32767, 1, 47, blanks(46)},
    {"spaces 85 are 5", 2, Op::Spaces, 85, 1, 8, xs(2) + blanks(5)},
    {"spaces -3 are none", 2, Op::Spaces, -3, 1, 3, xs(2)},
    {"spaces are not fitted", 78, Op::Spaces, 4, 2, 3, xs(78) + "  \r\n  "},
    {"text that does not fit moves down", 30, Op::Text, 60, 2, 61, xs(30) + "\r\n" + ys(60)},
    {"text that just fits stays", 20, Op::Text, 60, 1, 81, xs(20) + ys(60) + "\r\n"},
    {"text at column 1 is never moved", 0, Op::Text, 100, 2, 21, ys(80) + "\r\n" + ys(20)},
    {"a line of 80 then text", 80, Op::Text, 1, 2, 2, xs(80) + "\r\ny"},
    {"empty text does nothing", 5, Op::Text, 0, 1, 6, xs(5)},
};

TEST(PrintItems, TabSpacesAndFitRuleOnTheScreen) {
  for (const Case& c : cases) {
    ScriptedTerminal terminal;
    Console console(terminal);
    apply(console, c);
    EXPECT_EQ(console.screen().row(), c.row) << c.name;
    EXPECT_EQ(console.screen().column(), c.column) << c.name;
  }
}

TEST(PrintItems, TabSpacesAndFitRuleOnThePrinter) {
  for (const Case& c : cases) {
    MemoryPrinterDevice device;
    Printer printer(device);
    apply(printer, c);
    EXPECT_EQ(device.bytes, c.printed) << c.name;
  }
}

TEST(PrintItems, TabAfterAnItemPutsTheNextItemOnTheFollowingLine) {
  ScriptedTerminal terminal;
  Console console(terminal);
  console.tab(5);
  console.printText(xs(38));
  console.tab(40);
  console.printText("next");
  EXPECT_EQ(console.screen().text(), blanks(4) + xs(38) + "\n" + blanks(39) + "next\n");
}

TEST(PrintItems, NumberCountsItsBlanksInTheFitRule) {
  ScriptedTerminal terminal;
  Console console(terminal);
  console.printNumber(5);
  console.printText(" books");
  console.endLine();
  console.printText(xs(76));
  console.printNumber(-123);  // "-123 " is five characters: four are left
  EXPECT_EQ(console.screen().text(), " 5  books\n" + xs(76) + "\n-123\n");

  MemoryPrinterDevice device;
  Printer printer(device);
  printer.printText(xs(75));
  printer.printNumber(-123);  // exactly fits, and the printer ends the full line by itself
  printer.printNumber(12.5f);
  EXPECT_EQ(device.bytes, xs(75) + "-123 \r\n 12.5 ");
}

}  // namespace
}  // namespace shelfmark
