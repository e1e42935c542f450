/*
 * Runs small programs, each given as a function, and checks what is left when one ends: the exit
 * status, the screen, the waits for a key, the failure text and the closed files and printer. Keys
 * are scripted on the terminal beforehand, or typed ahead from inside the program to arrive while
 * it runs. A program may return, end itself through the console, throw a failure, be broken off or
 * be terminated, and the status tells these apart: 0, 1, 130 for a break and 143 for a termination
 * by signal 15. Within one test the runs share the screen, the installed failure handler and the
 * last results, so a later run starts from what an earlier one left.
 */
#include "common/runtime/runtime.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "common/testing/memory_printer.h"
#include "common/testing/scripted_terminal.h"
#include "tests/real_disk.h"
#include "tests/support/failure_of.h"
#include "tests/support/run_services.h"

namespace shelfmark {
namespace {

class RuntimeTest : public ::testing::Test, public testing::RunServices {
 protected:
  RuntimeTest() : RunServices(testing::realDisk(), false) {
    lineStep = [this] { console.checkBreak(); };
  }
  ~RuntimeTest() override {
    // The fault set by fillDisk would otherwise still be in force and make this closeAll fail. An
    // exception that leaves a destructor ends the whole test program.
    disk.heal();
    files.closeAll();
  }

