/*
 * Builds the exact bytes of record lines from their fields, for a test to lay as an input file or
 * to compare with an output. Card and register lines go through textLine, which quotes every
 * field. patronLine joins its line by itself, because the zip code stands in it without quotes.
 */
#include "tests/support/record_lines.h"

namespace shelfmark::testing {

using bookslip::BookRecord;

std::string textLine(const std::vector<std::string>& fields) {
  std::string line;
  // The comma goes before each field but the first: a and b give "a","b". An empty list gives a
  // bare CR LF.
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? ",\"" : "\"") + fields[i] + "\"";
  return line + "\r\n";
}

std::vector<std::string> cardFields(const BookRecord& b) {
  return {b.J,  b.R,  b.PB, b.T1, b.T2,  b.S,  b.AU, b.AB, b.CAT,
          b.BS, b.S1, b.S2, b.S3, b.PUB, b.DP, b.AQ, b.PR, b.LC};
}

std::string cardLine(const BookRecord& book) {
  return textLine(cardFields(book));
}

std::string cardFileOf(std::initializer_list<BookRecord> books) {
  std::string bytes;
  for (const BookRecord& book : books) bytes += cardLine(book);
  return bytes;
}

std::string registerLine(const RegisterEntry& e) {
  // The blank third field has no member in RegisterEntry: ten members make eleven fields.
  return textLine({e.AU, e.CAT, "", e.R, e.J, e.T1, e.T2, e.PUB, e.DP, e.AQ, e.PR});
}

std::string registerOf(std::initializer_list<RegisterEntry> entries) {
  std::string bytes;
  for (const RegisterEntry& entry : entries) bytes += registerLine(entry);
  return bytes;
}

std::string patronLine(const std::vector<std::string>& texts, std::string_view zip,
                       std::string_view phone) {
  std::string line;
  // Each text brings the comma after it, so the zip code can follow directly.
  for (const std::string& text : texts) line += "\"" + text + "\",";
  return line.append(zip).append(",\"").append(phone) + "\"\r\n";
}

}  // namespace shelfmark::testing
