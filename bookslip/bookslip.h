#pragma once
// BOOKSLIP: catalogue new books and video cassettes, print their filecards and spine and pocket
// labels, keep the accession register. Program-wide state and the jobs.

#include <string>
#include <string_view>

#include "common/console/answer.h"
#include "common/runtime/runtime.h"

namespace shelfmark::bookslip {

inline constexpr const char* moduleName = "BOOKSLIP";
inline constexpr const char* cardFileName = "A:CARDFILE.DAT";
inline constexpr const char* accessionFileName = "A:ACCESS.DAT";
inline constexpr int cardChannel = 1;       // the card file, in every job
inline constexpr int accessionChannel = 2;  // the accession register, during its update

// One catalogued item; the fields in card-file order.
struct BookRecord {
  std::string J;    // juvenile or young-adult mark: "J", "YA" or empty
  std::string R;    // collection: "R", "NW", "LP", "V" or empty
  std::string PB;   // "pb" for a paperback binding, else empty
  std::string T1;   // first title line
  std::string T2;   // second title line, or empty
  std::string S;    // subtitle
  std::string AU;   // author, surname first
  std::string AB;   // author letters, three characters
  std::string CAT;  // category letter code, Dewey number or "B"
  std::string BS;   // biography subject letters, up to 3
  std::string S1;   // first cross-index subject (tracing)
  std::string S2;   // second
  std::string S3;   // third
  std::string PUB;  // publisher
  std::string DP;   // publication year
  std::string AQ;   // acquisition code date, e.g. G-9/85
  std::string PR;   // price without dollar sign
  std::string LC;   // Library of Congress card number
};

// Biographies ("B") and Dewey numbers (a first character coded 57, the digit 9, or below) carry
// cross-index subjects: the entry asks for them and the card job files the book under them.
// Letter codes, the empty category among them, do not.
bool takesCrossIndex(std::string_view CAT);

// The program: its services and the book in hand.
struct Bookslip {
  Runtime& rt;      // console, printer, record files
  BookRecord book;  // the book being entered or printed
};

void runBookslip(Bookslip& program);  // title and instruction screens, then the menu
void showTitleScreen(Bookslip& program);
void showInstructionScreen(Bookslip& program);
void mainMenu(Bookslip& program);  // returns when the exit question says so

void enterBooks(Bookslip& program);           // menu choice 1
void printCatalogueCards(Bookslip& program);  // menu choice 2
void printSpineLabels(Bookslip& program);     // menu choice 3
bool askExit(Bookslip& program);              // menu choice 4: true when the program is to end

}  // namespace shelfmark::bookslip
