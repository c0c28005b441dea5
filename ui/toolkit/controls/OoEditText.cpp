/*
 * Runs a single edit field over a cached value that need not be text. The cache goes out through
 * FormatValue and comes back as the window's text, but only when the user has really altered what
 * was shown.
 */
#include "ui/toolkit/controls/OoEditText.h"

#include "ui/toolkit/windows/ToolkitMessages.h"
#include "ui/toolkit/wx/WxNativePeers.h"

#include <wx/textctrl.h>

#include <cstdint>

namespace {

// Border, tab stop, horizontal scrolling.
constexpr std::uint32_t kEditStyle = 0x00800000u | 0x00010000u | 0x0080u;
constexpr std::uint32_t kKeepsReturn = 0x1004u;
constexpr int kInPlaceEditorId = 999;
constexpr int kWantsEveryKey = 133;

}  // namespace

OoEditText::OoEditText(wxWindow* parent, int controlId) : OoControl(parent, controlId) {
  Spec().className = "EDIT";
  Spec().style |= kEditStyle;
}

bool OoEditText::ReadFromWindow() {
  const std::string text = GetWindowText();
  // An untouched field keeps its cached value as it is; storing the shown text regardless would
  // turn the value into its formatted form and report a change.
  if (text == FormatValue()) return false;
  ValueCache() = text;
  return true;
}

bool OoEditText::WriteToWindow() {
  SetWindowText(FormatValue());
  return true;
}

bool OoEditText::OnReflectedCommand(int code) { return code == 0x200 && ReadFromWindow(); }

bool OoEditText::PassKeyToParent(int key) {
  // Either bit of kKeepsReturn is enough to keep Return in the field.
  if (key == kKeyReturn) return (GetSpec().style & kKeepsReturn) == 0;
  return EditFieldPassesKey(GetPeer(), key, KeyControlDown(), KeyShiftDown());
}

bool OoEditText::OnContextMenu(wxWindow*, const OoPoint& point) {
  if (GetControlId() != kInPlaceEditorId) return false;
  // y goes into the high 16 bits and x into the low ones: x 3, y 2 gives 0x00020003. The masks
  // stop a negative x from overwriting y.
  const long packed = (static_cast<long>(point.y & 0xFFFF) << 16) | (point.x & 0xFFFF);
  PostWindowMessage(GetParentWindow(), MsgContextMenu, 0, packed);
  return true;
}

bool OoEditText::GetDlgCode(int& code) {
  if (GetControlId() != kInPlaceEditorId) return false;
  code = kWantsEveryKey;
  return true;
}

bool OoEditText::SetValue(const OoPropertyKey& key, const OoValue& value) {
  auto* text = dynamic_cast<wxTextCtrl*>(GetPeer());
  if (key.tag == 0 && key.id == PropertyTag("selA")) {
    if (text != nullptr) text->SelectAll();
    return true;
  }
  if (key.tag == 0 && key.id == PropertyTag("appd")) {
    // The cache grows even without a window.
    ValueCache().Add(value);
    if (text != nullptr) {
      // WriteText inserts at the caret, so the caret has to go to the end first.
      text->SetInsertionPointEnd();
      text->WriteText(wxString::FromUTF8(value.ToString()));
    }
    return true;
  }
  return OoControl::SetValue(key, value);
}
