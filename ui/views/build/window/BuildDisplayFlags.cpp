/*
 * Holds both switches in one function-local static that the accessors read and write directly.
 * Nothing here writes to the preferences, so a setter's change lasts only until
 * ReadBuildDisplayFlags runs again.
 */
#include "ui/views/build/window/BuildDisplayFlags.h"

#include "preferences/groups/OoGeneralPrefs.h"

namespace {

struct DisplayFlags {
  bool showDescription = true;
  bool factorsAsRows = true;
};

DisplayFlags& Flags() {
  static DisplayFlags flags;
  return flags;
}

}  // namespace

void ReadBuildDisplayFlags() {
  const OoGeneralPrefs& prefs = GetGeneralPrefs();
  // The preference is stored the other way round: 0 gives true.
  Flags().showDescription = prefs.GetInt(OoGeneralPrefs::kOmitDesignDescription) == 0;
  Flags().factorsAsRows = prefs.GetInt(OoGeneralPrefs::kFactorTableAsRows) != 0;
}

bool ShowDesignDescription() { return Flags().showDescription; }
void SetShowDesignDescription(bool show) { Flags().showDescription = show; }
bool HorizontalFactorEntry() { return Flags().factorsAsRows; }
void SetHorizontalFactorEntry(bool rows) { Flags().factorsAsRows = rows; }
