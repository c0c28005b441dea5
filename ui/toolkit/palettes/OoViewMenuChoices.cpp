/*
 * Copies the given choices into the base page before building its buttons, and handles the pop-out
 * click itself, passing other keys on to the base class.
 */
#include "ui/toolkit/palettes/OoViewMenuChoices.h"

#include "foundation/runtime/MainFramePosting.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/toolkit/windows/ToolkitMessages.h"

OoViewMenuChoices::OoViewMenuChoices(wxWindow* parent, const OoViewChoiceList& choices) : OoButtonDialog(parent) {
  Choices() = choices;
  BuildButtons();
}

void OoViewMenuChoices::Notify(const OoPropertyKey& key) {
  if (key.id == kCmdPopOutView) {
    PostToMainFrame(MsgCommand, kCmdPopOutView, 0);
    RestoreCurrentButton();
    return;
  }
  OoButtonDialog::Notify(key);
}
