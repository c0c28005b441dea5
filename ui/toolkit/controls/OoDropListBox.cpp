/*
 * Presents a wxChoice as a control whose value is the selected index. WriteToWindow moves the
 * index from the value cache to the window, and a selection command moves it back through
 * ReadFromWindow. SetValue and GetValue work on the window itself for the plain value and for the
 * shown text, and pass keys they don't know to OoControl.
 */
#include "ui/toolkit/controls/OoDropListBox.h"

#include "ui/toolkit/controls/OoComboBox.h"
#include "ui/toolkit/wx/WxNativePeers.h"

#include <wx/choice.h>

#include <cstdint>

namespace {

constexpr std::uint32_t kDropList = 3;
constexpr int kInPlaceListId = 998;
constexpr int kWantsEveryKey = 133;

// An index outside the list becomes wxNOT_FOUND, which clears the selection: with 3 items, 2
// selects the last one, while 3 and -1 select none.
void SelectIndex(wxChoice& choice, int index) {
  choice.SetSelection(index >= 0 && index < static_cast<int>(choice.GetCount()) ? index : wxNOT_FOUND);
}

}  // namespace

OoDropListBox::OoDropListBox(wxWindow* parent, int controlId) : OoControl(parent, controlId) {
  Spec().className = "COMBOBOX";
  Spec().style |= kDropList;
}

void OoDropListBox::OnAttached() { PassWheelToParent(*this); }

bool OoDropListBox::ReadFromWindow() {
  auto* choice = dynamic_cast<wxChoice*>(GetPeer());
  if (choice == nullptr) return false;
  ValueCache() = static_cast<std::int32_t>(choice->GetSelection());
  return true;
}

bool OoDropListBox::WriteToWindow() {
  auto* choice = dynamic_cast<wxChoice*>(GetPeer());
  if (choice == nullptr) return false;
  SelectIndex(*choice, GetValueCache().ToInt());
  return true;
}

// The cache is read only for code 1; without a wxChoice peer even that code reports no change.
bool OoDropListBox::OnReflectedCommand(int code) { return code == 1 && ReadFromWindow(); }

bool OoDropListBox::GetDlgCode(int& code) {
  if (GetControlId() != kInPlaceListId) return false;
  code = kWantsEveryKey;
  return true;
}

bool OoDropListBox::SetValue(const OoPropertyKey& key, const OoValue& value) {
  auto* choice = dynamic_cast<wxChoice*>(GetPeer());
  if (key.tag == 0 && key.id == PropertyTag("stng")) {
    if (choice == nullptr) return false;
    const int found = FindItemStartingWith(*choice, value.ToString());
    // A text that no item begins with leaves the current selection alone, and the answer is still
    // true.
    if (found != wxNOT_FOUND) choice->SetSelection(found);
    return true;
  }
  if (key.tag == 0 && key.id == PropertyTag("list")) {
    const std::string text = value.ToString();
    if (text == m_listText) return true;
    // Remembered before the peer is tested, so GetListText answers the new text even without a
    // window.
    m_listText = text;
    if (choice == nullptr) return true;
    // Must be taken before Clear, which drops the selection along with the items.
    const std::string shown = choice->GetStringSelection().utf8_string();
    choice->Clear();
    for (const std::string& item : SplitItemList(text)) choice->Append(wxString::FromUTF8(item));
    const int found = FindItemStartingWith(*choice, shown);
    if (found != wxNOT_FOUND) choice->SetSelection(found);
    return true;
  }
  if (key.id == 0 && key.tag == 0) {
    if (choice == nullptr) return false;
    SelectIndex(*choice, value.ToInt());
    return true;
  }
  return OoControl::SetValue(key, value);
}

bool OoDropListBox::GetValue(const OoPropertyKey& key, OoValue& value) {
  auto* choice = dynamic_cast<wxChoice*>(GetPeer());
  if (key.tag == 0 && key.id == PropertyTag("stng")) {
    value = GetWindowText();
    return true;
  }
  // The items can't be asked for by this key; value stays untouched.
  if (key.tag == 0 && key.id == PropertyTag("list")) return false;
  if (key.id == 0 && key.tag == 0) {
    if (choice == nullptr) return false;
    value = static_cast<std::int32_t>(choice->GetSelection());
    return true;
  }
  return OoControl::GetValue(key, value);
}
