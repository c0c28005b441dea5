/*
 * Reads an XML profile into a map of sections and writes the whole map back. Load sorts each value
 * into integer, text or other, and keeps the raw text and type name of the others so that Save can
 * return them as they were. Save does not merge with the file on disk, so a caller that changes
 * single values must Load the same path first, then set, then save.
 */
#include "preferences/store/OoProfileFile.h"

#include "preferences/store/PreferenceFileIO.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* kRootName = "profile";
constexpr const char* kSectionName = "section";
constexpr const char* kValueName = "value";
constexpr const char* kNameAttribute = "name";
constexpr const char* kTypeAttribute = "type";
constexpr const char* kIntegerType = "integer";
constexpr const char* kTextType = "text";

// Reads a 4-byte integer: decimal with an optional sign, or "0x" hexadecimal;
// values from -2^31 to 2^32 - 1 fit (the unsigned half keeps its 4 bytes).
bool ParseInteger(const std::string& text, std::int32_t& value) {
  if (text.empty()) return false;
  // A bare "0x" is too short to count as hexadecimal; it is read as decimal and refused at the
  // "x".
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* begin = text.c_str() + (hex ? 2 : 0);
  // strtoll would skip these leading blanks; trailing ones are refused by the test on *end.
  if (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r') return false;
  // strtoll sets errno on overflow but does not clear it on success, so an older error would look
  // like a failure here.
  errno = 0;
  char* end = nullptr;
  const long long x = std::strtoll(begin, &end, hex ? 16 : 10);
  if (errno != 0 || end == begin || *end != '\0') return false;
  if (hex && (*begin == '-' || *begin == '+')) return false;
  if (x < -2147483648LL || x > 4294967295LL) return false;
  // The upper half wraps to negative: 4294967295 and "0xFFFFFFFF" both become -1.
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(x));
  return true;
}

}  // namespace

OoProfileFile::LoadState OoProfileFile::Load(const std::string& path) {
  // Cleared before anything can fail, so each early return leaves an empty profile and not the
  // previous one.
  m_sections.clear();
  pugi::xml_document doc;
  // The extra flag keeps a text made only of blanks, which pugixml would otherwise drop and the
  // value would read back empty.
  switch (LoadXmlFile(path, doc, pugi::parse_default | pugi::parse_ws_pcdata_single)) {
    case EXmlFileState::Loaded:
      break;
    case EXmlFileState::Missing:
      return LoadState::Missing;
    case EXmlFileState::NotXml:
      return LoadState::NotXml;
    case EXmlFileState::Unreadable:
      return LoadState::Unreadable;
  }
  const pugi::xml_node root = doc.child(kRootName);
  // A different root element marks a foreign document, while a document with no element at all
  // counts as an empty profile.
  if (!root) return doc.document_element() ? LoadState::NotXml : LoadState::Loaded;

  for (const pugi::xml_node& s : root.children(kSectionName)) {
    // Sections that repeat a name are merged into one.
    Section& section = m_sections[s.attribute(kNameAttribute).value()];
    for (const pugi::xml_node& v : s.children(kValueName)) {
      OoProfileValue value;
      value.text = v.text().get();
      const char* type = v.attribute(kTypeAttribute).value();
      value.typeName = type;
      if (std::strcmp(type, kTextType) == 0) {
        value.type = ERegistryType::Text;
      } else if (std::strcmp(type, kIntegerType) == 0 && ParseInteger(value.text, value.number)) {
        value.type = ERegistryType::Integer;
      }
      // emplace does not overwrite, so the first of several values with the same name wins.
      section.emplace(v.attribute(kNameAttribute).value(), std::move(value));
    }
  }
  return LoadState::Loaded;
}

bool OoProfileFile::Save(const std::string& path) const {
  // Never overwrite what cannot be read back; keep a copy of a foreign file.
  OoProfileFile existing;
  switch (existing.Load(path)) {
    case LoadState::Loaded:
    case LoadState::Missing:
      break;
    case LoadState::Unreadable:
      return false;
    case LoadState::NotXml:
      if (!PrepareXmlFileForWrite(path, EXmlFileState::NotXml)) return false;
      break;
  }
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child(kRootName);
  // The maps are ordered, so sections and values are written sorted by name, whatever their order
  // was in the file.
  for (const auto& [sectionName, section] : m_sections) {
    pugi::xml_node s = root.append_child(kSectionName);
    s.append_attribute(kNameAttribute).set_value(sectionName.c_str());
    for (const auto& [name, value] : section) {
      pugi::xml_node v = s.append_child(kValueName);
      v.append_attribute(kNameAttribute).set_value(name.c_str());
      switch (value.type) {
        case ERegistryType::Integer:
          v.append_attribute(kTypeAttribute).set_value(kIntegerType);
          v.text().set(std::to_string(value.number).c_str());
          break;
        case ERegistryType::Text:
          v.append_attribute(kTypeAttribute).set_value(kTextType);
          v.text().set(value.text.c_str());
          break;
        // An integer too large for 4 bytes, such as 5000000000, also comes here and keeps its text
        // and its type name "integer".
        case ERegistryType::Other:
          v.append_attribute(kTypeAttribute).set_value(value.typeName.c_str());
          v.text().set(value.text.c_str());
          break;
      }
    }
  }

  return SaveXmlFile(doc, path);
}

bool OoProfileFile::HasSection(const std::string& section) const { return m_sections.count(section) != 0; }

// The pointer refers into the map: a later Load ends its life, and setting the same value changes
// what it points to.
const OoProfileValue* OoProfileFile::Find(const std::string& section, const std::string& name) const {
  const auto s = m_sections.find(section);
  if (s == m_sections.end()) return nullptr;
  const auto v = s->second.find(name);
  return v == s->second.end() ? nullptr : &v->second;
}

void OoProfileFile::SetInt(const std::string& section, const std::string& name, std::int32_t value) {
  OoProfileValue& v = m_sections[section][name];
  v.type = ERegistryType::Integer;
  v.number = value;
  v.text.clear();
}

void OoProfileFile::SetText(const std::string& section, const std::string& name, const std::string& value) {
  OoProfileValue& v = m_sections[section][name];
  v.type = ERegistryType::Text;
  v.number = 0;
  v.text = value;
}
