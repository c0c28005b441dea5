/*
 * Runs a smart object as a modal dialog. DoModalWithParent builds an OoSmartDialog on the stack,
 * runs it and reduces its result to 1, -1 or 0. The dialog owns the view of the object and gives
 * it to the frame as content; OK goes through only when that view validates.
 */
#include "ui/toolkit/OoSmartObject.h"

#include "ui/toolkit/OoDialog.h"
#include "ui/toolkit/OoMenu.h"
#include "ui/toolkit/OoSmartView.h"

#include <utility>

OoSmartObjectBase::OoSmartObjectBase(std::string caption, int id)
    : dialogId(id), title(std::move(caption)), helpId(id) {}

OoSmartObjectBase::OoSmartObjectBase(int id) : dialogId(id), helpId(id) {}

int OoSmartObject::DoModal(int frameKind, const std::vector<std::string>& buttonLabels) {
  return DoModalWithParent(nullptr, frameKind, buttonLabels);
}

int OoSmartObject::DoModalWithParent(wxWindow* parent, int frameKind, const std::vector<std::string>& buttonLabels) {
  int result = 0;
  {
    OoSmartDialog frame(*this, parent != nullptr ? parent : GetActiveOrMainWindow(), frameKind, buttonLabels);
    // The pointer refers to a stack object, so it is cleared again before the frame goes out of
    // scope.
    runningDialog = &frame;
    if (optionsMenu != nullptr) frame.SetMenu(optionsMenu, kOptionsMenuTitle);
    // Replaces the help id that the dialog's constructor took from dialogId; 0 keeps that one.
    if (helpId != 0) frame.SetHelpId(helpId);
    result = frame.Run();
    runningDialog = nullptr;
  }
  if (result == 1 || result == 6) return 1;
  // Result 2 is told apart from the others only for frame kind 5; with another kind it gives 0.
  if (result == 2 && frameKind == 5) return -1;
  return 0;
}

OoSmartDialog::OoSmartDialog(OoSmartObject& object, wxWindow* parent, int frameKind,
                             const std::vector<std::string>& buttonLabels)
    : OoFrameDialog(parent, object.title, frameKind, buttonLabels),
      m_object(object),
      m_view(std::make_unique<OoSmartView>(object, nullptr)) {
  SetHelpId(object.dialogId);
  m_view->SetFrame(this);
  SetContent(m_view.get());
}

OoSmartDialog::~OoSmartDialog() = default;

void OoSmartDialog::OnOK() {
  if (m_view->Validate(1)) OoFrameDialog::OnOK();
}

void OoSmartDialog::InitLayout() {
  OoFrameDialog::InitLayout();
  if (m_object.optionsMenu != nullptr) m_object.optionsMenu->SetListener(m_view.get());
}
