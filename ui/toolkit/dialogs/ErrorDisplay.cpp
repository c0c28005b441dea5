/*
 * Links a message box's text and check box to this object's fields and can put a question icon
 * beside the text. DecoratePage looks the text control up on the page, so that control has to
 * exist before the call.
 */
#include "ui/toolkit/dialogs/ErrorDisplay.h"

#include "foundation/text/MessageCatalogue.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/controls/PlainWindows.h"

#include <wx/artprov.h>
#include <wx/statbmp.h>
#include <wx/window.h>

#include <algorithm>
#include <utility>

namespace {

// Room between the icon and the text.
constexpr int kIconGap = 8;

}  // namespace

ErrorDisplay::ErrorDisplay(std::string shownText, int id, int templateId, bool withCheckbox)
    : OoSmartObject(templateId), text(std::move(shownText)), messageId(id), showCheckbox(withCheckbox) {
  helpId = kMessageHelpTopicBase + id;
}

bool ErrorDisplay::Validate(OoControlLinks& /*links*/, int /*what*/) { return true; }

void ErrorDisplay::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kMessageTextControl), OoLink(&text)});
  // Without the check box nothing is linked to doNotShowAgain here.
  if (showCheckbox) links.Add({OoPropertyKey(kDoNotShowAgainControl), OoLink(&doNotShowAgain)});
}

void ErrorDisplay::DecoratePage(wxWindow& page) {
  if (!questionIcon) return;
  const wxBitmap icon = wxArtProvider::GetBitmap(wxART_QUESTION, wxART_MESSAGE_BOX);
  wxWindow* message = FindChildWindow(&page, kMessageTextControl);
  if (!icon.IsOk() || message == nullptr) return;
  const wxRect place = message->GetRect();
  auto* image = new wxStaticBitmap(&page, kQuestionIconControl, icon, wxPoint(place.x, place.y));
  const int shift = image->GetSize().GetWidth() + kIconGap;
  // An icon 32 wide gives a shift of 40: a text at x 10, 200 wide, moves to 50 and becomes 160
  // wide. The width never falls below 1.
  message->SetSize(place.x + shift, place.y, std::max(place.width - shift, 1), place.height);
}
