#include "ui/toolkit/dialogs/ErrorDisplay.h"

#include "foundation/text/MessageCatalogue.h"
#include "ui/toolkit/controls/OoControlLinks.h"

#include <utility>

ErrorDisplay::ErrorDisplay(std::string shownText, int id, int templateId, bool withCheckbox)
    : OoSmartObject(templateId), text(std::move(shownText)), messageId(id), showCheckbox(withCheckbox) {
  helpId = kMessageHelpTopicBase + id;
}

bool ErrorDisplay::Validate(OoControlLinks& /*links*/, int /*what*/) { return true; }

void ErrorDisplay::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kMessageTextControl), OoLink(&text)});
  if (showCheckbox) links.Add({OoPropertyKey(kDoNotShowAgainControl), OoLink(&doNotShowAgain)});
}
