/*
 * Ties a smart object's fields to a palette page's controls. The constructor has the object define
 * its links, AttachControls fills the controls from the fields, and Notify runs a change through
 * the links before passing it to the listener.
 */
#include "ui/views/graphs/OoSmartToolPage.h"

#include "ui/toolkit/dialogs/OoSmartObject.h"
#include "ui/toolkit/windows/OoWindow.h"

OoSmartToolPage::OoSmartToolPage(OoSmartObject& object, wxWindow* parent, int dialogId)
    : OoToolDialog(parent, dialogId) {
  m_links.SetTarget(this);
  m_links.SetValidator(&object);
  object.DefineLinks(m_links);
}

void OoSmartToolPage::AttachControls() {
  OoToolDialog::AttachControls();
  m_links.WriteAll();
}

void OoSmartToolPage::Notify(const OoPropertyKey& key) {
  // The focus is noted before the change is handled. Afterwards the pointer is only compared, and
  // it is used again only if it is still among the controls.
  OoWnd* focused = nullptr;
  for (OoWnd* control : Controls())
    if (control != nullptr && HasFocus(*control)) focused = control;
  m_links.OnControlChanged(key);
  PassOn(key);
  // The page's controls are looked up again: the listener may have rebuilt them.
  if (focused != nullptr)
    for (OoWnd* control : Controls())
      if (control == focused) focused->SetFocus();
}

void OoSmartToolPage::PassOn(const OoPropertyKey& key) { OoToolDialog::Notify(key); }
