#include "preferences/store/OoPreferenceGroups.h"

#include "foundation/text/StringUtils.h"
#include "preferences/groups/OoAppPrefs.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoCustDataPrefs.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "preferences/groups/OoGraphColumnMatrixPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/store/OoPreferences.h"
#include "preferences/store/OoTestPrefs.h"
#include "preferences/groups/OoVarTranPrefs.h"
#include "preferences/store/OoXMLPreferences.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t kRowCount = OoPreferenceGroups.size() - 1;  // the end marker excluded
constexpr int kLastNamedGroup = 22;

// A table without entries: what a slot without a bound accessor serves.
OoPreferences& GetUnboundPreferences() {
  static OoPreferences table;
  return table;
}

OoPreferences& GraphTable() { return GetGraphPrefs(); }
OoPreferences& ColorTable() { return GetColorPrefs(); }
OoPreferences& GeneralTable() { return GetGeneralPrefs(); }
OoPreferences& FontTable() { return GetFontPrefs(); }
OoPreferences& AppTable() { return GetAppPrefs(); }
OoPreferences& VarTranTable() { return GetVarTranPrefs(); }
OoPreferences& GraphColumnTable() { return GetGraphColumnMatrixPrefs(); }
OoPreferences& TestTable() { return GetTestPrefs(); }
OoPreferences& CustDataTable() { return GetCustDataPrefs(); }

// One slot per EPrefTable, in its order; a named table is bound on its own line.
std::atomic<PreferenceTableAccessor> g_accessors[kPrefTableCount] = {
    &GeneralTable,      // General
    nullptr,            // Math
    &GraphTable,        // Graph
    &FontTable,         // Font
    &ColorTable,        // Color
    &AppTable,          // App
    &VarTranTable,      // VarTran
    &GraphColumnTable,  // GraphColumn
    &TestTable,         // Test
    &CustDataTable,     // CustData
};

OoPreferences& TableOf(EPrefTable table) {
  const PreferenceTableAccessor accessor = g_accessors[static_cast<int>(table)].load();
  return accessor ? accessor() : GetUnboundPreferences();
}

bool IsUnbound(const OoPreferences& table) { return &table == &GetUnboundPreferences(); }

// The tables serving the rows (end marker excluded) that pass the filter, each
// once, in the order of their first row. A table serving several groups would
// otherwise be loaded, reset or saved once per group, with the same outcome.
// A slot without a table has nothing to load or save and is passed over.
template <class Filter>
std::vector<OoPreferences*> TablesOfRows(Filter accept) {
  std::vector<OoPreferences*> tables;
  for (std::size_t i = 0; i < kRowCount; ++i) {
    const OoPreferenceGroup& row = OoPreferenceGroups[i];
    if (!accept(row)) continue;
    OoPreferences* table = &GetPreferencesForGroup(row.id);
    if (IsUnbound(*table)) continue;
    if (std::find(tables.begin(), tables.end(), table) == tables.end()) tables.push_back(table);
  }
  return tables;
}

std::vector<OoPreferences*> AllTables() {
  return TablesOfRows([](const OoPreferenceGroup&) { return true; });
}

// Gives a table back its normal store when it leaves scope, whatever happens
// while it is pointed at an import or export file.
class StoreRestorer {
 public:
  explicit StoreRestorer(OoPreferences& table) : m_table(table) {}
  ~StoreRestorer() { m_table.SetStore(nullptr); }
  StoreRestorer(const StoreRestorer&) = delete;
  StoreRestorer& operator=(const StoreRestorer&) = delete;

 private:
  OoPreferences& m_table;
};

// Reads the table from the file on the path, on the table's normal store again afterwards.
bool ReadFromFile(OoPreferences& table, const std::string& path) {
  StoreRestorer restorer(table);
  table.SetStore(MakeXmlPreferenceStore(path));
  return table.Load();
}

// The current values of a table's entries, in index order.
std::vector<OoValue> CurrentValues(const OoPreferences& table) {
  std::vector<OoValue> values;
  values.reserve(table.GetEntryCount());
  for (std::size_t i = 0; i < table.GetEntryCount(); ++i) values.push_back(table.GetValue(i));
  return values;
}

void PutBack(OoPreferences& table, const std::vector<OoValue>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) table.SetValue(i, values[i]);
}

// Saves every table; false when a save failed, the tables whose save failed
// going into `refused` when it is given.
bool SaveEach(const std::vector<OoPreferences*>& tables, std::vector<OoPreferences*>* refused) {
  bool allSaved = true;
  for (OoPreferences* table : tables) {
    if (table->Save()) continue;
    allSaved = false;
    if (refused != nullptr) refused->push_back(table);
  }
  return allSaved;
}

}  // namespace

std::string GetPreferenceGroupName(int id) {
  for (const OoPreferenceGroup& row : OoPreferenceGroups) {
    if (row.id == id) return std::string(row.name);
  }
  return std::string(OoPreferenceGroups.back().name);
}

std::string GetPreferenceGroupNameChecked(int position) {
  return GetPreferenceGroupNameChecked(OoPreferenceGroups, position);
}

