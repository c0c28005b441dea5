/*
 * Reads, walks and edits an XML tree through a cursor of three nodes: the parent level, the
 * current element and a child of it. Every load ends in SetDoc, which clears the cursor, the saved
 * positions and the line records before the new tree is used. Finding and adding move the cursor,
 * so repeated calls go forward through siblings. Source lines are worked out only when wanted, by
 * pairing a scan of the text with the elements of the tree; methods that add or remove elements
 * therefore call NoteLines before they touch the tree.
 */
#include "preferences/store/OoXmlMarkup.h"

#include "foundation/io/FileReplacement.h"
#include "foundation/text/TextFileDecoding.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

namespace {

// The position of the first occurrence of the token at or after from, or the
// text's end.
std::size_t SkipPast(const std::string& text, std::size_t from, const char* token) {
  const std::size_t at = text.find(token, from);
  return at == std::string::npos ? text.size() : at + std::strlen(token);
}

// The end of a tag starting at from: the position of its '>' outside quoted
// attribute values, or the text's end.
std::size_t TagEnd(const std::string& text, std::size_t from) {
  // memchr, not a loop over every character: the fuzz build traces each
  // comparison of the program's own code.
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  auto find = [](const char* at, char c, const char* limit) {
    const void* found = at < limit ? std::memchr(at, c, static_cast<std::size_t>(limit - at)) : nullptr;
    // A miss gives the limit itself, so the caller can compare positions without testing for null.
    return found != nullptr ? static_cast<const char*>(found) : limit;
  };
  const char* at = begin + std::min(from, text.size());
  while (at < end) {
    const char* const gt = find(at, '>', end);
    // Quotes are looked for only before the '>' found, so equality with gt means that this '>'
    // stands outside quotes. In <a b="x>y"> the first '>' is at 7 and the quote at 5; the search
    // resumes after the closing quote at 9 and returns 10.
    const char* const quote = std::min(find(at, '"', gt), find(at, '\'', gt));
    if (quote == gt) return gt == end ? text.size() : static_cast<std::size_t>(gt - begin);
    const char* const close = find(quote + 1, *quote, end);
    // An unclosed quote runs to the end of the text, so no '>' after it counts.
    if (close == end) break;
    at = close + 1;
  }
  return text.size();
}

// The end of a document-type declaration (its internal subset may hold '>').
std::size_t DocTypeEnd(const std::string& text, std::size_t from) {
  int depth = 0;
  char quote = 0;
  for (std::size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '[') {
      ++depth;
    } else if (c == ']') {
      // Brackets count only outside quotes. In <!DOCTYPE a [<!ELEMENT b (c)>]> the first '>' is
      // met at depth 1 and passed over; the last one, at depth 0, ends the declaration.
      --depth;
    } else if (c == '>' && depth <= 0) {
      return i;
    }
  }
  return text.size();
}

