#pragma once
// The seven questions of one patron as rows of data, in the order the entry asks them: each with
// its item on the review screen, the field its answer fills, the form askPatron asks it in and
// the form correctItem asks it in. One runner asks either form.

#include <span>
#include <string>

#include "common/console/question.h"
#include "readreg/readreg.h"

namespace shelfmark::readreg {

struct PatronQuestion {
  int item;                          // its number on the review screen
  std::string PatronRecord::*field;  // the field its answer fills; none for the place, whose
                                     // one answer fills city, state and zip code
  Question entry;                    // as askPatron asks it
  Question correction;               // as correctItem asks it
  SpacedTable entryNote = {};        // on entry, shown after an empty line before the request
};

std::span<const PatronQuestion> patronQuestions();

// Asks `question` in `form`, its answer into its field.
void ask(Readreg& program, const PatronQuestion& question, Form form);

}  // namespace shelfmark::readreg
