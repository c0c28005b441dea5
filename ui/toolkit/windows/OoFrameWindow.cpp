/*
 * Runs the application's main window: a wx frame with menu bar, tool bar, status bar, a splitter
 * and an alternate client area, driven through a plain owner object. Commands, state queries, menu
 * highlights and close requests enter the frame's event hooks, are turned into the toolkit's
 * command ids and go to the client interface; SendCommand and the state queries send events down
 * the same path. Owner and window can end in either order: the window tells a living owner that it
 * is gone, and an owner that goes first detaches itself. Most methods therefore test the frame
 * pointer and do nothing, or answer an empty value, once it is null.
 */
#include "ui/toolkit/windows/OoFrameWindow.h"

#include "ui/toolkit/desktop/ResourceLoaders.h"

#include "ui/toolkit/menus/OoCommandUpdate.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/windows/OoSplitter.h"
#include "ui/toolkit/windows/DesktopUtilities.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/toolkit/windows/WindowEvents.h"

#include <wx/accel.h>
#include <wx/artprov.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/iconbndl.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#if defined(VQ10_HAVE_GTK)
#include <gtk/gtk.h>
#endif

namespace {

// The static inside the function is built on first use. An empty reader means that the desktop is
// asked.
KeyStateReader& KeyReader() {
  static KeyStateReader reader;
  return reader;
}

// An installed reader decides for all three keys and the desktop is not consulted. Otherwise
// wxGetKeyState answers, which for these lock keys tells whether the lock is on, not whether the
// key is pressed.
bool IsKeyOn(EKeyIndicator key) {
  if (KeyReader()) return KeyReader()(key);
  switch (key) {
    case EKeyIndicator::kCapsLock:
      return wxGetKeyState(WXK_CAPITAL);
    case EKeyIndicator::kNumLock:
      return wxGetKeyState(WXK_NUMLOCK);
    case EKeyIndicator::kScrollLock:
      return wxGetKeyState(WXK_SCROLL);
  }
  return false;
}

// Whether window lies inside top (top itself included).
bool IsInside(const wxWindow* window, const wxWindow* top) {
  for (const wxWindow* w = window; w != nullptr; w = w->GetParent())
    if (w == top) return true;
  return false;
}

// The bars and the splitter take automatic ids: the toolkit's window ids
// stop below the frame's customary 0xE800, 0xE801 and 0xE900.

wxString FromUtf8(const std::string& text) { return wxString::FromUTF8(text.c_str()); }

// Turns an accelerator key into wx's key code for the frame's accelerator table. The twelve
// function keys map by offset, so kAccelKeyF1 + 4 becomes WXK_F1 + 4, which is WXK_F5. A key
// without a case, such as a letter, passes through unchanged.
int ToWxKey(int key) {
  if (key >= kAccelKeyF1 && key < kAccelKeyF1 + 12) return WXK_F1 + (key - kAccelKeyF1);
  switch (key) {
    case kAccelKeyBack:
      return WXK_BACK;
    case kAccelKeyDelete:
      return WXK_DELETE;
    case kAccelKeyInsert:
      return WXK_INSERT;
    case kAccelKeyTab:
      return WXK_TAB;
    case kAccelKeyMinus:
      return '-';
    case kAccelKeyPlus:
      return '+';
    default:
      return key;
  }
}

// Picks a stock picture by command id. The size is the one CreateToolBar sets on the bar, so
// change both together. An id without a case gets the question mark, so its tool still asks for a
// picture.
wxBitmap ToolBitmap(int commandId) {
  const wxSize size(16, 15);
  switch (commandId) {
    case 57600:
      return wxArtProvider::GetBitmap(wxART_NEW, wxART_TOOLBAR, size);
    case 57601:
      return wxArtProvider::GetBitmap(wxART_FILE_OPEN, wxART_TOOLBAR, size);
    case 57603:
      return wxArtProvider::GetBitmap(wxART_FILE_SAVE, wxART_TOOLBAR, size);
    case 57635:
      return wxArtProvider::GetBitmap(wxART_CUT, wxART_TOOLBAR, size);
    case 57634:
      return wxArtProvider::GetBitmap(wxART_COPY, wxART_TOOLBAR, size);
    case 57637:
      return wxArtProvider::GetBitmap(wxART_PASTE, wxART_TOOLBAR, size);
    case 57643:
      return wxArtProvider::GetBitmap(wxART_UNDO, wxART_TOOLBAR, size);
    case 57644:
      return wxArtProvider::GetBitmap(wxART_REDO, wxART_TOOLBAR, size);
    case 57608:
      return wxArtProvider::GetBitmap(wxART_PRINT, wxART_TOOLBAR, size);
    case 57671:
      return wxArtProvider::GetBitmap(wxART_HELP, wxART_TOOLBAR, size);
    default:
      return wxArtProvider::GetBitmap(wxART_QUESTION, wxART_TOOLBAR, size);
  }
}

}  // namespace

