/*
 * Turns wx events into the toolkit's own events and carries the toolkit's requests back to the wx
 * window. WxWindowPeer binds the events and passes them to its OoWindow, mostly through Live; the
 * Handle methods there fill event records and call the On hooks, many of which do nothing until a
 * subclass overrides them. A left-button drag runs through the shared g_capture, from HandleMouse
 * over HandleMouseMove and HandleDragTimer to EndDrag. The free functions at the end work on the
 * peer of a window and leave that work out when there is none.
 */
#include "ui/toolkit/windows/OoWindow.h"

#include "foundation/values/OoValue.h"
#include "ui/toolkit/desktop/FontRecords.h"
#include "ui/toolkit/controls/OoControl.h"
#include "ui/toolkit/desktop/OoShellServices.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/windows/ToolkitMessages.h"
#include "ui/toolkit/wx/WxNativePeers.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/toolkit/wx/WxPeers.h"

#include <wx/app.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// One drag at a time for the whole process. The owner is set at the left press and cleared at the
// release; tracking lasts from the first accepted move to EndDrag. A press without movement is
// therefore an owner without tracking, and while the release event of a drag is delivered,
// tracking is still set though the owner is already null. Press and current are client coordinates
// of the owner.
OoCaptureState g_capture;
OoRect g_paintUpdateRect;
// In screen coordinates, unlike the drag points.
OoPoint g_contextMenuPoint;
// The point of the last drag event sent.
OoPoint g_lastDragPoint;

// Twenty repeats a second while the pointer rests outside the window during a drag.
constexpr int kDragRepeatMs = 50;

// The right and bottom edges are outside: in a size of 100 by 50, (99, 49) is inside and (100, 49)
// is not.
bool Inside(const OoSize& size, const OoPoint& point) {
  return point.x >= 0 && point.y >= 0 && point.x < size.width && point.y < size.height;
}

OoPoint ToPoint(const wxPoint& point) { return OoPoint{point.x, point.y}; }

// Scroll-bar codes of the toolkit's scroll events.
int ScrollCodeOf(wxEventType type) {
  if (type == wxEVT_SCROLLWIN_LINEUP) return OoScrollEvent::kLineUp;
  if (type == wxEVT_SCROLLWIN_LINEDOWN) return OoScrollEvent::kLineDown;
  if (type == wxEVT_SCROLLWIN_PAGEUP) return OoScrollEvent::kPageUp;
  if (type == wxEVT_SCROLLWIN_PAGEDOWN) return OoScrollEvent::kPageDown;
  if (type == wxEVT_SCROLLWIN_THUMBRELEASE) return OoScrollEvent::kThumbPosition;
  if (type == wxEVT_SCROLLWIN_THUMBTRACK) return OoScrollEvent::kThumbTrack;
  if (type == wxEVT_SCROLLWIN_TOP) return OoScrollEvent::kTop;
  if (type == wxEVT_SCROLLWIN_BOTTOM) return OoScrollEvent::kBottom;
  // The eight scroll events the peer binds are all matched above, so this answer is for other
  // types only.
  return OoScrollEvent::kEndScroll;
}

}  // namespace

// ---------------------------------------------------------------- the peer

