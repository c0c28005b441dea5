#pragma once
// OoPreferences: a preference table, an ordered fixed list of typed entries
// with the store through which the table is loaded and saved.
//
// The named tables derive from it, fill their entries in their constructors
// and are reached through function-local singleton accessors, which build the
// table at its defaults on the default store without loading it. Code reads a
// setting by the table's accessor and the entry's fixed index.
#include "preferences/OoPrefEntry.h"
#include "preferences/OoPreferenceInterface.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class OoPreferences {
 public:
  // Takes ownership of the store; without one the table gets the default store
  // (MakeDefaultPreferenceStore).
  explicit OoPreferences(std::unique_ptr<OoPreferenceInterface> store = nullptr);
  // A copy holds the other table's entries and a fresh store of the same kind
  // (the other store's CreateDefault).
  OoPreferences(const OoPreferences& other);
  OoPreferences& operator=(const OoPreferences& other);
  virtual ~OoPreferences();

  // Reads the table from its store with the global locale switched to "C".
  // False when the store could not read it; entries not found keep their values.
  virtual bool Load();
  // Writes the table to its store with the global locale switched to "C".
  // Out-of-range values are set to their defaults on the way. Returns the
  // store's result, which most callers may ignore.
  bool Save();
  // Sets every current value to its default, in memory only.
  void ResetToDefaults();
  // Forwards to the store's machine-wide defaults.
  bool ReadMachineDefaults(const std::string& productKey);

  // Replaces the store (the old one is destroyed); null installs the default store.
  void SetStore(std::unique_ptr<OoPreferenceInterface> store);
  OoPreferenceInterface& GetStore() { return *m_store; }
  // Copies every entry of the other table and takes a fresh store made by the
  // other table's store (CreateDefault).
  void CopyStoreFrom(const OoPreferences& other);

  // Resets the first entry whose key matches the name case-insensitively;
  // false when none does. Memory only.
  bool ResetEntryByName(const std::string& name);
  // Sets the first entry whose key matches case-insensitively and writes it
  // through the store (with the range rule); false when no key matches or the
  // store could not write it.
  bool SetByName(const std::string& key, const OoValue& value);

  // Current value and default of the entry at the index (std::out_of_range
  // for an index outside the table).
  OoValue GetValue(std::size_t index) const;
  OoValue GetDefault(std::size_t index) const;
  // Typed reads of the entry at the index through the OoValue conversions: a
  // value that does not convert gives the kind's missing marker.
  int GetInt(std::size_t index) const { return GetValue(index).ToInt(); }
  double GetDouble(std::size_t index) const { return GetValue(index).ToDouble(); }
  bool GetFlag(std::size_t index) const { return GetValue(index).ToInt() != 0; }
  std::string GetText(std::size_t index) const { return GetValue(index).ToString(); }
  // Sets the current value of the entry at the index, in memory only.
  void SetValue(std::size_t index, const OoValue& value);
  // Writes the one entry at the index through the store.
  bool SaveEntry(std::size_t index);

  std::size_t GetEntryCount() const { return m_entries.size(); }
  const OoPrefEntry& GetEntry(std::size_t index) const { return m_entries.at(index); }
  const std::vector<OoPrefEntry>& GetEntries() const { return m_entries; }

  // Whole-set import and export through a preference file (all tables).
  static bool ImportAll(const std::string& path);
  static bool ExportAll(const std::string& path);

 protected:
  // Sized and filled once by the derived constructor; the position is the index.
  std::vector<OoPrefEntry> m_entries;

 private:
  // Index of the first entry whose key equals the name when both are
  // lower-cased; -1 when there is none.
  std::ptrdiff_t FindByName(const std::string& name) const;

  std::unique_ptr<OoPreferenceInterface> m_store;
};

// The process-wide table of a named table type: built on the first call, at
// its defaults on the default store and without loading (the start-up loads
// all tables), the same table ever after, destroyed at process exit. A named
// table's accessor is one line: `return GetPreferenceSingleton<OoMathPrefs>();`.
template <class Table>
Table& GetPreferenceSingleton() {
  static Table table;
  return table;
}
