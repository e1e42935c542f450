#pragma once
// Record lines as the programs' files hold them, built from their fields: the card file's
// books, the accession register's entries and the patron file's patrons.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "bookslip/bookslip.h"

namespace shelfmark::testing {

// Text fields, each quoted, separated by commas, ended by CR LF.
std::string textLine(const std::vector<std::string>& fields);

// Every field of a book in card-file order, for whole records to be compared.
std::vector<std::string> cardFields(const bookslip::BookRecord& book);
// One card-file record line: the 18 fields of the book, each quoted.
std::string cardLine(const bookslip::BookRecord& book);
std::string cardFileOf(std::initializer_list<bookslip::BookRecord> books);

// One entry of the accession register (ACCESS.DAT): its eleven fields quoted, in the
// register's order; what a case leaves out is blank or an everyday value.
struct RegisterEntry {
  std::string AU = "", CAT = "", R = "", J = "", T1 = "", T2 = "";
  std::string PUB = "Pub", DP = "1985", AQ = "G-9/85", PR = "9.95";
};
std::string registerLine(const RegisterEntry& entry);
std::string registerOf(std::initializer_list<RegisterEntry> entries);

// One patron-file line: last name, first name, card number, expiration date, address, city and
// state quoted, then the zip code as the number the file keeps, then the phone quoted.
std::string patronLine(const std::vector<std::string>& texts, std::string_view zip,
                       std::string_view phone);

}  // namespace shelfmark::testing
