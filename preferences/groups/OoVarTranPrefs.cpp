/*
 * Builds the three limited integer entries of the VarTran group and hands the table out as a
 * single shared instance.
 */
#include "preferences/groups/OoVarTranPrefs.h"

#include "preferences/store/OoPreferenceGroups.h"

OoVarTranPrefs& GetVarTranPrefs() { return GetPreferenceSingleton<OoVarTranPrefs>(); }

OoVarTranPrefs::OoVarTranPrefs(std::unique_ptr<OoPreferenceInterface> store) : OoPreferences(std::move(store)) {
  // Indexing does not grow the table, so it is sized first. The values run default, minimum,
  // maximum.
  m_entries.resize(kEntryCount);
  m_entries[kVtPrecision] =
      OoPrefEntry("VtPrecision", kPrefInteger, kPrefGroupVarTran, OoValue(6), OoValue(0), OoValue(15));
  m_entries[kVtEstimationMethod] =
      OoPrefEntry("VtEstimationMethod", kPrefInteger, kPrefGroupVarTran, OoValue(6), OoValue(1), OoValue(8));
  m_entries[kVtMaxSymbolLength] =
      OoPrefEntry("VtMaxSymbolLength", kPrefInteger, kPrefGroupVarTran, OoValue(10), OoValue(4), OoValue(32));
}
