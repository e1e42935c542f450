// The questions of one book and their two forms. Where the correction of an item words or
// places its request otherwise than the entry, its own table stands right after the entry's;
// where both ask alike, the row names one table twice.

#include "bookslip/questions.h"

#include <algorithm>

#include "bookslip/category.h"
#include "bookslip/entry.h"

namespace shelfmark::bookslip {

namespace {

constexpr const char* ifNone = "If none, press ENTER.";

constexpr ScreenLine juvenileRequest[] = {
    {5, 15, "Is this a Juvenile or YA book?"},
    {6, 18, "If so, enter 'J' or 'YA'."},
    {7, 18, "If neither, press ENTER."},
};
constexpr ScreenLine juvenileCorrection[] = {
    {5, 17, "Is this a Juvenile or YA book? "},
    {6, 10, "If so, enter 'J' or 'YA'.  If neither, press ENTER."},
};
constexpr ScreenLine bindingRequest[] = {{5, 15, "Is this a paperback binding? (Y/N)"}};
constexpr ScreenLine collectionRequest[] = {
    {5, 10, "If this is a reference book, one of special interest"},
    {6, 10, "to Northwest readers, or a Large Print book, enter"},
    {7, 10, "'R' for Reference, 'NW' for NorthWest regional, or"},
    {8, 24, "'LP' for Large Print."},
    {10, 16, "If this is a VHS cassette, enter 'V'"},
    {12, 12, "If the item is none of the above, press Enter."},
};
constexpr ScreenLine titleRequest[] = {{5, 20, "Enter book title."}};
constexpr SpacedLine secondTitleLineRequest[] = {
    {1, 20, "An additional title line?"},
    {2, 15, "If none needed, press ENTER."},
};
constexpr SpacedLine secondTitleLineCorrection[] = {
    {1, 20, "Enter additional title line."},
    {2, 20, "If none needed, press ENTER."},
};
constexpr SpacedLine subtitleRequest[] = {
    {9, 15, "Enter subtitle, if any. (36 char. max.)"},
    {10, 15, "If no subtitle, press ENTER."},
};
constexpr ScreenLine subtitleCorrection[] = {
    {5, 15, "Enter subtitle, if any."},
    {6, 15, ifNone},
};
constexpr SpacedLine authorRequest[] = {{13, 15, "Enter Author (e.g. 'Jones, Arthur')"}};
constexpr SpacedLine publisherRequest[] = {{16, 15, "Enter publisher."}};
constexpr SpacedLine yearRequest[] = {{19, 15, "Enter publication year."}};
constexpr SpacedLine biographySubjectRequest[] = {
    {1, 5, "Enter in CAPS the LAST name of the biog. subject, NOT the author."},
};
constexpr SpacedLine biographySubjectCorrection[] = {
    {1, 5, "Enter IN CAPS the LAST name of the biog. subject, NOT the author."},
};
constexpr ScreenLine libraryOfCongressRequest[] = {
    {5, 15, "Enter the Library of Congress card No."},
    {6, 18, ifNone},
};
constexpr ScreenLine libraryOfCongressCorrection[] = {
    {5, 15, "Enter the Library of Congress card No."},
    {6, 15, ifNone},
};
constexpr ScreenLine firstSubjectRequest[] = {
    {5, 15, "Enter 1st cross-index subject listing."},
    {6, 18, ifNone},
};
constexpr ScreenLine firstSubjectCorrection[] = {
    {5, 15, "Enter 1st cross-index subject listing."},
    {6, 15, ifNone},
};
constexpr SpacedLine secondSubjectRequest[] = {
    {9, 15, "Enter 2nd cross-index subject listing."},
    {10, 18, ifNone},
};
constexpr ScreenLine secondSubjectCorrection[] = {
    {5, 15, "Enter the 2nd cross-index subject listing."},
    {6, 15, ifNone},
};
constexpr SpacedLine thirdSubjectRequest[] = {
    {13, 15, "Enter 3rd cross-index subject listing."},
    {14, 18, ifNone},
};
constexpr ScreenLine thirdSubjectCorrection[] = {
    {5, 15, "Enter 3rd cross-index subject listing."},
    {6, 15, ifNone},
};
constexpr ScreenLine acquisitionCodeRequest[] = {
    {5, 15, "Enter acquisition code date, e.g. G-9/85."},
};
constexpr ScreenLine acquisitionCodeCorrection[] = {
    {5, 15, "Enter acquisition code date, e.g. G-9/85:"},
};
constexpr SpacedLine priceRequest[] = {{8, 15, "Enter acquisition price. (Omit dollar sign)"}};

// The corrections that ask the entry's own lines do so on a cleared screen from row 5.
constexpr int correctionRow = 5;

void applyTitleRule(Bookslip& program, Form form);
void makeAuthorLetters(Bookslip& program, Form form);

constexpr BookQuestion questions[] = {
    {.item = 1,
     .field = &BookRecord::J,
     .entry = {.screen = juvenileRequest, .read = Read::text, .normalise = normaliseJuvenile},
     .correction = {.screen = juvenileCorrection,
                    .read = Read::text,
                    .normalise = normaliseJuvenile}},
    {.item = 2,
     .field = &BookRecord::PB,
     .entry = {.screen = bindingRequest, .read = Read::text, .normalise = normaliseBinding},
     .correction = {.screen = bindingRequest, .read = Read::text, .normalise = normaliseBinding}},
    {.item = 3,
     .field = &BookRecord::R,
     .entry = {.screen = collectionRequest, .read = Read::text, .normalise = normaliseCollection},
     .correction = {.screen = collectionRequest,
                    .read = Read::text,
                    .normalise = normaliseCollection}},
    // The entry leaves an empty line after the answer and warns of a too-long line at column 18,
    // the correction leaves none and warns at column 17 (applyTitleRule).
    {.item = 4,
     .field = &BookRecord::T1,
     .entry = {.screen = titleRequest},
     .correction = {.screen = titleRequest},
     .then = applyTitleRule},
    {.item = 5,
     .field = &BookRecord::T2,
     .entry = {.lines = secondTitleLineRequest},
     .correction = {.lines = secondTitleLineCorrection},
     .onEntry = OnEntry::byAnother},
    // The correction keeps the subtitle whole, however long.
    {.item = 6,
     .field = &BookRecord::S,
     .entry = {.lines = subtitleRequest, .normalise = normaliseSubtitle},
     .correction = {.screen = subtitleCorrection}},
    {.item = 7,
     .field = &BookRecord::AU,
     .entry = {.lines = authorRequest},
     .correction = {.lines = authorRequest, .clearedFrom = correctionRow},
     .then = makeAuthorLetters},
    {.item = 11,
     .field = &BookRecord::PUB,
     .entry = {.lines = publisherRequest},
     .correction = {.lines = publisherRequest, .clearedFrom = correctionRow}},
    {.item = 11,
     .field = &BookRecord::DP,
     .entry = {.lines = yearRequest, .read = Read::text},
     .correction = {.lines = yearRequest, .read = Read::text}},
    {.item = 8, .field = &BookRecord::CAT, .askedBy = askCategory},
    // On entry on the line after the category's "B"; the correction of item 9 leaves an empty
    // line first, the correction of item 8 does not (askCategory).
    {.item = 9,
     .field = &BookRecord::BS,
     .entry = {.lines = biographySubjectRequest,
               .gap = Gap::none,
               .normalise = normaliseBiographySubject},
     .correction = {.lines = biographySubjectCorrection, .normalise = normaliseBiographySubject},
     .onEntry = OnEntry::byAnother},
    {.item = 10,
     .field = &BookRecord::LC,
     .entry = {.screen = libraryOfCongressRequest},
     .correction = {.screen = libraryOfCongressCorrection}},
    {.item = 12,
     .field = &BookRecord::S1,
     .entry = {.screen = firstSubjectRequest},
     .correction = {.screen = firstSubjectCorrection},
     .onEntry = OnEntry::forCrossIndex},
    {.item = 13,
     .field = &BookRecord::S2,
     .entry = {.lines = secondSubjectRequest},
     .correction = {.screen = secondSubjectCorrection},
     .onEntry = OnEntry::forCrossIndex},
    // The correction reads the third subject with the question prompt: it loses its outer blanks.
    {.item = 14,
     .field = &BookRecord::S3,
     .entry = {.lines = thirdSubjectRequest},
     .correction = {.screen = thirdSubjectCorrection, .read = Read::text},
     .onEntry = OnEntry::forCrossIndex},
    {.item = 15,
     .field = &BookRecord::AQ,
     .entry = {.screen = acquisitionCodeRequest},
     .correction = {.screen = acquisitionCodeCorrection}},
    {.item = 16,
     .field = &BookRecord::PR,
     .entry = {.lines = priceRequest},
     .correction = {.lines = priceRequest, .clearedFrom = correctionRow}},
};

// The explanation of a too-long first title line, the ruler and the retyped line into T1.
void askShortenedTitle(Bookslip& program, int warningColumn) {
  const SpacedLine explanation[] = {
      {1, warningColumn, ">>--> That line is too long! <--<<"},
      {3, 10, "Break or abbreviate words to use only 36 characters"},
      {4, 10, "including spaces for this line.  If you need more,"},
      {5, 10, "a second line of 36 characters will be offered."},
      {7, 6, "Match this length: |____________________________________|"},
  };
  Console& console = program.rt.console;
  console.endLine();
  drawBelow(console, explanation);
  console.spaces(25);  // typing starts under the ruler's first underscore, column 26
  program.book.T1 = console.askLine();  // taken as retyped, whatever its length
}

// A first title line over 36 characters is explained and typed again, and the second title
// line (item 5) asked below it in the same form.
void applyTitleRule(Bookslip& program, Form form) {
  const bool onEntry = form == Form::entry;
  if (onEntry) program.rt.console.endLine();
  if (!isTitleTooLong(program.book.T1)) return;
  askShortenedTitle(program, onEntry ? 18 : 17);
  ask(program, &BookRecord::T2, form);
}

void makeAuthorLetters(Bookslip& program, Form) {
  program.book.AB = authorLetters(program.book.AU);
}

}  // namespace

std::span<const BookQuestion> bookQuestions() {
  return questions;
}

const BookQuestion& questionFor(BookField field) {
  return *std::find_if(std::begin(questions), std::end(questions),
                       [field](const BookQuestion& question) { return question.field == field; });
}

void ask(Bookslip& program, const BookQuestion& question, Form form) {
  if (question.askedBy) {
    question.askedBy(program, form);
    return;
  }
  const Question& asked = form == Form::entry ? question.entry : question.correction;
  program.book.*question.field = askQuestion(program.rt.console, asked);
  if (question.then) question.then(program, form);
}

void ask(Bookslip& program, BookField field, Form form) {
  ask(program, questionFor(field), form);
}

}  // namespace shelfmark::bookslip
