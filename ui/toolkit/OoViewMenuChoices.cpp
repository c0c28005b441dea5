/*
 * Shows the given view choices as buttons. The pop-out command is posted to the main frame and the
 * current button restored; other keys take the button dialog's usual path.
 */
#include "ui/toolkit/OoViewMenuChoices.h"

#include "foundation/MainFramePosting.h"
#include "ui/toolkit/OoView.h"
#include "ui/toolkit/ToolkitMessages.h"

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
