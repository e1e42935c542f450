#pragma once
// Small MARC records for the tests, built by YAZ's own writer: a leader, control fields and
// data fields with their subfields, written as ISO 2709 or as MARCXML.

#include <string>
#include <utility>
#include <vector>

namespace shelfmark::marc::testing {

struct BuiltField {
  std::string tag;
  std::string indicators;  // two characters; a control field's data for tags below 010
  std::vector<std::pair<char, std::string>> subfields;
};

class MarcBuilder {
 public:
  // A book in UTF-8 (leader/06 a, leader/09 a) unless told otherwise.
  MarcBuilder& leader(std::string leader24) {
    leader_ = std::move(leader24);
    return *this;
  }
  MarcBuilder& control(std::string tag, std::string data) {
    fields_.push_back({std::move(tag), std::move(data), {}});
    return *this;
  }
  MarcBuilder& data(std::string tag, std::string indicators,
                    std::vector<std::pair<char, std::string>> subfields) {
    fields_.push_back({std::move(tag), std::move(indicators), std::move(subfields)});
    return *this;
  }
  MarcBuilder& fields(const std::vector<BuiltField>& more) {
    fields_.insert(fields_.end(), more.begin(), more.end());
    return *this;
  }

  std::string iso2709() const;
  std::string marcxml() const;  // one <record> in a <collection>

 private:
  std::string leader_ = "00000nam a2200000 a 4500";
  std::vector<BuiltField> fields_;
};

// 008 of a book with its target audience at 22 and its form of item at 23.
std::string fixedField(char audience = ' ', char form = ' ');

}  // namespace shelfmark::marc::testing
