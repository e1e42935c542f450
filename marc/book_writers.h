#pragma once
// The three forms an export writes its books in, one book at a time onto the export's file:
// MARC 21 records as YAZ writes them (ISO 2709, or MARCXML in one collection), or CSV rows.

#include <memory>
#include <string_view>

#include "bookslip/bookslip.h"
#include "marc/export_file.h"
#include "marc/export_options.h"

namespace shelfmark::marc {

class BookWriter {
 public:
  virtual ~BookWriter() = default;
  virtual void begin(ExportFile& out) = 0;
  virtual void write(const bookslip::BookRecord& book, std::string_view controlNumber,
                     ExportFile& out) = 0;
  virtual void end(ExportFile& out) = 0;
};

std::unique_ptr<BookWriter> bookWriter(ExportFormat format, const ExportSettings& settings);

// The CSV's columns: the control number, the card file's 18 fields by their names, and the
// call number as the card prints it.
inline constexpr const char* csvColumns[] = {"control_number",
                                             "J",
                                             "R",
                                             "PB",
                                             "T1",
                                             "T2",
                                             "S",
                                             "AU",
                                             "AB",
                                             "CAT",
                                             "BS",
                                             "S1",
                                             "S2",
                                             "S3",
                                             "PUB",
                                             "DP",
                                             "AQ",
                                             "PR",
                                             "LC",
                                             "call_number"};

}  // namespace shelfmark::marc