  // The name given here is the module name that appears in the failure reports expected below.
  int run(const std::function<void()>& program) { return runAs("BOOKSLIP", program); }
  // A disk that fills up: every close fails with ENOSPC.
  void fillDisk() { disk.fail({.call = testing::FileCall::close, .error = ENOSPC}); }
};

// What stays on view once the terminal is given back: the program's own last screen, not a
// failure report or "*Break*", which are repeated elsewhere or need nothing more.
TEST_F(RuntimeTest, TheScreenAProgramEndsOnByItselfIsKept) {
  const auto farewell = [&] {
    console.printText("PROGRAM ENDING!");
    console.endProgram();
  };
  EXPECT_EQ(run(farewell), 0);
  EXPECT_EQ(rt.finalScreen, "PROGRAM ENDING!\n");

  // Cleared by hand so that the empty text expected next isn't confused with what the first run
  // left.
  rt.finalScreen.clear();
  terminal.type("k");
  EXPECT_EQ(run([&] {
              console.printText("half drawn");
              throw RunFailure(message::diskFull);
            }),
            1);
  EXPECT_EQ(rt.finalScreen, "");

  // The break ends the program's own wait, and the k answers the closing wait that follows.
  terminal.type("<c-c>k");
  EXPECT_EQ(run([&] { console.waitForKey(); }), 130);
  EXPECT_EQ(rt.finalScreen, "");

  // The handler shows the program's own last screen and ends through farewell, so this screen is
  // kept although the run counts as a failure with status 1. It clears the screen first, because
  // the reports of the runs before are still on it.
  setFailureHandler(rt, [&](const RunFailure&) {
    console.clearScreen();
    farewell();
  });
  EXPECT_EQ(run([&] { throw RunFailure(message::fileNotFound); }), 1);
  EXPECT_EQ(rt.finalScreen, "PROGRAM ENDING!\n");
}

TEST_F(RuntimeTest, NormalEndClosesEverythingWithoutAKeyWait) {
  // The program returns without ending itself, and the next one ends through the console; both
  // give 0. Printing first gives the printer something to be closed for.
  EXPECT_EQ(run([&] { printer.printText("x"); }), 0);
  EXPECT_EQ(run([&] { console.endProgram(); }), 0);
  EXPECT_TRUE(printerDevice.closed);
  EXPECT_TRUE(terminal.waits.empty());
  EXPECT_EQ(terminal.pauses, 0);
}

TEST_F(RuntimeTest, FailureReportOnTheNextRowThenClosingMessageAndOneKey) {
  terminal.type("k");
  int status = run([&] {
    console.printText("Choice? 3");
    // The scripted k is meant for the closing wait. If the two letters typed ahead weren't thrown
    // away, one of them would answer that wait and the report could vanish before being read.
    terminal.typeAhead("qq");  // typed before the failure: must not end the closing wait
    throw RunFailure(message::diskNotReady);
  });
  EXPECT_EQ(status, 1);
  const std::string report =
      "Choice? 3\nDisk not ready in module BOOKSLIP\nHit any key to return to system\n";
  // The terminal notes the screen as it stood at each wait, so this also shows that the report was
  // complete before the key was asked for, and that there was only one wait.
  EXPECT_EQ(terminal.waits, std::vector<std::string>{report});
  EXPECT_EQ(terminal.pauses, 1);
  EXPECT_EQ(failure, "Disk not ready in module BOOKSLIP");
  EXPECT_TRUE(printerDevice.closed);
}

// From a fault: an exception of the program's own steps gave the terminal back at once, with
// neither the report nor the closing of the files.
TEST_F(RuntimeTest, AProgramFaultIsTheFailureIllegalFunctionCall) {
  // All four exceptions are std::logic_error or derived from it, and none is a RunFailure, so they
  // reach the runtime as faults it has to turn into a failure by itself.
  const std::function<void()> faults[] = {
      [] { (void)std::string("ab").at(5); },                       // std::out_of_range
      [] { (void)std::stoi("x"); },                                // std::invalid_argument
      [this] { (void)rt.commandShell(); },                         // std::logic_error
      [] { std::string().resize(std::string().max_size() + 1); },  // std::length_error
  };
  const std::string report =
      "Illegal function call in module BOOKSLIP\nHit any key to return to system\n";
  for (const std::function<void()>& fault : faults) {
    terminal.type("k");
    // The same channel and file are opened again for each fault, which works only if the run
    // before closed them.
    files.openRecordFile("O", 1, "A:OPEN.DAT");
    const int status = run([&] {
      // Removes the report of the previous round, so that each report starts on the first row and
      // the same text can be expected every time.
      console.clearScreen();
      fault();
    });
    EXPECT_EQ(status, exitFailure);
    EXPECT_EQ(terminal.waits.back(), report);
    EXPECT_EQ(failure, "Illegal function call in module BOOKSLIP");
    EXPECT_EQ(testing::failureOf([&] { files.closeChannel(1); }), message::badFileNameOrNumber);
  }
}

TEST_F(RuntimeTest, FailureReportOnAnEmptyRowStartsThere) {
  terminal.type("k");
  // The cursor already stands at the start of an empty row after endLine, so the report begins
  // there without a further line feed. In the test with "Choice? 3" the row was in use and the
  // report had to move down.
  int status = run([&] {
    console.printText("done");
    console.endLine();
    throw RunFailure(message::fileNotFound);
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(console.screen().text(),
            "done\nFile not found in module BOOKSLIP\nHit any key to return to system\n");
}

TEST_F(RuntimeTest, BreakShowsBreakAndTheSameClosing) {
  terminal.type("<c-c>");  // a break key at the closing wait just ends it
  int status = run([&] {
    console.printText("Printing");
    // The break arrives while the program runs and not at a wait. It is noticed before the printer
    // gets its text, which is why no byte is expected there.
    terminal.typeAhead("<c-c>");
    printer.printText("never");
  });
  EXPECT_EQ(status, 130);
  EXPECT_EQ(terminal.waits,
            std::vector<std::string>{"Printing\n*Break*\nHit any key to return to system\n"});
  EXPECT_EQ(printerDevice.bytes, "");
  EXPECT_TRUE(printerDevice.closed);
}

TEST_F(RuntimeTest, BreakDuringAQuestion) {
  // The letters Smi are echoed as part of the answer and stay on view; the break then leaves the
  // unfinished question, and k ends the closing wait.
  terminal.type("Smi<c-c>k");
  int status = run([&] {
    console.printText("Last name");
    console.askText();
  });
  EXPECT_EQ(status, 130);
  EXPECT_EQ(console.screen().text(), "Last name? Smi\n*Break*\nHit any key to return to system\n");
}

TEST_F(RuntimeTest, TerminationClosesAtOnceWithoutTheKeyWait) {
  // Opened and written before the run starts, so the record reaches the disk only if the runtime
  // closes all files and not just those the program opened.
  files.openRecordFile("O", 1, "A:CARDFILE.DAT");
  const Value record[] = {std::string("Y")};
  files.writeRecord(1, record);
  int status = run([&] { throw TerminationRequest{15}; });
  // The status is 128 plus the signal number, here 128 + 15 = 143.
  EXPECT_EQ(status, 143);
  EXPECT_TRUE(terminal.waits.empty());
  EXPECT_TRUE(printerDevice.closed);
  EXPECT_EQ(bytesOn('A', "CARDFILE.DAT"), "\"Y\"\r\n");
}

TEST_F(RuntimeTest, FailureClosesTheFilesBeforeTheKeyWait) {
  terminal.type("k");
  int status = run([&] {
    files.openRecordFile("O", 1, "A:CARDFILE.DAT");
    const Value record[] = {std::string("Hobbit"), 12.0f};
    files.writeRecord(1, record);
    throw RunFailure(message::outOfPaper);
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(bytesOn('A', "CARDFILE.DAT"), "\"Hobbit\",12\r\n");
}

TEST_F(RuntimeTest, AFailingCloseAtTheNormalEndIsReported) {
  terminal.type("k");
  int status = run([&] {
    files.openRecordFile("O", 1, "A:CARDFILE.DAT");
    // The fault is set after the open and hits the close that the runtime makes once the program
    // has returned. A program without any failure of its own thus still ends with status 1, as its
    // data may not be on disk.
    fillDisk();
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(console.screen().text(),
            "Disk full in module BOOKSLIP\nHit any key to return to system\n");
}

TEST_F(RuntimeTest, AFailingCloseDuringTheReportDoesNotHideTheFailure) {
  terminal.type("k");
  int status = run([&] {
    files.openRecordFile("O", 1, "A:CARDFILE.DAT");
    fillDisk();
    // Two things go wrong here, this failure and then the close. The report must name the first,
    // since the second would hide the cause, and the printer must be closed even so.
    throw RunFailure(message::deviceFault);
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(console.screen().text(),
            "Device fault in module BOOKSLIP\nHit any key to return to system\n");
  EXPECT_TRUE(printerDevice.closed);
}

TEST_F(RuntimeTest, AnInstalledHandlerTakesTheFailureInsteadOfTheReport) {
  std::string seen;
  setFailureHandler(rt, [&](const RunFailure& failure) {
    seen = failure.message();
    console.clearScreen();
    console.printText("PROBLEM!");
    console.endProgram();
  });
  // The file travels with the failure through aboutFile and must still be known after the handler
  // has cleared the screen and ended the program.
  const FailedFile file{"A:ACCESS.DAT", "/srv/A/ACCESS.DAT"};
  EXPECT_EQ(run([&] { throw RunFailure(message::inputPastEnd).aboutFile(file); }), 1);
  EXPECT_EQ(seen, "Input past end of file");
  EXPECT_EQ(console.screen().text(), "PROBLEM!\n");
  EXPECT_TRUE(terminal.waits.empty());
  EXPECT_TRUE(printerDevice.closed);
  // Not on the screen, but repeated after the run with the file it was about.
  EXPECT_EQ(failure, "Input past end of file in module BOOKSLIP");
  EXPECT_EQ(rt.failedFile, file);
}

TEST_F(RuntimeTest, AHandlerThatReturnsStillEndsTheRunAsAFailure) {
  // This handler neither shows anything nor ends the program. The run must not carry on or turn
  // into a success because of that.
  setFailureHandler(rt, [](const RunFailure&) {});
  EXPECT_EQ(run([&] { throw RunFailure(message::diskFull); }), 1);
  EXPECT_TRUE(terminal.waits.empty());
}

TEST_F(RuntimeTest, ABreakIsNotAFailureForTheHandler) {
  bool handled = false;
  setFailureHandler(rt, [&](const RunFailure&) { handled = true; });
  // A break is handled apart from failures, so the closing wait takes place as usual and needs the
  // k, although a handler is installed.
  terminal.type("<c-c>k");
  EXPECT_EQ(run([&] { console.waitForKey(); }), 130);
  EXPECT_FALSE(handled);
}

}  // namespace
}  // namespace shelfmark
