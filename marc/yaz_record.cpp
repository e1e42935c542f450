#include "marc/yaz_record.h"

#include <algorithm>

namespace shelfmark::marc {

namespace {

constexpr char subfieldMark = 0x1F;
constexpr char fieldEnd = 0x1E;

// One field of the line form from `at`, which it passes: "TAG DATA" of a control field (001 to
// 009), "TAG INDICATORS" and each subfield as its mark, its code, a blank and its text of a data
// field, then the field's end.
MarcField lineField(std::string_view text, std::size_t& at) {
  MarcField field;
  const std::size_t blank = text.find(' ', at);
  const std::size_t end = std::min(text.find(fieldEnd, at), text.size());
  const std::size_t tagEnd = std::min(blank, end);
  field.tag = text.substr(at, tagEnd - at);
  const std::string_view body =
      text.substr(std::min(tagEnd + 1, end), end - std::min(tagEnd + 1, end));
  at = end + 1;
  if (field.tag.compare(0, 2, "00") == 0) {
    field.value = body;
    return field;
  }
  const std::size_t firstMark = std::min(body.find(subfieldMark), body.size());
  if (firstMark > 0) field.ind1 = body[0];
  if (firstMark > 1) field.ind2 = body[1];
  for (std::size_t mark = firstMark; mark < body.size();) {
    const std::size_t next = std::min(body.find(subfieldMark, mark + 1), body.size());
    const std::string_view sub = body.substr(mark + 1, next - mark - 1);
    field.subfields.push_back({sub.empty() ? ' ' : sub[0],
                               std::string(sub.size() > 2 ? sub.substr(2) : std::string_view())});
    mark = next;
  }
  return field;
}

}  // namespace

MarcHandle::MarcHandle() {
  yaz_marc_subfield_str(mt, std::string(1, subfieldMark).c_str());
  yaz_marc_endline_str(mt, std::string(1, fieldEnd).c_str());
}

MarcHandle::~MarcHandle() {
  wrbuf_destroy(written);
  yaz_marc_destroy(mt);
}

HeldRecord heldRecord(MarcHandle& marc) {
  HeldRecord held;
  wrbuf_rewind(marc.written);
  if (yaz_marc_write_line(marc.mt, marc.written) != 0) {
    held.notes.emplace_back("YAZ could not write the record out");
    return held;
  }
  const std::string_view text(wrbuf_buf(marc.written), wrbuf_len(marc.written));
  bool leaderRead = false;
  for (std::size_t at = 0; at < text.size() && text[at] != '\n';) {  // a blank line ends it
    if (text[at] == '(') {
      const std::size_t close = std::min(text.find(")\n", at), text.size());
      held.notes.emplace_back(text.substr(at + 1, close - at - 1));
      at = close + 2;
    } else if (!leaderRead) {  // the leader's line, after any comment on it
      const std::size_t end = std::min(text.find('\n', at), text.size());
      held.record.leader = text.substr(at, end - at);
      leaderRead = true;
      at = end + 1;
    } else {
      held.record.fields.push_back(lineField(text, at));
    }
  }
  return held;
}

std::string leaderProblem(std::string_view leader) {
  if (leader.size() != 24)
    return "bad leader: \"" + std::string(leader) + "\" is not 24 characters";
  // YAZ writes the leader out as a line of its own.
  if (std::any_of(leader.begin(), leader.end(), [](char c) { return c == '\n' || c == '\0'; }))
    return "bad leader: it holds a control character";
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
