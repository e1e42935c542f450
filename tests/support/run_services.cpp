/*
 * Runs a program, or a part of one, on the services wired for a test and keeps what the test
 * checks afterwards. A script that runs out arrives as ScriptEnded, which runAs and runPart both
 * catch and turn into a flag and a return value. While the program prints, the printer's line
 * callback collects the screens on view.
 */
#include "tests/support/run_services.h"

#include "common/run_failure.h"

namespace shelfmark::testing {

void LimitedPrinterDevice::send(std::string_view b) {
  // The check comes before any byte is taken, so a piece that would cross the limit is refused
  // whole: with a limit of 10 and 8 bytes held, a piece of 3 throws and the 8 stay.
  if (bytes.size() + b.size() > limit) throw RunFailure(message::deviceTimeout);
  MemoryPrinterDevice::send(b);
}

RunServices::RunServices(FileSystem& below, bool withShell, Printing printing)
    : disk(below),
      printer(
          printing.device ? *printing.device : printerDevice,
          [this] {
            // Noted before lineStep, so that the screen is the one from before the test's own
            // step. lineStep may be empty, and calling an empty std::function throws.
            noteScreenWhilePrinting();
            if (lineStep) lineStep();
          },
          printing.gatherBytes) {
  if (withShell) rt.shell = &shell.emplace(console, drives.folders(), disk, drives.sortOptions());
}

void RunServices::noteScreenWhilePrinting() {
  if (console.screen() == lastScreenWhilePrinting_) return;  // the common case, and cheap
  lastScreenWhilePrinting_ = console.screen();
  std::string screen = console.screen().text();
  // Compared again as text, so that a change that leaves the text the same adds no second entry.
  if (screensWhilePrinting.empty() || screensWhilePrinting.back() != screen) {
    screensWhilePrinting.push_back(std::move(screen));
  }
}

int RunServices::runAs(const std::string& moduleName, const std::function<void()>& program) {
  try {
    // The assignment happens only if runProgram returns; when the script ends first, status keeps
    // its value, -1 on a first run.
    status = runProgram(moduleName, rt, program, &failure);
  } catch (const ScriptEnded&) {
    scriptEnded = true;
  }
  return status;
}

bool RunServices::runPart(const std::function<void()>& part) {
  try {
    part();
    return true;
  } catch (const ScriptEnded&) {
    scriptEnded = true;
    return false;
  }
}

std::string RunServices::bytesOn(char drive, std::string_view name) const {
  return fileBytes(on(drive, name));
}

void RunServices::write(char drive, std::string_view name, std::string_view bytes) const {
  writeBytes(on(drive, name), bytes);
}

bool RunServices::existsOn(char drive, std::string_view name) const {
  return std::filesystem::exists(on(drive, name));
}

}  // namespace shelfmark::testing
