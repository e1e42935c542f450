/*
 * Reads the words of the books export one after another into a single set of options, stopping at
 * the first problem. Each helper returns its problem as a text, and an empty text means the word
 * was accepted. Options and the book file may come in any order, so what is required is checked
 * only after the last word.
 */
#include "marc/export_options.h"

#include <cctype>

namespace shelfmark::marc {

namespace {

using Problem = std::string;

std::string inCapitals(std::string text) {
  // toupper is undefined for negative values, which a char above 0x7F can be; hence the step
  // through unsigned char.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The register or the card file of a drive, by its name after the drive: "A:ACCESS.DAT",
// "b:cardfile.dat".
Problem bookFileNamed(const std::string& word, ExportOptions& options) {
  const std::string name = inCapitals(word);
  // "b:cardfile.dat" becomes "B:CARDFILE.DAT", on drive B with the file CARDFILE.DAT. A bare
  // "ACCESS.DAT" has no colon in second place, so its file stays empty and is refused.
  const bool onDrive = name.size() > 2 && name[1] == ':' && name[0] >= 'A' && name[0] <= 'C';
  const std::string file = onDrive ? name.substr(2) : "";
  if (file == "ACCESS.DAT") {
    options.file = BookFile::accessionRegister;
  } else if (file == "CARDFILE.DAT") {
    options.file = BookFile::cardFile;
  } else {
    return "'" + word +
           "': the books come from a drive's ACCESS.DAT or CARDFILE.DAT (A:ACCESS.DAT)";
  }
  options.input = name;
  return "";
}

Problem valued(ExportOptions& options, const std::string& option, const std::string& value) {
  if (option == "-o") {
    if (value.empty()) return "-o: names the file to write";
    options.output = value;
  } else if (option == "--format") {
    if (value == "marc") {
      options.format = ExportFormat::iso2709;
    } else if (value == "marcxml") {
      options.format = ExportFormat::marcxml;
    } else if (value == "csv") {
      options.format = ExportFormat::csv;
    } else {
      return "--format '" + value + "': marc, marcxml or csv";
    }
  } else if (option == "--holdings") {
    if (value != "852" && value != "952") return "--holdings '" + value + "': 852 or 952";
    options.settings.holdings = value == "852" ? Holdings::marc852 : Holdings::koha952;
  } else {
    // Only --library is left here, because takesValue admits just four options. One added there
    // without a branch above would be stored as the library code.
    if (value.empty()) return "--library: names the library's code";
    options.settings.library = value;
  }
  return "";
}

bool takesValue(const std::string& option) {
  return option == "-o" || option == "--format" || option == "--holdings" || option == "--library";
}

}  // namespace

ParsedExport parseExportOptions(const std::vector<std::string>& words) {
  ExportOptions options;
  bool named = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    Problem problem;
    if (takesValue(word)) {
      if (i + 1 == words.size()) return {std::nullopt, word + ": a value must follow"};
      // The next word is taken as the value even if it begins with a dash, and the loop then
      // passes over it. An option given twice keeps its last value.
      problem = valued(options, word, words[++i]);
    } else if (!word.empty() && word[0] == '-') {
      problem = "'" + word + "': no such option";
    } else if (named) {
      problem = "'" + word + "': one file of books at a time";
    } else {
      problem = bookFileNamed(word, options);
      named = true;
    }
    if (!problem.empty()) return {std::nullopt, problem};
  }
  if (!named) return {std::nullopt, "names the file of books: A:ACCESS.DAT or A:CARDFILE.DAT"};
  if (options.output.empty()) return {std::nullopt, "-o OUT: names the file to write"};
  return {std::move(options), ""};
}

}  // namespace shelfmark::marc
