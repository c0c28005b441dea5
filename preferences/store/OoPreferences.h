#pragma once
// OoPreferences: a preference table, an ordered fixed list of typed entries
// with the store through which the table is loaded and saved.
//
// The named tables derive from it, fill their entries in their constructors
// and are reached through function-local singleton accessors, which build the
// table at its defaults on the default store without loading it. Code reads a
// setting by the table's accessor and the entry's fixed index.
#include "foundation/values/OoColor.h"
#include "foundation/values/OoStringArray.h"
#include "preferences/store/OoPrefEntry.h"
#include "preferences/store/OoPreferenceInterface.h"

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
  // Writes the one entry at the index through the store (false for an
  // unused position, one without a key: no store reads or writes those).
  bool SaveEntry(std::size_t index);
  // The labels of all entries in index order (empty for unlabelled entries).
  OoStringArray ListLabels() const;

  // ---- Colours and fixed-index getters --------------------------------------
  // A colour entry holds the colour as an int value (OoColor::ToInt).
  OoColor GetColor(std::size_t index) const { return OoColor::FromInt(GetInt(index)); }
  // Sets the current value to the colour, in memory only.
  void SetColor(std::size_t index, const OoColor& color) { SetValue(index, OoValue(color.ToInt())); }
  // Each getter reads the entry at the index in its name, whatever the table:
  // graph code calls them on the graph table, computations on the math table
  // (GetFlag1 is ShowDesignPoints on the one, ForceExponential on the other).
  bool GetFlag0() const { return GetFlag(0); }
  bool GetFlag1() const { return GetFlag(1); }
  bool GetFlag2() const { return GetFlag(2); }
  bool GetFlag3() const { return GetFlag(3); }
  bool GetFlag4() const { return GetFlag(4); }
  bool GetFlag5() const { return GetFlag(5); }
  int GetInt10() const { return GetInt(10); }
  bool GetFlag11() const { return GetFlag(11); }
  bool GetFlag12() const { return GetFlag(12); }
  bool GetFlag14() const { return GetFlag(14); }
  int GetInt15() const { return GetInt(15); }
  int GetInt16() const { return GetInt(16); }
  bool GetFlag17() const { return GetFlag(17); }
  bool GetFlag19() const { return GetFlag(19); }
  int GetInt24() const { return GetInt(24); }
  int GetInt25() const { return GetInt(25); }
  bool GetFlag28() const { return GetFlag(28); }
  bool GetFlag29() const { return GetFlag(29); }
  int GetInt30() const { return GetInt(30); }
  int GetInt31() const { return GetInt(31); }
  int GetInt32() const { return GetInt(32); }
  int GetInt34() const { return GetInt(34); }
  int GetFlag35() const { return GetInt(35); }  // the int, as its callers take it
  int GetInt36() const { return GetInt(36); }
  int GetInt39() const { return GetInt(39); }
  int GetInt43() const { return GetInt(43); }
  int GetInt44() const { return GetInt(44); }
  int GetInt45() const { return GetInt(45); }
  double GetDouble47() const { return GetDouble(47); }
  int GetInt50() const { return GetInt(50); }
  double GetDouble55() const { return GetDouble(55); }
  bool GetFlag60() const { return GetFlag(60); }
  bool GetFlag61() const { return GetFlag(61); }
  double GetDouble62() const { return GetDouble(62); }
  double GetDouble63() const { return GetDouble(63); }
  double GetDouble66() const { return GetDouble(66); }
  // ---- end of colours and fixed-index getters -------------------------------

  std::size_t GetEntryCount() const { return m_entries.size(); }
  const OoPrefEntry& GetEntry(std::size_t index) const { return m_entries.at(index); }
  const std::vector<OoPrefEntry>& GetEntries() const { return m_entries; }

  // Whole-set import and export through a preference file (all tables).
  // ImportAll reads every table from the file and then saves each to its own
  // store. False when the file could not be read, and then no table has
  // changed; false too when a save failed, and then the tables hold what was
  // read and those whose save failed go into `refused` when it is given.
  static bool ImportAll(const std::string& path, std::vector<OoPreferences*>* refused = nullptr);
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
