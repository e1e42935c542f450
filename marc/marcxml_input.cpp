// A MARCXML file: a <collection> of <record>s, or one <record>. Its places are lines, which is
// what an editor shows of an XML file.

#include <libxml/parser.h>

#include <memory>

#include "marc/marc_readers.h"
#include "marc/yaz_record.h"

namespace shelfmark::marc {

namespace {

struct XmlDocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

std::vector<const xmlNode*> recordElements(const xmlNode* root) {
  std::vector<const xmlNode*> records;
  if (isElement(root, "record")) {
    records.push_back(root);
  } else if (isElement(root, "collection")) {
    for (const xmlNode* node = root->children; node != nullptr; node = node->next) {
      if (isElement(node, "record")) records.push_back(node);
    }
  }
  return records;
}

std::string leaderOf(const xmlNode* record) {
  for (const xmlNode* node = record->children; node != nullptr; node = node->next) {
    if (isElement(node, "leader")) return nodeText(node);
  }
  return "";
}

}  // namespace

void readMarcxml(const std::string& name, std::string_view bytes, const EachRecord& each) {
  auto fail = [&](long record, long line, const std::string& fault) {
    throw MarcInputError(name, record, line, true, fault);
  };
  const std::unique_ptr<xmlDoc, XmlDocFree> doc(
      xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), name.c_str(), nullptr,
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (!doc) {
    const xmlError* error = xmlGetLastError();
    std::string message = error != nullptr && error->message != nullptr ? error->message : "";
    while (!message.empty() && message.back() == '\n') message.pop_back();
    fail(1, error != nullptr ? error->line : 0, "not well-formed XML: " + message);
  }
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  const std::vector<const xmlNode*> elements =
      root ? recordElements(root) : std::vector<const xmlNode*>{};
  if (elements.empty())
    fail(1, root ? xmlGetLineNo(root) : 1, "not MARCXML: no <record> in a <collection>");
  MarcHandle marc;
  long number = 0;
  for (const xmlNode* element : elements) {
    ++number;
    if (const std::string problem = leaderProblem(leaderOf(element)); !problem.empty()) {
      fail(number, xmlGetLineNo(element), problem);
    }
    yaz_marc_reset(marc.mt);
    if (yaz_marc_read_xml(marc.mt, element) != 0) {
      fail(number, xmlGetLineNo(element), "bad MARCXML record: YAZ cannot read it");
    }
    HeldRecord held = heldRecord(marc);
    if (!held.notes.empty())
      fail(number, xmlGetLineNo(element), "bad MARCXML record: " + held.notes.front());
    ReadRecord read{std::move(held.record), number, MarcCoding::utf8, false};
    each(read);
  }
}

}  // namespace shelfmark::marc