WxWindowPeer::WxWindowPeer(OoWindow* object, wxWindow* parent, const OoWindowSpec& spec, long extraStyle)
    : wxWindow(parent, wxID_ANY, wxPoint(spec.rect.left, spec.rect.top), wxSize(spec.rect.Width(), spec.rect.Height()),
               WxStyleOf(spec.style) | extraStyle),
      m_object(object),
      m_dragTimer(this),
      m_ownership(object) {
  // The window draws its own background (or none) in its paint.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintWindow(*m_object, *this); });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    // The event's own size covers the whole window with borders and scroll bars, so the client
    // size is asked for instead.
    const wxSize size = GetClientSize();
    Live()->OnSize(OoRect{0, 0, size.x, size.y});
  });
  const auto mouse = [this](int kind) {
    return [this, kind](wxMouseEvent& event) {
      Live()->HandleMouse(kind, ToPoint(event.GetPosition()), event.ControlDown(), event.ShiftDown());
    };
  };
  Bind(wxEVT_LEFT_DOWN, mouse(kMouseLeftPress));
  Bind(wxEVT_LEFT_UP, mouse(kMouseLeftRelease));
  Bind(wxEVT_LEFT_DCLICK, mouse(kMouseLeftDoubleClick));
  Bind(wxEVT_RIGHT_DOWN, mouse(kMouseRightPress));
  Bind(wxEVT_RIGHT_UP, mouse(kMouseRightRelease));
  Bind(wxEVT_RIGHT_DCLICK, mouse(kMouseRightDoubleClick));
  Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
    Live()->HandleMouseMove(ToPoint(event.GetPosition()), event.ControlDown(), event.ShiftDown());
    event.Skip();
  });
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { Live()->HandleCaptureLost(); });
  Bind(wxEVT_SET_CURSOR, [this](wxSetCursorEvent& event) {
    // Skipping leaves the choice of cursor to wx when the window has not set one.
    if (!Live()->OnSetCursor(OoPoint{event.GetX(), event.GetY()})) event.Skip();
  });
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Live()->HandleDragTimer(); });
  Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& event) {
    int flags = 0;
    if (event.ShiftDown()) flags |= 4;
    if (event.ControlDown()) flags |= 8;
    if (!Live()->OnMouseWheel(flags, event.GetWheelRotation(), ToPoint(event.GetPosition()), event.GetLinesPerAction()))
      event.Skip();
  });
  // Character events carry the typed Unicode character, while key down and key up carry a key code
  // translated by Win32KeyCode. A key down that the window handles is not skipped, and wx then
  // sends no character event for it; a handler that wants the character must decline the key down.
  const auto key = [this](int kind) {
    return [this, kind](wxKeyEvent& event) {
      const int code =
          kind == OoKeyEvent::kCharacter ? static_cast<int>(event.GetUnicodeKey()) : Win32KeyCode(event.GetKeyCode());
      if (!Live()->HandleKey(code, kind, event.ControlDown(), event.ShiftDown())) event.Skip();
    };
  };
  Bind(wxEVT_KEY_DOWN, key(OoKeyEvent::kKeyDown));
  Bind(wxEVT_KEY_UP, key(OoKeyEvent::kKeyUp));
  Bind(wxEVT_CHAR, key(OoKeyEvent::kCharacter));
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    event.Skip();
    Live()->OnSetFocus(event.GetWindow());
  });
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    Live()->OnKillFocus(event.GetWindow());
    event.Skip();
  });
  // The type of the event gives the code and its orientation the axis, 0 for horizontal and 1 for
  // vertical, so one handler serves all eight bindings.
  const auto scroll = [this](wxScrollWinEvent& event) {
    const int axis = event.GetOrientation() == wxHORIZONTAL ? 0 : 1;
    if (!Live()->HandleScroll(axis, ScrollCodeOf(event.GetEventType()), event.GetPosition())) event.Skip();
  };
  Bind(wxEVT_SCROLLWIN_TOP, scroll);
  Bind(wxEVT_SCROLLWIN_BOTTOM, scroll);
  Bind(wxEVT_SCROLLWIN_LINEUP, scroll);
  Bind(wxEVT_SCROLLWIN_LINEDOWN, scroll);
  Bind(wxEVT_SCROLLWIN_PAGEUP, scroll);
  Bind(wxEVT_SCROLLWIN_PAGEDOWN, scroll);
  Bind(wxEVT_SCROLLWIN_THUMBTRACK, scroll);
  Bind(wxEVT_SCROLLWIN_THUMBRELEASE, scroll);
}

WxWindowPeer::~WxWindowPeer() {
  m_dragTimer.Stop();
  m_ownership.Release();
  m_object = nullptr;
}

OoWindow* WxWindowPeer::Live() {
  // Events that arrive while the window is taken down reach a stand-in.
  static OoWindow* const kGone = new OoWindow(nullptr);
  return m_object != nullptr ? m_object : kGone;
}

// ---------------------------------------------------------------- the object

OoWindow::OoWindow(wxWindow* parent, const OoWindowSpec* spec, const std::string& name) : OoWnd(parent, spec) {
  Spec().text = name;
}

