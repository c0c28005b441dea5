/*
 * Turns a sequence of document, section, element, row and cell calls into XML text on a device
 * stream. Element and attribute names come from the shared vocabulary by id, and values are
 * trimmed, escaped or printed before they go out. A row's start tag is held back until its first
 * written cell, so cells of one row must arrive between OnBeginRow and OnEndRow. A few flags
 * shared by BeginCell, BeginElement and the row calls record whether that tag is written and still
 * open for attributes.
 */
#include "xml/OoXmlStream.h"

#include "foundation/io/OoStream.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "preferences/groups/OoMathPrefs.h"
#include "foundation/text/RichText.h"
#include "xml/OoXmlVocabulary.h"
#include "xml/XmlNames.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {
bool IsMissingInteger(long value) { return value == 2147483647L || value == -32768L; }

// A text as XML content or attribute value: style codes as their plain text
// (an XML parser refuses the control bytes they are made of), then escaped.
// Most cells hold neither style codes nor a character to escape: those are
// given back as they are.
bool IsPlainXmlText(const std::string& text) {
  // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would otherwise be negative,
  // compare below 0x20 and send ordinary accented text down the slow path.
  return std::none_of(text.begin(), text.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\'' || c == '<' || c == '>' || c == '&';
  });
}

std::string XmlText(const std::string& text) {
  if (IsPlainXmlText(text)) return text;
  return EscapeMarkupText(RichTextToFileText(text));
}

// A cell's value after its prefix: as it is for content, quoted for an attribute.
void AppendCellValue(std::string& cell, bool content, std::string_view value) {
  if (content) {
    cell += value;
    return;
  }
  cell += '"';
  cell += value;
  cell += '"';
}
}  // namespace

OoXmlStream::OoXmlStream(OoStream* device) : m_device(device) {
  SetSignificantDigits(static_cast<int>(GetMathPrefs().GetInt(OoMathPrefs::kOutputPrecision)));
}

OoXmlStream::~OoXmlStream() = default;

// Id 0 must be caught here, because the vocabulary does hold an entry for it ("assert", from
// DefineLateNames) and a lookup would return that name.
std::string OoXmlStream::ElementName(int id) { return id == 0 ? std::string() : GetXmlName(id); }

std::string OoXmlStream::ElementName(int id, const ElementText& text) {
  if (text.text.empty()) return ElementName(id);
  return text.makeValid ? MakeXmlName(text.text) : text.text;
}

// Without a device the text is dropped, while the callers' row and element state still advances.
void OoXmlStream::Put(const std::string& text) {
  if (m_device) m_device->WriteString(text);
}

std::string OoXmlStream::AttributeText() const {
  std::string text;
  for (const auto& [key, value] : GetAttributes()) {
    const std::string name = key.second ? GetXmlItemName(key.first) : GetXmlName(key.first);
    // Entity-escaped, so that a quote, '<' or '&' in a value cannot break the
    // document; a reader gives back the text as it was.
    text += FormatString(" %s=\"%s\"", name.c_str(), XmlText(value).c_str());
  }
  return text;
}

bool OoXmlStream::PutStartTag(const std::string& name) {
  const std::string tag = MakeXmlStartTag(name, AttributeText());
  if (tag.empty()) return false;
  Put(tag + "\n");
  return true;
}

void OoXmlStream::PutEndTag(const std::string& name) {
  const std::string valid = MakeXmlName(name);
  if (!valid.empty()) Put("</" + valid + ">\n");
}

void OoXmlStream::BeginDocument(const OoRect& /*range*/) {
  PutStartTag(ElementName(GetDocumentElement(), GetDocumentElementText()));
}

void OoXmlStream::BeginSection() { PutStartTag(ElementName(GetSectionElement(), GetSectionElementText())); }

// The name is pushed even when no tag results, so each EndElement still pops its own entry. After
// a written tag the flags make a content cell go out bare: "a" followed by content x gives <a>, a
// line feed, then x.
void OoXmlStream::BeginElement(const std::string& name) {
  m_elements.push_back(name);
  if (PutStartTag(name)) {
    m_startTagOpen = false;
    m_rowTagWritten = true;
  }
}

void OoXmlStream::EndElement() {
  if (m_elements.empty()) return;
  PutEndTag(m_elements.back());
  m_elements.pop_back();
}