// The line of every element of a well-formed text, in the order of their
// start tags: 1 + the line feeds before the element's end tag, or before the
// '>' of its own tag when it is written empty.
std::vector<int> ScanElementLines(const std::string& text) {
  // For <a>, <b/> and </a> on three lines the result is {3, 2}: a takes the line of its end tag, b
  // that of its own '>'.
  std::vector<int> lines;
  // Indexes into lines of the elements whose end tag has not been met, innermost last.
  std::vector<std::size_t> open;
  int feeds = 0;
  std::size_t counted = 0;  // line feeds of text[0, counted) are in feeds
  // Counts on from where the previous call stopped, so the positions asked for must not go
  // backwards; the scan below moves only forward, and each line feed is counted once.
  auto feedsBefore = [&](std::size_t at) {
    const std::size_t end = std::min(at, text.size());
    while (counted < end) {
      const void* feed = std::memchr(text.data() + counted, '\n', end - counted);
      if (feed == nullptr) {
        counted = end;
        break;
      }
      ++feeds;
      counted = static_cast<std::size_t>(static_cast<const char*>(feed) - text.data()) + 1;
    }
    return feeds;
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t lt = text.find('<', i);
    if (lt == std::string::npos) break;
    // The longer openings are tested before "<!", which would otherwise take comments and CDATA
    // sections for a document type. Tags inside these sections are skipped, as they are not
    // elements.
    if (text.compare(lt, 4, "<!--") == 0) {
      i = SkipPast(text, lt + 4, "-->");
    } else if (text.compare(lt, 9, "<![CDATA[") == 0) {
      i = SkipPast(text, lt + 9, "]]>");
    } else if (text.compare(lt, 2, "<?") == 0) {
      i = SkipPast(text, lt + 2, "?>");
    } else if (text.compare(lt, 2, "<!") == 0) {
      // The end may be the text's size, which makes i one more than that; the loop condition then
      // stops the scan before i is used.
      i = DocTypeEnd(text, lt + 2) + 1;
    } else if (text.compare(lt, 2, "</") == 0) {
      if (!open.empty()) {
        lines[open.back()] = 1 + feedsBefore(lt);
        open.pop_back();
      }
      i = TagEnd(text, lt + 2) + 1;
    } else {
      const std::size_t gt = TagEnd(text, lt + 1);
      // The slot is taken at the start tag, which keeps the document order although the line is
      // known only later.
      lines.push_back(0);
      if (gt < text.size() && gt > lt && text[gt - 1] == '/') {
        lines.back() = 1 + feedsBefore(gt);
      } else {
        open.push_back(lines.size() - 1);
      }
      i = gt + 1;
    }
  }
  return lines;
}

// The elements of the tree in document order (depth first, parents first).
void CollectElements(pugi::xml_node node, std::vector<pugi::xml_node>& out) {
  for (pugi::xml_node n = node.first_child(); n; n = n.next_sibling()) {
    if (n.type() != pugi::node_element) continue;
    out.push_back(n);
    CollectElements(n, out);
  }
}

bool HasElementChild(pugi::xml_node node) {
  for (pugi::xml_node n = node.first_child(); n; n = n.next_sibling()) {
    if (n.type() == pugi::node_element) return true;
  }
  return false;
}

// The next element sibling of node (from the first child of level when node is
// null) whose name matches, or a null node.
pugi::xml_node NextElement(pugi::xml_node level, pugi::xml_node after, const std::string& name) {
  const bool anyName = name.empty();
  // An element's name never holds a null character, so such a name matches
  // none; every other name is compared by one call of the C library's
  // comparison a sibling (the fuzz build traces the program's own).
  if (!anyName && name.find('\0') != std::string::npos) return pugi::xml_node();
  pugi::xml_node n = after ? after.next_sibling() : level.first_child();
  for (; n; n = n.next_sibling()) {
    if (n.type() != pugi::node_element) continue;
    if (anyName || std::strcmp(n.name(), name.c_str()) == 0) return n;
  }
  return pugi::xml_node();
}

std::string DataOf(pugi::xml_node node) {
  // An element that holds other elements has no data of its own here, even when text stands
  // between them.
  if (!node || HasElementChild(node)) return std::string();
  std::string text;
  for (pugi::xml_node n = node.first_child(); n; n = n.next_sibling()) {
    // Text split over several nodes is joined: a followed by a CDATA section with b gives "ab".
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) text += n.value();
  }
  return text;
}

bool SetAttribOf(pugi::xml_node node, const std::string& name, const std::string& value) {
  if (!node) return false;
  pugi::xml_attribute a = node.attribute(name.c_str());
  if (!a) a = node.append_attribute(name.c_str());
  return a.set_value(value.c_str());
}

pugi::xml_node InsertElement(pugi::xml_node level, pugi::xml_node after, const std::string& name,
                             const std::string& text) {
  pugi::xml_node n =
      after ? level.insert_child_after(pugi::node_element, after) : level.append_child(pugi::node_element);
  if (!n) return n;
  n.set_name(name.c_str());
  if (!text.empty()) n.append_child(pugi::node_pcdata).set_value(text.c_str());
  return n;
}