wxWindow* OoWindow::MakePeer(wxWindow* parent) {
  // A window that answers a dialog code gets the keys it asks for.
  int code = 0;
  // The dialog code is asked once, when the peer is made; a different answer later does not change
  // the style of an existing peer.
  const long keys = GetDlgCode(code) ? WxStyleOfDlgCode(code) : 0;
  return new WxWindowPeer(this, parent, GetSpec(), keys);
}

// Turns a wheel movement into single line scrolls, sent one by one through HandleScroll. The
// vertical axis is preferred, and the horizontal one is used only when the vertical range is a
// single value. With neither, the answer is false and the peer skips the event.
bool OoWindow::OnMouseWheel(int, int delta, const OoPoint&, int linesPerNotch) {
  const int lines = linesPerNotch > 0 ? linesPerNotch : 3;
  // -delta * lines / 120, rounded half away from zero.
  const long product = -static_cast<long>(delta) * lines;
  // With 3 lines per notch, a delta of 120 gives -360 and so 3 steps up; a delta of 40 gives -120
  // and one step; a delta of 10 gives -30, which rounds to no step. The remainder is not carried
  // over to the next event. Only the size of n is used below, as the direction comes from the sign
  // of delta.
  const long n = product >= 0 ? (product + 60) / 120 : -((-product + 60) / 120);
  int axis = -1;
  if (m_scrollMin[1] != m_scrollMax[1])
    axis = 1;
  else if (m_scrollMin[0] != m_scrollMax[0])
    axis = 0;
  if (axis < 0) return false;
  const int code = delta < 0 ? OoScrollEvent::kLineDown : OoScrollEvent::kLineUp;
  for (long i = 0; i < std::labs(n); ++i) HandleScroll(axis, code, 0);
  return true;
}

bool OoWindow::OnKey(const OoKeyEvent&) { return false; }
bool OoWindow::HandlesNotify(int, int) { return false; }

void OoWindow::OnDestroy() {
  // Only a window destroyed in the middle of a tracked drag gets here; tracking itself stays set
  // and is cleared in PeerDestroyed.
  if (g_capture.tracking && g_capture.owner == this) {
    wxBell();
    if (GetPeer() != nullptr && GetPeer()->HasCapture()) GetPeer()->ReleaseMouse();
    g_capture.owner = nullptr;
  }
}

bool OoWindow::CanStartDrag(int, const OoPoint&) { return true; }
void OoWindow::Draw(OoDC&) {}
bool OoWindow::OnSize(const OoRect&) { return false; }
int OoWindow::OnMouse(const OoMouseEvent&) { return 0; }
bool OoWindow::OnScroll(const OoScrollEvent&) { return false; }
void OoWindow::OnSetFocus(wxWindow*) {}
void OoWindow::OnKillFocus(wxWindow*) {}
void OoWindow::OnCommand(int, long, long) {}
long OoWindow::OnUserMessage(int, long, long) { return 0; }
bool OoWindow::GetDlgCode(int&) { return false; }
bool OoWindow::OnSetCursor(const OoPoint&) { return false; }

void OoWindow::OnControlChanged(int id, int code, wxWindow*) {
  wxWindow* child = FindChildWindow(GetPeer(), id);
  // The tag is 0 because the key names the control's value as a whole, whereas RouteNotify puts
  // the notification code into the tag.
  if (child != nullptr && IsValueChangeNotification(child, code)) Notify(OoPropertyKey(id, 0));
}

bool OoWindow::RouteNotify(int controlId, int code) {
  // HandlesNotify takes the code first and the control id second, the reverse of this method's own
  // order. Its default answer is false, so nothing is routed until a subclass accepts the pair.
  if (!HandlesNotify(code, controlId)) return false;
  Notify(OoPropertyKey(controlId, code));
  return true;
}

// The id of the key picks the child and the tag becomes the id of the key the child sees: key (12,
// 3) reaches child 12 as (3, 0). GetValue maps keys the same way, so a value is read back under
// the key it was set with.
bool OoWindow::SetValue(const OoPropertyKey& key, const OoValue& value) {
  wxWindow* child = FindChildWindow(GetPeer(), key.id);
  // A child one of our objects wraps answers itself; any other by its class.
  if (OoWnd* object = OoWnd::FromPeer(child)) return object->SetValue(OoPropertyKey(key.tag, 0), value);
  return SetWindowValue(child, OoPropertyKey(key.tag, 0), value);
}

