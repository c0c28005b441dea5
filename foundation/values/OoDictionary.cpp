/*
 * Keeps named values in a store held by pointer, which the methods reach through GetStore so that
 * a null pointer raises an exception instead of being followed. Copies duplicate the whole store,
 * so two dictionaries never share entries. Numbers are stored as text, not as doubles.
 */
#include "foundation/values/OoDictionary.h"

#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>

OoDictionary::OoDictionary() : m_store(std::make_unique<Store>()) {}

OoDictionary::OoDictionary(const OoDictionary& other) : m_store(std::make_unique<Store>(other.GetStore())) {}

OoDictionary& OoDictionary::operator=(const OoDictionary& other) {
  // The new store is complete before the old one is replaced, so a failed copy leaves this
  // dictionary unchanged.
  if (this != &other) m_store = std::make_unique<Store>(other.GetStore());
  return *this;
}

OoDictionary::~OoDictionary() {
  // Tests the pointer directly, because an exception thrown by GetStore would end the program
  // here.
  if (m_store) m_store->clear();
}

OoDictionary::Store& OoDictionary::GetStore() {
  if (!m_store) throw std::runtime_error("Map pointer invalid.");
  return *m_store;
}

const OoDictionary::Store& OoDictionary::GetStore() const {
  if (!m_store) throw std::runtime_error("Map pointer invalid.");
  return *m_store;
}

void OoDictionary::SetNumber(const std::string& name, double value) {
  // The stream's general format with precision 15 and upper case is "%.15G";
  // the classic locale keeps the text in the "C" number format whatever the
  // global locale is.
  std::ostringstream out;
  out.imbue(std::locale::classic());
  // Fifteen digits are kept: 0.1 is stored as "0.1", 1e20 as "1E+20" and a third as
  // "0.333333333333333".
  out << std::uppercase << std::setprecision(15) << value;
  GetStore()[name] = OoValue(out.str());
}

void OoDictionary::SetValue(const std::string& name, const OoValue& value) { GetStore()[name] = value; }

bool OoDictionary::GetValue(const std::string& name, OoValue& value) const {
  const Store& store = GetStore();
  const auto it = store.find(name);
  // When the name is absent, value keeps what the caller had in it.
  if (it == store.end()) return false;
  value = it->second;
  return true;
}

int OoDictionary::GetCount() const { return static_cast<int>(GetStore().size()); }

void OoDictionary::GetEntry(int position, std::string& name, OoValue& value) const {
  const Store& store = GetStore();
  if (position < 0 || position >= static_cast<int>(store.size())) {
    name.clear();
    value = OoValue(static_cast<std::int16_t>(0));
    return;
  }
  auto it = store.begin();
  // Positions follow the store's own iteration order, as GetNames does, so both agree while the
  // dictionary is unchanged.
  std::advance(it, position);
  name = it->first;
  value = it->second;
}

OoStringArray OoDictionary::GetNames() const {
  OoStringArray names;
  for (const auto& entry : GetStore()) names.push_back(entry.first);
  return names;
}

void OoDictionary::Remove(const std::string& name) { GetStore().erase(name); }
