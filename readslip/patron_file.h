#pragma once
// The patron file: one patron per record line, nine fields, last name first, the zip code bare.
//   "Smith","Jo","B1234","03/91","12 Elm St.","Crossroads","ID",96691,"555-1234"

#include "readslip/readslip.h"

namespace shelfmark::readslip {

// The next patron of the file open for input on `channel`, into program.patron.
void readPatronRecord(Readslip& program, int channel);
// program.patron as one record line on the file open for output or append on `channel`.
void writePatronRecord(Readslip& program, int channel);

}  // namespace shelfmark::readslip