bool OoWindow::GetValue(const OoPropertyKey& key, OoValue& value) {
  wxWindow* child = FindChildWindow(GetPeer(), key.id);
  if (OoWnd* object = OoWnd::FromPeer(child)) return object->GetValue(OoPropertyKey(key.tag, 0), value);
  return GetWindowValue(child, OoPropertyKey(key.tag, 0), value);
}

// Returns the former colour, so that a caller can put it back later.
OoColor OoWindow::SetBackground(OoColor color) {
  const OoColor previous = m_background;
  m_background = color;
  if (GetPeer() != nullptr) GetPeer()->Refresh();
  return previous;
}

OoSize OoWindow::GetClientSize() const {
  if (GetPeer() == nullptr) return {};
  const wxSize size = GetPeer()->GetClientSize();
  return OoSize{size.x, size.y};
}

OoRect OoWindow::GetWindowRect() const {
  if (GetPeer() == nullptr) return {};
  const wxRect rect = GetPeer()->GetScreenRect();
  // Right and bottom are one past the last pixel: x 10 with width 100 gives right 110.
  return OoRect{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
}

// The two known messages are tested before the user range, so they never reach OnUserMessage
// whatever their numbers are. For a command, wParam is passed twice, narrowed to the id and again
// in full.
long OoWindow::HandleMessage(int message, long wParam, long lParam) {
  if (message == MsgControlChanged) {
    Notify(OoPropertyKey(static_cast<std::int32_t>(wParam), static_cast<std::int32_t>(lParam)));
    return 0;
  }
  if (message == MsgCommand) {
    OnCommand(static_cast<int>(wParam), wParam, lParam);
    return 0;
  }
  if (message >= MsgUser) return OnUserMessage(message, wParam, lParam);
  return 0;
}

void OoWindow::HandleMouse(int kind, const OoPoint& point, bool control, bool shift) {
  if (GetPeer() == nullptr) return;
  // A press while another drag has an owner does not take the drag over, and a window may refuse
  // through CanStartDrag. In both cases the press is still delivered to OnMouse below.
  if (kind == kMouseLeftPress && g_capture.owner == nullptr && CanStartDrag(0, point)) {
    // A window not on screen yet holds the drag without the pointer grab.
    if (GetPeer()->IsShownOnScreen() && !GetPeer()->HasCapture()) GetPeer()->CaptureMouse();
    g_capture.press = g_capture.current = point;
    g_capture.owner = this;
  }
  // Stored before OnMouse runs, so a handler that opens a menu on this press already finds the
  // point.
  if (kind == kMouseRightPress) g_contextMenuPoint = ToPoint(GetPeer()->ClientToScreen(wxPoint(point.x, point.y)));
  const bool endsDrag = kind == kMouseLeftRelease && g_capture.owner == this;
  // The grab is given back and the owner cleared before the handler runs, so a handler that opens
  // a dialog or menu does not do so with the pointer still captured.
  if (endsDrag) {
    if (GetPeer()->HasCapture()) GetPeer()->ReleaseMouse();
    g_capture.owner = nullptr;
  }
  OoMouseEvent event;
  event.kind = kind;
  event.control = control ? 1 : 0;
  event.shift = shift ? 1 : 0;
  event.point = point;
  event.screenPoint = ToPoint(GetPeer()->ClientToScreen(wxPoint(point.x, point.y)));
  OnMouse(event);
  // The release event comes first and the drag end after it. EndDrag sends nothing if no move was
  // tracked, so a plain click yields press and release only.
  if (endsDrag) EndDrag(true);
}

void OoWindow::HandleMouseMove(const OoPoint& point, bool control, bool shift) {
  // Moves with Shift held are ignored, so neither the current point nor the drag advances until
  // Shift is let go.
  if (shift || g_capture.owner != this || GetPeer() == nullptr) return;
  g_capture.current = point;
  OoMouseEvent event;
  event.control = control ? 1 : 0;
  const auto send = [this, &event](int kind, const OoPoint& at) {
    event.kind = kind;
    event.point = at;
    event.screenPoint = ToPoint(GetPeer()->ClientToScreen(wxPoint(at.x, at.y)));
    if (kind == kMouseDragMove) g_lastDragPoint = at;
    OnMouse(event);
  };
  if (!g_capture.tracking) {
    g_capture.tracking = true;
    // The drag starts at the point of the press, not at the first move: a press at (10, 10) and a
    // move to (14, 11) send a start at (10, 10) and then a move to (14, 11).
    send(kMouseDragStart, g_capture.press);
    // The handler of the start may have ended the drag; going on would send a move and start the
    // timer for a drag that no longer exists.
    if (g_capture.owner != this) return;
    send(kMouseDragMove, g_capture.current);
    static_cast<WxWindowPeer*>(GetPeer())->DragTimer().Start(kDragRepeatMs);
    return;
  }
  // A repeated position is dropped only inside the client area. Outside it, each move event is
  // passed on even at the same point, in line with the timer's repeats.
  if (Inside(GetClientSize(), point) && point == g_lastDragPoint) return;
  send(kMouseDragMove, point);
}

void OoWindow::HandleDragTimer() {
  if (!g_capture.tracking || g_capture.owner != this || GetPeer() == nullptr) return;
  // Repeats the last move only while the pointer is outside, which lets a handler go on scrolling
  // although the mouse rests. Inside, the motion events are enough.
  if (Inside(GetClientSize(), g_capture.current)) return;
  OoMouseEvent event;
  event.kind = kMouseDragMove;
  event.point = g_capture.current;
  event.screenPoint = ToPoint(GetPeer()->ClientToScreen(wxPoint(event.point.x, event.point.y)));
  g_lastDragPoint = event.point;
  OnMouse(event);
}

void OoWindow::HandleCaptureLost() {
  // The grab is already lost, so the owner is cleared first; EndDrag then does not try to release
  // the mouse again.
  if (g_capture.owner == this) g_capture.owner = nullptr;
  EndDrag(true);
}

// Ends the tracked drag, if there is one, and with deliver set sends the final event. The shared
// state is reset before OnMouse is called, so the handler finds no drag in progress and may cause
// a new one.
void OoWindow::EndDrag(bool deliver) {
  if (GetPeer() != nullptr) static_cast<WxWindowPeer*>(GetPeer())->DragTimer().Stop();
  if (!g_capture.tracking) {
    // A press still waiting for its first move keeps its point; only a press without an owner is
    // forgotten.
    if (g_capture.owner == nullptr) g_capture.press = OoPoint{};
    return;
  }
  // The end is reported at the last accepted move, not at the release: with a last move to (40,
  // 12), a release at (41, 12) still ends the drag at (40, 12).
  const OoPoint last = g_capture.current;
  g_capture.press = OoPoint{};
  g_capture.tracking = false;
  if (g_capture.owner == this) {
    if (GetPeer() != nullptr && GetPeer()->HasCapture()) GetPeer()->ReleaseMouse();
    g_capture.owner = nullptr;
  }
  if (deliver && GetPeer() != nullptr) {
    OoMouseEvent event;
    event.kind = kMouseDragEnd;
    event.point = last;
    event.screenPoint = ToPoint(GetPeer()->ClientToScreen(wxPoint(last.x, last.y)));
    OnMouse(event);
  }
}

bool OoWindow::HandleKey(int key, int kind, bool control, bool shift) {
  OoKeyEvent event;
  event.key = key;
  event.kind = kind;
  event.control = control;
  event.shift = shift;
  OoShellServices* services = GetShellServices();
  // The shell services see each key first, and one they take never reaches the window's OnKey.
  if (services != nullptr && services->HandleKey(event)) return true;
  return OnKey(event);
}

bool OoWindow::HandleScroll(int axis, int code, int position) {
  OoScrollEvent event;
  event.axis = axis;
  // Horizontal codes are shifted by a fixed offset, so a handler can tell the axis from the code
  // alone as well as from the axis field.
  event.code = axis == 0 ? code + OoScrollEvent::kHorizontalOffset : code;
  event.position = position;
  return OnScroll(event);
}

// OnDestroy runs while the peer is still reachable. Any grab that remains is then released and the
// shared drag state cleared, since g_capture outlives the window and would otherwise keep a
// pointer to it. The base class comes last.
void OoWindow::PeerDestroyed() {
  OnDestroy();
  while (GetPeer() != nullptr && GetPeer()->HasCapture()) GetPeer()->ReleaseMouse();
  if (g_capture.owner == this) g_capture.owner = nullptr;
  if (g_capture.tracking && g_capture.owner == nullptr) {
    // The drag of a window that is gone ends without an event.
    g_capture.tracking = false;
    g_capture.press = OoPoint{};
  }
  OoWnd::PeerDestroyed();
}

// Only records the range, with axis 0 or 1, and does not touch a scroll bar. OnMouseWheel reads
// these values, and equal ends mean that the axis does not scroll.
void OoWindow::SetScrollRange(int axis, int minimum, int maximum) {
  m_scrollMin[axis] = minimum;
  m_scrollMax[axis] = maximum;
}

const OoCaptureState& GetCaptureState() { return g_capture; }
const OoRect& PaintUpdateRect() { return g_paintUpdateRect; }
void SetPaintUpdateRect(const OoRect& rect) { g_paintUpdateRect = rect; }
OoPoint ContextMenuPoint() { return g_contextMenuPoint; }
void SetContextMenuPoint(const OoPoint& screenPoint) { g_contextMenuPoint = screenPoint; }

// ---------------------------------------------------------------- utilities

void PostWindowMessage(wxWindow* target, int message, long wParam, long lParam) {
  if (target == nullptr || wxTheApp == nullptr) return;
  // The call is queued on the target, and wx drops the pending calls of a window that is
  // destroyed. The toolkit object is looked up when the call runs and not captured now, because it
  // may have left its peer in between; a peer without a window or control object ignores the
  // message.
  target->CallAfter([target, message, wParam, lParam] {
    OoWnd* object = OoWnd::FromPeer(target);
    if (auto* window = dynamic_cast<OoWindow*>(object))
      window->HandleMessage(message, wParam, lParam);
    else if (auto* control = dynamic_cast<OoControl*>(object))
      control->HandleMessage(message, wParam, lParam);
  });
}

void MoveWindowTo(OoWnd& wnd, const OoPoint& point) {
  if (wnd.GetPeer() != nullptr) wnd.GetPeer()->Move(point.x, point.y);
}

void MoveWindowToEx(OoWnd& wnd, const OoPoint& point, bool redraw) {
  if (wnd.GetPeer() == nullptr) return;
  // Each Freeze needs its Thaw, since wx counts them and a window left frozen would not repaint.
  if (!redraw) wnd.GetPeer()->Freeze();
  wnd.GetPeer()->Move(point.x, point.y);
  if (!redraw) wnd.GetPeer()->Thaw();
}

void ResizeWindow(OoWnd& wnd, const OoSize& size, bool redraw) {
  if (wnd.GetPeer() == nullptr) return;
  if (!redraw) wnd.GetPeer()->Freeze();
  wnd.GetPeer()->SetSize(size.width, size.height);
  if (!redraw) wnd.GetPeer()->Thaw();
}

void ShowWnd(OoWnd& wnd, int command) {
  if (wnd.GetPeer() != nullptr) wnd.GetPeer()->Show(command != 0);
}

void SizeWindowTo(OoWnd& wnd, const OoSize& size) {
  if (wnd.GetPeer() != nullptr) wnd.GetPeer()->SetSize(size.width, size.height);
}

OoSize ContentSizeOf(OoWnd& wnd) {
  if (wnd.GetPeer() == nullptr) return OoSize{0, 0};
  // wx keeps the best size it worked out before, so without this a changed content would still
  // report the old size.
  wnd.GetPeer()->InvalidateBestSize();
  const wxSize best = wnd.GetPeer()->GetBestSize();
  return OoSize{best.x, best.y};
}

void SetWindowFont(OoWnd& wnd, const OoFontSpec& font) {
  if (wnd.GetPeer() != nullptr) wnd.GetPeer()->SetFont(ToWxFont(font));
}

void SetWindowBackground(OoWnd& wnd, OoColor color) {
  if (wnd.GetPeer() == nullptr) return;
  wnd.GetPeer()->SetBackgroundColour(wxColour(color.Red(), color.Green(), color.Blue()));
  wnd.GetPeer()->Refresh();
}

void RedrawNow(OoWnd& wnd) {
  if (wnd.GetPeer() == nullptr) return;
  wnd.GetPeer()->Refresh(true);
  // Refresh only marks the window for painting; Update has the paint done before this returns.
  wnd.GetPeer()->Update();
}

void RelayoutWindow(OoWnd& wnd) {
  // Runs the size handling again without a change of size; for a WxWindowPeer this ends in OnSize
  // with the current client area.
  if (wnd.GetPeer() != nullptr) wnd.GetPeer()->SendSizeEvent();
}

void InvalidateWindowRect(OoWnd& wnd, const OoRect& rect) {
  if (wnd.GetPeer() == nullptr || rect.IsEmpty()) return;
  const wxRect area(rect.left, rect.top, rect.Width(), rect.Height());
  wnd.GetPeer()->RefreshRect(area, false);
}

OoPoint ClientPointInParent(const OoWnd& wnd, const OoPoint& point) {
  wxWindow* peer = wnd.GetPeer();
  if (peer == nullptr || peer->GetParent() == nullptr) return point;
  // The way through screen coordinates takes in the window's place in its parent and any border.
  // Without a parent, the point comes back unchanged.
  const wxPoint at = peer->GetParent()->ScreenToClient(peer->ClientToScreen(wxPoint(point.x, point.y)));
  return OoPoint{at.x, at.y};
}

bool HasFocus(const OoWnd& wnd) { return wnd.GetPeer() != nullptr && wnd.GetPeer()->HasFocus(); }

OoRect WindowRectInParent(const OoWnd& wnd) {
  if (wnd.GetPeer() == nullptr) return {};
  const wxRect rect = wnd.GetPeer()->GetRect();
  return OoRect{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
}

// Positions are given in the units of the recorded range, while a wx scroll bar counts from 0:
// with a minimum of 1, position 5 sets the bar to 4. Axes with a maximum of 0, which
// SetScrollRanges hides, are left alone.
void SetScrollPositions(OoWindow& wnd, const OoPoint& position) {
  wxWindow* peer = wnd.GetPeer();
  if (peer == nullptr) return;
  const int positions[2] = {position.x, position.y};
  for (int axis = 0; axis < 2; ++axis) {
    const int orientation = axis == 0 ? wxHORIZONTAL : wxVERTICAL;
    if (wnd.ScrollMax(axis) == 0 || !peer->HasFlag(axis == 0 ? wxHSCROLL : wxVSCROLL)) continue;
    peer->SetScrollPos(orientation, positions[axis] - wnd.ScrollMin(axis), true);
  }
}

void SetScrollBarState(OoWindow& wnd, int axis, int minimum, int maximum, int page, int position) {
  // Recorded before the peer is checked, so the wheel works in a window without a bar too.
  wnd.SetScrollRange(axis, minimum, maximum);
  wxWindow* peer = wnd.GetPeer();
  if (peer == nullptr || !peer->HasFlag(axis == 0 ? wxHSCROLL : wxVSCROLL)) return;
  const int orientation = axis == 0 ? wxHORIZONTAL : wxVERTICAL;
  // Both ends belong to the range: 1 to 10 makes 10 positions, and position 4 becomes 3. The lower
  // limit of 1 keeps an empty range from giving wx a zero or negative count.
  peer->SetScrollbar(orientation, position - minimum, page, std::max(1, maximum - minimum + 1), true);
}

void InvalidateWindow(OoWnd& wnd, const OoRect* rect, bool erase) {
  wxWindow* peer = wnd.GetPeer();
  if (peer == nullptr) return;
  if (rect == nullptr)
    peer->Refresh(erase);
  else
    peer->RefreshRect(wxRect(rect->left, rect->top, rect->Width(), rect->Height()), erase);
}

void SetScrollRanges(OoWindow& wnd, const OoPoint& first, const OoSize& count) {
  const int firsts[2] = {first.x, first.y};
  const int counts[2] = {count.width, count.height};
  for (int axis = 0; axis < 2; ++axis) {
    // First 1 and count 20 give a maximum of 20. First 1 with count 0 gives 0, and so does first 0
    // with count 1; both hide the bar below.
    const int maximum = firsts[axis] + counts[axis] - 1;
    wnd.SetScrollRange(axis, firsts[axis], maximum);
    wxWindow* peer = wnd.GetPeer();
    // Only a window made with the bar has one to set.
    if (peer == nullptr || !peer->HasFlag(axis == 0 ? wxHSCROLL : wxVSCROLL)) continue;
    const int orientation = axis == 0 ? wxHORIZONTAL : wxVERTICAL;
    if (maximum == 0) {
      // Hidden: no range at all.
      peer->SetScrollbar(orientation, 0, 0, 0, false);
    } else {
      const int range = std::max(1, maximum - firsts[axis] + 1);
      // The thumb stays where it was unless the range has shrunk under it: position 25 in a new
      // range of 20 becomes 19.
      peer->SetScrollbar(orientation, std::clamp(peer->GetScrollPos(orientation), 0, range - 1), 1, range, false);
    }
  }
}

// Moves the pixels of rect by shift, marks what must be painted again and returns that area. The
// area is worked out even when there is no peer. Without a clip, rect (0, 0, 100, 50) and a shift
// of -10 across return (89, 0, 100, 50).
OoRect ScrollClientArea(OoWnd& wnd, const OoRect& rect, const OoPoint& shift, const OoRect* clip) {
  const int sh = shift.x;
  const int sv = shift.y;
  // Cut down to the pixels that stay within rect after the move: for 0 to 100 and a shift of -10,
  // the pixels 10 to 100 land on 0 to 90.
  OoRect scrolled = rect;
  if (sh < 0) scrolled.left -= sh;
  if (sh > 0) scrolled.right -= sh;
  if (sv < 0) scrolled.top -= sv;
  if (sv > 0) scrolled.bottom -= sv;
  // What the move leaves uncovered inside the rectangle.
  OoRect uncovered{rect.right, rect.bottom, rect.left, rect.top};
  // The rectangle starts inside out, so the first part replaces it entirely. A diagonal shift
  // joins two strips into their bounding box: -10 both ways gives 90 to 100 across and 40 to 50
  // down, which together span the whole of rect.
  const auto include = [&uncovered](const OoRect& part) {
    uncovered.left = std::min(uncovered.left, part.left);
    uncovered.top = std::min(uncovered.top, part.top);
    uncovered.right = std::max(uncovered.right, part.right);
    uncovered.bottom = std::max(uncovered.bottom, part.bottom);
  };
  if (sh < 0) include(OoRect{scrolled.right + sh, rect.top, rect.right, rect.bottom});
  if (sh > 0) include(OoRect{rect.left, rect.top, scrolled.left + sh, rect.bottom});
  if (sv < 0) include(OoRect{rect.left, scrolled.bottom + sv, rect.right, rect.bottom});
  if (sv > 0) include(OoRect{rect.left, rect.top, rect.right, scrolled.top + sv});
  if (sh == 0 && sv == 0) uncovered = OoRect{};
  // The shift overrides only one side for each axis moved; the other sides come from the clip if
  // there is one. With no shift at all, the clip or the full rectangle is invalid.
  OoRect strip = clip != nullptr ? *clip : scrolled;
  // One pixel wider than the uncovered strip: 89 to 100 where 90 to 100 is uncovered. Shifts to
  // the right or down have no such extra pixel.
  if (sh < 0) strip.left = scrolled.right + sh - 1;
  if (sh > 0) strip.right = scrolled.left + sh;
  if (sv < 0) strip.top = scrolled.bottom + sv - 1;
  if (sv > 0) strip.bottom = scrolled.top + sv;
  OoRect invalid = strip;
  if (uncovered.Width() > 0 && uncovered.Height() > 0) {
    invalid.left = std::min(invalid.left, uncovered.left);
    invalid.top = std::min(invalid.top, uncovered.top);
    invalid.right = std::max(invalid.right, uncovered.right);
    invalid.bottom = std::max(invalid.bottom, uncovered.bottom);
  }
  if (wxWindow* peer = wnd.GetPeer()) {
    const wxRect area(scrolled.left, scrolled.top, scrolled.Width(), scrolled.Height());
    peer->ScrollWindow(sh, sv, &area);
    peer->RefreshRect(wxRect(invalid.left, invalid.top, invalid.Width(), invalid.Height()), true);
  }
  return invalid;
}
