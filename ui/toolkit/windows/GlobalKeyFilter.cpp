#include "ui/toolkit/windows/GlobalKeyFilter.h"

#include "ui/toolkit/desktop/OoShellServices.h"
#include "ui/toolkit/windows/WindowEvents.h"
#include "ui/toolkit/wx/WxPeers.h"

#include <wx/event.h>
#include <wx/eventfilter.h>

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

class GlobalKeyFilter : public wxEventFilter {
 public:
  int FilterEvent(wxEvent& event) override {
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
