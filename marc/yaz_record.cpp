/*
 * Turns the record a YAZ handle holds into a MarcRecord: YAZ prints it into the handle's buffer,
 * and one forward pass over that text sorts comments, the leader and the fields apart. The pass
 * keeps a single position that moves past what has been read, and it overwrites existing fields
 * and subfields before cutting off the surplus. The leader check and the libxml2 helpers stand
 * apart from it and keep no state.
 */
#include "marc/yaz_record.h"

#include <algorithm>

namespace shelfmark::marc {

namespace {

constexpr char subfieldMark = 0x1F;
constexpr char fieldEnd = 0x1E;

// One field of the line form from `at`, which it passes, into `field` (its storage reused):
// "TAG DATA" of a control field (001 to 009), "TAG INDICATORS" and each subfield as its mark,
// its code, a blank and its text of a data field, then the field's end.
void readLineField(std::string_view text, std::size_t& at, MarcField& field) {
  const std::size_t blank = text.find(' ', at);
  const std::size_t end = std::min(text.find(fieldEnd, at), text.size());
  const std::size_t tagEnd = std::min(blank, end);
  field.tag.assign(text.substr(at, tagEnd - at));
  // Both bounds are held to end, so a field with no blank after its tag gets an empty body instead
  // of a substr past the text, which would throw.
  const std::string_view body =
      text.substr(std::min(tagEnd + 1, end), end - std::min(tagEnd + 1, end));
  at = end + 1;
  field.ind1 = field.ind2 = ' ';
  field.value.clear();
  if (field.tag.compare(0, 2, "00") == 0) {
    field.value.assign(body);
    field.subfields.clear();
    return;
  }
  const std::size_t firstMark = std::min(body.find(subfieldMark), body.size());
  if (firstMark > 0) field.ind1 = body[0];
  if (firstMark > 1) field.ind2 = body[1];
  std::size_t count = 0;
  for (std::size_t mark = firstMark; mark < body.size(); ++count) {
    // For "10", the mark and "a Title", sub is "a Title": the code is a, and the value starts at
    // index 2, after the blank.
    const std::size_t next = std::min(body.find(subfieldMark, mark + 1), body.size());
    const std::string_view sub = body.substr(mark + 1, next - mark - 1);
    if (count == field.subfields.size()) field.subfields.emplace_back();
    field.subfields[count].code = sub.empty() ? ' ' : sub[0];
    field.subfields[count].value.assign(sub.size() > 2 ? sub.substr(2) : std::string_view());
    mark = next;
  }
  // Drops subfields left from a longer field that used this storage before.
  field.subfields.resize(count);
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

void readHeldRecord(MarcHandle& marc, MarcRecord& record, std::vector<std::string>& notes) {
  notes.clear();
  record.leader.clear();
  wrbuf_rewind(marc.written);
  if (yaz_marc_write_line(marc.mt, marc.written) != 0) {
    // Emptied so that the previous record's fields do not pass for this one's.
    record.fields.clear();
    notes.emplace_back("YAZ could not write the record out");
    return;
  }
  const std::string_view text(wrbuf_buf(marc.written), wrbuf_len(marc.written));
  bool leaderRead = false;
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size() && text[at] != '\n';) {  // a blank line ends it
    // Tested ahead of the leader, since comments may come before it; without a closing mark the
    // note runs to the end of the text and the loop stops.
    if (text[at] == '(') {
      const std::size_t close = std::min(text.find(")\n", at), text.size());
      notes.emplace_back(text.substr(at + 1, close - at - 1));
      at = close + 2;
    } else if (!leaderRead) {  // the leader's line, after any comment on it
      const std::size_t end = std::min(text.find('\n', at), text.size());
      record.leader.assign(text.substr(at, end - at));
      leaderRead = true;
      at = end + 1;
    } else {
      if (count == record.fields.size()) record.fields.emplace_back();
      readLineField(text, at, record.fields[count++]);
    }
  }
  record.fields.resize(count);
}

HeldRecord heldRecord(MarcHandle& marc) {
  HeldRecord held;
  readHeldRecord(marc, held.record, held.notes);
  return held;
}

std::string leaderProblem(std::string_view leader) {
  // The length comes first, as the substr calls below need positions 10 and 20 to exist; "00714cam
  // a2200205 a 4500" passes, with "22" at 10 and "450" at 20.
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
  // libxml2 allocates this string for the caller, so it is copied before xmlFree releases it.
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
