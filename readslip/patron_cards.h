#pragma once
// The patron filecards: the alignment test card and each patron's alphabetic card (filed by
// name) and numeric card (filed by card number). A card is 18 printer lines on continuous card
// stock; a value too long for its room pushes the next item to the following line and so
// lengthens that card, and every later card stands one line lower on the stock.

#include "common/print/printer.h"
#include "readslip/readslip.h"

namespace shelfmark::readslip {

void printTestCard(Printer& printer);
void printAlphabeticCard(Printer& printer, const PatronRecord& patron);
void printNumericCard(Printer& printer, const PatronRecord& patron);

}  // namespace shelfmark::readslip
