#include "xml/XmlNames.h"

#include "xml/OoXmlVocabulary.h"

#include <sstream>

namespace {
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

std::string MakeXmlName(const std::string& text) {
  std::string kept;
  for (char c : text)
    if (IsAsciiLetter(c) || IsAsciiDigit(c) || c == ' ') kept += c;
  if (!kept.empty()) kept[0] = Lower(kept[0]);
  std::string name;
  std::istringstream words(kept);
  bool first = true;
  for (std::string word; words >> word; first = false) {
    if (!first) word[0] = Upper(word[0]);
    name += word;
  }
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
