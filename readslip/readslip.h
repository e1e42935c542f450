#pragma once
// READSLIP: prints an alphabetic and a numeric filecard for every patron on the transfer
// diskette, then merges those patrons into the master patron file, sorts it and copies it to the
// current directory. Program-wide state and the jobs.

#include "common/console/answer.h"
#include "common/records/patron_record.h"
#include "common/runtime/runtime.h"

namespace shelfmark::readslip {

inline constexpr const char* moduleName = "READSLIP";
inline constexpr const char* transferFileName = "B:PATRON.DAT";  // the new patrons, read only
inline constexpr const char* masterFileName = "A:PATRON.DAT";    // every patron, kept sorted
inline constexpr const char* sortedFileName = "A:SORTED.DAT";    // the sort's output
inline constexpr int masterChannel = 1;    // the master file, while the transfer appends to it
inline constexpr int transferChannel = 2;  // the transfer file, while it is copied to the master
inline constexpr int cardChannel = 1;      // the transfer file, while its cards are printed

// The program: its services and the patron in hand.
struct Readslip {
  Runtime& rt;          // console, printer, record files, command interpreter
  PatronRecord patron;  // the patron being printed or transferred
};

// The start screen, the alignment test cards, the patron cards, then the transfer, which ends
// the program.
[[noreturn]] void runReadslip(Readslip& program);
void showStartScreen(Readslip& program);
void runAlignmentTest(Readslip& program);  // test cards until the answer is not Y
void printPatronCards(Readslip& program);  // both cards of every patron on the transfer file
[[noreturn]] void transferPatrons(Readslip& program);

}  // namespace shelfmark::readslip
