#include "ui/toolkit/dialogs/OoSmartObject.h"

#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "ui/toolkit/dialogs/DialogTemplateReader.h"
#include "ui/toolkit/dialogs/OoDialog.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/dialogs/OoSmartView.h"

#include <cstdio>
#include <exception>
#include <utility>

OoSmartObjectBase::OoSmartObjectBase(std::string caption, int id)
    : dialogId(id), title(std::move(caption)), helpId(id) {}

OoSmartObjectBase::OoSmartObjectBase(int id) : dialogId(id), helpId(id) {}

int OoSmartObject::DoModal(int frameKind, const std::vector<std::string>& buttonLabels) {
  return DoModalWithParent(nullptr, frameKind, buttonLabels);
}

int OoSmartObject::DoModalWithParent(wxWindow* parent, int frameKind, const std::vector<std::string>& buttonLabels) {
  // Without its template there is no page to show: the error names the
  // template and the run ends as a Cancel would.
  // The message boxes are smart objects too: one whose own template is
  // missing reports on standard error instead of asking for another box.
  try {
    LoadDialogTemplate(dialogId);
  } catch (const std::exception& error) {
    static bool reporting = false;
    if (reporting) {
      std::fprintf(stderr, "%s\n", error.what());
      return 0;
    }
    reporting = true;
    QueueMessage(kMsgPlainText, error.what());
    ShowQueuedError();
    reporting = false;
    return 0;
  }
  int result = 0;
  {
    OoSmartDialog frame(*this, parent != nullptr ? UsableOwnerFrom(parent) : GetActiveOrMainWindow(), frameKind,
                        buttonLabels);
    runningDialog = &frame;
    if (optionsMenu != nullptr) frame.SetMenu(optionsMenu, kOptionsMenuTitle);
    if (helpId != 0) frame.SetHelpId(helpId);
    frame.SetDefaultButton(defaultButton);
    result = frame.Run();
    runningDialog = nullptr;
  }
  if (result == 1 || result == 6) return 1;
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
  if (m_view->Validate(1)) {
    OoFrameDialog::OnOK();
    return;
  }
  // A check that refused may have queued its reason without showing it; the
  // range checks show theirs at once and leave nothing queued.
  ShowQueuedError();
}

void OoSmartDialog::InitLayout() {
  OoFrameDialog::InitLayout();
  if (m_object.optionsMenu != nullptr) m_object.optionsMenu->SetListener(m_view.get());
}