// The wx side of the main window. It catches events ahead of wx's own handling, keeps the last
// normal bounds and the last focus, and passes the rest to its owner. m_owner is null after
// Detach, so each use of it is preceded by a test.
class WxMainFrameWindow : public wxFrame {
 public:
  WxMainFrameWindow(OoFrameWindow& owner, const std::string& title)
      : wxFrame(nullptr, wxID_ANY, FromUtf8(title), wxDefaultPosition, wxSize(800, 600)), m_owner(&owner) {
    Bind(wxEVT_CLOSE_WINDOW, &WxMainFrameWindow::OnClose, this);
    Bind(wxEVT_SIZE, &WxMainFrameWindow::OnSizeOrMove, this);
    Bind(wxEVT_MOVE, &WxMainFrameWindow::OnMoveEvent, this);
    Bind(wxEVT_IDLE, &WxMainFrameWindow::OnIdleEvent, this);
    Bind(wxEVT_ACTIVATE, &WxMainFrameWindow::OnActivateEvent, this);
    Bind(wxEVT_SET_FOCUS, &WxMainFrameWindow::OnSetFocusEvent, this);
    Bind(wxEVT_CHILD_FOCUS, &WxMainFrameWindow::OnChildFocusEvent, this);
    // Seeds the normal bounds, so GetPlacement has a rectangle even before the first size or move
    // event.
    m_normal = GetRect();
  }
  // Reached with an owner only when the window dies first. After Detach the owner may already be
  // deleted and must not be called.
  ~WxMainFrameWindow() override {
    if (m_owner != nullptr) m_owner->OnWindowGone();
  }
  // The owner goes first: the window forgets it and answers nothing more.
  void Detach() { m_owner = nullptr; }

  // The bounds the frame last had while neither minimized, maximized nor full screen. GetPlacement
  // reports them and ApplyPlacement sets them.
  wxRect m_normal;
  // The window that had the focus when the frame was last deactivated.
  wxWeakRef<wxWindow> m_lastFocus;

 protected:
  // wx calls this before the frame's own handlers, so the client gets the first say on a command.
  // Returning true ends the processing; whatever the client declines goes on to wx's normal route.
  bool TryBefore(wxEvent& event) override {
    if (m_owner == nullptr) return wxFrame::TryBefore(event);
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_MENU) {
      if (m_owner->m_client.OnFrameCommand(ToCommandId(event.GetId()))) return true;
    } else if (type == wxEVT_UPDATE_UI) {
      // The state starts as enabled, so a client that takes the command but sets nothing leaves it
      // usable.
      OoCommandUpdate state;
      state.id = ToCommandId(event.GetId());
      state.enabled = true;
      if (m_owner->m_client.OnUpdateCommandState(state)) {
        auto& update = static_cast<wxUpdateUIEvent&>(event);
        // A check mark reaches only an item that can carry one.
        wxMenuItem* item = GetMenuBar() != nullptr ? GetMenuBar()->FindItem(event.GetId()) : nullptr;
        // The item is looked up in the menu bar only. A command with no item there loses its mark
        // too, and QueryCommandState then sees no checked value from the client.
        if (state.checked && (item == nullptr || !item->IsCheckable())) state.checked.reset();
        WriteCommandUpdate(state, update);
        return true;
      }
    } else if (type == wxEVT_MENU_HIGHLIGHT) {
      const int id = event.GetId();
      // A highlight without a real item id falls through to wx, as does any highlight while there
      // is no status bar.
      if (id != wxID_ANY && id != wxID_NONE && GetStatusBar() != nullptr) {
        SetStatusText(FromUtf8(m_owner->m_client.GetCommandStatusText(ToCommandId(id))), 0);
        return true;
      }
    }
    return wxFrame::TryBefore(event);
  }

 private:
  // The client is asked first, and its refusal counts only when the event can be vetoed; a forced
  // close goes on regardless. OnFrameDestroy comes before Destroy, so the client is told while the
  // window still exists.
  void OnClose(wxCloseEvent& event) {
    if (m_owner == nullptr) {
      Destroy();
      return;
    }
    if (!m_owner->m_client.OnFrameClose() && event.CanVeto()) {
      event.Veto();
      return;
    }
    m_owner->m_client.OnFrameDestroy();
    Destroy();
  }
  // Size and move events also arrive while the frame is minimized, maximized or full screen.
  // Storing those bounds would lose the place the window should come back to.
  void RememberNormal() {
    if (!IsIconized() && !IsMaximized() && !IsFullScreen()) m_normal = GetRect();
  }
  void OnSizeOrMove(wxSizeEvent& event) {
    RememberNormal();
    event.Skip();
    if (m_owner != nullptr) m_owner->LayoutClients();
  }
  void OnMoveEvent(wxMoveEvent& event) {
    RememberNormal();
    event.Skip();
  }
  // The lock keys can change while another program has the keyboard, so they are read again at
  // idle time rather than on key events.
  void OnIdleEvent(wxIdleEvent& event) {
    event.Skip();
    if (m_owner != nullptr) m_owner->UpdateKeyIndicators();
  }
  // Leaving: the focused window inside the frame (or, when the desktop took
  // the focus first, the one that had it last) is remembered. Coming back:
  // it gets the focus again.
  void OnActivateEvent(wxActivateEvent& event) {
    event.Skip();
    if (!event.GetActive()) {
      wxWindow* focus = wxWindow::FindFocus();
      // The fallback may be null as well, when no child has had the focus or that child has been
      // destroyed. m_lastFocus then keeps its earlier value.
      if (focus == nullptr || focus == this || !IsInside(focus, this)) focus = m_focused.get();
      if (focus != nullptr && focus != this) m_lastFocus = focus;
    } else {
      RestoreFocus();
    }
  }
  void OnSetFocusEvent(wxFocusEvent& event) {
    event.Skip();
    RestoreFocus();
  }
  void OnChildFocusEvent(wxChildFocusEvent& event) {
    event.Skip();
    // The event names only the frame's direct child that contains the focus, so the window that
    // really has it is looked up.
    wxWindow* focus = wxWindow::FindFocus();
    if (focus != nullptr && focus != this && IsInside(focus, this)) m_focused = focus;
  }
  // Runs on activation and whenever the frame itself gets the focus. The weak reference is null if
  // the window was destroyed meanwhile, and a hidden or disabled window is passed over. The last
  // test avoids focusing a window that already has the focus.
  void RestoreFocus() {
    wxWindow* last = m_lastFocus.get();
    if (last != nullptr && last->IsShownOnScreen() && last->IsEnabled() && wxWindow::FindFocus() != last)
      last->SetFocus();
  }

  OoFrameWindow* m_owner;
  // The last window inside the frame seen with the focus, kept up to date while the frame is in
  // use. m_lastFocus is taken from it only on deactivation.
  wxWeakRef<wxWindow> m_focused;
};

