#include "tests/faults/scenarios.h"

#include <stdexcept>

#include "tests/support/bookslip_run.h"
#include "tests/support/readreg_run.h"
#include "tests/support/readslip_run.h"
#include "tests/support/stockroll_run.h"

namespace shelfmark::testing {
namespace {

constexpr const char* spareKey = "x";
// Still one run in memory for these files, and without the megabytes of buffers a run of the
// default bound clears, thousands of times over.
constexpr std::size_t smallSortMemory = 256u << 10;
constexpr const char* unsortedNotice = "left unsorted: the sort did not complete.";

// A scenario on the run of its program.
template <class Run>
class ProgramScenario : public ScenarioRun {
 public:
  explicit ProgramScenario(FileSystem& fs) : r(fs) {}
  DriveFolders drives() const override { return r.drives.folders(); }
  ScriptedTerminal& terminal() override { return r.terminal; }
  const Console& console() const override { return r.console; }
  int status() const override { return r.status; }
  const std::string& printed() const override { return r.printed(); }

 protected:
  Run r;
};

// Three books entered in one batch (the first corrected at the review), their cards printed
// without a test card, the register extended, the program left by its menu.
class BookslipBatch : public ProgramScenario<bookslip::testing::BookslipRun> {
 public:
  explicit BookslipBatch(FileSystem& fs) : ProgramScenario(fs) {
    r.write('A', "ACCESS.DAT",
            registerLine({.AU = "Older, An",
                          .CAT = "M",
                          .T1 = "Old",
                          .DP = "1970",
                          .AQ = "G-1/80",
                          .PR = "1.00"}));
    Typing& typing = r.typing;
    typing.keys("xx1<enter>", 3);
    bookslip::testing::TypedBook first = bookslip::testing::plainBook("Frist");
    first.review = {"n", "4", "First", "y"};
    bookslip::testing::typeBook(typing, first);
    typing.answer("y");
    bookslip::testing::TypedBook dewey = bookslip::testing::plainBook("Second");
    dewey.category = "599";
    dewey.s1 = "Mammals";
    bookslip::testing::typeBook(typing, dewey);
    typing.answer("y");
    bookslip::testing::typeBook(typing, bookslip::testing::plainBook("Third"));
    typing.answer("n");
    typing.answer("2");
    typing.key();  // the card stock is in
    typing.answer("n");
    typing.answer("4");
    typing.answer("y");
  }
  void run() override { r.run(r.typing.script() + spareKey); }
};

// The same batch entered over an earlier one, which the entry job keeps in A:CARDFILE.BAK before
// it empties the card file: at every step each earlier book is in one of the two.
class BookslipOverEarlierBatch : public BookslipBatch {
 public:
  explicit BookslipOverEarlierBatch(FileSystem& fs) : BookslipBatch(fs) {
    r.write('A', "CARDFILE.DAT",
            textLine({"", "", "", "Earlier", "", "", "Older, An", "OLD", "M", "", "", "", "",
                      "Caxton", "1970", "G-1/80", "1.00", ""}) +
                textLine({"", "", "", "Earliest", "", "", "Oldest, An", "OLD", "W", "", "", "", "",
                          "Caxton", "1960", "G-1/70", "2.00", ""}));
  }
};

class StockrollReport : public ProgramScenario<stockroll::testing::StockrollRun> {
 public:
  explicit StockrollReport(FileSystem& fs) : ProgramScenario(fs) {
    r.shell->setSortMemory(smallSortMemory);
    r.layRegister(registerOf({
        {.AU = "Doig, Ivan", .CAT = "F", .T1 = "English Creek"},
        {.AU = "Attenborough, D.", .CAT = "599", .T1 = "Life on Earth"},
        {.AU = "Sandburg, Carl", .CAT = "B", .J = "J", .T1 = "Lincoln"},
        {.AU = "Austen, Jane", .CAT = "F", .T1 = "Emma"},
        {.AU = "Peterson, R.", .CAT = "598", .R = "NW", .T1 = "Western Birds"},
    }));
  }
  void run() override { r.run(stockroll::testing::walkKeys() + spareKey); }
};

// Two patrons entered after one already on file; the job ends with the sort and the menu.
class ReadregEntry : public ProgramScenario<readreg::testing::ReadregRun> {
 public:
  explicit ReadregEntry(FileSystem& fs) : ProgramScenario(fs) {
    r.shell->setSortMemory(smallSortMemory);
    r.write('C', "PATRON.DAT", readreg::testing::plainLine("Taylor", "Pat"));
    r.typing.answer("1");
    readreg::testing::typePatron(r.typing, {});
    r.typing.answer("y");
    readreg::testing::TypedPatron baker;
    baker.lastName = "Baker";
    baker.firstName = "Ann";
    readreg::testing::typePatron(r.typing, baker);
    r.typing.answer("n");
  }
  void run() override {
    r.typing.keys(spareKey, 1);
    r.run();
  }
};

// Two new patrons carried from B: onto the master on A:, one test card and their cards first.
class ReadslipTransfer : public ProgramScenario<readslip::testing::ReadslipRun> {
 public:
  explicit ReadslipTransfer(FileSystem& fs) : ProgramScenario(fs) {
    r.shell->setSortMemory(smallSortMemory);
    const std::string baker =
        patronLine({"Baker", "Ann", "A0007", "12/90", "Route 2, Box 40", "Crossroads", "ID"},
                   "96691", "555-0007");
    r.write('A', "PATRON.DAT",
            baker + patronLine({"Smith", "Zoe", "A0009", "05/91", "3 Oak Ave.", "Crossroads", "ID"},
                               "96691", "555-0009"));
    r.write(
        'B', "PATRON.DAT",
        patronLine({"Smith", "Jo", "B1001", "03/91", "12 Elm St.", "Crossroads", "ID"}, "96691",
                   "555-1234") +
            patronLine({"Alvarez", "Maria T.", "B1002", "06/92", "P.O. Box 17", "Lewiston", "ID"},
                       "1234", "555-0199"));
    r.write('C', "PATRON.DAT", baker);  // an older copy
  }
  void run() override { r.run(std::string(readslip::testing::oneTestCard) + spareKey); }
};

// The same transfer onto a master of 24 patrons, with the sort held to 1 KB: it writes its runs
// to its temporary file and merges them two at a time (on one thread, as every sort here).
class ReadslipBigMaster : public ReadslipTransfer {
 public:
  static constexpr int masterPatrons = 24;
  explicit ReadslipBigMaster(FileSystem& fs) : ReadslipTransfer(fs) {
    std::string master;
    for (int n = masterPatrons; n > 0; --n) {
      const std::string number = std::to_string(1000 + n * 7 % masterPatrons);
      master += patronLine(
          {"Patron" + number, "Ann", "A" + number, "12/90", "Route 2", "Crossroads", "ID"}, "96691",
          "555-0007");
    }
    r.write('A', "PATRON.DAT", master);
    r.shell->setSortMemory(1024);
  }
};

template <class Run>
std::unique_ptr<ScenarioRun> start(FileSystem& fs) {
  return std::make_unique<Run>(fs);
}

}  // namespace

const std::vector<Scenario>& scenarios() {
  static const std::vector<Scenario> all = {
      {.name = "BookslipBatch",
       .moduleName = "BOOKSLIP",
       .failureScreen = false,
       .keptFiles = {"A:CARDFILE.DAT", "A:ACCESS.DAT"},
       .workFiles = {},
       .goesOnWith = {},
       .start = start<BookslipBatch>,
       .cleanStatus = 0,
       .cleanLines = {{"A:CARDFILE.DAT", 3}, {"A:ACCESS.DAT", 4}}},
      {.name = "BookslipOverEarlierBatch",
       .moduleName = "BOOKSLIP",
       .failureScreen = false,
       .keptFiles = {"A:CARDFILE.DAT", "A:CARDFILE.BAK", "A:ACCESS.DAT"},
       .workFiles = {},
       .goesOnWith = {},
       .start = start<BookslipOverEarlierBatch>,
       .cleanStatus = 0,
       .cleanLines = {{"A:CARDFILE.DAT", 3}, {"A:CARDFILE.BAK", 2}, {"A:ACCESS.DAT", 4}}},
      {.name = "StockrollReport",
       .moduleName = "STOCKROLL",
       .failureScreen = true,
       .keptFiles = {"A:ACCESS.DAT"},
       .workFiles = {"A:SORTED.DEW", "A:SORTED.AUT"},
       .goesOnWith = {},
       .start = start<StockrollReport>,
       .cleanStatus = 0,
       .cleanLines = {{"A:ACCESS.DEW", 2}, {"A:ACCESS.AUT", 3}}},
      {.name = "ReadregEntry",
       .moduleName = "READREG",
       .failureScreen = false,
       .keptFiles = {"C:PATRON.DAT"},
       .workFiles = {},
       .goesOnWith = {unsortedNotice},
       .start = start<ReadregEntry>,
       .cleanStatus = -1,  // at the menu again
       .cleanLines = {{"C:PATRON.DAT", 3}}},
      {.name = "ReadslipTransfer",
       .moduleName = "READSLIP",
       .failureScreen = false,
       .keptFiles = {"A:PATRON.DAT", "B:PATRON.DAT"},
       .workFiles = {},
       .goesOnWith = {unsortedNotice, "0 file(s) copied"},  // COPY's own word
       .start = start<ReadslipTransfer>,
       .cleanStatus = 0,
       .cleanLines = {{"A:PATRON.DAT", 4}, {"C:PATRON.DAT", 4}}},
      {.name = "ReadslipBigMaster",
       .moduleName = "READSLIP",
       .failureScreen = false,
       .keptFiles = {"A:PATRON.DAT", "B:PATRON.DAT"},
       .workFiles = {},
       .goesOnWith = {unsortedNotice, "0 file(s) copied"},
       .start = start<ReadslipBigMaster>,
       .cleanStatus = 0,
       .cleanLines = {{"A:PATRON.DAT", ReadslipBigMaster::masterPatrons + 2},
                      {"C:PATRON.DAT", ReadslipBigMaster::masterPatrons + 2}}},
  };
  return all;
}

const Scenario& scenarioNamed(std::string_view name) {
  for (const Scenario& scenario : scenarios()) {
    if (scenario.name == name) return scenario;
  }
  throw std::invalid_argument("no scenario " + std::string(name));
}

}  // namespace shelfmark::testing
