#pragma once
// STOCKROLL: the accession register printed as fourteen category sections and a summary sheet.
// Program-wide state and the steps of the run.

#include <array>
#include <string>
#include <vector>

#include "common/files/file_locks.h"
#include "common/records/accession_record.h"
#include "common/runtime/runtime.h"
#include "common/values.h"

namespace shelfmark::stockroll {

inline constexpr const char* moduleName = "STOCKROLL";
inline constexpr const char* registerFileName = "A:ACCESS.DAT";  // read only, never changed
inline constexpr const char* deweyFileName = "A:ACCESS.DEW";     // Dewey numbers, code first
inline constexpr const char* authorFileName = "A:ACCESS.AUT";    // letter codes, author first
inline constexpr const char* deweySortName = "A:SORTED.DEW";     // only between sort and rename
inline constexpr const char* authorSortName = "A:SORTED.AUT";
inline constexpr int readChannel = 1;   // the file being read
inline constexpr int writeChannel = 2;  // the file being written
inline constexpr int sectionCount = 14;
inline constexpr int videoSection = 14;  // VHS CASSETTES: counted apart from the books

// The two field orders of the work files.
enum class FieldOrder {
  Register,  // AU, CAT, third, R, J, ... as in A:ACCESS.DAT and A:ACCESS.AUT
  Dewey,     // CAT, AU, third, R, J, ... as in A:ACCESS.DEW
};

// The program: its services and what it keeps from start to end. The failure handler runs
// after the run's own steps are left, so the program must outlive runStockroll.
struct Stockroll {
  explicit Stockroll(Runtime& runtime) : rt(runtime) {}

  Runtime& rt;                // console, printer, record files, command interpreter
  AccessionRecord record;     // the current record, overwritten by each read
  std::vector<Value> fields;  // the eleven values of the last read, reused by each read
  std::string beginDate;      // as typed, for the summary sheet
  std::string endDate;        // as typed
  float lineCounter = 0;      // lines counted on the current report page
  std::array<float, sectionCount> counts{};  // entries printed; section number - 1
};

void runStockroll(Stockroll& program);  // the whole run, title screen to summary sheet
void showTitleScreen(Stockroll& program);
void showDiskSpaceNote(Stockroll& program);
void askSummaryDates(Stockroll& program);
void showExtractionScreen(Stockroll& program);
void showFailureScreen(Stockroll& program);  // the failure handler's screen; ends the program

// The work files.
// The register's shared lock, taken before its first read and held by `lock` past its last, so
// that an accession update of another program waits, or fails, rather than landing between the
// two passes: both work files are made from one state of the register. "Permission denied"
// when another program writes it.
void holdRegister(Stockroll& program, LockedFile& lock);
void buildDeweyFile(Stockroll& program);
void sortDeweyFile(Stockroll& program);
void buildAuthorFile(Stockroll& program);
void sortAuthorFile(Stockroll& program);
// Reads the eleven fields of one record line, in `order`, into program.record.
void readAccessionRecord(Stockroll& program, FieldOrder order);
// Reads one record line, in `order`, and takes it into program.record only when it passes the
// section's test: most lines belong to another section, and are not copied for nothing.
struct SectionTest;
bool readAccessionRecordFor(Stockroll& program, FieldOrder order, const SectionTest& test);
// The character code of the first character; "Illegal function call" for the empty text.
int firstCharacterCode(const std::string& text);

// The report.
struct CategorySection;
void runSection(Stockroll& program, const CategorySection& section);
void printSummarySheet(Stockroll& program, const std::string& beginDate,
                       const std::string& endDate);

}  // namespace shelfmark::stockroll
