// Each writer keeps its buffers from book to book, so that the export of a register of any
// length runs in the same memory.

#include "marc/book_writers.h"

#include <yaz/wrbuf.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/run_failure.h"
#include "common/screen/cp437.h"
#include "marc/card_text.h"
#include "marc/csv_writer.h"
#include "marc/yaz_record.h"

namespace shelfmark::marc {

using bookslip::BookRecord;

namespace {

// Drives one YAZ handle through the whole export: the builder fills it with a book, YAZ renders it
// into the buffer, and the bytes go to the export's file. The handle also remembers whether the
// collection is open, so one writer serves exactly one file.
class MarcWriter : public BookWriter {
 public:
  MarcWriter(int mode, const ExportSettings& settings) : mode_(mode), builder_(settings) {
    yaz_marc_xml(handle_.mt, mode);
    // MARCXML's records stand in one <collection>, which the trailer closes.
    if (mode == YAZ_MARC_MARCXML) yaz_marc_enable_collection(handle_.mt);
  }
  // The destructor frees buffer_, a plain pointer; a copy would free the same buffer a second
  // time.
  MarcWriter(const MarcWriter&) = delete;
  MarcWriter& operator=(const MarcWriter&) = delete;
  ~MarcWriter() override { wrbuf_destroy(buffer_); }

  void begin(ExportFile&) override {}

  void write(const BookRecord& book, std::string_view controlNumber, ExportFile& out) override {
    builder_.build(handle_.mt, book, controlNumber);
    // Rewinding drops the previous record's bytes but keeps the memory; without it every record
    // would be written again with each one after it.
    wrbuf_rewind(buffer_);
    // Nonzero means YAZ could not render the record. The throw ends the whole export rather than
    // skipping the book, and ExportFile then removes its temporary file.
    if (yaz_marc_write_mode(handle_.mt, buffer_) != 0) {
      throw RunFailure("record " + std::string(controlNumber) + " could not be written as MARC");
    }
    out.write(std::string_view(wrbuf_buf(buffer_), wrbuf_len(buffer_)));
    written_ = true;
  }

  void end(ExportFile& out) override {
    // YAZ opens the collection with its first record: a file of no books is an empty one.
    if (mode_ == YAZ_MARC_MARCXML && !written_) {
      out.write("<collection xmlns=\"http://www.loc.gov/MARC21/slim\">\n</collection>\n");
      return;
    }
    // The buffer still holds the last record, which would otherwise go out twice. With ISO 2709 no
    // collection was enabled, so the trailer adds nothing.
    wrbuf_rewind(buffer_);
    yaz_marc_write_trailer(handle_.mt, buffer_);
    out.write(std::string_view(wrbuf_buf(buffer_), wrbuf_len(buffer_)));
  }

 private:
  int mode_;
  bool written_ = false;
  MarcHandle handle_;
  WRBUF buffer_ = wrbuf_alloc();
  BookMarcBuilder builder_;
};

class CsvWriter : public BookWriter {
 public:
  void begin(ExportFile& out) override {
    row_.assign(std::begin(csvColumns), std::end(csvColumns));
    writeRow(out);
  }

  void write(const BookRecord& book, std::string_view controlNumber, ExportFile& out) override {
    row_.resize(std::size(csvColumns));
    std::size_t at = 0;
    row_[at++] = controlNumber;
    // The order must match csvColumns: the control number takes index 0, these 18 fields 1 to 18,
    // which leaves `at` at 19 for the call number.
    for (const std::string* field : {&book.J, &book.R, &book.PB, &book.T1, &book.T2, &book.S,
                                     &book.AU, &book.AB, &book.CAT, &book.BS, &book.S1, &book.S2,
                                     &book.S3, &book.PUB, &book.DP, &book.AQ, &book.PR, &book.LC}) {
      // The conversion appends, so the previous book's text must go first.
      row_[at].clear();
      appendUtf8FromCp437(row_[at++], *field);
    }
    row_[at] = utf8FromCp437(printedCallNumber(callNumberOf(book)));
    writeRow(out);
  }

  void end(ExportFile&) override {}

 private:
  void writeRow(ExportFile& out) {
    // The stream outlives the row; without emptying it, each row would carry all the earlier ones
    // before it.
    text_.str("");
    writeCsvRow(text_, row_);
    out.write(text_.view());
  }

  std::vector<std::string> row_;
  std::ostringstream text_;
};

}  // namespace

std::unique_ptr<BookWriter> bookWriter(ExportFormat format, const ExportSettings& settings) {
  switch (format) {
    case ExportFormat::iso2709:
      return std::make_unique<MarcWriter>(YAZ_MARC_ISO2709, settings);
    case ExportFormat::marcxml:
      return std::make_unique<MarcWriter>(YAZ_MARC_MARCXML, settings);
    case ExportFormat::csv:
      // CSV leaves the switch for the return below, which needs no settings.
      break;
  }
  return std::make_unique<CsvWriter>();
}

}  // namespace shelfmark::marc
