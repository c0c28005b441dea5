#include "ui/toolkit/windows/GlobalKeyFilter.h"

#include "ui/toolkit/controls/EditFieldCommands.h"
#include "ui/toolkit/desktop/OoShellServices.h"
#include "ui/toolkit/grid/OoGridView.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/toolkit/windows/WindowEvents.h"
#include "ui/toolkit/wx/WxPeers.h"

#include <wx/event.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

namespace {

// The plus and minus keys of the number pad and the main block (the main
// block's plus is the key of "=" and "+").
int PlusMinusKeyCode(int wxKeyCode) {
  switch (wxKeyCode) {
    case WXK_NUMPAD_ADD:
    case WXK_ADD:
      return 107;
    case WXK_NUMPAD_SUBTRACT:
    case WXK_SUBTRACT:
      return 109;
    case '=':
    case '+':
      return 187;
    case '-':
      return 189;
    default:
      return 0;
  }
}

bool IsGridWindow(wxWindow* window) { return dynamic_cast<OoGridView*>(OoWnd::FromPeer(window)) != nullptr; }

bool HoldsGrid(wxWindow* window) {
  for (wxWindow* child : window->GetChildren())
    if (IsGridWindow(child) || HoldsGrid(child)) return true;
  return false;
}

// An edit field that takes its own edit keys: not a grid's cell editor, nor
// a field of a dialog with a grid, where the grid's edit commands hold.
bool IsPlainEditField(wxWindow* focus) {
  if (dynamic_cast<wxTextCtrl*>(focus) == nullptr) return false;
  for (wxWindow* up = focus->GetParent(); up != nullptr && !up->IsTopLevel(); up = up->GetParent())
    if (IsGridWindow(up)) return false;
  wxWindow* top = wxGetTopLevelParent(focus);
  return dynamic_cast<wxDialog*>(top) == nullptr || !HoldsGrid(top);
}

// A key without Ctrl or Alt that types into a field or deletes from it.
bool TypesText(const wxKeyEvent& key) {
  if (key.ControlDown() || key.AltDown()) return false;
  const int code = key.GetKeyCode();
  return code == WXK_BACK || code == WXK_DELETE || (code >= WXK_SPACE && code < WXK_START) ||
         (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9) || (code >= WXK_NUMPAD_MULTIPLY && code <= WXK_NUMPAD_DIVIDE);
}

// The edit keys of the field with the focus, before any accelerator sees
// them; true when the field took the key.
bool TakeEditFieldKey(const wxKeyEvent& key) {
  wxWindow* focus = wxWindow::FindFocus();
  if (focus == nullptr || !IsPlainEditField(focus)) return false;
  if (TypesText(key)) {
    NoteEditFieldTyping(focus);
    return false;
  }
  if (!key.ControlDown() || key.AltDown() || key.ShiftDown()) return false;
  return RunEditFieldKey(focus, key.GetKeyCode());
}

class GlobalKeyFilter : public wxEventFilter {
 public:
  int FilterEvent(wxEvent& event) override {
    // The hook comes before the accelerators of the window's frame.
    if (event.GetEventType() == wxEVT_CHAR_HOOK)
      return TakeEditFieldKey(static_cast<const wxKeyEvent&>(event)) ? Event_Processed : Event_Skip;
    if (event.GetEventType() != wxEVT_KEY_DOWN) return Event_Skip;
    const auto& keyEvent = static_cast<const wxKeyEvent&>(event);
    OoKeyEvent key;
    key.key = Win32KeyCode(keyEvent.GetKeyCode());
    if (key.key == 0) key.key = PlusMinusKeyCode(keyEvent.GetKeyCode());
    key.kind = OoKeyEvent::kKeyDown;
    key.control = keyEvent.RawControlDown() || keyEvent.ControlDown();
    key.shift = keyEvent.ShiftDown();
    if (key.key == 0 || !IsGlobalKeyCandidate(key)) return Event_Skip;
    OoShellServices* services = GetShellServices();
    return services != nullptr && services->HandleKey(key) ? Event_Processed : Event_Skip;
  }
};

GlobalKeyFilter*& TheFilter() {
  static GlobalKeyFilter* filter = nullptr;
  return filter;
}

}  // namespace

bool IsGlobalKeyCandidate(const OoKeyEvent& key) {
  if (key.kind != OoKeyEvent::kKeyDown) return false;
  return key.control || key.key == kKeyEscape || key.key == kKeyLeftWindows || key.key == kKeyRightWindows;
}

void InstallGlobalKeyFilter() {
  if (TheFilter() != nullptr) return;
  TheFilter() = new GlobalKeyFilter();
  wxEvtHandler::AddFilter(TheFilter());
}

void RemoveGlobalKeyFilter() {
  if (TheFilter() == nullptr) return;
  wxEvtHandler::RemoveFilter(TheFilter());
  delete TheFilter();
  TheFilter() = nullptr;
}

bool IsGlobalKeyFilterInstalled() { return TheFilter() != nullptr; }
