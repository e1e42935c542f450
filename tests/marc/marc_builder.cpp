/*
 * Turns the fields gathered by a MarcBuilder into record bytes through YAZ. Both output methods
 * hand their leader and fields to one helper, which fills a YAZ record handle field by field,
 * writes it to a buffer in the form asked for and copies the bytes out. A write that fails becomes
 * a logic_error.
 */
#include "tests/marc/marc_builder.h"

#include <yaz/marcdisp.h>
#include <yaz/wrbuf.h>

#include <stdexcept>

namespace shelfmark::marc::testing {

namespace {

enum class Written { iso2709, marcxml };

std::string written(const std::string& leader, const std::vector<BuiltField>& fields,
                    Written form) {
  yaz_marc_t mt = yaz_marc_create();
  int indicatorLength = 0, identifierLength = 0, base = 0, entryLength = 0, starting = 0,
      implementation = 0;
  yaz_marc_set_leader(mt, leader.c_str(), &indicatorLength, &identifierLength, &base, &entryLength,
                      &starting, &implementation);
  for (const BuiltField& field : fields) {
    // Tags compare as text, so "008" sorts below "010" and is added with its data from indicators,
    // its subfields ignored; "245" goes on to the data field calls.
    if (field.tag < "010") {
      yaz_marc_add_controlfield(mt, field.tag.c_str(), field.indicators.data(),
                                field.indicators.size());
      continue;
    }
    yaz_marc_add_datafield(mt, field.tag.c_str(), field.indicators.data(), field.indicators.size());
    for (const auto& [code, value] : field.subfields) {
      const std::string codeData = std::string(1, code) + value;
      yaz_marc_add_subfield(mt, codeData.data(), codeData.size());
    }
  }
  WRBUF out = wrbuf_alloc();
  const int status =
      form == Written::iso2709 ? yaz_marc_write_iso2709(mt, out) : yaz_marc_write_marcxml(mt, out);
  // Copied before wrbuf_destroy frees the buffer; both handles are released before the status
  // check, so the throw cannot skip them.
  std::string bytes(wrbuf_buf(out), wrbuf_len(out));
  wrbuf_destroy(out);
  yaz_marc_destroy(mt);
  if (status != 0) throw std::logic_error("YAZ could not write the test's record");
  return bytes;
}

}  // namespace

std::string MarcBuilder::iso2709() const {
  return written(leader_, fields_, Written::iso2709);
}

std::string MarcBuilder::marcxml() const {
  return "<collection xmlns=\"http://www.loc.gov/MARC21/slim\">\n" +
         written(leader_, fields_, Written::marcxml) + "</collection>\n";
}

std::string fixedField(char audience, char form) {
  std::string fixed = "000107s2000    nyua          001 0 eng  ";
  fixed[22] = audience;
  fixed[23] = form;
  return fixed;
}

}  // namespace shelfmark::marc::testing
