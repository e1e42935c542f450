#pragma once
// Rows of comma-separated values as RFC 4180 writes them, for the library systems that import
// a register as a spreadsheet: a field with a comma, a double quote or a line end in it quoted,
// its quotes doubled, and every row ended by CR LF.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace shelfmark::marc {

// One field as it stands in a row: "Hunt, Andrew" -> "\"Hunt, Andrew\"".
std::string csvField(std::string_view text);

// The fields joined by commas and ended by CR LF, onto `out`.
void writeCsvRow(std::ostream& out, const std::vector<std::string>& fields);

}  // namespace shelfmark::marc
