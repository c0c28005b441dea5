/*
 * Turns three bitmap ids and a state flag into the released and pressed pictures of a native
 * bitmap button. Each accepted set stores its value and refreshes both pictures. Ids set before
 * the window exists are only stored, and OnAttached applies them.
 */
#include "ui/toolkit/custom/OoBitmapButton.h"

#include "ui/toolkit/desktop/ResourceLoaders.h"
#include "ui/toolkit/windows/WindowEvents.h"

#include <wx/bmpbuttn.h>

#include <cstdint>

namespace {

constexpr std::uint32_t kOwnerDrawn = 11;

}  // namespace

OoBitmapButton::OoBitmapButton(wxWindow* parent, int controlId) : OoButton(parent, controlId, {}, true) {
  Spec().style |= kOwnerDrawn;
}

bool OoBitmapButton::SetValue(const OoPropertyKey& key, const OoValue& value) {
  if (key.tag != 0) return false;
  if (key.id == PropertyTag("bmid"))
    m_normalId = value.ToInt();
  else if (key.id == PropertyTag("abid"))
    m_activeId = value.ToInt();
  else if (key.id == PropertyTag("fbid"))
    m_alternateId = value.ToInt();
  else if (key.id == PropertyTag("focu"))
    m_stateFlag = value.ToInt() != 0;
  else
    return false;
  ShowBitmaps();
  return true;
}

void OoBitmapButton::OnAttached() {
  OoButton::OnAttached();
  ShowBitmaps();
}

// With normal 10, active 11 and alternate 12, a clear flag gives 10 released and 12 pressed; a set
// flag gives 12 released and 11 pressed.
int OoBitmapButton::ShownBitmapId(bool pressed) const {
  if (!pressed) return m_stateFlag ? m_alternateId : m_normalId;
  return m_stateFlag ? m_activeId : m_alternateId;
}

void OoBitmapButton::ShowBitmaps() {
  // Null both before there is a window and when the window is not a bitmap button.
  auto* button = dynamic_cast<wxBitmapButton*>(GetPeer());
  if (button == nullptr) return;
  // A missing bitmap shows none.
  button->SetBitmapLabel(wxBitmapBundle(LoadBitmapById(ShownBitmapId(false))));
  button->SetBitmapPressed(wxBitmapBundle(LoadBitmapById(ShownBitmapId(true))));
}
