#include "ui/shell/preferences/OoEditMiscPrefs.h"

#include "document/files/OoFileName.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/RememberedOptions.h"
#include "preferences/store/OoPreferenceGroups.h"
#include "preferences/store/OoPreferences.h"
#include "ui/toolkit/dialogs/FileDialogs.h"
#include "ui/toolkit/controls/OoControlLinks.h"

#include <vector>

namespace {

// Every table may be reset; the groups marked so are spared all the same.
constexpr int kResetEveryGroup = -1;

// The fonts and colours read again, which hands them to the drawing layer.
void ReloadFontsAndColors() {
  GetFontPrefs().Load();
  GetColorPrefs().Load();
}

}  // namespace

OoEditMiscPrefs::OoEditMiscPrefs() : OoPreferencePage("Advanced", kMiscPageTemplate) {}

void OoEditMiscPrefs::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kMiscStatusText, "titl"), OoLink(&status)});
}

void OoEditMiscPrefs::Refresh() {
  InitAllPreferences();
  status = "Preferences refreshed.";
  ReloadFontsAndColors();
}

void OoEditMiscPrefs::LoadFromFile() {
  OoFileName chosen;
  if (!AskScriptFileToOpen(chosen)) return;
  std::vector<OoPreferences*> refused;
  if (OoPreferences::ImportAll(chosen.GetPath(), &refused)) {
    InitAllPreferences();
    status = "New preferences have been loaded.";
  } else if (!refused.empty()) {
    // Read but not stored: the values read hold for this session.
    status = "New preferences have been loaded, but could not be saved.";
    ReportPreferenceWriteFailure(*refused.front());
  } else {
    status = "Invalid preference document.";
    QueueMessage(kMsgInvalidPreferenceDocument);
    ShowQueuedErrorOver(GetWindow());
  }
  ReloadFontsAndColors();
}

void OoEditMiscPrefs::SaveToFile() {
  OoFileName chosen;
  if (!AskScriptFileToSave(chosen)) return;
  // The script command's export, whose answer is always true; the page
  // wants to know whether the file was written.
  if (OoPreferences::ExportAll(chosen.GetPath())) {
    status = "Preferences have been saved.";
    return;
  }
  QueueMessage(kMsgCannotWrite, chosen.GetPath(), std::string("The preferences could not be saved."));
  ShowQueuedErrorOver(GetWindow());
}

void OoEditMiscPrefs::ResetAll() {
  std::vector<OoPreferences*> refused;
  if (ResetAllPreferences(kResetEveryGroup, true, &refused)) {
    status = "Preferences reset to default.";
  } else {
    status = "Preferences reset to default, but could not be saved.";
    ReportPreferenceWriteFailure(*refused.front());
  }
  ReloadFontsAndColors();
}

bool OoEditMiscPrefs::Validate(OoControlLinks& links, int what) {
  if (what < kMiscRefreshButton || what > kMiscResetButton) return true;
  SetModified();
  status.clear();
  links.WriteControls(kMiscStatusText);
  if (what == kMiscRefreshButton) Refresh();
  if (what == kMiscLoadButton) LoadFromFile();
  if (what == kMiscSaveButton) SaveToFile();
  if (what == kMiscResetButton) ResetAll();
  return true;
}
