/*
 * Drives the printer with in-memory devices and checks the exact bytes, the pieces they arrive in
 * and the position on the line. The printer counts characters from 0 and ends a line by itself at
 * the 80th. It may gather bytes up to a given piece size, which flush and close hand over, and it
 * may be given a check that throws to signal a break. That check has its say only at position 0,
 * so a line once begun is finished.
 */
#include "common/print/printer.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "common/run_failure.h"
#include "common/testing/memory_printer.h"

namespace shelfmark {
namespace {

// Records each piece the printer hands to the device.
class PieceDevice : public PrinterDevice {
 public:
  // Empty pieces would be recorded too, so an empty list proves that the device was not called at
  // all.
  void send(std::string_view bytes) override { pieces.emplace_back(bytes); }
  void close() override {}
  std::vector<std::string> pieces;
};

// The 80th character already sends CR LF and sets the position to 0, so endLine then ends a
// second, empty line.
TEST(Printer, EndLineAfterEightyCharactersLeavesAnEmptyLine) {
  MemoryPrinterDevice device;
  Printer printer(device);
  printer.printText(std::string(80, 'x'));
  EXPECT_EQ(printer.position(), 0);
  printer.endLine();
  EXPECT_EQ(device.bytes, std::string(80, 'x') + "\r\n\r\n");
}

TEST(Printer, EjectPageSendsFormFeedAndEndsTheLine) {
  MemoryPrinterDevice device;
  Printer printer(device);
  printer.printText("ab");
  printer.ejectPage();
  EXPECT_EQ(printer.position(), 0);
  printer.printText("c");
  EXPECT_EQ(device.bytes, "ab\f\r\nc");
}

// A backspace takes one off the position and a carriage return sets it to 0, so "abc\rde" ends at
// 2. The bytes themselves reach the device unchanged.
TEST(Printer, ControlCharactersMoveThePositionAsThePrinterDoes) {
  struct Case {
    const char* text;
    int position;
  };
  const Case cases[] = {
      {"abc", 3},      {"abc\b", 2},    {"\b\ba", 1},  // not below 0
      {"abc\rde", 2},  {"ab\ncd\f", 4},                // line feed and form feed leave it
      {"\x7f\xff", 2},                                 // every byte from 32 up is printable
  };
  for (const Case& c : cases) {
    MemoryPrinterDevice device;
    Printer printer(device);
    printer.printText(c.text);
    EXPECT_EQ(printer.position(), c.position) << c.text;
    EXPECT_EQ(device.bytes, c.text);
  }
}

// After 79 characters the backspace goes back to 78, y makes 79 and z makes 80, so the line end
// follows z. Had the backspace not been counted, it would have followed y.
TEST(Printer, BackspaceKeepsALineFromEndingEarly) {
  MemoryPrinterDevice device;
  Printer printer(device);
  printer.printText(std::string(79, 'x') + "\b" + "yz");
  EXPECT_EQ(device.bytes, std::string(79, 'x') + "\byz\r\n");
}

TEST(Printer, SendsEachOperationInOnePieceAndNothingForAnEmptyOne) {
  PieceDevice device;
  Printer printer(device);
  printer.printText("");
  printer.tab(1);
  printer.spaces(0);
  EXPECT_TRUE(device.pieces.empty());  // the device is not even opened
  printer.printText(std::string(90, 'x'));
  // The 90 characters left the position at 10, past column 5, so the tab ends the line and sends
  // four blanks, all in one piece.
  printer.tab(5);
  printer.printNumber(7);
  printer.endLine();
  printer.ejectPage();
  EXPECT_EQ(device.pieces,
            (std::vector<std::string>{std::string(80, 'x') + "\r\n" + std::string(10, 'x'),
                                      "\r\n    ", " 7 ", "\r\n", "\f\r\n"}));
}

// The 25 lines come to 10 x 8 + 15 x 9 = 215 bytes, enough for two pieces of at least 100 and a
// remainder.
TEST(Printer, GathersPiecesOfTheGivenSizeAndHandsOverTheRestAtAFlush) {
  PieceDevice device;
  Printer printer(device, {}, 100);
  std::string all;
  for (int i = 0; i < 25; ++i) {
    printer.printText("line " + std::to_string(i));
    printer.endLine();
    all += "line " + std::to_string(i) + "\r\n";
    std::size_t sent = 0;
    for (const std::string& piece : device.pieces) sent += piece.size();
    EXPECT_LT(all.size() - sent, 100u);  // never a whole piece in hand
  }
  printer.flush();
  ASSERT_GT(device.pieces.size(), 2u);
  // The last piece is left out, as the flush hands over whatever remains, however short.
  for (std::size_t i = 0; i + 1 < device.pieces.size(); ++i) {
    EXPECT_GE(device.pieces[i].size(), 100u);
  }
  EXPECT_EQ(std::accumulate(device.pieces.begin(), device.pieces.end(), std::string()), all);
  const std::size_t pieces = device.pieces.size();
  printer.flush();  // nothing more to hand over: no empty piece
  EXPECT_EQ(device.pieces.size(), pieces);
}

// A device that fails at its first piece, as a full disk does.
class FailingDevice : public MemoryPrinterDevice {
 public:
  void send(std::string_view b) override {
    // The count rises before the throw, so the next send goes through to memory.
    if (++sends == 1) throw RunFailure(message::diskFull);
    MemoryPrinterDevice::send(b);
  }
  int sends = 0;
};

TEST(Printer, AFailedPieceIsDroppedAndCloseStillClosesTheDevice) {
  FailingDevice device;
  Printer printer(device, {}, 10);
  // Twelve characters exceed the piece size of 10, so the device is called, and fails, within this
  // call.
  EXPECT_THROW(printer.printText("0123456789ab"), RunFailure);
  printer.printText("cd");  // gathered anew, without the piece the device failed on
  printer.close();
  EXPECT_EQ(device.bytes, "cd");
  EXPECT_TRUE(device.closed);

  FailingDevice again;
  Printer failingAtClose(again, {}, 10);
  // Two characters stay below the piece size, so the failure first comes up in close, which must
  // pass it on and still close the device.
  failingAtClose.printText("ab");
  EXPECT_THROW(failingAtClose.close(), RunFailure);
  EXPECT_TRUE(again.closed);
}

TEST(Printer, ABreakIsSeenBetweenPrintedLinesAndNeverInsideOne) {
  MemoryPrinterDevice device;
  bool breakPressed = false;
  Printer printer(device, [&] {
    if (breakPressed) throw BreakRequest{};
  });
  printer.printText("a");
  breakPressed = true;  // pressed while the line is half printed: the line is finished
  printer.printNumber(1);
  printer.tab(10);
  printer.spaces(3);
  printer.endLine();
  // After "a 1" come the number's own trailing blank, five blanks to reach column 10 and three
  // from spaces, nine in all.
  const std::string wholeLine = "a 1" + std::string(9, ' ') + "\r\n";
  EXPECT_EQ(device.bytes, wholeLine);
  EXPECT_THROW(printer.printText("b"), BreakRequest);
  EXPECT_THROW(printer.tab(5), BreakRequest);
  EXPECT_THROW(printer.endLine(), BreakRequest);  // an empty line is a line of its own
  EXPECT_THROW(printer.ejectPage(), BreakRequest);
  EXPECT_EQ(device.bytes, wholeLine);  // nothing of the next line was sent
}

// No endLine is needed for the check to run: the full line has already returned the position to 0.
TEST(Printer, ALineEndedAtColumnEightyIsALineBetweenLines) {
  MemoryPrinterDevice device;
  bool breakPressed = false;
  Printer printer(device, [&] {
    if (breakPressed) throw BreakRequest{};
  });
  printer.printText(std::string(80, 'x'));
  breakPressed = true;
  EXPECT_THROW(printer.printText("y"), BreakRequest);
  EXPECT_EQ(device.bytes, std::string(80, 'x') + "\r\n");
}

}  // namespace
}  // namespace shelfmark