namespace {

// Virtual keys of the minus and plus keys, main and number pad.
constexpr int kVirtualKeyMinus = 0xBD;
constexpr int kVirtualKeySubtract = 0x6D;
constexpr int kVirtualKeyPlus = 0xBB;
constexpr int kVirtualKeyAdd = 0x6B;

// Compares an accelerator key with the virtual key of a key event, the counterpart of ToWxKey for
// keys that do not come through wx's table. Plus and minus each match two virtual keys, so the
// number pad works like the main keys.
bool KeyMatches(int acceleratorKey, int virtualKey) {
  if (acceleratorKey >= kAccelKeyF1 && acceleratorKey < kAccelKeyF1 + 12)
    return virtualKey == kKeyF1 + (acceleratorKey - kAccelKeyF1);
  switch (acceleratorKey) {
    case kAccelKeyBack:
      return virtualKey == kKeyBack;
    case kAccelKeyDelete:
      return virtualKey == kKeyDelete;
    case kAccelKeyInsert:
      return virtualKey == kKeyInsert;
    case kAccelKeyTab:
      return virtualKey == kKeyTab;
    case kAccelKeyMinus:
      return virtualKey == kVirtualKeyMinus || virtualKey == kVirtualKeySubtract;
    case kAccelKeyPlus:
      return virtualKey == kVirtualKeyPlus || virtualKey == kVirtualKeyAdd;
    default:
      return acceleratorKey == virtualKey;
  }
}

// The letter or digit a key code stands for, upper case; 0 for other keys.
int MnemonicOfKey(int virtualKey) {
  if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) return virtualKey;
  if (virtualKey >= 'a' && virtualKey <= 'z') return virtualKey - 'a' + 'A';
  return 0;
}

// Drops the menu bar's menu open as its underlined letter would.
bool OpenMenuOfBar(wxMenuBar& bar, std::size_t index) {
#if defined(VQ10_HAVE_GTK)
  // In wxGTK a menu's m_owner is the title item in the bar. It is null for a menu that is not
  // attached, and then there is nothing to activate.
  wxMenu* menu = bar.GetMenu(index);
  if (menu == nullptr || menu->m_owner == nullptr) return false;
  // With no cycling among equal letters the title item pops its menu up and
  // selects the first entry, the menu bar taking the keyboard.
  gtk_widget_mnemonic_activate(menu->m_owner, FALSE);
  return true;
#else
  (void)bar;
  (void)index;
  // On other platforms no menu is opened, and ForwardAltKey reports the key as not taken.
  return false;
#endif
}

}  // namespace

// Finds the underlined letter of a title, upper case, or 0. A doubled ampersand is a literal one
// and both are skipped: "R&&D &Tools" gives 'T'. The first single ampersand decides, so one
// followed by something other than an ASCII letter or digit gives 0. The loop stops one short of
// the end, so a trailing ampersand is never read past.
int MenuMnemonicOf(const std::string& title) {
  for (std::size_t i = 0; i + 1 < title.size(); ++i) {
    if (title[i] != '&') continue;
    if (title[i + 1] == '&') {
      ++i;
      continue;
    }
    const char c = title[i + 1];
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    return 0;
  }
  return 0;
}

