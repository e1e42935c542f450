#include "common/console/question.h"

namespace shelfmark {

void showRequest(Console& console, const Question& question) {
  if (!question.screen.empty()) {
    drawScreen(console, question.screen);
  } else if (question.clearedFrom != 0) {
    drawScreenFrom(console, question.clearedFrom, question.lines);
  } else {
    if (question.gap == Gap::emptyLine) console.endLine();
    drawBelow(console, question.lines);
  }
}

std::string readAnswer(Console& console, const Question& question) {
  std::string answer = question.read == Read::line ? console.askLine() : console.askText();
  return question.normalise ? question.normalise(answer) : answer;
}

std::string askQuestion(Console& console, const Question& question) {
  showRequest(console, question);
  return readAnswer(console, question);
}

}  // namespace shelfmark
