/*
 * Shows a builder's or another smart object's dialog inside a page and hands its cancel and its
 * keystrokes to that page. The page is held by reference and must outlive the dialog.
 */
#include "ui/views/build/entry/OoInfoDialog.h"

#include "ui/views/build/entry/OoBaseEntry.h"

#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/windows/OoSmartWindow.h"
#include "ui/toolkit/windows/ToolkitMessages.h"

namespace {

// The dialog's cancel command.
constexpr int kCancelCommand = 2;

}  // namespace

OoInfoDialog::OoInfoDialog(OoSmartWindow& page, int dialogId, const OoEntryStyle* style)
    : OoSmartView(page, dialogId), m_page(page), m_style(style) {}

OoInfoDialog::OoInfoDialog(OoSmartObject& object, OoSmartWindow& page, int dialogId, const OoEntryStyle* style)
    : OoSmartView(object, page.GetPeer(), dialogId), m_page(page), m_style(style) {}

void OoInfoDialog::OnOKCommand() {}

void OoInfoDialog::OnCancelCommand() {
  // Posted: the page may take the build a step back, which destroys this
  // dialog.
  PostWindowMessage(m_page.GetPeer(), MsgCommand, kCancelCommand, 0);
}

// The cast limits this to entry pages; for another kind of page the keystroke ends here, after the
// base class has handled it.
void OoInfoDialog::OnChildNotify(int controlId, int code) {
  OoSmartView::OnChildNotify(controlId, code);
  if (code != kNotifyEditChange) return;
  if (auto* entry = dynamic_cast<OoBaseEntry*>(&m_page)) entry->FieldEdited(*this, controlId);
}