std::string GetPreferenceGroupNameChecked(std::span<const OoPreferenceGroup> groups, int position) {
  if (position < 0 || position >= static_cast<int>(groups.size())) return "ERROR";
  const OoPreferenceGroup& row = groups[position];
  return row.id == position ? std::string(row.name) : std::string("ERROR");
}

EPrefTable GetPreferenceTableOfGroup(int id) {
  switch (id) {
    case kPrefGroupMathDisplay:
    case kPrefGroupMathAnalysis:
    case kPrefGroupReml:
    case kPrefGroupEvaluation:
    case kPrefGroupOptimization:
    case kPrefGroupOptimal:
    case kPrefGroupAutoSelection:
      return EPrefTable::Math;
    case kPrefGroupAllGraphs:
    case kPrefGroupXYGraphs:
    case kPrefGroupSurfaceGraphs:
    case kPrefGroupEffectsGraphs:
      return EPrefTable::Graph;
    case kPrefGroupFont:
      return EPrefTable::Font;
    case kPrefGroupColor:
      return EPrefTable::Color;
    case kPrefGroupBrowser:
    case kPrefGroupHelp:
      return EPrefTable::App;
    case kPrefGroupVarTran:
      return EPrefTable::VarTran;
    case kPrefGroupGraphColumnMatrix:
      return EPrefTable::GraphColumn;
    case kPrefGroupTest:
      return EPrefTable::Test;
    case kPrefGroupCustomerData:
      return EPrefTable::CustData;
    default:  // 0, 15, 17, 21 and any unknown id
      return EPrefTable::General;
  }
}

PreferenceTableAccessor SetPreferenceTableAccessor(EPrefTable table, PreferenceTableAccessor accessor) {
  return g_accessors[static_cast<int>(table)].exchange(accessor);
}

OoPreferences& GetPreferencesForGroup(int id) { return TableOf(GetPreferenceTableOfGroup(id)); }

void InitAllPreferences() {
  // The tables share one file: it is read and parsed once for all of them.
  const OoPreferenceReadBatch batch;
  for (OoPreferences* table : AllTables()) table->Load();
}

bool ResetAllPreferences(int exceptId, bool save, std::vector<OoPreferences*>* refused) {
  const auto included = [exceptId](const OoPreferenceGroup& row) { return row.id != exceptId && !row.excluded; };
  const std::vector<OoPreferences*> tables = TablesOfRows(included);
  for (OoPreferences* table : tables) table->ResetToDefaults();
  return !save || SaveEach(tables, refused);
}

bool OoPreferences::ExportAll(const std::string& path) {
  bool allWritten = true;
  const auto exported = [](const OoPreferenceGroup& row) { return !row.excluded; };
  for (OoPreferences* table : TablesOfRows(exported)) {
    StoreRestorer restorer(*table);
    table->SetStore(MakeXmlPreferenceStore(path));
    if (!table->Save()) allWritten = false;
  }
  return allWritten;
}

bool OoPreferences::ImportAll(const std::string& path, std::vector<OoPreferences*>* refused) {
  // Every table is read before any is saved, so a file that cannot be read
  // for one table leaves them all as they were.
  const std::vector<OoPreferences*> tables = AllTables();
  std::vector<std::vector<OoValue>> before;
  for (OoPreferences* table : tables) {
    before.push_back(CurrentValues(*table));
    if (ReadFromFile(*table, path)) continue;
    for (std::size_t i = 0; i < before.size(); ++i) PutBack(*tables[i], before[i]);
    return false;
  }
  return SaveEach(tables, refused);
}

bool RestorePreferenceDefaults(const std::string& name, const std::string& groupName) {
  if (name.empty() && !groupName.empty()) {
    for (std::size_t i = 0; i < kRowCount; ++i) {
      const OoPreferenceGroup& row = OoPreferenceGroups[i];
      if (EqualsNoCase(std::string(row.name), groupName)) {
        OoPreferences& table = GetPreferencesForGroup(row.id);
        if (IsUnbound(table)) return true;
        table.ResetToDefaults();
        return table.Save();
      }
    }
  }
  if (!name.empty() || !groupName.empty()) {
    for (OoPreferences* table : AllTables()) {
      if (table->ResetEntryByName(name)) return table->Save();
    }
    return false;
  }
  return ResetAllPreferences(kPrefGroupCustomerData, true);
}

void RenameLegacyPrefName(std::string& key, std::string& groupName) {
  if (groupName == "DOptimal") groupName = "Optimal";
  if (key == "DOptimalExchange" || key == "OptimalExchange") {
    key = "OptimalExchanges";
  } else if (key == "DOptimalRandBoot") {
    key = "OptimalRandBoot";
  }
}

bool SetPreferenceValue(const std::string& key, const std::string& valueText, const std::string& groupName) {
  if (key.empty() || valueText.empty()) return false;
  std::string currentKey = key;
  std::string currentGroup = groupName;
  RenameLegacyPrefName(currentKey, currentGroup);

  int group = 0;
  for (const OoPreferenceGroup& row : OoPreferenceGroups) {
    if (row.id < 0 || row.id > kLastNamedGroup) continue;
    if (EqualsNoCase(std::string(row.name), currentGroup)) group = row.id;
  }
  return GetPreferencesForGroup(group).SetByName(currentKey, OoValue(valueText));
}
