#include "ui/toolkit/ErrorDisplay.h"

#include "foundation/MessageCatalogue.h"
#include "foundation/OoValue.h"

#include <utility>

ErrorDisplay::ErrorDisplay(std::string shownText, int id, int templateId, bool withCheckbox)
    : OoDialog(nullptr, templateId), text(std::move(shownText)), messageId(id), showCheckbox(withCheckbox) {
  m_links.SetTarget(this);
  if (showCheckbox) m_links.Add({OoPropertyKey(kDoNotShowAgainControl), OoLink(&doNotShowAgain)});
}

bool ErrorDisplay::OnInitDialog() {
  if (!OoDialog::OnInitDialog()) return false;
  // The text is only shown: it has no binding that would read it back.
  SetValue(OoPropertyKey(kMessageTextControl), OoValue(text));
  m_links.WriteAll();
  return true;
}

void ErrorDisplay::OnChildNotify(int controlId, int /*code*/) {
  if (showCheckbox && controlId == kDoNotShowAgainControl) m_links.OnControlChanged(OoPropertyKey(controlId));
}

bool ErrorDisplay::Validate(int /*reason*/) { return true; }

int ErrorDisplay::GetHelpId() const { return kMessageHelpTopicBase + messageId; }
