// The card file and the accession register: their record lines and when they are written.

#include "bookslip/book_files.h"

#include <array>
#include <string>
#include <vector>

#include "bookslip/card_backup.h"
#include "common/records/accession_record.h"

namespace shelfmark::bookslip {

namespace {

using Field = std::string BookRecord::*;

// The 18 fields of a card-file line, in their order.
constexpr std::array<Field, 18> cardFields = {
    &BookRecord::J,  &BookRecord::R,  &BookRecord::PB, &BookRecord::T1,  &BookRecord::T2,
    &BookRecord::S,  &BookRecord::AU, &BookRecord::AB, &BookRecord::CAT, &BookRecord::BS,
    &BookRecord::S1, &BookRecord::S2, &BookRecord::S3, &BookRecord::PUB, &BookRecord::DP,
    &BookRecord::AQ, &BookRecord::PR, &BookRecord::LC,
};

// What the accession register keeps of a book: what STOCKROLL sorts and counts by.
AccessionRecord accessionRecord(const BookRecord& book) {
  return {book.AU, book.CAT, std::string(), book.R,  book.J, book.T1,
          book.T2, book.PUB, book.DP,       book.AQ, book.PR};
}

RecordFiles& filesOf(Bookslip& program) {
  return program.rt.files;
}

}  // namespace

void openCardFileForOutput(Bookslip& program) {
  filesOf(program).openForOutputKeeping(
      cardChannel, cardFileName,
      [&program](const std::string& batch) { keepCardBatch(program, batch); });
}

std::vector<Value> cardRecordItems(const BookRecord& book) {
  std::vector<Value> items;
  items.reserve(cardFields.size());
  for (Field field : cardFields) items.emplace_back(book.*field);
  return items;
}

void takeCardFields(std::span<Value> fields, BookRecord& book) {
  for (std::size_t i = 0; i < cardFields.size(); ++i) {
    std::swap(book.*cardFields[i], std::get<std::string>(fields[i]));
  }
}

void appendCardRecord(Bookslip& program) {
  filesOf(program).writeRecord(cardChannel, cardRecordItems(program.book));
  // A confirmed book survives a power cut or a killed program; a full disk shows at this book.
  filesOf(program).commitRecords(cardChannel);
}

void openCardFileForInput(Bookslip& program) {
  filesOf(program).openRecordFile("I", cardChannel, cardFileName);
}

bool cardFileAtEnd(Bookslip& program) {
  return filesOf(program).atEnd(cardChannel);
}

void readCardRecord(Bookslip& program) {
  static const std::vector<ItemKind> kinds(cardFields.size(), ItemKind::Text);
  std::vector<Value> values = filesOf(program).readFields(cardChannel, kinds);
  takeCardFields(values, program.book);
}

void updateAccessionRegister(Bookslip& program) {
  RecordFiles& files = filesOf(program);
  // Read again from the first line: the card job has just read to the end.
  files.closeChannel(cardChannel);
  openCardFileForInput(program);
  files.openRecordFile("A", accessionChannel, accessionFileName);
  while (!cardFileAtEnd(program)) {
    readCardRecord(program);
    files.writeRecord(accessionChannel, accessionRecordLine(accessionRecord(program.book)));
  }
  files.closeAll();
}

}  // namespace shelfmark::bookslip