// The name is worked out again rather than remembered, so the section element must stay the same
// between BeginSection and this call.
void OoXmlStream::EndSection() { PutEndTag(ElementName(GetSectionElement(), GetSectionElementText())); }

void OoXmlStream::EndDocument() { PutEndTag(ElementName(GetDocumentElement(), GetDocumentElementText())); }

// Writes nothing yet: a row whose cells all turn out to be skipped leaves no trace in the output.
void OoXmlStream::OnBeginRow() {
  m_startTagOpen = false;
  m_rowTagWritten = false;
  m_attributeMode = !IsLineTextShown() && !ElementName(GetRowElement(), GetRowElementText()).empty();
  m_startTagOpen = m_attributeMode;
}

// With row element r, an attribute cell a of 5 ends as <r a="5" />; if a content cell x follows
// it, the result is <r a="5">x</r>.
void OoXmlStream::OnEndRow() {
  if (!IsLineTextShown() && m_attributeMode && m_rowTagWritten)
    Put(m_rowHasContent ? "</" + ElementName(GetRowElement(), GetRowElementText()) + ">\n" : std::string(" />\n"));
  m_attributeMode = false;
  m_rowHasContent = false;
  m_startTagOpen = false;
}

// Refusals come before the first Put, so a refused cell never opens the row. Attribute cells must
// precede content, since content closes the start tag.
bool OoXmlStream::BeginCell(int id, int index, std::string& prefix) {
  prefix.clear();
  const bool content = id == kContentItem;
  const std::string name = content ? std::string() : GetXmlItemName(id);
  if (!content && (!m_attributeMode || name.empty())) return false;
  if (!m_rowTagWritten) {
    Put("<" + ElementName(GetRowElement(), GetRowElementText()));
    m_rowTagWritten = true;
  }
  if (content) {
    if (m_startTagOpen) {
      prefix = ">";
      m_rowHasContent = true;
      m_startTagOpen = false;
    }
  } else {
    prefix += ' ';
    prefix += name;
    // Index 0 counts, giving name0; a negative index leaves the name bare.
    if (m_indexedNames && index >= 0) prefix += std::to_string(index);
    prefix += '=';
  }
  return true;
}

void OoXmlStream::WriteText(const std::string& text, int id, int index) {
  const bool content = id == kContentItem;
  const std::string escaped = XmlText(Trim(text));
  // Tested before BeginCell, which may already write the row's opening. Empty content passes on
  // and still closes the start tag.
  if (!content && escaped.empty() && !m_writeEmptyAttributes) return;
  if (!BeginCell(id, index, m_cell)) return;
  AppendCellValue(m_cell, content, escaped);
  Put(m_cell);
}

void OoXmlStream::WriteNumber(double value, int id, int index, const std::string& /*text*/, bool /*markup*/) {
  const bool content = id == kContentItem;
  const bool missing = IsMissing(value);
  // A missing value writes nothing as content, and no attribute unless empty
  // attributes are written.
  if (missing && (content || !m_writeEmptyAttributes)) return;
  if (!BeginCell(id, index, m_cell)) return;
  AppendCellValue(m_cell, content, missing ? std::string() : PrintSignificant(value));
  Put(m_cell);
}

void OoXmlStream::WriteFormattedNumber(double value, const OoFormat* /*format*/, int id, int index) {
  WriteNumber(value, id, index, std::string(), false);
}

void OoXmlStream::WriteInteger(long value, int id, int index) {
  const bool content = id == kContentItem;
  if (!BeginCell(id, index, m_cell)) return;
  // A 64-bit long needs at most 20 characters with its sign, so the conversion cannot run out of
  // room. No terminator is written; the length comes from end.ptr.
  char digits[24];
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
  AppendCellValue(m_cell, content,
                  IsMissingInteger(value) ? std::string_view() : std::string_view(digits, end.ptr - digits));
  Put(m_cell);
}

void OoXmlStream::WriteItemElement(int id, const std::string& text) { WriteTextElement(GetXmlItemName(id), text); }

void OoXmlStream::WriteTextElement(const std::string& name, const std::string& text) {
  const std::string tag = MakeXmlStartTag(name, AttributeText());
  if (tag.empty()) return;
  Put(tag + XmlText(Trim(text)) + "</" + MakeXmlName(name) + ">\n");
}
