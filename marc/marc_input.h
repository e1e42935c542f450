#pragma once
// A file of MARC 21 records read by YAZ: ISO 2709 (.mrc, .dat, .marc) or MARCXML (.xml), each
// record's text in UTF-8 whichever coding it came in.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "marc/marc_encoding.h"
#include "marc/marc_record.h"

namespace shelfmark::marc {

// Where a file stopped being MARC: the file, the record (from 1), the byte of the file where the
// fault was found (a MARCXML file: the line), and what is wrong.
class MarcInputError : public std::runtime_error {
 public:
  MarcInputError(const std::string& file, long record, std::int64_t where, bool inLines,
                 const std::string& fault);
};

struct ReadRecord {
  MarcRecord record;
  long number = 0;                       // from 1, in the file
  MarcCoding coding = MarcCoding::utf8;  // what its text was read as
  bool mislabelled = false;              // leader/09 said UTF-8, the bytes were MARC-8
};

// Each record of the file, handed to `each` as soon as it is read, or MarcInputError for the first
// that cannot be read (after those before it were handed over); `name` is the file as the clerk
// named it. MARCXML is told by its first character, "<". Either form is read a piece at a time,
// so that a file of any size is read in the same memory.
using EachRecord = std::function<void(ReadRecord& read)>;
void readMarcFile(const std::string& name, std::istream& in, const EachRecord& each);

// Every record of the file's bytes, gathered.
std::vector<ReadRecord> readMarcRecords(const std::string& name, std::string_view bytes);

}  // namespace shelfmark::marc
