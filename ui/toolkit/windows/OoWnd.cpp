/*
 * Ties each window object to the wx window that shows it, through one map from peer to object.
 * CreateWnd makes the peer, enters it in the map and calls OnAttached last; FromPeer and FindChild
 * look objects up there. When a plain peer is destroyed, its WxPeerOwnership first has the object
 * leave the map through PeerDestroyed and then deletes it. The key functions translate between wx
 * key codes and the program's own, by table first and by ranges after that.
 */
#include "ui/toolkit/windows/OoWnd.h"

#include "foundation/values/OoValue.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/wx/WxNativePeers.h"
#include "ui/toolkit/wx/WxPeers.h"

#include <wx/app.h>
#include <wx/window.h>

#include <unordered_map>

namespace {

// The objects of the live peers; window thread only.
std::unordered_map<const wxWindow*, OoWnd*>& Peers() {
  // Made on first use and never freed, so windows that go during program exit can still erase
  // their entries.
  static auto* peers = new std::unordered_map<const wxWindow*, OoWnd*>();
  return *peers;
}

wxRect ToWxRect(const OoRect& rect) { return wxRect(rect.left, rect.top, rect.Width(), rect.Height()); }

}  // namespace

long WxStyleOf(std::uint32_t style) {
  // With this style a resize repaints the whole client area, not only the uncovered strip.
  long wxStyle = wxFULL_REPAINT_ON_RESIZE;
  if ((style & kStyleBorder) != 0)
    wxStyle |= wxBORDER_SIMPLE;
  else
    wxStyle |= wxBORDER_NONE;
  if ((style & kStyleVScroll) != 0) wxStyle |= wxVSCROLL;
  if ((style & kStyleHScroll) != 0) wxStyle |= wxHSCROLL;
  if ((style & kStyleTabStop) != 0) wxStyle |= wxTAB_TRAVERSAL;
  return wxStyle;
}

namespace {

struct Pair {
  int wx;
  int code;
};

// Both directions take the first match, so order matters where a code appears twice: kKeyReturn
// goes back to WXK_RETURN, not to the numpad's Enter, and kKeySpace and kKeyTab likewise go back
// to the main keys.
constexpr Pair kKeyTable[] = {
    {WXK_BACK, kKeyBack},
    {WXK_TAB, kKeyTab},
    {WXK_RETURN, kKeyReturn},
    {WXK_NUMPAD_ENTER, kKeyReturn},
    {WXK_SHIFT, kKeyShift},
    {WXK_CONTROL, kKeyControl},
    {WXK_ALT, kKeyMenu},
    {WXK_ESCAPE, kKeyEscape},
    {WXK_SPACE, kKeySpace},
    {WXK_PAGEUP, kKeyPageUp},
    {WXK_PAGEDOWN, kKeyPageDown},
    {WXK_END, kKeyEnd},
    {WXK_HOME, kKeyHome},
    {WXK_LEFT, kKeyLeft},
    {WXK_UP, kKeyUp},
    {WXK_RIGHT, kKeyRight},
    {WXK_DOWN, kKeyDown},
    {WXK_INSERT, kKeyInsert},
    {WXK_DELETE, kKeyDelete},
    {WXK_WINDOWS_LEFT, kKeyLeftWindows},
    {WXK_WINDOWS_RIGHT, kKeyRightWindows},
    {WXK_WINDOWS_MENU, kKeyApps},
    {WXK_NUMPAD_SPACE, kKeySpace},
    {WXK_NUMPAD_TAB, kKeyTab},
};

}  // namespace

int Win32KeyCode(int wxKeyCode) {
  for (const Pair& pair : kKeyTable)
    if (pair.wx == wxKeyCode) return pair.code;
  // Letters fold to upper case ('c' becomes 'C'), so WxKeyCodeOf can't give the lower case back. A
  // key outside the table and the ranges answers 0.
  if (wxKeyCode >= 'a' && wxKeyCode <= 'z') return wxKeyCode - 'a' + 'A';
  if ((wxKeyCode >= 'A' && wxKeyCode <= 'Z') || (wxKeyCode >= '0' && wxKeyCode <= '9')) return wxKeyCode;
  if (wxKeyCode >= WXK_NUMPAD0 && wxKeyCode <= WXK_NUMPAD9) return kKeyNumpad0 + (wxKeyCode - WXK_NUMPAD0);
  if (wxKeyCode >= WXK_F1 && wxKeyCode <= WXK_F24) return kKeyF1 + (wxKeyCode - WXK_F1);
  return 0;
}

int WxKeyCodeOf(int win32Key) {
  for (const Pair& pair : kKeyTable)
    if (pair.code == win32Key) return pair.wx;
  if ((win32Key >= 'A' && win32Key <= 'Z') || (win32Key >= '0' && win32Key <= '9')) return win32Key;
  if (win32Key >= kKeyNumpad0 && win32Key <= kKeyNumpad0 + 9) return WXK_NUMPAD0 + (win32Key - kKeyNumpad0);
  if (win32Key >= kKeyF1 && win32Key <= kKeyF1 + 23) return WXK_F1 + (win32Key - kKeyF1);
  return WXK_NONE;
}

void WxPeerOwnership::Release() {
  OoWnd* object = m_object;
  // Cleared before the object is touched, so a second Release finds null and can't delete twice.
  m_object = nullptr;
  if (object == nullptr) return;
  // Runs while the object is still whole, so overrides of this virtual work; it also clears
  // m_peer, which leaves the destructor nothing to erase.
  object->PeerDestroyed();
  delete object;
}

