#pragma once
// BOOKSLIP's print jobs on a scripted terminal, with temporary drive folders and a memory
// printer: a card file is laid on drive A:, keys are typed, and the printer bytes, the screens
// and the files are there to be looked at.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "bookslip/bookslip.h"
#include "common/console/console.h"
#include "common/files/record_file.h"
#include "common/print/printer.h"
#include "common/runtime/runtime.h"
#include "common/testing/memory_printer.h"
#include "common/testing/scripted_terminal.h"
#include "tests/real_disk.h"
#include "tests/scenario/temporary_drives.h"

namespace shelfmark::testing {

inline constexpr const char* cardFile = "CARDFILE.DAT";  // on A:
inline constexpr const char* accessFile = "ACCESS.DAT";  // on A:

// Keeps what was printed, and the screen's message row (row 3, trailing blanks removed) each
// time it changed while the printer was being sent to.
class ScreenWatchingDevice : public MemoryPrinterDevice {
 public:
  explicit ScreenWatchingDevice(const Console& console) : console_(console) {}
  void send(std::string_view bytes) override;
  std::vector<std::string> messages;  // row 3 as it stood, one entry per change

 private:
  const Console& console_;
};

// One card-file record line: the 18 fields of the book, each quoted.
std::string cardRecordLine(const bookslip::BookRecord& book);

class PrintJobTest : public ::testing::Test {
 protected:
  void writeCardFile(std::initializer_list<bookslip::BookRecord> books);
  void writeOnA(std::string_view name, const std::string& bytes);
  std::string readOnA(std::string_view name) const;  // "" for a missing file
  bool existsOnA(std::string_view name) const;

  // Types the keys, then runs the job; it is to come back.
  void runCards(std::string_view keys);
  void runLabels(std::string_view keys);
  // The job under the program runner, which shows the failure report: the exit status.
  int runCardsToEnd(std::string_view keys, std::string* message);
  int runLabelsToEnd(std::string_view keys, std::string* message);

  const std::string& printed() const { return device.bytes; }

  TemporaryDrives drives;
  ScriptedTerminal terminal;
  Console console{terminal};
  ScreenWatchingDevice device{console};
  Printer printer{device};
  RecordFiles files{drives.folders(), realDisk()};
  Runtime runtime{console, printer, files, nullptr, {}};
  bookslip::Bookslip program{runtime, {}};
};

// A book with every field given, to be changed where a case needs it: a Dewey book with one
// tracing.
bookslip::BookRecord deweyBook();
// A novel of a letter category, without tracings.
bookslip::BookRecord fictionBook();
// A biography of Lincoln by Freedman: AB "FRE", BS "LIN".
bookslip::BookRecord biographyBook();
// The book as changed by `change`: a case's variant of one of the books above.
bookslip::BookRecord with(bookslip::BookRecord book, void (*change)(bookslip::BookRecord&));

}  // namespace shelfmark::testing
