/*
 * Keeps a control's value in a cache and moves it to and from the window: SetValue fills the cache
 * and has WriteToWindow show it, while GetValue and reported changes call ReadFromWindow first.
 * The base versions of those two do nothing, so a derived class supplies them. CreateWnd either
 * binds to a child that already has the id or makes a peer and hooks its key and menu events.
 * Key-downs then run through HandleKeyDown, which picks the native control, the shell services or
 * the parent window.
 */
#include "ui/toolkit/controls/OoControl.h"

#include "ui/toolkit/desktop/OoShellServices.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/windows/ToolkitMessages.h"
#include "ui/toolkit/windows/WindowEvents.h"
#include "ui/toolkit/wx/WxNativePeers.h"
#include "ui/toolkit/wx/WxPeers.h"

#include <wx/textentry.h>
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

// Ignores letter case. The lambda takes unsigned char because std::tolower is undefined for
// negative char values.
bool IsGeneralText(const std::string& text) {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "general";
}

}  // namespace

OoControl::OoControl(wxWindow* parent, int controlId) : OoWnd(parent) { Spec().id = controlId; }

bool OoControl::PassKeyToParent(int) { return true; }
bool OoControl::OnContextMenu(wxWindow*, const OoPoint&) { return false; }
bool OoControl::GetDlgCode(int&) { return false; }
bool OoControl::ReadFromWindow() { return false; }
bool OoControl::WriteToWindow() { return false; }

// Runs once m_format has changed and uses the cache as scratch space: ReadFromWindow overwrites
// it, so the real value is kept aside and put back at the end. If the cache is 0.5, the new format
// shows "50%" and the window still reads "0.5", the texts differ and "50%" is written. When
// ReadFromWindow answers false, nothing is written.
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

bool OoControl::Exists() const {
  return GetParentWindow() != nullptr && FindChildWindow(GetParentWindow(), GetControlId()) != nullptr;
}

// Answers 0 when a peer exists already, when the existing child cannot be taken, or when OoWnd
// makes no window. Binding to an existing child returns before BindKeys, so no key or menu handler
// is hooked on that path.
int OoControl::CreateWnd(const OoWindowSpec* spec) {
  const int id = GetControlId();
  if (GetPeer() != nullptr) return 0;
  if (Exists()) {
    // Bound to the existing child for value access.
    wxWindow* child = FindChildWindow(GetParentWindow(), id);
    WxNativeChild* native = NativeChildOf(child);
    if (native == nullptr || !native->TakeOwnership(this)) return 0;
    Spec() = ReadWindowSpec(child);
    AttachPeer(child);
    return 1;
  }
  if (spec != nullptr) {
    OoWindowSpec copy = *spec;
    copy.id = id;
    Spec() = copy;
  }
  const int made = OoWnd::CreateWnd(nullptr);
  if (made != 0) BindKeys();
  return made;
}

void OoControl::AttachToChild(wxWindow* child) {
  Spec() = ReadWindowSpec(child);
  AttachPeer(child);
  BindKeys();
}

wxWindow* OoControl::MakePeer(wxWindow* parent) {
  if (GetSpec().className.empty()) return OoWnd::MakePeer(parent);
  int code = 0;
  wxWindow* window = MakeNativeWindow(parent, GetSpec(), GetDlgCode(code) ? WxStyleOfDlgCode(code) : 0);
  if (window != nullptr) NativeChildOf(window)->TakeOwnership(this);
  return window;
}

OoControl::KeyOutcome OoControl::OnPeerKeyDown(int key, bool control, bool shift) {
  return HandleKeyDown(key, control, shift);
}

long OoControl::HandleMessage(int message, long wParam, long) {
  if (message == MsgReflectedNotify) return HandleReflectedNotify(static_cast<int>(wParam)) ? 1 : 0;
  return 0;
}

