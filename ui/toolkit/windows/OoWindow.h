#pragma once
// OoWindow: the base of the windows that draw and take input themselves
// (views, graph windows, grids, palettes, custom controls). Its peer turns
// the toolkit's events into the virtual operations below, runs the mouse
// drag that all windows share and turns child notifications into OoNotify
// keys.
//
// A drag: a left press that CanStartDrag accepts takes the mouse capture;
// the first move without Shift starts the drag (kind 7 at the press point,
// then kind 6), every further move is a kind 6, and while the pointer stays
// outside the client area a 50 ms repeat sends kind 6 again (hosts scroll
// with it). The release (kind 1) or a lost capture ends it with kind 8. A
// window destroyed during its own drag only beeps: no kind 8 reaches it.
#include "drawing/elements/OoMouseEvent.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoFontSpec.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoRect.h"
#include "foundation/values/OoSize.h"
#include "ui/toolkit/windows/OoWnd.h"

#include <string>

class OoDC;

class OoWindow : public OoWnd {
 public:
  // The window name becomes the text of the window's OoWindowSpec.
  explicit OoWindow(wxWindow* parent, const OoWindowSpec* spec = nullptr, const std::string& name = {});

  virtual bool CanLeave() { return true; }
  virtual bool StoreInput() { return true; }
  virtual int GetHelpId() { return m_helpId; }
  // Line scrolling: n = -delta * lines / 120 (rounded) line scrolls of the
  // vertical bar when it has a range, else of the horizontal one; false
  // when neither has one.
  virtual bool OnMouseWheel(int flags, int delta, const OoPoint& point, int linesPerNotch = 3);
  virtual bool OnKey(const OoKeyEvent& key);
  virtual bool HandlesNotify(int code, int controlId);
  virtual std::string GetClassName() { return {}; }
  // Ends this window's drag.
  virtual void OnDestroy();
  virtual bool CanStartDrag(int flags, const OoPoint& point);
  virtual void Draw(OoDC& dc);
  virtual bool OnSize(const OoRect& clientRect);
  virtual int OnMouse(const OoMouseEvent& event);
  virtual bool OnScroll(const OoScrollEvent& event);
  virtual void OnSetFocus(wxWindow* previous);
  virtual void OnKillFocus(wxWindow* next);
  virtual void OnCommand(int id, long wParam, long lParam);
  virtual long OnUserMessage(int message, long wParam, long lParam);
  virtual bool GetDlgCode(int& code);
  virtual bool OnSetCursor(const OoPoint& clientPoint);
  // A child control's notification: a value change of its kind
  // (IsValueChangeNotification) notifies {id, 0}.
  virtual void OnControlChanged(int id, int code, wxWindow* control);
  // A child's notification record: notifies {id, code} when HandlesNotify
  // takes it; false otherwise.
  bool RouteNotify(int controlId, int code);

  // Children's properties: {id, tag} is the child's {tag, 0}, answered by
  // the object that wraps the child, else by the child's window class
  // (PlainWindows.h).
  bool SetValue(const OoPropertyKey& key, const OoValue& value) override;
  bool GetValue(const OoPropertyKey& key, OoValue& value) override;

  // Sets the background; "none" draws no background at all. Answers the
  // previous colour.
  OoColor SetBackground(OoColor color);
  OoColor GetBackground() const { return m_background; }
  void SetHelpId(int helpId) { m_helpId = helpId; }
  // The client area's size in pixels (0, 0 without a window).
  OoSize GetClientSize() const;
  // The window's screen rectangle.
  OoRect GetWindowRect() const;

  // The routing of a window message (sent or posted between our windows):
  // MsgControlChanged notifies {wParam, lParam}; messages from MsgUser up
  // go to OnUserMessage.
  long HandleMessage(int message, long wParam, long lParam);

