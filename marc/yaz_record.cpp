#include "marc/yaz_record.h"

#include <memory>

namespace shelfmark::marc {

namespace {

constexpr const char* marcxmlNamespace = "http://www.loc.gov/MARC21/slim";

struct XmlNodeFree {
  void operator()(xmlNode* node) const { xmlFreeNode(node); }
};

std::string attribute(const xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  std::string text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
  xmlFree(value);
  return text;
}

char firstOf(const std::string& text) {
  return text.empty() ? ' ' : text.front();
}

MarcField dataField(const xmlNode* node) {
  MarcField field;
  field.tag = attribute(node, "tag");
  field.ind1 = firstOf(attribute(node, "ind1"));
  field.ind2 = firstOf(attribute(node, "ind2"));
  for (const xmlNode* sub = node->children; sub != nullptr; sub = sub->next) {
    if (isElement(sub, "subfield"))
      field.subfields.push_back({firstOf(attribute(sub, "code")), nodeText(sub)});
  }
  return field;
}

}  // namespace

HeldRecord heldRecord(yaz_marc_t mt) {
  xmlNode* written = nullptr;
  HeldRecord held;
  if (yaz_marc_write_xml(mt, &written, marcxmlNamespace, nullptr, nullptr) != 0) {
    held.notes.emplace_back("YAZ could not write the record out");
    return held;
  }
  const std::unique_ptr<xmlNode, XmlNodeFree> root(written);
  for (const xmlNode* node = root->children; node != nullptr; node = node->next) {
    if (node->type == XML_COMMENT_NODE) {
      held.notes.push_back(nodeText(node));
    } else if (isElement(node, "leader")) {
      held.record.leader = nodeText(node);
    } else if (isElement(node, "controlfield")) {
      MarcField field;
      field.tag = attribute(node, "tag");
      field.value = nodeText(node);
      held.record.fields.push_back(std::move(field));
    } else if (isElement(node, "datafield")) {
      held.record.fields.push_back(dataField(node));
    }
  }
  return held;
}

std::string leaderProblem(std::string_view leader) {
  if (leader.size() != 24)
    return "bad leader: \"" + std::string(leader) + "\" is not 24 characters";
  if (leader.substr(10, 2) != "22") {
    return "bad leader: leader/10-11 is \"" + std::string(leader.substr(10, 2)) +
           "\", where MARC 21 has \"22\" (two indicators, two-character subfield codes)";
  }
  if (leader.substr(20, 3) != "450") {
    return "bad leader: leader/20-22 is \"" + std::string(leader.substr(20, 3)) +
           "\", where MARC 21 has \"450\" (the directory's entry map)";
  }
  return "";
}

std::string nodeText(const xmlNode* node) {
  xmlChar* content = xmlNodeGetContent(node);
  std::string text = content != nullptr ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  return text;
}

bool isElement(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE &&
         xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

}  // namespace shelfmark::marc
