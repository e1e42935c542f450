#pragma once
// A question of a dialogue as data: where its request stands, how its answer is read, and the
// rule that makes the answer what the record keeps. A program keeps its questions in a table of
// rows, each with the form the entry asks and the form the correction of its review item asks,
// so that where the two differ they differ side by side; one runner asks either form.
//   {.screen = bindingRequest, .read = Read::text, .normalise = normaliseBinding}
//   {.lines = subtitleRequest, .normalise = normaliseSubtitle}

#include <string>
#include <string_view>

#include "common/console/console.h"
#include "common/console/screen_table.h"

namespace shelfmark {

enum class Read {
  line,  // the whole line as typed, no prompt (askLine)
  text,  // one text item after the "? " prompt, its outer blanks dropped (askText)
};

enum class Gap {
  emptyLine,  // an empty line between what the screen shows and the request
  none,       // the request on the very next line: it goes on from what stands above it
};

struct Question {
  ScreenTable screen = {};   // the request alone on a cleared screen, at its own rows; or else
  SpacedTable lines = {};    // the request spaced as its rows are,
  int clearedFrom = 0;       //   on a cleared screen from this row, or when 0 below what the
  Gap gap = Gap::emptyLine;  //   screen shows, after an empty line or at once
  Read read = Read::line;
  std::string (*normalise)(std::string_view answer) = nullptr;  // none: kept as read
};

// The two forms in which a program asks a question: in the entry dialogue, and again when the
// review's item is corrected.
enum class Form { entry, correction };

// The request as the question places it; its last line ended, so that the answer goes below.
void showRequest(Console& console, const Question& question);
// The answer read as the question reads it, normalised.
std::string readAnswer(Console& console, const Question& question);
// The request, then the answer on the line after it.
std::string askQuestion(Console& console, const Question& question);

}  // namespace shelfmark
