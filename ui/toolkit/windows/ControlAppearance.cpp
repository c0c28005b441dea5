/*
 * Reaches the native window behind a control through PeerOf and changes it in place. An icon laid
 * over a control is a separate sibling window, found again by its id, so no list of icons is kept.
 * Once ShowIconOverControl has made one, ShowControl and IsControlShown act on that icon instead
 * of the control.
 */
#include "ui/toolkit/windows/ControlAppearance.h"

#include "ui/toolkit/dialogs/OoDialog.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/toolkit/desktop/ResourceLoaders.h"

#include <wx/font.h>
#include <wx/icon.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace {

// The icon windows are children of the dialog under this offset of their
// control's id.
constexpr int kIconWindowOffset = 20000;

wxWindow* PeerOf(OoWnd* control) { return control != nullptr ? control->GetPeer() : nullptr; }

// Control 1001 has its icon at id 21001 under the same parent; null until ShowIconOverControl has
// made one.
wxWindow* IconWindowOf(OoWnd* control) {
  wxWindow* peer = PeerOf(control);
  if (peer == nullptr || peer->GetParent() == nullptr) return nullptr;
  return peer->GetParent()->FindWindow(control->GetControlId() + kIconWindowOffset);
}

}  // namespace

void SetWrappedStaticText(OoWnd* control, const std::string& text) {
  auto* label = dynamic_cast<wxStaticText*>(PeerOf(control));
  if (label == nullptr) return;
  // Read before the text changes, because a label may resize itself to fit its new text.
  const wxSize size = label->GetSize();
  label->SetLabel(wxString::FromUTF8(text));
  if (size.GetWidth() > 0) label->Wrap(size.GetWidth());
  // The label keeps its place's size whatever its text.
  label->SetSize(size);
}

std::string GetShownStaticText(OoWnd* control) {
  auto* label = dynamic_cast<wxStaticText*>(PeerOf(control));
  return label != nullptr ? label->GetLabel().utf8_string() : std::string();
}

void ShowControl(OoWnd* control, bool shown) {
  wxWindow* peer = PeerOf(control);
  if (peer == nullptr) return;
  if (wxWindow* icon = IconWindowOf(control)) {
    // The place stays hidden under its icon.
    icon->Show(shown && icon->GetClientData() != nullptr);
    return;
  }
  peer->Show(shown);
}

bool IsControlShown(OoWnd* control) {
  if (wxWindow* icon = IconWindowOf(control)) return icon->IsShown();
  wxWindow* peer = PeerOf(control);
  return peer != nullptr && peer->IsShown();
}

void SetControlFont(OoWnd* control, const std::string& face, int pixelHeight, bool bold) {
  wxWindow* peer = PeerOf(control);
  if (peer == nullptr) return;
  wxFont font(wxFontInfo().Family(wxFONTFAMILY_SWISS).FaceName(wxString::FromUTF8(face)).Bold(bold));
  // Width 0 leaves the character width to follow from the height.
  font.SetPixelSize(wxSize(0, pixelHeight));
  peer->SetFont(font);
}

void SetControlTextColor(OoWnd* control, const OoColor& color) {
  if (wxWindow* peer = PeerOf(control)) peer->SetForegroundColour(wxColour(color.Red(), color.Green(), color.Blue()));
}

void ShowIconOverControl(OoDialog& dialog, int controlId, int iconId) {
  OoWnd* control = dialog.FindControl(controlId);
  wxWindow* place = PeerOf(control);
  if (place == nullptr || place->GetParent() == nullptr) return;
  // An earlier call has hidden the place itself, so an existing icon window also counts as a shown
  // place; otherwise a second icon would stay hidden.
  const bool placeShown = place->IsShown() || IconWindowOf(control) != nullptr;
  auto* icon = dynamic_cast<wxStaticBitmap*>(IconWindowOf(control));
  if (icon == nullptr) {
    icon = new wxStaticBitmap(place->GetParent(), controlId + kIconWindowOffset, wxNullBitmap, place->GetPosition(),
                              place->GetSize());
  }
  place->Hide();
  // With id 0 the icon window stays but is hidden and unmarked, so a later ShowControl(true) does
  // not bring it up; the next icon reuses it.
  const wxIcon loaded = iconId != 0 ? LoadIconResource(iconId) : wxIcon();
  // The client data marks an icon that has a picture to show.
  icon->SetClientData(loaded.IsOk() ? icon : nullptr);
  if (loaded.IsOk()) icon->SetIcon(loaded);
  icon->Show(loaded.IsOk() && placeShown);
}