std::string MarkupOf(pugi::xml_node node) {
  if (!node) return std::string();
  std::ostringstream out;
  node.print(out, "  ", pugi::format_default);
  return out.str();
}

bool SetDataOf(pugi::xml_node node, const std::string& text, bool asCData) {
  if (!node) return false;
  while (node.first_child()) node.remove_child(node.first_child());
  if (text.empty()) return true;
  // A CDATA section cannot contain its own end mark, so such text is stored as ordinary text,
  // which is escaped when written.
  const bool cdata = asCData && text.find("]]>") == std::string::npos;
  return node.append_child(cdata ? pugi::node_cdata : pugi::node_pcdata).set_value(text.c_str());
}

}  // namespace

bool OoXmlMarkup::SetDoc(const std::string& text) {
  m_sourcePath.clear();
  m_error.clear();
  m_saved.clear();
  m_lines.clear();
  m_linesText.clear();
  m_linesPending = false;
  pugi::xml_parse_result result = m_doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  // The old handles point into the tree that load_buffer has just replaced, so the cursor must be
  // cleared on failure too.
  ResetPos();
  if (!result) {
    m_error = result.description();
    // Drops whatever was parsed before the fault, so that IsWellFormed is false after a failed
    // load.
    m_doc.reset();
    return false;
  }
  // A read that meets no fault asks for no line: the text is scanned only
  // when one is wanted.
  m_linesText = text;
  m_linesPending = true;
  return true;
}

void OoXmlMarkup::NoteLines() const {
  if (!m_linesPending) return;
  m_linesPending = false;
  std::vector<pugi::xml_node> elements;
  CollectElements(m_doc, elements);
  const std::vector<int> lines = ScanElementLines(m_linesText);
  // Lines are kept only when both lists have the same length; otherwise a shifted pairing would
  // give wrong lines, and LineOf answers 0 instead.
  if (lines.size() == elements.size()) {
    for (std::size_t k = 0; k < lines.size(); ++k) m_lines[elements[k].internal_object()] = lines[k];
  }
  // Swapping with an empty string gives the memory back, which clear need not do.
  std::string().swap(m_linesText);
}

bool OoXmlMarkup::Load(const std::string& path) {
  const bool loaded = LoadFile(path);
  // Set after the load, since SetDoc clears the path; it is kept for a failed load as well.
  m_sourcePath = path;
  return loaded;
}

bool OoXmlMarkup::LoadFile(const std::string& path) {
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) {
    // The reason is taken before SetDoc runs, as later calls may change errno, and stored after
    // it, as SetDoc sets m_error itself.
    const std::string reason = std::strerror(errno);
    SetDoc(std::string());
    m_error = reason;
    return false;
  }
  return SetDoc(DecodeTextFileBytes(*bytes));
}

bool OoXmlMarkup::LoadBytes(std::string_view bytes, const std::string& path) {
  const bool loaded = SetDoc(DecodeTextFileBytes(bytes));
  m_sourcePath = path;
  return loaded;
}

std::string OoXmlMarkup::GetDoc() const {
  std::ostringstream out;
  m_doc.save(out, "  ", pugi::format_default | pugi::format_no_declaration);
  return out.str();
}

bool OoXmlMarkup::AddDocTypeNode(const std::string& text) {
  NoteLines();
  pugi::xml_document parsed;
  // Fragment parsing accepts a text without a root element, which a lone declaration is.
  if (!parsed.load_buffer(text.data(), text.size(), pugi::parse_doctype | pugi::parse_fragment, pugi::encoding_utf8))
    return false;
  pugi::xml_node doctype = parsed.first_child();
  if (!doctype || doctype.type() != pugi::node_doctype) return false;
  return static_cast<bool>(m_doc.prepend_copy(doctype));
}

