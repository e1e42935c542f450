#pragma once
// The entry job: patrons typed at the keyboard, each through its seven questions, its review
// and corrections, and appended to PATRON.DAT at once; at the end the file is sorted.

#include "readreg/readreg.h"

namespace shelfmark::readreg {

inline constexpr int correctionItems = 7;

// The seven questions of one patron on one screen, in order; every field is asked anew.
void askPatron(Readreg& program);
// Shows the numbered entries and corrects them until the librarian answers Y or y.
void reviewPatron(Readreg& program);
void showReviewScreen(Readreg& program);
// Asks item 1..7 again, changing only that item's fields; 0 asks the first name, as 1 does.
void correctItem(Readreg& program, int item);
// "Another patron listing? (Y/N)": true for Y or y, false for any other answer.
bool askAnotherPatron(Readreg& program);

// Appends the patron in hand to PATRON.DAT (created when missing) and closes it again.
void appendPatronRecord(Readreg& program);
// Sorts PATRON.DAT by last name through NEWDAT.DAT; the old file is replaced only by a sorted
// copy that holds all of it.
void sortPatronFile(Readreg& program);

}  // namespace shelfmark::readreg
