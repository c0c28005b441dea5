/*
 * Moves a page's fields to its controls and back through one set of links. Opening the window
 * writes the fields out; leaving, OK and Apply all come down to Validate, which reads the controls
 * back. Only leaving shows the queued message, the other two just return the result.
 */
#include "ui/toolkit/dialogs/OoSmartPage.h"

#include "foundation/text/MessageCatalogue.h"
#include "ui/toolkit/desktop/HelpTopics.h"
#include "ui/toolkit/desktop/OoShellServices.h"
#include "ui/toolkit/controls/TooltipTexts.h"
#include "ui/toolkit/controls/TooltipWidth.h"
#include "ui/toolkit/windows/WindowEvents.h"

#include <wx/window.h>

#include <utility>

OoSmartPage::OoSmartPage(std::string caption, int id)
    : OoDialog(nullptr, id), OoSmartObjectBase(std::move(caption), id) {
  // Pages belong to their creator, never to their window.
  isModal = true;
}

bool OoSmartPage::Validate(int /*reason*/) { return links.ReadControls(); }

bool OoSmartPage::OnInitDialog() {
  if (!OoDialog::OnInitDialog()) return false;
  for (wxWindow* child : GetWindow()->GetChildren()) LimitTooltipWidth(child, TooltipMaxWidth());
  links.SetTarget(this);
  links.SetValidator(this);
  // The links outlive the window, so a page opened in a second run must not add them again.
  if (!m_linksDefined) {
    DefineLinks(links);
    m_linksDefined = true;
  }
  links.WriteAll();
  return true;
}

bool OoSmartPage::OnKeyDown(const OoKeyEvent& key) {
  if (key.key == kKeyTab) return false;
  if (key.key == kKeyF1 && !key.control && !key.shift) {
    if (helpId == 0) return false;
    ShowPopupHelp(helpId);
    return true;
  }
  if (key.key == kKeyReturn || key.key == kKeyEscape) return false;
  OoShellServices* services = GetShellServices();
  if (services == nullptr) return false;
  // Without a command target only Control combinations go on, to HandleKey; a plain F5 then
  // returns false.
  if (commandTarget != nullptr && services->TranslateAccelerator(key)) return true;
  return key.control && services->HandleKey(key);
}

void OoSmartPage::Notify(const OoPropertyKey& key) { links.OnControlChanged(key); }

bool OoSmartPage::OnKillActive() {
  if (Validate(1)) return true;
  ShowQueuedErrorOver(GetWindow());
  return false;
}

bool OoSmartPage::OnOK() { return Validate(1); }

bool OoSmartPage::OnApply() {
  // Set before the check, so IsApplied answers true even when OnOK refuses.
  applied = true;
  return OnOK();
}
