/*
 * Runs the life of a preference page, from first showing to storing, and collects the files of
 * failed saves in one list shared by all pages. Saving adds to that list, and the report empties
 * it.
 */
#include "ui/shell/preferences/OoPreferencePage.h"

#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "preferences/store/OoPreferences.h"
#include "preferences/store/OoXMLPreferences.h"

#include <algorithm>
#include <utility>

namespace {

std::vector<std::string>& FailedFiles() {
  static std::vector<std::string> files;
  return files;
}

}  // namespace

OoPreferencePage::OoPreferencePage(std::string title, int templateId) : OoSmartPage(std::move(title), templateId) {}

bool OoPreferencePage::OnSetActive() {
  if (!m_shown) {
    // Set before the call, so OnFirstShown cannot be entered a second time from within itself.
    m_shown = true;
    OnFirstShown();
  }
  return OoSmartPage::OnSetActive();
}

bool OoPreferencePage::OnApply() {
  if (!m_shown) return true;
  if (!links.ReadControls()) {
    ShowQueuedErrorOver(GetWindow());
    return false;
  }
  StoreValues();
  m_modified = false;
  return OoSmartPage::OnApply();
}

bool OoPreferencePage::SaveTable(OoPreferences& table) { return SavePreferenceTable(table); }

bool SavePreferenceTable(OoPreferences& table) {
  if (table.Save()) return true;
  const std::string file = PreferenceFileOf(table);
  std::vector<std::string>& files = FailedFiles();
  // A file is listed once, however many saves of it fail, so repeated Apply clicks do not pile up
  // entries.
  if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
  return false;
}

const std::vector<std::string>& FailedPreferenceSaves() { return FailedFiles(); }

void ClearFailedPreferenceSaves() { FailedFiles().clear(); }

bool ReportFailedPreferenceSaves(void* parent) {
  if (FailedFiles().empty()) return false;
  // Copied, not referenced, because the clear on the next line destroys the list's strings.
  const std::string file = FailedFiles().front();
  ClearFailedPreferenceSaves();
  QueueMessage(kMsgCannotWrite, file, std::string("The preference file could not be written."));
  ShowQueuedErrorOver(parent);
  return true;
}
