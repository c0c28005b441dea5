#include "ui/toolkit/OoControl.h"

#include "ui/toolkit/OoShellServices.h"
#include "ui/toolkit/OoWindow.h"
#include "ui/toolkit/ToolkitMessages.h"
#include "ui/toolkit/WindowEvents.h"
#include "ui/toolkit/wx/WxPeers.h"

#include <wx/window.h>

#include <algorithm>
#include <cctype>

namespace {

// The key-mask bit that captures a key; 0 for keys never captured.
std::uint32_t CaptureBitOf(int key) {
  switch (key) {
    case kKeyTab:
      return OoControl::kPassTab;
    case kKeyReturn:
      return OoControl::kPassReturn;
    case kKeySpace:
      return OoControl::kPassSpace;
    case kKeyPageUp:
    case kKeyPageDown:
    case kKeyUp:
    case kKeyDown:
      return OoControl::kPassUpDown;
    case kKeyEnd:
    case kKeyHome:
    case kKeyLeft:
    case kKeyRight:
      return OoControl::kPassLeftRight;
    default:
      return 0;
  }
}

bool IsGeneralText(const std::string& text) {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "general";
}

}  // namespace

OoControl::OoControl(wxWindow* parent, int controlId) : OoWnd(parent) { Spec().id = controlId; }

bool OoControl::PassKeyToParent(int) { return true; }
void OoControl::OnContextMenu(wxWindow*, const OoPoint&) {}
bool OoControl::ReadFromWindow() { return false; }
bool OoControl::WriteToWindow() { return false; }

bool OoControl::Redisplay() {
  const OoValue kept = m_valueCache;
  const std::string shown = FormatValue();
  bool answer = ReadFromWindow();
  const std::string read = FormatValue();
  m_valueCache = shown;
  if (answer && read != shown) answer = WriteToWindow();
  m_valueCache = kept;
  return answer;
}

int OoControl::CreateWnd(const OoWindowSpec* spec) {
  const int id = GetControlId();
  if (spec != nullptr) {
    OoWindowSpec copy = *spec;
    copy.id = id;
    Spec() = copy;
  }
  const int made = OoWnd::CreateWnd(nullptr);
  if (made != 0) BindKeys();
  return made;
}

void OoControl::BindKeys() {
  wxWindow* peer = GetPeer();
  peer->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
    const int key = Win32KeyCode(event.GetKeyCode());
    const KeyOutcome outcome = HandleKeyDown(key, event.ControlDown(), event.ShiftDown());
    if (outcome == kKeyDefault) {
      event.Skip();
      return;
    }
    if (outcome == kKeyToParent) {
      auto* parent = dynamic_cast<OoWindow*>(OoWnd::FromPeer(GetParentWindow()));
      if (parent != nullptr) parent->HandleKey(key, OoKeyEvent::kKeyDown, event.ControlDown(), event.ShiftDown());
    }
  });
  peer->Bind(wxEVT_CHAR, [this](wxKeyEvent& event) {
    if (AcceptsCharacter(static_cast<int>(event.GetUnicodeKey()))) event.Skip();
  });
}

bool OoControl::OnReflectedCommand(int) { return ReadFromWindow(); }

bool OoControl::HandleReflectedNotify(int code) {
  if (!OnReflectedCommand(code)) return false;
  ReadFromWindow();
  PostWindowMessage(GetParentWindow(), MsgControlChanged, GetControlId(), 0);
  return true;
}

OoControl::KeyOutcome OoControl::HandleKeyDown(int key, bool control, bool shift) {
  const bool captured = (m_keyMask & CaptureBitOf(key)) != 0;
  if (captured && !PassKeyToParent(key)) return kKeyDefault;
  if (control || key == kKeyEscape) {
    OoShellServices* services = GetShellServices();
    OoKeyEvent event;
    event.key = key;
    event.kind = OoKeyEvent::kKeyDown;
    event.control = control;
    event.shift = shift;
    if (services != nullptr && services->HandleKey(event)) return kKeyConsumed;
  }
  return captured ? kKeyToParent : kKeyDefault;
}

bool OoControl::AcceptsCharacter(int character) {
  if (character == '\t') return false;
  if (character == '\r' && PassKeyToParent(kKeyReturn)) return false;
  return true;
}

std::string OoControl::GetWindowText() const {
  return GetPeer() != nullptr ? GetPeer()->GetLabel().utf8_string() : GetSpec().text;
}

void OoControl::SetWindowText(const std::string& text) {
  Spec().text = text;
  if (GetPeer() != nullptr) GetPeer()->SetLabel(wxString::FromUTF8(text));
}

std::string OoControl::FormatValue() const {
  if (m_valueCache.Kind() == kValueDouble) return m_format.Format(m_valueCache.ToDouble());
  return m_valueCache.ToString();
}

bool OoControl::SetValue(const OoPropertyKey& key, const OoValue& value) {
  if (key.id == 0 && key.tag == 0) {
    if (m_valueCache == value) return true;
    m_valueCache = value;
    return WriteToWindow();
  }
  if (key.tag != 0) return false;
  if (key.id == PropertyTag("titl")) {
    SetWindowText(value.ToString());
    return true;
  }
  if (key.id == PropertyTag("form")) {
    if (value.Kind() == kValueText) {
      if (IsGeneralText(value.Text()))
        m_format.SetGeneral();
      else
        m_format.Parse(value.Text());
    } else {
      m_format = OoFormat::FromBits(static_cast<std::uint16_t>(value.ToInt()));
    }
    Redisplay();
    return true;
  }
  if (key.id == PropertyTag("ckey")) {
    m_keyMask = static_cast<std::uint32_t>(value.ToInt());
    return true;
  }
  return OoWnd::SetValue(key, value);
}

bool OoControl::GetValue(const OoPropertyKey& key, OoValue& value) {
  if (key.id == 0 && key.tag == 0) {
    ReadFromWindow();
    value = m_valueCache;
    return true;
  }
  if (key.tag == 0 && key.id == PropertyTag("titl")) {
    value = GetWindowText();
    return true;
  }
  return OoWnd::GetValue(key, value);
}
