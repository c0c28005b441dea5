/*
 * Fills the table from a fixed list of rows whose position is the entry's index.
 */
#include "preferences/groups/OoGraphColumnMatrixPrefs.h"

#include "preferences/store/OoPreferenceGroups.h"

OoGraphColumnMatrixPrefs& GetGraphColumnMatrixPrefs() { return GetPreferenceSingleton<OoGraphColumnMatrixPrefs>(); }

OoGraphColumnMatrixPrefs::OoGraphColumnMatrixPrefs(std::unique_ptr<OoPreferenceInterface> store)
    : OoPreferences(std::move(store)) {
  struct Row {
    // Spell keys out in full: the Group row's prefix differs from the others'.
    const char* key;
    int shown;
  };
  // In index order.
  static constexpr Row kRows[] = {
      {"GraphColumnPref_StdOrder", 0},    {"GraphColumnPref_Run", 1},      {"GraphColumnPref_Block", 1},
      {"GraphColumnMatrixPref_Group", 1}, {"GraphColumnPref_DesignID", 0}, {"GraphColumnPref_SpaceType", 0},
      {"GraphColumnPref_BuildType", 0},   {"GraphColumnPref_Factors", 1},  {"GraphColumnPref_Responses", 1},
  };
  // Checks the count, not the order, which has to follow Index.
  static_assert(std::size(kRows) == kEntryCount);
  m_entries.reserve(kEntryCount);
  for (const Row& row : kRows) {
    // An integer entry, matching the int that SetShown stores.
    m_entries.emplace_back(row.key, kPrefInteger, kPrefGroupGraphColumnMatrix, OoValue(row.shown));
  }
}
