/*
 * Turns a list of fields into one CSV row on a stream, each field deciding for itself whether it
 * needs quotes.
 */
#include "marc/csv_writer.h"

namespace shelfmark::marc {

std::string csvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  // The field say "hi" comes out as "say ""hi""".
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

void writeCsvRow(std::ostream& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out << ',';
    out << csvField(fields[i]);
  }
  out << "\r\n";
}

}  // namespace shelfmark::marc
