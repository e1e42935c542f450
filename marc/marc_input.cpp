// The records of a MARC file, read by YAZ: ISO 2709 (iso2709_input.cpp) or MARCXML
// (marcxml_input.cpp), told apart by the file's first character.

#include "marc/marc_input.h"

#include <sstream>

#include "marc/marc_readers.h"

namespace shelfmark::marc {

namespace {

std::string whereText(std::int64_t where, bool inLines) {
  return inLines ? "line " + std::to_string(where) : "byte " + std::to_string(where);
}

// MARCXML begins with "<" (after a byte order mark and blanks); ISO 2709 with its length's digits.
bool looksLikeXml(std::string_view bytes) {
  constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
  if (bytes.substr(0, byteOrderMark.size()) == byteOrderMark)
    bytes.remove_prefix(byteOrderMark.size());
  const std::size_t first = bytes.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && bytes[first] == '<';
}

}  // namespace

MarcInputError::MarcInputError(const std::string& file, long record, std::int64_t where,
                               bool inLines, const std::string& fault)
    : std::runtime_error(file + ": record " + std::to_string(record) + " at " +
                         whereText(where, inLines) + ": " + fault) {}

void readMarcFile(const std::string& name, std::istream& in, const EachRecord& each) {
  // Enough of the file to tell its form: a byte order mark and the blanks before a first "<".
  std::string ahead;
  char c = 0;
  while (ahead.size() < 4096 && in.get(c)) {
    ahead += c;
    if (ahead.size() > 3 && c != ' ' && c != '\t' && c != '\r' && c != '\n') break;
  }
  if (looksLikeXml(ahead)) return readMarcxml(name, std::move(ahead), in, each);
  readIso2709(name, std::move(ahead), in, each);
}

std::vector<ReadRecord> readMarcRecords(const std::string& name, std::string_view bytes) {
  std::istringstream in{std::string(bytes)};
  std::vector<ReadRecord> records;
  readMarcFile(name, in, [&](ReadRecord& read) { records.push_back(std::move(read)); });
  return records;
}

}  // namespace shelfmark::marc
