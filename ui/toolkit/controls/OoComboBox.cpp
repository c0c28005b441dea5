/*
 * Ties an editable combo box to the cached value and to properties for its text, item list,
 * selected index and appended text. SelectText is the common way to show a text, used by
 * WriteToWindow, the "stng" property and a list rebuild. Keys of the edit part enter through
 * OnPeerKeyDown, directly or by message, and the mouse wheel is handed to the parent window.
 */
#include "ui/toolkit/controls/OoComboBox.h"

#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/windows/ToolkitMessages.h"
#include "ui/toolkit/wx/WxNativePeers.h"

#include <wx/combobox.h>

#include <cstdint>

namespace {

constexpr std::uint32_t kDropDown = 2;
constexpr std::size_t kItemTextLimit = 256;
constexpr int kInPlaceEditorId = 991;
constexpr int kWantsEveryKey = 133;

}  // namespace

void PassWheelToParent(OoControl& control) {
  wxWindow* peer = control.GetPeer();
  if (peer == nullptr) return;
  // The event is not skipped, so the wheel does not step through the combo's items; without an
  // OoWindow as parent it is simply used up. The handler keeps a reference to the control, which
  // must outlive the peer's events.
  peer->Bind(wxEVT_MOUSEWHEEL, [&control](wxMouseEvent& event) {
    auto* parent = dynamic_cast<OoWindow*>(OoWnd::FromPeer(control.GetParentWindow()));
    if (parent == nullptr) return;
    // The flags add up: Shift gives 4, Control 8 and both together 12.
    int flags = 0;
    if (event.ShiftDown()) flags |= 4;
    if (event.ControlDown()) flags |= 8;
    const wxPoint at = event.GetPosition();
    parent->OnMouseWheel(flags, event.GetWheelRotation(), OoPoint{at.x, at.y}, event.GetLinesPerAction());
  });
}

OoComboBox::OoComboBox(wxWindow* parent, int controlId) : OoControl(parent, controlId) {
  Spec().className = "COMBOBOX";
  Spec().style |= kDropDown;
}

void OoComboBox::OnAttached() { PassWheelToParent(*this); }

bool OoComboBox::ReadFromWindow() {
  auto* combo = dynamic_cast<wxComboBox*>(GetPeer());
  if (combo == nullptr) return false;
  const int selected = combo->GetSelection();
  // Without a selected item the text in the edit part is the value.
  if (selected == wxNOT_FOUND) {
    ValueCache() = combo->GetValue().utf8_string();
  } else {
    const wxString item = combo->GetString(static_cast<unsigned>(selected));
    // An item of 255 characters is still taken; from 256 on the cached value stays as it was, and
    // the read answers true all the same.
    if (item.length() < kItemTextLimit) ValueCache() = item.utf8_string();
  }
  return true;
}

bool OoComboBox::WriteToWindow() {
  SelectText(GetValueCache().ToString());
  return true;
}

void OoComboBox::SelectText(const std::string& text) {
  auto* combo = dynamic_cast<wxComboBox*>(GetPeer());
  if (combo == nullptr) return;
  const int found = FindItemStartingWith(*combo, text);
  // For a matching item only the selection moves; the cache is set just for a text that has no
  // item.
  if (found != wxNOT_FOUND) {
    combo->SetSelection(found);
    return;
  }
  ValueCache() = text;
  // ChangeValue sends no text event, unlike SetValue, so showing a value is not reported as
  // typing.
  combo->ChangeValue(wxString::FromUTF8(text));
}

bool OoComboBox::OnReflectedCommand(int code) { return (code == 1 || code == 4) && ReadFromWindow(); }

bool OoComboBox::PassKeyToParent(int key) {
  // Outside OnPeerKeyDown the flag is down and every key passes.
  if (!m_keyFromEdit) return true;
  return EditFieldPassesKey(GetPeer(), key, KeyControlDown(), KeyShiftDown());
}

OoControl::KeyOutcome OoComboBox::OnPeerKeyDown(int key, bool control, bool shift) {
  // The flag is up only while HandleKeyDown runs, so that PassKeyToParent, asked during it,
  // applies the edit field's rule. Left up, it would put later keys under that rule as well.
  m_keyFromEdit = true;
  const KeyOutcome outcome = HandleKeyDown(key, control, shift);
  m_keyFromEdit = false;
  return outcome;
}

long OoComboBox::HandleMessage(int message, long wParam, long lParam) {
  if (message != MsgComboEditKey) return OoControl::HandleMessage(message, wParam, lParam);
  // The flags carry Control (8) and Shift (4) as the wheel's do.
  OnPeerKeyDown(static_cast<int>(wParam), (lParam & 8) != 0, (lParam & 4) != 0);
  // The outcome of the key is not passed on; the sender gets 0 in each case.
  return 0;
}

bool OoComboBox::GetDlgCode(int& code) {
  // Other combo boxes leave code untouched and answer false.
  if (GetControlId() != kInPlaceEditorId) return false;
  code = kWantsEveryKey;
  return true;
}

bool OoComboBox::SetValue(const OoPropertyKey& key, const OoValue& value) {
  auto* combo = dynamic_cast<wxComboBox*>(GetPeer());
  if (key.tag == 0 && key.id == PropertyTag("stng")) {
    SelectText(value.ToString());
    return true;
  }
  if (key.tag == 0 && key.id == PropertyTag("list")) {
    const std::string text = value.ToString();
    if (text == m_listText) return true;
    m_listText = text;
    if (combo == nullptr) return true;
    // Clear empties the edit part too, so the text is saved first and shown again afterwards. If
    // no new item matches it, SelectText puts it back as free text and into the cache.
    const std::string shown = combo->GetValue().utf8_string();
    combo->Clear();
    for (const std::string& item : SplitItemList(text)) combo->Append(wxString::FromUTF8(item));
    // The popup sizes itself to its items.
    SelectText(shown);
    return true;
  }
  if (key.id == 0 && key.tag == 0) {
    if (combo == nullptr) return false;
    const int index = value.ToInt();
    // An index outside the list clears the selection: with 3 items, both -1 and 3 do so. The cache
    // is not changed here.
    combo->SetSelection(index >= 0 && index < static_cast<int>(combo->GetCount()) ? index : wxNOT_FOUND);
    return true;
  }
  if (key.tag == 0 && key.id == PropertyTag("selA")) {
    if (combo != nullptr) combo->SelectAll();
    return true;
  }
  if (key.tag == 0 && key.id == PropertyTag("appd")) {
    ValueCache().Add(value);
    if (combo != nullptr) {
      // WriteText inserts at the caret, so the caret must go to the end for the text to be
      // appended.
      combo->SetInsertionPointEnd();
      combo->WriteText(wxString::FromUTF8(value.ToString()));
    }
    return true;
  }
  return OoControl::SetValue(key, value);
}

bool OoComboBox::GetValue(const OoPropertyKey& key, OoValue& value) {
  auto* combo = dynamic_cast<wxComboBox*>(GetPeer());
  if (key.tag == 0 && key.id == PropertyTag("stng")) {
    value = GetWindowText();
    return true;
  }
  // The item list can be set but not read back through this property.
  if (key.tag == 0 && key.id == PropertyTag("list")) return false;
  if (key.id == 0 && key.tag == 0) {
    if (combo == nullptr) return false;
    // Gives -1 (wxNOT_FOUND) while no item is selected.
    value = static_cast<std::int32_t>(combo->GetSelection());
    return true;
  }
  return OoControl::GetValue(key, value);
}