// The modifiers must be equal, not merely included: Ctrl+Shift+S does not trigger an entry for
// Ctrl+S. Alt is never part of the comparison value, so entries with Alt are not found here;
// ForwardAltKey looks those up. The first matching entry wins, and 0 means none.
int FindAcceleratorCommand(const std::vector<OoAcceleratorEntry>& entries, const OoKeyEvent& key) {
  if (key.kind != OoKeyEvent::kKeyDown) return 0;
  const int modifiers = (key.control ? OoAcceleratorEntry::kCtrl : 0) | (key.shift ? OoAcceleratorEntry::kShift : 0);
  for (const OoAcceleratorEntry& entry : entries)
    if (entry.modifiers == modifiers && KeyMatches(entry.key, key.key)) return entry.commandId;
  return 0;
}

// Returns the former reader so that a caller can put it back; installing an empty one goes back to
// the desktop's keys. The moved-from reader has no dependable content until the next line assigns
// it.
KeyStateReader SetKeyStateReader(KeyStateReader reader) {
  KeyStateReader previous = std::move(KeyReader());
  KeyReader() = std::move(reader);
  return previous;
}

// Weak references, because a window hidden here may be destroyed before ShowOwnedWindows shows the
// list again.
struct OoFrameWindow::HiddenWindows {
  std::vector<wxWeakRef<wxWindow>> windows;
};

OoFrameWindow::OoFrameWindow(OoFrameWindowClient& client, const std::string& title)
    : m_client(client),
      m_frame(new WxMainFrameWindow(*this, title)),
      m_frameWnd(std::make_unique<OoWnd>(nullptr)),
      m_hidden(std::make_unique<HiddenWindows>()) {
  m_frameWnd->AttachPeer(m_frame);
}

// The order matters. Destroy on a top-level window only schedules the deletion, so events can
// still reach it after this object is gone. Detach must come first, so that neither those events
// nor the window's destructor call back into the owner.
OoFrameWindow::~OoFrameWindow() {
  if (m_frameWnd != nullptr) m_frameWnd->PeerDestroyed();
  if (m_frame != nullptr) {
    WxMainFrameWindow* frame = m_frame;
    m_frame = nullptr;
    frame->Detach();
    frame->Destroy();
  }
}

// Called from the window's destructor. The child windows and menus go with the frame, so the
// pointers to them are dropped here. The object itself lives on, and IsAlive answers false from
// now on.
void OoFrameWindow::OnWindowGone() {
  if (m_frameWnd != nullptr) m_frameWnd->PeerDestroyed();
  m_frame = nullptr;
  m_splitter = nullptr;
  m_alternate = nullptr;
  m_popups.clear();
}

wxWindow* OoFrameWindow::GetWindow() const { return m_frame; }
bool OoFrameWindow::IsAlive() const { return m_frame != nullptr; }

void OoFrameWindow::SetTitle(const std::string& title) {
  if (m_frame != nullptr) m_frame->SetTitle(wxString::FromUTF8(title));
}

void OoFrameWindow::SetIconResource(int iconId) {
  if (m_frame != nullptr) m_frame->SetIcons(LoadIconBundleResource(iconId));
}

std::string OoFrameWindow::GetTitle() const {
  return m_frame != nullptr ? m_frame->GetTitle().utf8_string() : std::string();
}
OoWnd* OoFrameWindow::GetFrameWnd() const { return m_frame != nullptr ? m_frameWnd.get() : nullptr; }

// Must run before a popup is deleted. A later popup could be allocated at the same address, and
// RemoveMenuOf, which compares addresses, would then take it for the old one.
void OoFrameWindow::ForgetPopup(const wxMenu* popup) {
  for (auto it = m_popups.begin(); it != m_popups.end();) {
    if (it->second == popup)
      it = m_popups.erase(it);
    else
      ++it;
  }
}

// The task runs later from the event loop, not inside this call. It is dropped if the window is
// already gone, or if the window is deleted before the task's turn.
void OoFrameWindow::Post(std::function<void()> task) {
  if (m_frame != nullptr) m_frame->CallAfter(std::move(task));
}

void OoFrameWindow::SetMenuBar(const std::vector<std::pair<std::string, const OoMenu*>>& menus) {
  if (m_frame == nullptr) return;
  auto* bar = new wxMenuBar();
  for (const auto& [title, menu] : menus)
    bar->Append(menu != nullptr ? menu->CreatePopup() : new wxMenu(), FromUtf8(title));
  // wx detaches the old bar but leaves it to the caller, so it is deleted here, and its menus with
  // it. The recorded popups are cleared for that reason. The new menus are not recorded, so
  // RemoveMenuOf finds only menus added by ReplaceMenu or InsertMenu.
  wxMenuBar* old = m_frame->GetMenuBar();
  m_frame->SetMenuBar(bar);
  delete old;
  m_popups.clear();
}