void OoXmlMarkup::SavePos(const std::string& name) { m_saved[name] = Position{m_parent, m_current, m_child}; }

bool OoXmlMarkup::RestorePos(const std::string& name) {
  const auto found = m_saved.find(name);
  // An unknown name leaves the cursor where it was.
  if (found == m_saved.end()) return false;
  m_parent = found->second.parent;
  m_current = found->second.current;
  m_child = found->second.child;
  return true;
}

std::string OoXmlMarkup::GetSubDoc() const { return MarkupOf(m_current); }
std::string OoXmlMarkup::GetChildSubDoc() const { return MarkupOf(m_child); }

int OoXmlMarkup::LineOf(pugi::xml_node node) const {
  NoteLines();
  const auto found = m_lines.find(node.internal_object());
  // 0 means no known line, as for an element added after the load.
  return found == m_lines.end() ? 0 : found->second;
}

int OoXmlMarkup::GetLine() const { return m_current ? LineOf(m_current) : 0; }
int OoXmlMarkup::GetChildLine() const { return m_child ? LineOf(m_child) : 0; }

std::string OoXmlMarkup::GetAttribName(int n) const {
  if (!m_current || n < 0) return std::string();
  int k = 0;
  for (pugi::xml_attribute a = m_current.first_attribute(); a; a = a.next_attribute(), ++k) {
    if (k == n) return a.name();
  }
  return std::string();
}

bool OoXmlMarkup::HasAttrib(const std::string& name) const {
  return m_current && static_cast<bool>(m_current.attribute(name.c_str()));
}

bool OoXmlMarkup::SetData(const std::string& text, bool asCData) {
  NoteLines();
  return SetDataOf(m_current, text, asCData);
}
bool OoXmlMarkup::SetChildData(const std::string& text, bool asCData) {
  NoteLines();
  return SetDataOf(m_child, text, asCData);
}

pugi::xml_node OoXmlMarkup::InsertSubDoc(pugi::xml_node level, pugi::xml_node after, const std::string& markup) {
  pugi::xml_document parsed;
  if (!parsed.load_buffer(markup.data(), markup.size(), pugi::parse_default | pugi::parse_fragment,
                          pugi::encoding_utf8))
    return pugi::xml_node();
  // Without this test, markup holding no element would return after itself and look like a
  // success.
  if (!parsed.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; })) return pugi::xml_node();
  pugi::xml_node last = after;
  for (pugi::xml_node n = parsed.first_child(); n; n = n.next_sibling()) {
    if (n.type() != pugi::node_element) continue;
    // Copies are chained so that they keep their order: <x/><y/> inserted after a gives a, x, y,
    // and y is returned. They must be copies because parsed is destroyed on return.
    pugi::xml_node copy = last ? level.insert_copy_after(n, last) : level.append_copy(n);
    if (!copy) return pugi::xml_node();
    last = copy;
  }
  return last;
}

bool OoXmlMarkup::AddSubDoc(const std::string& markup) {
  NoteLines();
  pugi::xml_node n = InsertSubDoc(Level(), m_current, markup);
  if (!n) return false;
  m_current = n;
  m_child = pugi::xml_node();
  return true;
}

bool OoXmlMarkup::AddChildSubDoc(const std::string& markup) {
  NoteLines();
  if (!m_current) return false;
  pugi::xml_node n = InsertSubDoc(m_current, m_child, markup);
  if (!n) return false;
  m_child = n;
  return true;
}

bool OoXmlMarkup::IsWellFormed() const { return static_cast<bool>(m_doc.document_element()); }

bool OoXmlMarkup::FindElem(const std::string& name) {
  pugi::xml_node found = NextElement(Level(), m_current, name);
  // A failed search leaves the cursor in place, so a loop on FindElem ends on the last match.
  if (!found) return false;
  m_current = found;
  m_child = pugi::xml_node();
  return true;
}

