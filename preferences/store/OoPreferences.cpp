/*
 * Holds a preference table in memory and moves it to and from its store. Load, Save and
 * ReadMachineDefaults go through OnStoredEntries, which keeps keyless positions away from the
 * store and puts the results back at their indices. SetValue and the resets change memory alone,
 * while SetByName and SaveEntry write one entry at once. A null store is replaced by the default
 * one, so the methods use m_store without a check.
 */
#include "preferences/store/OoPreferences.h"

#include "foundation/text/LocalePunctuation.h"
#include "foundation/text/StringUtils.h"
#include "preferences/store/OoRegistryPreferences.h"

#include <algorithm>
#include <utility>

namespace {

// A position without a key is an unused place in its table, kept so that the
// entries after it keep their indices; no store reads or writes it.
bool IsUnusedPosition(const OoPrefEntry& entry) { return entry.key.empty(); }

// Runs a store operation on the entries that hold a preference.
template <class StoreCall>
bool OnStoredEntries(std::vector<OoPrefEntry>& entries, StoreCall call) {
  if (std::none_of(entries.begin(), entries.end(), IsUnusedPosition)) return call(entries);
  std::vector<OoPrefEntry> stored;
  std::vector<std::size_t> positions;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (IsUnusedPosition(entries[i])) continue;
    stored.push_back(entries[i]);
    positions.push_back(i);
  }
  const bool result = call(stored);
  // Results go back even when the call failed, since a store may change entries before it returns
  // false. With the keys A, empty, B the positions are 0 and 2, so stored[1] returns to index 2;
  // the call must keep the number and order of the entries.
  for (std::size_t k = 0; k < positions.size(); ++k) entries[positions[k]] = std::move(stored[k]);
  return result;
}

}  // namespace

OoPreferences::OoPreferences(std::unique_ptr<OoPreferenceInterface> store)
    : m_store(store ? std::move(store) : MakeDefaultPreferenceStore()) {}

OoPreferences::OoPreferences(const OoPreferences& other)
    : m_entries(other.m_entries), m_store(other.m_store->CreateDefault()) {}

OoPreferences& OoPreferences::operator=(const OoPreferences& other) {
  CopyStoreFrom(other);
  return *this;
}

OoPreferences::~OoPreferences() = default;

bool OoPreferences::Load() {
  // Must be in place before the store call and last until it returns, so that numbers are
  // converted with a decimal point.
  OoGlobalLocaleScope inC("C");
  return OnStoredEntries(m_entries, [this](auto& entries) { return m_store->ReadAll(entries); });
}

bool OoPreferences::Save() {
  OoGlobalLocaleScope inC("C");
  return OnStoredEntries(m_entries, [this](auto& entries) { return m_store->WriteAll(entries); });
}

void OoPreferences::ResetToDefaults() {
  for (OoPrefEntry& entry : m_entries) entry.current = entry.defaultValue;
}

bool OoPreferences::ReadMachineDefaults(const std::string& productKey) {
  return OnStoredEntries(
      m_entries, [this, &productKey](auto& entries) { return m_store->ReadMachineDefaults(productKey, entries); });
}

void OoPreferences::SetStore(std::unique_ptr<OoPreferenceInterface> store) {
  m_store = store ? std::move(store) : MakeDefaultPreferenceStore();
}

void OoPreferences::CopyStoreFrom(const OoPreferences& other) {
  // Without this check a self-assignment would exchange the table's store for a fresh one on the
  // default location.
  if (this == &other) return;
  m_entries = other.m_entries;
  m_store = other.m_store->CreateDefault();
}

std::ptrdiff_t OoPreferences::FindByName(const std::string& name) const {
  const std::string wanted = ToLower(name);
  // Unused positions have empty keys, so an empty name would otherwise match the first of them.
  if (wanted.empty()) return -1;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    if (ToLower(m_entries[i].key) == wanted) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

bool OoPreferences::ResetEntryByName(const std::string& name) {
  const std::ptrdiff_t i = FindByName(name);
  if (i < 0) return false;
  m_entries[i].current = m_entries[i].defaultValue;
  return true;
}

bool OoPreferences::SetByName(const std::string& key, const OoValue& value) {
  const std::ptrdiff_t i = FindByName(key);
  if (i < 0) return false;
  m_entries[i].current = value;
  // The store gets the entry by reference, so an out-of-range value comes back as its default. A
  // failed write does not bring the old value back.
  return m_store->WriteEntry(m_entries[i]);
}

OoValue OoPreferences::GetValue(std::size_t index) const { return m_entries.at(index).current; }

OoValue OoPreferences::GetDefault(std::size_t index) const { return m_entries.at(index).defaultValue; }

void OoPreferences::SetValue(std::size_t index, const OoValue& value) { m_entries.at(index).current = value; }

bool OoPreferences::SaveEntry(std::size_t index) {
  OoPrefEntry& entry = m_entries.at(index);
  return !IsUnusedPosition(entry) && m_store->WriteEntry(entry);
}

OoStringArray OoPreferences::ListLabels() const {
  OoStringArray labels;
  labels.reserve(m_entries.size());
  for (const OoPrefEntry& entry : m_entries) labels.push_back(entry.label);
  return labels;
}