// A position outside the bar, negative ones included, appends the menu instead. Replace hands the
// old popup back to the caller, which must forget it and then delete it.
void OoFrameWindow::ReplaceMenu(int position, const OoMenu& menu, const std::string& title) {
  wxMenuBar* bar = m_frame != nullptr ? m_frame->GetMenuBar() : nullptr;
  if (bar == nullptr) return;
  wxMenu* popup = menu.CreatePopup();
  if (position >= 0 && static_cast<std::size_t>(position) < bar->GetMenuCount()) {
    wxMenu* old = bar->Replace(position, popup, FromUtf8(title));
    ForgetPopup(old);
    delete old;
  } else {
    bar->Append(popup, FromUtf8(title));
  }
  // The address of the OoMenu is the key. Adding the same menu twice leaves only the newer popup
  // on record.
  m_popups[&menu] = popup;
}

void OoFrameWindow::InsertMenu(int position, const OoMenu& menu, const std::string& title) {
  wxMenuBar* bar = m_frame != nullptr ? m_frame->GetMenuBar() : nullptr;
  if (bar == nullptr) return;
  wxMenu* popup = menu.CreatePopup();
  if (position >= 0 && static_cast<std::size_t>(position) < bar->GetMenuCount())
    bar->Insert(position, popup, FromUtf8(title));
  else
    bar->Append(popup, FromUtf8(title));
  m_popups[&menu] = popup;
}

void OoFrameWindow::RemoveMenu(int position) {
  wxMenuBar* bar = m_frame != nullptr ? m_frame->GetMenuBar() : nullptr;
  if (bar == nullptr || position < 0 || static_cast<std::size_t>(position) >= bar->GetMenuCount()) return;
  wxMenu* old = bar->Remove(position);
  ForgetPopup(old);
  delete old;
}

// Finds the menu by its popup rather than by a stored position, since inserting and removing other
// menus shifts the positions.
bool OoFrameWindow::RemoveMenuOf(const OoMenu& menu) {
  wxMenuBar* bar = m_frame != nullptr ? m_frame->GetMenuBar() : nullptr;
  const auto found = m_popups.find(&menu);
  if (bar == nullptr || found == m_popups.end()) return false;
  for (std::size_t i = 0; i < bar->GetMenuCount(); ++i) {
    if (bar->GetMenu(i) == found->second) {
      // RemoveMenu erases the very entry that found points to, through ForgetPopup, so found must
      // not be used after this call.
      RemoveMenu(static_cast<int>(i));
      return true;
    }
  }
  m_popups.erase(found);
  return false;
}

std::vector<std::string> OoFrameWindow::GetMenuTitles() const {
  std::vector<std::string> titles;
  wxMenuBar* bar = m_frame != nullptr ? m_frame->GetMenuBar() : nullptr;
  if (bar == nullptr) return titles;
  // The labels keep their ampersands, the form that MenuMnemonicOf reads.
  for (std::size_t i = 0; i < bar->GetMenuCount(); ++i) titles.push_back(bar->GetMenuLabel(i).utf8_string());
  return titles;
}

std::string OoFrameWindow::GetMenuItemText(int commandId) const {
  wxMenuBar* bar = m_frame != nullptr ? m_frame->GetMenuBar() : nullptr;
  wxMenuItem* item = bar != nullptr ? bar->FindItem(ToMenuItemId(commandId)) : nullptr;
  return item != nullptr ? item->GetItemLabel().utf8_string() : std::string();
}

// Sends the same update event that wx sends for a menu item, so the client answers in TryBefore. A
// command that nobody handles, or whose handler does not touch the enabled state, counts as
// enabled.
bool OoFrameWindow::IsCommandEnabled(int commandId) {
  if (m_frame == nullptr) return false;
  wxUpdateUIEvent update(ToMenuItemId(commandId));
  update.SetEventObject(m_frame);
  if (!m_frame->ProcessWindowEvent(update)) return true;
  return !update.GetSetEnabled() || update.GetEnabled();
}

// Asks like IsCommandEnabled but brings back the text and check mark too. Only what a handler has
// set is copied; the rest keeps its default. With no window the answer is an enabled state, where
// IsCommandEnabled says false.
OoCommandUpdate OoFrameWindow::QueryCommandState(int commandId) {
  OoCommandUpdate state;
  state.id = commandId;
  state.enabled = true;
  if (m_frame == nullptr) return state;
  wxUpdateUIEvent update(ToMenuItemId(commandId));
  update.SetEventObject(m_frame);
  if (!m_frame->ProcessWindowEvent(update)) return state;
  if (update.GetSetEnabled()) state.enabled = update.GetEnabled();
  if (update.GetSetText()) state.text = update.GetText().utf8_string();
  if (update.GetSetChecked()) state.checked = update.GetChecked();
  return state;
}

// Processed before the call returns, through the same path as a menu click. True means that some
// handler took the command.
bool OoFrameWindow::SendCommand(int commandId) {
  if (m_frame == nullptr) return false;
  wxCommandEvent command(wxEVT_MENU, ToMenuItemId(commandId));
  command.SetEventObject(m_frame);
  return m_frame->ProcessWindowEvent(command);
}

