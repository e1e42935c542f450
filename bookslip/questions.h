#pragma once
// The questions of one book as rows of data, in the order the entry asks them: each with its
// item on the review screen, the field its answer fills, the form askBook asks it in and the
// form correctItem asks it in. One runner asks either form.

#include <span>
#include <string>

#include "bookslip/bookslip.h"
#include "common/console/question.h"

namespace shelfmark::bookslip {

using BookField = std::string BookRecord::*;

// When askBook asks a question.
enum class OnEntry {
  inTurn,         // always, in the table's order
  forCrossIndex,  // in its turn, for a biography or a Dewey number only
  byAnother,      // only from the question before it: after a too-long title or a "B"
};

struct BookQuestion {
  int item;                  // its number on the review screen; item 11 has two questions
  BookField field;           // the field its answer fills
  Question entry = {};       // as askBook asks it
  Question correction = {};  // as correctItem asks it
  // What the answer brings, in the same form: the title rule, the author letters.
  void (*then)(Bookslip& program, Form form) = nullptr;
  // A question of its own shape, asked by this instead of by `entry` and `correction`.
  void (*askedBy)(Bookslip& program, Form form) = nullptr;
  OnEntry onEntry = OnEntry::inTurn;
};

std::span<const BookQuestion> bookQuestions();
// The row of the question that fills `field`.
const BookQuestion& questionFor(BookField field);

// Asks `question` in `form`: its answer into its field, then what the answer brings.
void ask(Bookslip& program, const BookQuestion& question, Form form);
void ask(Bookslip& program, BookField field, Form form);

}  // namespace shelfmark::bookslip
