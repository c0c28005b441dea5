#pragma once
// OoPreferencePage: the base of every page of the preference sheets. The
// page copies its values from the preference tables when it is made
// (LoadValues, called by the derived constructor), lets the user edit them
// and, on OK or Apply, writes them back and saves the tables it wrote
// (StoreValues).
//
// Only a page the user has shown takes part: a page never shown is neither
// checked nor applied, so its tables are neither written nor saved. The
// first showing calls OnFirstShown (a page that loads late does it there).
// Apply reads and checks every control (a failure shows the queued message
// and keeps the sheet open), stores, clears the modified flag and marks the
// page applied; the page's OK step after it checks nothing more.
//
// A table that could not be saved is noted with its file (SaveTable); the
// sheet reports the first such file once, after its run
// (ReportFailedPreferenceSaves).
#include "ui/toolkit/dialogs/OoSmartPage.h"

#include <string>
#include <vector>

class OoPreferences;

class OoPreferencePage : public OoSmartPage {
 public:
  OoPreferencePage(std::string title, int templateId);

  // The fields from the tables' current values.
  virtual void LoadValues() = 0;
  // The fields from the tables' default values; the tables are left alone.
  virtual void SetDefaults() = 0;
  // The fields into the tables, each written table saved (SaveTable).
  virtual void StoreValues() = 0;

  bool OnSetActive() override;
  bool OnApply() override;
  // The framework's plain OK: no second check.
  bool OnOK() override { return true; }

  bool WasShown() const { return m_shown; }
  bool IsModified() const override { return m_modified; }
  void SetModified(bool modified = true) { m_modified = modified; }

 protected:
  // Called once, when the page is first shown.
  virtual void OnFirstShown() {}
  // Saves the table; a failure notes the table's file for the sheet's report.
  static bool SaveTable(OoPreferences& table);

 private:
  bool m_shown = false;
  bool m_modified = false;
};

// Saves the table; a failure notes the table's file for the sheet's report
// (what SaveTable does, for pages built on OoSmartPage alone).
bool SavePreferenceTable(OoPreferences& table);

// The files of the saves that failed since the last call to
// ClearFailedPreferenceSaves, each once, in order.
const std::vector<std::string>& FailedPreferenceSaves();
void ClearFailedPreferenceSaves();
// Shows message 168 for the first failed file ("The preference file could
// not be written."), once, and forgets the failures. True when one was shown.
bool ReportFailedPreferenceSaves(void* parent);
