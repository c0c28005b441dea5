#include "xml/XmlAttributeRow.h"

#include "preferences/store/OoXmlMarkup.h"
#include "xml/OoXmlVocabulary.h"

#include <algorithm>
#include <cstring>

namespace {
// Room for the attributes of a run element as the program writes it.
constexpr std::size_t kPlacesReserved = 16;
}  // namespace

XmlAttributeRow::XmlAttributeRow(const std::vector<int>& ids) : m_values(ids.size(), nullptr) {
  m_names.reserve(ids.size());
  m_seen.reserve(kPlacesReserved);
  m_firstOfName.reserve(ids.size());
  for (const int id : ids) {
    m_names.emplace_back(GetXmlName(id));
    const int first = SlotOfName(m_names.back());
    m_firstOfName.push_back(first >= 0 ? static_cast<std::size_t>(first) : m_names.size() - 1);
  }
}

int XmlAttributeRow::SlotOfName(std::string_view name) const {
  if (name.empty()) return -1;
  const auto found = std::find(m_names.begin(), m_names.end(), name);
  return found == m_names.end() ? -1 : static_cast<int>(found - m_names.begin());
}

void XmlAttributeRow::ReadChild(const OoXmlMarkup& doc) {
  std::fill(m_values.begin(), m_values.end(), nullptr);
  std::size_t place = 0;
  doc.ForEachChildAttrib([&](const char* name, const char* value) {
    if (place == m_seen.size()) m_seen.emplace_back();
    Seen& seen = m_seen[place++];
    // One call of the C library's comparison: the fuzz build traces every
    // comparison of the program's own code.
    if (std::strcmp(seen.name.c_str(), name) != 0) {
      seen.name = name;
      seen.slot = SlotOfName(seen.name);
    }
    // A repeated name keeps its first value.
    if (seen.slot >= 0 && m_values[static_cast<std::size_t>(seen.slot)] == nullptr)
      m_values[static_cast<std::size_t>(seen.slot)] = value;
  });
}

std::string_view XmlAttributeRow::Value(std::size_t k) const {
  const char* const value = k < m_values.size() ? m_values[m_firstOfName[k]] : nullptr;
  return value != nullptr ? std::string_view(value) : std::string_view();
}
