// Each value an option gives is checked as the entry dialogue would take it typed, so that the
// batch gets nothing a clerk could not have answered.

#include "marc/import_options.h"

#include <cctype>
#include <map>

#include "bookslip/entry.h"
#include "common/console/answer.h"
#include "common/screen/line_editor.h"
#include "marc/card_text.h"

namespace shelfmark::marc {

namespace {

using Problem = std::string;

// Takes "b" and "B:" alike and gives 'B'; "D:", "AB" and an empty word give nothing. The length is
// tested first, so word[0] and word[1] are read only where they exist.
std::optional<char> driveNamed(const std::string& word) {
  if (word.empty() || word.size() > 2 || (word.size() == 2 && word[1] != ':')) return std::nullopt;
  const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
  if (drive < 'A' || drive > 'C') return std::nullopt;
  return drive;
}

// The answer in code page 437, as a whole-line read takes it; a problem when it cannot be.
Problem asTyped(const std::string& option, const std::string& word, std::string& into) {
  // Only the first character that could not be kept is named, even when there are several.
  const CardText text = cardText(word);
  if (!text.changes.empty())
    return option + " '" + word + "': code page 437 has no " + text.changes.front();
  // The length is measured after the conversion, so an accented letter that takes two bytes in
  // UTF-8 counts once, as it would on the entry's line.
  if (text.text.size() > LineEditor::maxLength) {
    return option + ": an answer holds at most " + std::to_string(LineEditor::maxLength) +
           " characters";
  }
  // Written only when both checks have passed: after a problem the caller's text is as it was.
  into = text.text;
  return "";
}

// The category as the question prompt reads it (blanks dropped, no unquoted comma) and as the
// entry refuses it.
Problem categoryCode(const std::string& word, std::string& into) {
  std::string typed;
  if (Problem problem = asTyped("--category", word, typed); !problem.empty()) return problem;
  static const ItemKind text[] = {ItemKind::Text};
  const Answer answer = splitAnswer(typed, text);
  if (answer.outcome != Answer::Outcome::Valid) return "--category '" + word + "': not one answer";
  // The code is normalised before the refusal is tested, so the test sees the same form that is
  // stored, whatever form was typed.
  const std::string code = bookslip::normaliseCategory(textOf(answer.values.front()));
  if (bookslip::isRefusedCategory(code)) {
    return "--category '" + word + "': the entry refuses it (empty, or beginning with J or Y)";
  }
  into = code;
  return "";
}

bool isPrice(const std::string& word) {
  if (word.empty()) return false;
  for (char c : word) {
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') return false;
  }
  return true;
}

// Checks one value and stores it in its option's member. The price is what remains after the other
// three names, so a new name in takesValue needs its own branch here, or its value would be read
// as a price.
Problem valued(ImportOptions& options, const std::string& option, const std::string& value) {
  if (option == "--to") {
    const std::optional<char> drive = driveNamed(value);
    if (!drive) return "--to '" + value + "': not a drive (A:, B: or C:)";
    options.drive = *drive;
    return "";
  }
  if (option == "--category") return categoryCode(value, options.category);
  if (option == "--acquired") return asTyped("--acquired", value, options.acquired);
  if (!isPrice(value))
    return "--price '" + value + "': digits and a point only, without a dollar sign";
  options.price = value;
  return "";
}

bool takesValue(const std::string& option) {
  return option == "--to" || option == "--category" || option == "--acquired" ||
         option == "--price";
}

}  // namespace

// Goes through the words once, from left to right, and stops at the first problem. An option given
// twice keeps its last value, while file names add up in their order; options and files may be
// mixed freely.
ParsedImport parseImportOptions(const std::vector<std::string>& words) {
  ImportOptions options;
  // Each flag's name leads to the member it sets, so a new flag without a value needs only a row
  // here.
  const std::map<std::string, bool ImportOptions::*> flags = {
      {"--append", &ImportOptions::append},
      {"--reference", &ImportOptions::reference},
      {"--skip-refused", &ImportOptions::skipRefused},
  };
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (auto flag = flags.find(word); flag != flags.end()) {
      options.*flag->second = true;
    } else if (takesValue(word)) {
      if (i + 1 == words.size()) return {std::nullopt, word + " needs a value"};
      // The next word is taken as the value whatever it looks like, even one that begins with "-",
      // and the step of i keeps it from being read again as an option or a file.
      if (Problem problem = valued(options, word, words[++i]); !problem.empty()) {
        return {std::nullopt, problem};
      }
    } else if (word.size() > 1 && word.front() == '-') {
      return {std::nullopt, "'" + word + "' is not an option of import"};
    } else {
      // A lone "-" is too short for the option test above and counts as a file name.
      options.files.push_back(word);
    }
  }
  if (options.files.empty()) return {std::nullopt, "import needs at least one MARC file"};
  return {options, ""};
}

}  // namespace shelfmark::marc