// The frame is raised and focused before any lookup, so this happens even when the result is
// false. Alt is taken as held and added to the modifiers. An accelerator entry goes before a menu
// letter, and a matching entry counts as taken whatever SendCommand returns.
bool OoFrameWindow::ForwardAltKey(const OoKeyEvent& key) {
  if (m_frame == nullptr || key.kind != OoKeyEvent::kKeyDown) return false;
  m_frame->Raise();
  m_frame->SetFocus();
  const int modifiers = OoAcceleratorEntry::kAlt | (key.control ? OoAcceleratorEntry::kCtrl : 0) |
                        (key.shift ? OoAcceleratorEntry::kShift : 0);
  for (const OoAcceleratorEntry& entry : m_accelerators)
    if (entry.modifiers == modifiers && KeyMatches(entry.key, key.key)) {
      SendCommand(entry.commandId);
      return true;
    }
  // No entry takes it: Alt and a title's underlined letter open that menu.
  const int letter = MnemonicOfKey(key.key);
  wxMenuBar* bar = m_frame->GetMenuBar();
  // Ctrl rules out a menu letter, Shift does not.
  if (key.control || letter == 0 || bar == nullptr) return false;
  for (std::size_t i = 0; i < bar->GetMenuCount(); ++i)
    if (bar->IsEnabledTop(i) && MenuMnemonicOf(bar->GetMenuLabel(i).utf8_string()) == letter)
      return OpenMenuOfBar(*bar, i);
  return false;
}

// The list is kept even without a window, since ForwardAltKey searches it. The wx table uses menu
// item ids, so a shortcut arrives as a menu command in TryBefore, just like a click.
void OoFrameWindow::SetAccelerators(const std::vector<OoAcceleratorEntry>& entries) {
  m_accelerators = entries;
  if (m_frame == nullptr) return;
  std::vector<wxAcceleratorEntry> table;
  for (const OoAcceleratorEntry& e : entries) {
    int flags = 0;
    if ((e.modifiers & OoAcceleratorEntry::kCtrl) != 0) flags |= wxACCEL_CTRL;
    if ((e.modifiers & OoAcceleratorEntry::kShift) != 0) flags |= wxACCEL_SHIFT;
    if ((e.modifiers & OoAcceleratorEntry::kAlt) != 0) flags |= wxACCEL_ALT;
    const int id = ToMenuItemId(e.commandId);
    table.emplace_back(flags, ToWxKey(e.key), id);
    // wx gives the number pad keys codes of their own, so plus and minus need a second entry. Ctrl
    // with kAccelKeyPlus yields Ctrl and '+' as well as Ctrl and WXK_NUMPAD_ADD, both with the
    // same id.
    if (e.key == kAccelKeyMinus) table.emplace_back(flags, WXK_NUMPAD_SUBTRACT, id);
    if (e.key == kAccelKeyPlus) table.emplace_back(flags, WXK_NUMPAD_ADD, id);
  }
  m_frame->SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(table.size()), table.data()));
}

// A command id of 0 stands for a separator. The picture size is set before the tools are added,
// and Realize comes last because it lays out the tools added so far.
bool OoFrameWindow::CreateToolBar(const std::vector<OoToolBarItem>& items) {
  if (m_frame == nullptr) return false;
  wxToolBar* bar = m_frame->CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT, wxID_ANY);
  if (bar == nullptr) return false;
  bar->SetToolBitmapSize(wxSize(16, 15));
  for (const OoToolBarItem& item : items) {
    if (item.commandId == 0) {
      bar->AddSeparator();
    } else {
      bar->AddTool(ToMenuItemId(item.commandId), FromUtf8(item.tip), ToolBitmap(item.commandId), FromUtf8(item.tip));
    }
  }
  return bar->Realize();
}

bool OoFrameWindow::CreateStatusBar() {
  if (m_frame == nullptr) return false;
  wxStatusBar* bar = m_frame->CreateStatusBar(4, wxSTB_DEFAULT_STYLE, wxID_ANY);
  if (bar == nullptr) return false;
  // A negative width takes the space left over: on a bar 800 wide, field 0 gets at most 800 - 3 *
  // 40 = 680. The three fixed fields hold the key indicators.
  const int widths[4] = {-1, 40, 40, 40};
  bar->SetStatusWidths(4, widths);
  return true;
}

int OoFrameWindow::GetStatusFieldCount() const {
  wxStatusBar* bar = m_frame != nullptr ? m_frame->GetStatusBar() : nullptr;
  return bar != nullptr ? bar->GetFieldsCount() : 0;
}

void OoFrameWindow::SetStatusText(const std::string& text) {
  if (m_frame != nullptr && m_frame->GetStatusBar() != nullptr) m_frame->SetStatusText(FromUtf8(text), 0);
}

std::string OoFrameWindow::GetStatusText() const {
  wxStatusBar* bar = m_frame != nullptr ? m_frame->GetStatusBar() : nullptr;
  return bar != nullptr ? bar->GetStatusText(0).utf8_string() : std::string();
}

