#pragma once
// STOCKROLL under test: a whole run of it, with the register it reads laid on drive A:.

#include <string>

#include "stockroll/stockroll.h"
#include "tests/support/program_run.h"
#include "tests/support/record_lines.h"
#include "tests/support/screens.h"

namespace shelfmark::stockroll::testing {

using namespace shelfmark::testing;

struct StockrollRun : ProgramRun<Stockroll, runStockroll, moduleName, Shell::commandShell> {
  using ProgramRun::ProgramRun;
  void layRegister(const std::string& bytes) const { write('A', "ACCESS.DAT", bytes); }
};

// Keys that walk the run to its end: title screen, note, the two dates, the last key wait.
inline std::string walkKeys(const std::string& beginDate = "1/7/85",
                            const std::string& endDate = "30/6/86") {
  return "xx" + beginDate + "<enter>" + endDate + "<enter>x";
}

}  // namespace shelfmark::stockroll::testing