bool OoXmlMarkup::FindChildElem(const std::string& name) {
  // With no current element the first one of the level is taken, and it stays current even when no
  // child is then found.
  if (!m_current && !FindElem()) return false;
  pugi::xml_node found = NextElement(m_current, m_child, name);
  if (!found) return false;
  m_child = found;
  return true;
}

bool OoXmlMarkup::IntoElem() {
  if (!m_current) return false;
  m_parent = m_current;
  // The child found last becomes the current element; if there was none, the next FindElem starts
  // from the first child.
  m_current = m_child;
  m_child = pugi::xml_node();
  return true;
}

bool OoXmlMarkup::OutOfElem() {
  if (!m_parent) return false;
  // The element left becomes the child position, so FindChildElem goes on after it.
  m_child = m_current;
  m_current = m_parent;
  pugi::xml_node up = m_parent.parent();
  // Above the root stands the document node, not an element; a null parent marks the top level.
  m_parent = (up && up.type() == pugi::node_element) ? up : pugi::xml_node();
  return true;
}

void OoXmlMarkup::ResetPos() {
  m_parent = pugi::xml_node();
  m_current = pugi::xml_node();
  m_child = pugi::xml_node();
}

void OoXmlMarkup::ResetMainPos() {
  // The parent is kept, so the search starts over within the same level.
  m_current = pugi::xml_node();
  m_child = pugi::xml_node();
}

std::string OoXmlMarkup::GetTagName() const { return m_current ? m_current.name() : std::string(); }
std::string OoXmlMarkup::GetChildTagName() const { return m_child ? m_child.name() : std::string(); }
std::string OoXmlMarkup::GetData() const { return DataOf(m_current); }
std::string OoXmlMarkup::GetChildData() const { return DataOf(m_child); }

std::string OoXmlMarkup::GetAttrib(const std::string& name) const {
  // A missing attribute and an empty one both give an empty text; HasAttrib tells them apart.
  return m_current ? m_current.attribute(name.c_str()).value() : std::string();
}

std::string OoXmlMarkup::GetChildAttrib(const std::string& name) const {
  return m_child ? m_child.attribute(name.c_str()).value() : std::string();
}

bool OoXmlMarkup::SetAttrib(const std::string& name, const std::string& value) {
  // Attributes do not change the number or order of elements, so NoteLines is not needed first.
  return SetAttribOf(m_current, name, value);
}
bool OoXmlMarkup::SetAttrib(const std::string& name, int value) {
  return SetAttribOf(m_current, name, std::to_string(value));
}
bool OoXmlMarkup::SetChildAttrib(const std::string& name, const std::string& value) {
  return SetAttribOf(m_child, name, value);
}
bool OoXmlMarkup::SetChildAttrib(const std::string& name, int value) {
  return SetAttribOf(m_child, name, std::to_string(value));
}

bool OoXmlMarkup::AddElem(const std::string& name, const std::string& text) {
  NoteLines();
  pugi::xml_node n = InsertElement(Level(), m_current, name, text);
  if (!n) return false;
  m_current = n;
  m_child = pugi::xml_node();
  return true;
}

bool OoXmlMarkup::RemoveElem() {
  NoteLines();
  if (!m_current) return false;
  // Found before the removal, which ends the use of the current handle. Stepping back lets the
  // next FindElem meet the element that followed the removed one; when the first element is
  // removed, the search starts from the front.
  pugi::xml_node previous = m_current.previous_sibling();
  while (previous && previous.type() != pugi::node_element) previous = previous.previous_sibling();
  Level().remove_child(m_current);
  m_current = previous;
  m_child = pugi::xml_node();
  return true;
}

bool OoXmlMarkup::AddChildElem(const std::string& name, const std::string& text) {
  NoteLines();
  if (!m_current) return false;
  pugi::xml_node n = InsertElement(m_current, m_child, name, text);
  if (!n) return false;
  // The new child becomes the child position, so successive calls add children in call order.
  m_child = n;
  return true;
}