// Call this once for a peer, since a second call would bind a second set of handlers. In
// wxWidgets, Skip lets the event go on to the native control; a key-down that is not skipped ends
// here and yields no character event. The handlers capture this, so the object must outlive the
// peer's events.
void OoControl::BindKeys() {
  wxWindow* peer = GetPeer();
  peer->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
    const wxPoint at = event.GetPosition();
    if (!OnContextMenu(GetPeer(), OoPoint{at.x, at.y})) event.Skip();
  });
  peer->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
    const int key = Win32KeyCode(event.GetKeyCode());
    const KeyOutcome outcome = OnPeerKeyDown(key, event.ControlDown(), event.ShiftDown());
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

// The second read covers overrides of OnReflectedCommand that answer true without filling the
// cache. It precedes the post, so the parent is told of a value already cached.
bool OoControl::HandleReflectedNotify(int code) {
  if (!OnReflectedCommand(code)) return false;
  ReadFromWindow();
  PostWindowMessage(GetParentWindow(), MsgControlChanged, GetControlId(), 0);
  return true;
}

// The modifiers are stored first because an override of PassKeyToParent may ask for them. With a
// mask of 4, a plain Return is captured and goes to the parent; Left has bit 1, and 4 & 1 is 0, so
// it stays with the control. Control combinations and Escape are offered to the shell services
// before the parent, captured or not.
OoControl::KeyOutcome OoControl::HandleKeyDown(int key, bool control, bool shift) {
  m_keyControl = control;
  m_keyShift = shift;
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

// The Return test does not look at m_keyMask: the default PassKeyToParent drops the character even
// when the mask captures nothing.
bool OoControl::AcceptsCharacter(int character) {
  if (character == '\t') return false;
  if (character == '\r' && PassKeyToParent(kKeyReturn)) return false;
  return true;
}

std::string OoControl::GetWindowText() const {
  return GetPeer() != nullptr ? GetPlainWindowText(GetPeer()) : GetSpec().text;
}

void OoControl::SetWindowText(const std::string& text) {
  Spec().text = text;
  if (GetPeer() == nullptr) return;
  if (NativeChildOf(GetPeer()) != nullptr)
    SetPlainWindowText(GetPeer(), text);
  else
    GetPeer()->SetLabel(wxString::FromUTF8(text));
}

namespace {
// Null both for a missing peer and for a window without text editing, so the edit commands below
// then do nothing.
wxTextEntry* TextEntryOf(wxWindow* window) { return dynamic_cast<wxTextEntry*>(window); }
}  // namespace

void OoControl::Cut() {
  if (wxTextEntry* entry = TextEntryOf(GetPeer())) entry->Cut();
}
void OoControl::Copy() {
  if (wxTextEntry* entry = TextEntryOf(GetPeer())) entry->Copy();
}
void OoControl::Paste() {
  if (wxTextEntry* entry = TextEntryOf(GetPeer())) entry->Paste();
}
void OoControl::Clear() {
  if (wxTextEntry* entry = TextEntryOf(GetPeer())) entry->RemoveSelection();
}
void OoControl::Undo() {
  if (wxTextEntry* entry = TextEntryOf(GetPeer())) entry->Undo();
}
bool OoControl::CanUndo() {
  wxTextEntry* entry = TextEntryOf(GetPeer());
  return entry != nullptr && entry->CanUndo();
}

namespace {

// A value as a control shows it: a double in the control's format.
std::string ShownText(const OoFormat& format, const OoValue& value) {
  if (value.Kind() == kValueDouble) return format.Format(value.ToDouble());
  return value.ToString();
}

}  // namespace

std::string OoControl::FormatValue() const { return ShownText(m_format, m_valueCache); }

bool OoControl::SetValue(const OoPropertyKey& key, const OoValue& value) {
  if (key.id == 0 && key.tag == 0) {
    // Values of different kinds compare after a conversion (0.5 equals a short 0): an equal value is the one
    // already shown only when it shows the same text.
    if (m_valueCache == value && ShownText(m_format, value) == FormatValue()) return true;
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
    // The result is ignored: a kind that cannot read its window answers with the last cached
    // value.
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
