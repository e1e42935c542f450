#pragma once
// READREG: the register of library-card holders. Patrons are typed in, reviewed, appended to
// PATRON.DAT and the file sorted by last name; the alphabetic patron list is printed from it.
// Program-wide state and the jobs.

#include "common/console/answer.h"
#include "common/records/patron_record.h"
#include "common/runtime/runtime.h"

namespace shelfmark::readreg {

inline constexpr const char* moduleName = "READREG";
// On the current drive: the name carries no drive letter. READSLIP reads it later from B:.
inline constexpr const char* patronFileName = "PATRON.DAT";
inline constexpr const char* sortedFileName = "NEWDAT.DAT";  // the sort's output, until renamed
inline constexpr int patronChannel = 1;                      // PATRON.DAT, in both jobs

// The program: its services and the patron in hand.
struct Readreg {
  Runtime& rt;          // console, printer, record files, command interpreter
  PatronRecord patron;  // the patron being entered or printed
};

void runReadreg(Readreg& program);       // the menu until choice 3
void patronMenu(Readreg& program);       // ends the program through the end screen
void enterPatrons(Readreg& program);     // menu choice 1 (and every choice but 2 and 3)
void printPatronList(Readreg& program);  // menu choice 2

}  // namespace shelfmark::readreg
