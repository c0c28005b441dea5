#pragma once
// OoEditMiscPrefs: the "Manage Preferences" page (title "Advanced",
// template 5232), the only page of the preference manager. Its four buttons
// act on the whole preference document at once: reload every table from the
// store, import a preference file, export one, reset every table that may be
// reset to its defaults. A status line under the buttons tells the outcome.
// After a reload, an import and a reset the font and colour tables are read
// once more, which hands them to the drawing layer. Each action has taken
// effect when its button returns: applying the page stores nothing.
#include "ui/shell/preferences/OoPreferencePage.h"

#include <string>

inline constexpr int kMiscPageTemplate = 5232;
// Controls of template 5232.
inline constexpr int kMiscRefreshButton = 1701;
inline constexpr int kMiscLoadButton = 1702;
inline constexpr int kMiscSaveButton = 1703;
inline constexpr int kMiscResetButton = 1704;
inline constexpr int kMiscStatusText = 1705;

class OoEditMiscPrefs : public OoPreferencePage {
 public:
  OoEditMiscPrefs();

  void LoadValues() override {}
  void SetDefaults() override {}
  void StoreValues() override {}
  void DefineLinks(OoControlLinks& links) override;
  // One action per button, each clearing the status line first.
  bool Validate(OoControlLinks& links, int what) override;

  // The status line.
  std::string status;

 private:
  void Refresh();
  void LoadFromFile();
  void SaveToFile();
  void ResetAll();
};
