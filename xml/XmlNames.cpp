#include "xml/XmlNames.h"

#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "xml/OoXmlVocabulary.h"
#include "xml/XmlElementAccess.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace {
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

std::string MakeXmlName(const std::string& text) {
  std::string kept;
  for (char c : text)
    if (IsAsciiLetter(c) || IsAsciiDigit(c) || c == ' ') kept += c;
  if (!kept.empty()) kept[0] = AsciiLower(kept[0]);
  std::string name;
  std::istringstream words(kept);
  bool first = true;
  for (std::string word; words >> word; first = false) {
    if (!first) word[0] = Upper(word[0]);
    name += word;
  }
  if (!name.empty() && IsAsciiDigit(name[0])) name.insert(0, 1, '_');
  return name;
}

std::string MakeXmlStartTag(const std::string& text, const std::string& attributes) {
  const std::string name = MakeXmlName(text);
  if (name.empty()) return std::string();
  std::string tag = "<" + name;
  if (!attributes.empty()) {
    if (attributes[0] != ' ') tag += ' ';
    tag += attributes;
  }
  return tag + ">";
}

std::string GetXmlItemName(int dataItem) { return GetXmlVocabulary().GetDataItemTag(dataItem); }

namespace {
bool IsBlankText(const std::string& text) { return std::all_of(text.begin(), text.end(), IsWhiteSpace); }

std::string ReadAttribute(const OoXmlMarkup& doc, int id, bool child) {
  const std::string& name = GetXmlName(id);
  return child ? XmlGetChildAttrib(doc, name) : XmlGetAttrib(doc, name);
}
}  // namespace

// The keywords ("true", "MISSING") are compared letter by letter in ASCII:
// the locale's case tables, looked up for every character, cost more than
// the rest of a number's read.
bool ParseXmlBool(const std::string& text) {
  if (EqualsNoCase(text, "true")) return true;
  // Blank texts convert to the missing integer without an error; they are
  // unreadable all the same.
  if (IsBlankText(text)) return false;
  const OoValue value(text);
  const std::int32_t number = value.ToInt();
  return !ConversionFailed() && number > 0;
}

bool ReadXmlBool(const OoXmlMarkup& doc, int id, bool child) { return ParseXmlBool(ReadAttribute(doc, id, child)); }

bool HasXmlAttribute(const OoXmlMarkup& doc, int id) {
  const std::string& name = GetXmlName(id);
  return !name.empty() && doc.HasAttrib(name);
}

std::int32_t ParseXmlInt(std::string text) { return OoValue(std::move(text)).ToInt(); }

std::int32_t ReadXmlInt(const OoXmlMarkup& doc, int id, bool child) {
  return ParseXmlInt(ReadAttribute(doc, id, child));
}

double ReadXmlDouble(const OoXmlMarkup& doc, int id, bool child) {
  const std::string text = ReadAttribute(doc, id, child);
  if (EqualsNoCase(text, "MISSING")) return kMissingValue;
  return OoValue(text).ToDouble();
}