  // Event entry points for the peer.
  void HandleMouse(int kind, const OoPoint& point, bool control, bool shift);
  void HandleMouseMove(const OoPoint& point, bool control, bool shift);
  void HandleCaptureLost();
  void HandleDragTimer();
  bool HandleKey(int key, int kind, bool control, bool shift);
  bool HandleScroll(int axis, int code, int position);
  void PeerDestroyed() override;

  // The scroll ranges the window was given (SetScrollRanges), axis 0 or 1.
  int ScrollMin(int axis) const { return m_scrollMin[axis]; }
  int ScrollMax(int axis) const { return m_scrollMax[axis]; }
  void SetScrollRange(int axis, int minimum, int maximum);

 protected:
  wxWindow* MakePeer(wxWindow* parent) override;

 private:
  void EndDrag(bool deliver);

  OoColor m_background = StandardColor(0);
  int m_helpId = 0;
  int m_scrollMin[2] = {0, 0};
  int m_scrollMax[2] = {0, 0};
};

// The capture state all windows share; window thread only.
struct OoCaptureState {
  OoWindow* owner = nullptr;
  OoPoint press;
  OoPoint current;
  bool tracking = false;
};
const OoCaptureState& GetCaptureState();

// The update rectangle of the paint in progress; zeros outside a paint.
const OoRect& PaintUpdateRect();
void SetPaintUpdateRect(const OoRect& rect);

// Where a right press happened, in screen coordinates: popup menus open here.
OoPoint ContextMenuPoint();
// The point a context-menu request names, or a grid's cell corner.
void SetContextMenuPoint(const OoPoint& screenPoint);

// Window utilities.
void MoveWindowTo(OoWnd& wnd, const OoPoint& point);
// The same, without repainting when redraw is false.
void MoveWindowToEx(OoWnd& wnd, const OoPoint& point, bool redraw);
void SizeWindowTo(OoWnd& wnd, const OoSize& size);
// The size the window's content needs as the toolkit lays it out (a list's
// longest item with its button); (0, 0) without a window.
OoSize ContentSizeOf(OoWnd& wnd);
// Shows the window's text in the font (ToWxFont).
void SetWindowFont(OoWnd& wnd, const OoFontSpec& font);
// The background colour of a control's window (a list's item area).
void SetWindowBackground(OoWnd& wnd, OoColor color);
void ResizeWindow(OoWnd& wnd, const OoSize& size, bool redraw);
// Shows (non-zero) or hides the window.
void ShowWnd(OoWnd& wnd, int command);
void RedrawNow(OoWnd& wnd);
// A size event of the window's present size (its OnSize lays it out again).
void RelayoutWindow(OoWnd& wnd);
// Marks a rectangle of the client area for the next paint (no erase).
void InvalidateWindowRect(OoWnd& wnd, const OoRect& rect);
// A point of the window's client area in its parent's client coordinates.
OoPoint ClientPointInParent(const OoWnd& wnd, const OoPoint& point);
bool HasFocus(const OoWnd& wnd);
// The window's rectangle in its parent's client coordinates.
OoRect WindowRectInParent(const OoWnd& wnd);
void SetScrollPositions(OoWindow& wnd, const OoPoint& position);
// One bar (axis 0 or 1) of a window made with it: range minimum..maximum, a
// page and the position; a window without the bar keeps the range only.
void SetScrollBarState(OoWindow& wnd, int axis, int minimum, int maximum, int page, int position);
// Invalidates the whole client area (rect null) or one rectangle of it, with
// erasing when asked.
void InvalidateWindow(OoWnd& wnd, const OoRect* rect, bool erase);
// Ranges first .. first + count - 1 on each axis; a bar whose maximum comes
// out 0 is hidden.
void SetScrollRanges(OoWindow& wnd, const OoPoint& first, const OoSize& count);
// Moves the content of rect by shift and invalidates what must be drawn
// anew: the uncovered strip and one more pixel line (clip, when given, bounds
// the strip). Answers the invalidated rectangle.
OoRect ScrollClientArea(OoWnd& wnd, const OoRect& rect, const OoPoint& shift, const OoRect* clip = nullptr);
