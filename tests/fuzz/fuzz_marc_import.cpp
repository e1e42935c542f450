// shelfmark-marc's import: any bytes as a MARC file (ISO 2709 or MARCXML).
//   A file is read whole or refused with the file, the record and the place named.
//   Every record taken is a book the entry dialogue could have given: no control byte and no
//   double quote in any field (the record line could not hold it), title lines and subtitle
//   within 36 characters, the author letters three, the biography letters at most three, every
//   field within an answer's 255, a category the entry takes.

#include <cstdint>
#include <string>

#include "bookslip/entry.h"
#include "marc/import_mapping.h"
#include "marc/marc_input.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using shelfmark::bookslip::BookRecord;
using shelfmark::fuzzing::check;

void checkField(const std::string& field) {
  check(field.size() <= 255, "a field holds at most an answer's 255 characters");
  for (char c : field) {
    check(static_cast<unsigned char>(c) >= 0x20, "no control byte in a field");
    check(c != '"', "no double quote in a field");
  }
}

void checkBook(const BookRecord& b) {
  for (const std::string* field :
       {&b.J, &b.R, &b.PB, &b.T1, &b.T2, &b.S, &b.AU, &b.AB, &b.CAT, &b.BS, &b.S1, &b.S2, &b.S3,
        &b.PUB, &b.DP, &b.AQ, &b.PR, &b.LC}) {
    checkField(*field);
  }
  check(!b.T1.empty() && b.T1.size() <= 36 && b.T2.size() <= 36, "title lines within 36");
  check(b.S.size() <= 36, "the subtitle within 36");
  check(b.AB.size() == 3, "three author letters");
  check(b.BS.size() <= 3, "at most three biography letters");
  check(!shelfmark::bookslip::isRefusedCategory(b.CAT), "a category the entry takes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  using namespace shelfmark::marc;
  const std::string_view file(reinterpret_cast<const char*>(bytes), size);
  std::vector<ReadRecord> records;
  try {
    records = readMarcRecords("fuzz.mrc", file);
  } catch (const MarcInputError& error) {
    check(std::string(error.what()).rfind("fuzz.mrc: record ", 0) == 0,
          "bad input names the file and the record");
    return 0;
  }
  check(!records.empty(), "a file read whole holds a record");
  ImportOptions options;
  options.category = "F";
  for (const ReadRecord& read : records) {
    const ImportedBook imported = importBook(read.record, options);
    if (imported.refused.empty()) checkBook(imported.book);
  }
  return 0;
}