std::string OoFrameWindow::GetStatusFieldText(int field) const {
  wxStatusBar* bar = m_frame != nullptr ? m_frame->GetStatusBar() : nullptr;
  if (bar == nullptr || field < 0 || field >= bar->GetFieldsCount()) return std::string();
  return bar->GetStatusText(field).utf8_string();
}

// Key i belongs to field i + 1, since field 0 holds the message: Num Lock, at index 1, shows in
// field 2. A bar with fewer than four fields is left alone.
void OoFrameWindow::UpdateKeyIndicators() {
  wxStatusBar* bar = m_frame != nullptr ? m_frame->GetStatusBar() : nullptr;
  if (bar == nullptr || bar->GetFieldsCount() < 4) return;
  const EKeyIndicator keys[3] = {EKeyIndicator::kCapsLock, EKeyIndicator::kNumLock, EKeyIndicator::kScrollLock};
  const char* names[3] = {"CAP", "NUM", "SCRL"};
  for (int i = 0; i < 3; ++i) {
    const wxString text = IsKeyOn(keys[i]) ? wxString(names[i]) : wxString();
    // This runs at every idle event, so the text is written only when it differs, which spares
    // needless repainting.
    if (bar->GetStatusText(i + 1) != text) bar->SetStatusText(text, i + 1);
  }
}

void OoFrameWindow::ShowToolBar(bool show) {
  if (m_frame == nullptr || m_frame->GetToolBar() == nullptr) return;
  m_frame->GetToolBar()->Show(show);
  // Showing or hiding a bar does not by itself give its space to the client area; the size event
  // makes the frame lay itself out again.
  m_frame->SendSizeEvent();
}

void OoFrameWindow::ShowStatusBar(bool show) {
  if (m_frame == nullptr || m_frame->GetStatusBar() == nullptr) return;
  m_frame->GetStatusBar()->Show(show);
  m_frame->SendSizeEvent();
}

bool OoFrameWindow::IsToolBarShown() const {
  return m_frame != nullptr && m_frame->GetToolBar() != nullptr && m_frame->GetToolBar()->IsShown();
}

bool OoFrameWindow::IsStatusBarShown() const {
  return m_frame != nullptr && m_frame->GetStatusBar() != nullptr && m_frame->GetStatusBar()->IsShown();
}

// Builds the splitter and its two empty panes on the first call. Later calls return the same one
// and ignore their arguments.
OoSplitter& OoFrameWindow::CreateSplitter(int idealLeft, int minLeft) {
  if (m_splitter == nullptr) {
    m_splitter = new OoSplitter(m_frame);
    wxSplitterWindow* window = m_splitter->GetWindow();
    window->SetMinimumPaneSize(minLeft);
    auto* left = new wxWindow(window, wxID_ANY, wxDefaultPosition, wxSize(idealLeft, 100));
    auto* right = new wxWindow(window, wxID_ANY, wxDefaultPosition, wxSize(100, 100));
    m_splitter->SplitVertically(left, right, idealLeft);
  }
  return *m_splitter;
}

wxWindow* OoFrameWindow::GetPane(int column) const {
  return m_splitter != nullptr ? m_splitter->GetPane(column) : nullptr;
}

// The screen areas of the menu bar and the left pane, as far as they are visible. A hidden or
// minimized frame gives an empty list.
std::vector<OoRect> OoFrameWindow::GetPaletteKeepOutRects() const {
  std::vector<OoRect> rects;
  if (m_frame == nullptr || !m_frame->IsShownOnScreen() || m_frame->IsIconized()) return rects;
  if (const wxMenuBar* bar = m_frame->GetMenuBar(); bar != nullptr && bar->IsShownOnScreen())
    rects.push_back(ScreenRectOf(bar));
  if (const wxWindow* tree = GetPane(0); tree != nullptr && tree->IsShownOnScreen())
    rects.push_back(ScreenRectOf(tree));
  // A window can count as shown and yet have no area: a pane squeezed to nothing, with left and
  // right both 300, is dropped.
  std::erase_if(rects, [](const OoRect& r) { return r.right <= r.left || r.bottom <= r.top; });
  return rects;
}

void OoFrameWindow::ShowSplitter(bool show) {
  if (m_splitter == nullptr) return;
  m_splitter->GetWindow()->Show(show);
  if (m_frame != nullptr) m_frame->SendSizeEvent();
  LayoutClients();
}

void OoFrameWindow::LayoutClients() {
  // The frame fills its one child by itself only while it has one: with the
  // alternate client made, the shown one of the two takes the client area.
  if (m_frame == nullptr || m_alternate == nullptr) return;
  const wxSize client = m_frame->GetClientSize();
  // Only a shown client is sized. A hidden one may hold an old size, which is why the methods that
  // show one call LayoutClients afterwards.
  if (m_alternate->IsShown()) m_alternate->SetSize(0, 0, client.x, client.y);
  if (m_splitter != nullptr && m_splitter->GetWindow()->IsShown())
    m_splitter->GetWindow()->SetSize(0, 0, client.x, client.y);
}

