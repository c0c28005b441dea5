#pragma once
// Preference groups and the operations on all preference tables at once.
//
// Every entry belongs to a group; the group's name is the section name in the
// profile store and the element name in the preference file. Each group is
// served by exactly one table; one table may serve several groups. The
// whole-set operations walk the groups table in order.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class OoPreferences;

struct OoPreferenceGroup {
  int id;
  std::string_view name;
  bool excluded;  // left out of the export and of resetting all tables
};

// The groups in order, ended by a marker row whose id is -1. The names "misc"
// (ids 0 and 15) and "test" (id 19 and the marker) appear twice.
inline constexpr std::array<OoPreferenceGroup, 24> OoPreferenceGroups{{
    {0, "misc", false},
    {1, "mathDisplay", false},
    {2, "mathAnalysis", false},
    {3, "reml", false},
    {4, "allGraphs", false},
    {5, "xyGraphs", false},
    {6, "surfaceGraphs", false},
    {7, "effectsGraphs", false},
    {8, "font", false},
    {9, "color", false},
    {10, "evaluation", false},
    {11, "optimization", false},
    {12, "optimal", false},
    {13, "browser", false},
    {14, "varTran", false},
    {15, "misc", false},
    {16, "help", false},
    {17, "reports", false},
    {18, "graphColumnMatrix", false},
    {19, "test", true},
    {20, "customerData", true},
    {21, "debugFlags", false},
    {22, "autoSelection", false},
    {-1, "test", true},
}};

// Group ids used by the named tables.
enum EPrefGroup : int {
  kPrefGroupMiscOld = 0,
  kPrefGroupMathDisplay = 1,
  kPrefGroupMathAnalysis = 2,
  kPrefGroupReml = 3,
  kPrefGroupAllGraphs = 4,
  kPrefGroupXYGraphs = 5,
  kPrefGroupSurfaceGraphs = 6,
  kPrefGroupEffectsGraphs = 7,
  kPrefGroupFont = 8,
  kPrefGroupColor = 9,
  kPrefGroupEvaluation = 10,
  kPrefGroupOptimization = 11,
  kPrefGroupOptimal = 12,
  kPrefGroupBrowser = 13,
  kPrefGroupVarTran = 14,
  kPrefGroupMisc = 15,
  kPrefGroupHelp = 16,
  kPrefGroupReports = 17,
  kPrefGroupGraphColumnMatrix = 18,
  kPrefGroupTest = 19,
  kPrefGroupCustomerData = 20,
  kPrefGroupDebugFlags = 21,
  kPrefGroupAutoSelection = 22,
};

// Name of the first row with the id; "test" (the marker's name) for an id no row has.
std::string GetPreferenceGroupName(int id);
// Name of the row at the position when that row's id equals the position, else "ERROR".
std::string GetPreferenceGroupNameChecked(int position);
// The same over another groups table.
std::string GetPreferenceGroupNameChecked(std::span<const OoPreferenceGroup> groups, int position);

// The named tables, each serving one or more groups.
enum class EPrefTable {
  General,      // groups 0, 15, 17, 21 and any unknown id
  Math,         // 1, 2, 3, 10, 11, 12, 22
  Graph,        // 4 to 7
  Font,         // 8
  Color,        // 9
  App,          // 13, 16
  VarTran,      // 14
  GraphColumn,  // 18
  Test,         // 19
  CustData,     // 20
};
inline constexpr int kPrefTableCount = 10;

// The table that serves a group.
EPrefTable GetPreferenceTableOfGroup(int id);

// The singleton accessor of a table. Each named table binds its accessor to
// its slot; a slot without one is served by an empty table, so the whole-set
// operations pass over it.
using PreferenceTableAccessor = OoPreferences& (*)();
// Binds a slot and returns the accessor it had (null: none); binding null unbinds.
PreferenceTableAccessor SetPreferenceTableAccessor(EPrefTable table, PreferenceTableAccessor accessor);

// The table serving the group (built on first use by its accessor).
OoPreferences& GetPreferencesForGroup(int id);

// Loads every table, once per group row (the end marker excepted).
void InitAllPreferences();
// Resets every table, skipping excluded groups and the group exceptId, and saves
// each when save is set. -1 excepts nothing. False when a save failed: the
// tables are reset in memory all the same, and those whose save failed go
// into `refused` when it is given.
bool ResetAllPreferences(int exceptId, bool save, std::vector<OoPreferences*>* refused = nullptr);
// Resets one entry by key (any table) or, with an empty name, the whole table
// serving the named group, and saves it; both empty resets all tables but the
// excluded ones. False for a name no table has, and when the save failed.
bool RestorePreferenceDefaults(const std::string& name, const std::string& groupName);
// Sets one preference by key in the table chosen by the group name (empty or
// unknown: the general table) and writes it to that table's store. False for an
// empty key or value, an unknown key or a failed write.
bool SetPreferenceValue(const std::string& key, const std::string& valueText, const std::string& groupName);
// Maps old key and group names to the current ones.
void RenameLegacyPrefName(std::string& key, std::string& groupName);