WxPlainPeer::WxPlainPeer(OoWnd* object, wxWindow* parent, const OoWindowSpec& spec)
    : wxWindow(parent, wxID_ANY, ToWxRect(spec.rect).GetPosition(), ToWxRect(spec.rect).GetSize(),
               WxStyleOf(spec.style)),
      m_ownership(object) {}

WxPlainPeer::~WxPlainPeer() { m_ownership.Release(); }

OoWnd::OoWnd(wxWindow* parent, const OoWindowSpec* spec, bool fixedSize) : m_parent(parent), m_fixedSize(fixedSize) {
  if (spec != nullptr) m_spec = *spec;
}

OoWnd::~OoWnd() {
  // An object deleted before its window: the window lives on without it.
  if (m_peer != nullptr) Peers().erase(m_peer);
}

OoWnd* OoWnd::FromPeer(const wxWindow* peer) {
  const auto found = Peers().find(peer);
  return found == Peers().end() ? nullptr : found->second;
}

void OoWnd::AttachPeer(wxWindow* peer) {
  m_peer = peer;
  Peers()[peer] = this;
}

void OoWnd::PeerDestroyed() {
  if (m_peer != nullptr) Peers().erase(m_peer);
  m_peer = nullptr;
}

wxWindow* OoWnd::MakePeer(wxWindow* parent) { return new WxPlainPeer(this, parent, m_spec); }

void OoWnd::SetBounds(const OoRect& rect, bool repaint) {
  if (m_peer == nullptr) return;
  m_peer->SetSize(ToWxRect(rect));
  if (repaint) m_peer->Refresh();
}

bool OoWnd::Exists() const { return m_peer != nullptr; }

int OoWnd::CreateWnd(const OoWindowSpec* spec) {
  // The description is replaced even when the call then answers 0 because a window already exists
  // or there is no parent.
  if (spec != nullptr) m_spec = *spec;
  if (m_peer != nullptr || m_parent == nullptr) return 0;
  wxWindow* peer = MakePeer(m_parent);
  if (peer == nullptr) return 0;
  // Attached before the label, enabling and showing, so that FromPeer finds the object if one of
  // these raises an event.
  AttachPeer(peer);
  // A native child shows its text from the start.
  if (!m_spec.text.empty() && NativeChildOf(peer) == nullptr) peer->SetLabel(wxString::FromUTF8(m_spec.text));
  peer->Enable((m_spec.style & kStyleDisabled) == 0);
  peer->Show((m_spec.style & kStyleVisible) != 0);
  OnAttached();
  return 1;
}

bool OoWnd::OnReflectedCommand(int) { return false; }

void OoWnd::Destroy() {
  // The object goes with its peer, so a caller must not use it after this.
  if (m_peer != nullptr) m_peer->Destroy();
}

void OoWnd::SetFocus() {
  if (m_peer != nullptr) m_peer->SetFocus();
}

bool OoWnd::GetItemRect(int, OoRect& rect) {
  rect = OoRect{};
  return false;
}

bool OoWnd::SetValue(const OoPropertyKey& key, const OoValue& value) {
  // Keys with another tag, and a window not made yet, answer false.
  if (key.tag != 0 || m_peer == nullptr) return false;
  if (key.id == PropertyTag("enab")) {
    m_peer->Enable(value.ToInt() != 0);
    return true;
  }
  if (key.id == PropertyTag("show")) {
    m_peer->Show(value.ToInt() != 0);
    return true;
  }
  if (key.id == PropertyTag("focu")) {
    // Zero is accepted but takes no focus away, and a window that has the focus isn't given it
    // again.
    if (value.ToInt() != 0 && !m_peer->HasFocus()) SetFocus();
    return true;
  }
  return false;
}

bool OoWnd::GetValue(const OoPropertyKey& key, OoValue& value) {
  if (key.tag != 0 || m_peer == nullptr) return false;
  if (key.id == PropertyTag("enab")) {
    // IsThisEnabled reads the window's own flag: an enabled child of a disabled parent still
    // answers 1.
    value = static_cast<std::int32_t>(m_peer->IsThisEnabled() ? 1 : 0);
    return true;
  }
  if (key.id == PropertyTag("show")) {
    const wxWindow* parent = m_peer->GetParent();
    // Under a hidden parent there is no answer, and value stays as it was. Only the direct parent
    // is checked.
    if (parent != nullptr && !parent->IsShown()) return false;
    value = static_cast<std::int32_t>(m_peer->IsShown() ? 1 : 0);
    return true;
  }
  if (key.id == PropertyTag("focu")) {
    value = static_cast<std::int32_t>(m_peer->HasFocus() ? 1 : 0);
    return true;
  }
  return false;
}

OoWnd* OoWnd::FindChild(int controlId) const {
  if (m_peer == nullptr) return nullptr;
  // Searches direct children only and skips those without an object of ours; with duplicate ids
  // the first one wins.
  for (const wxWindow* child : m_peer->GetChildren()) {
    OoWnd* object = FromPeer(child);
    if (object != nullptr && object->GetControlId() == controlId) return object;
  }
  return nullptr;
}

// Only the id counts here; the key's tag is ignored.
bool OoWnd::HasKey(const OoPropertyKey& key) { return FindChildWindow(m_peer, key.id) != nullptr; }