// Made hidden on first request. After that the frame has more than one child, and LayoutClients
// takes over the sizing. Null only when the window is gone.
wxWindow* OoFrameWindow::GetAlternateClient() {
  if (m_alternate == nullptr && m_frame != nullptr) {
    m_alternate = new wxWindow(m_frame, 1, wxPoint(0, 0), wxSize(800, 600));
    m_alternate->Hide();
  }
  return m_alternate;
}

void OoFrameWindow::ShowAlternateClient(bool show) {
  if (wxWindow* alternate = GetAlternateClient()) {
    // While shown, the alternate client carries the main pane's id, so a lookup by that id finds
    // it; hidden, it goes back to 1.
    alternate->SetId(show ? ToMenuItemId(kFrameMainPaneId) : 1);
    alternate->Show(show);
    m_frame->SendSizeEvent();
    LayoutClients();
  }
}

void OoFrameWindow::Relayout() {
  if (m_frame == nullptr) return;
  m_frame->Layout();
  m_frame->SendSizeEvent();
  LayoutClients();
  // Asking for the alternate client creates it, hidden, if there was none.
  if (wxWindow* alternate = GetAlternateClient(); alternate != nullptr && alternate->IsShown())
    alternate->SendSizeEvent();
}

void OoFrameWindow::PrepareHostedWindow(wxWindow* window, int id, const OoRect& bounds, OoColor background) {
  if (window == nullptr) return;
  window->SetId(id);
  window->SetSize(bounds.left, bounds.top, bounds.Width(), bounds.Height());
  window->SetBackgroundColour(wxColour(background.Red(), background.Green(), background.Blue()));
}

// Hiding records only the windows that were visible, so showing does not bring up ones that were
// hidden already. Top-level windows without a parent are left alone, as are those whose parent
// lies in another top-level window, such as a dialog's own dialog.
void OoFrameWindow::ShowOwnedWindows(bool show) {
  if (!show) {
    if (m_frame == nullptr) return;
    for (wxWindow* top : wxTopLevelWindows) {
      if (top == m_frame || !top->IsShown() || top->GetParent() == nullptr) continue;
      if (wxGetTopLevelParent(top->GetParent()) != m_frame) continue;
      m_hidden->windows.emplace_back(top);
      top->Hide();
    }
    return;
  }
  std::vector<wxWeakRef<wxWindow>> hidden;
  // The list is emptied before anything is shown, so a handler that runs during Show and hides
  // windows again adds to a fresh list, not the one being walked.
  hidden.swap(m_hidden->windows);
  for (const wxWeakRef<wxWindow>& window : hidden)
    if (window.get() != nullptr) window->Show();
}

wxWindow* OoFrameWindow::GetLastFocus() const { return m_frame != nullptr ? m_frame->m_lastFocus.get() : nullptr; }

OoFramePlacementState OoFrameWindow::GetPlacement() const {
  OoFramePlacementState placement;
  if (m_frame == nullptr) return placement;
  // 1 is normal, 2 minimized and 3 maximized. Minimized is tested first, so a maximized frame that
  // was then minimized reports 2.
  placement.showCommand = m_frame->IsIconized() ? 2 : (m_frame->IsMaximized() ? 3 : 1);
  const wxRect r = m_frame->m_normal;
  // Turns position and size into edges: x 100 with width 800 gives left 100 and right 900.
  placement.normal = {r.x, r.y, r.x + r.width, r.y + r.height};
  return placement;
}

// The normal bounds are set before the frame is shown or maximized, so it appears in its place and
// has the right size to return to. An empty rectangle leaves the present bounds, and any command
// other than 2 or 3 just shows the frame.
void OoFrameWindow::ApplyPlacement(const OoFramePlacementState& placement) {
  if (m_frame == nullptr) return;
  if (!placement.normal.IsEmpty()) {
    m_frame->SetSize(placement.normal.left, placement.normal.top, placement.normal.Width(), placement.normal.Height());
    m_frame->m_normal =
        wxRect(placement.normal.left, placement.normal.top, placement.normal.Width(), placement.normal.Height());
  }
  m_frame->Show();
  if (placement.showCommand == 3) m_frame->Maximize(true);
  if (placement.showCommand == 2) m_frame->Iconize(true);
  m_frame->Update();
}

void OoFrameWindow::SetMinimumSize(const OoSize& size) {
  if (m_frame != nullptr) m_frame->SetMinSize(wxSize(size.width, size.height));
}

// Full monitor areas, task bars included, in desktop coordinates. A monitor left of or above the
// main one has negative edges.
std::vector<OoRect> OoFrameWindow::GetScreenRects() {
  std::vector<OoRect> screens;
  for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
    const wxRect r = wxDisplay(i).GetGeometry();
    screens.push_back({r.x, r.y, r.x + r.width, r.y + r.height});
  }
  return screens;
}

void OoFrameWindow::Close() {
  // Not forced, so the request goes through OnClose and the client can refuse it; the window may
  // still be there afterwards.
  if (m_frame != nullptr) m_frame->Close(false);
}
