#pragma once
// The native control peers: one small subclass of a toolkit control per
// kind of standard child window. A native child keeps the OoWindowSpec it
// was made from (class name, control id, style, text), so that the control
// factory can later choose the class of the object that wraps it, and it may
// own that object (deleted with the window, as the peers of our own windows
// do). Every native child reports its notifications to its parent window as
// the desktop's notification codes.
#include "foundation/text/StringUtils.h"
#include "ui/toolkit/windows/WindowEvents.h"

#include <wx/window.h>

#include <string>
#include <utility>
#include <vector>

class OoWnd;

class WxNativeChild {
 public:
  explicit WxNativeChild(const OoWindowSpec& spec) : m_spec(spec) {}
  virtual ~WxNativeChild() = default;
  WxNativeChild(const WxNativeChild&) = delete;
  WxNativeChild& operator=(const WxNativeChild&) = delete;

  const OoWindowSpec& NativeSpec() const { return m_spec; }
  OoWindowSpec& NativeSpec() { return m_spec; }
  // The object that wraps the window, or null.
  OoWnd* Owner() const { return m_owner; }
  // The window owns the object from now on; false when it has one already.
  bool TakeOwnership(OoWnd* object);

 protected:
  // The window is going: its object goes with it.
  void ReleaseOwner();

 private:
  OoWindowSpec m_spec;
  OoWnd* m_owner = nullptr;
};

template <class Control>
class WxNativePeer : public Control, public WxNativeChild {
 public:
  template <class... Args>
  explicit WxNativePeer(const OoWindowSpec& spec, Args&&... args)
      : Control(std::forward<Args>(args)...), WxNativeChild(spec) {}
  ~WxNativePeer() override {
    // Events that arrive while the window is taken down reach no handler:
    // the object goes first.
    this->SetEvtHandlerEnabled(false);
    ReleaseOwner();
  }
};

// The invisible tab stops and the placeholders of custom classes: a plain
// window that takes the focus from the keyboard.
class WxTabStopWindow : public wxWindow {
 public:
  using wxWindow::wxWindow;
  bool AcceptsFocus() const override { return IsShown() && IsEnabled(); }
  bool AcceptsFocusFromKeyboard() const override { return AcceptsFocus(); }
};

// The native part of a window, or null when the window is none.
WxNativeChild* NativeChildOf(const wxWindow* window);

// Makes the native child a window description asks for (class name compared without regard to
// case; style bits choose among the stand-ins of one class). The window's
// notifications go to its parent. Unknown classes make a plain window.
wxWindow* MakeNativeWindow(wxWindow* parent, const OoWindowSpec& spec, long extraStyle = 0);

// The toolkit style a window wants for a dialog code it answers (Tab,
// Return and arrow keys delivered to it).
long WxStyleOfDlgCode(int code);

// The desktop's notification code of a toolkit event from a child of a
// plain-window kind; false when the event reports nothing to the parent.
bool NotificationCodeOf(wxEventType type, int kind, int& code);

class wxItemContainerImmutable;
// The first item that begins with the text, without regard to case
// (wxNOT_FOUND when none does, and for the empty text).
int FindItemStartingWith(const wxItemContainerImmutable& items, const std::string& text);
// Whether a navigation key in an edit field goes to the parent: Space only
// with Control or Shift; Home or End with Control; Home or Left only with
// the caret at 0 and nothing selected; End or Right only with nothing
// selected and the caret at or beyond the end of its line; any other key.
bool EditFieldPassesKey(wxWindow* field, int key, bool control, bool shift);
// The parent's tab stop after (forward) or before a window, going round;
// null when the window has no other.
wxWindow* NeighbourTabStop(const wxWindow* window, bool forward);
// The window that had the focus before the one that has it now (the
// toolkit does not always say); null when unknown. Watching starts with the
// first call and ends with StopFocusWatch.
wxWindow* FocusBefore(const wxWindow* focused);
void StopFocusWatch();
