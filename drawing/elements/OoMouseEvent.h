#pragma once
// OoMouseEvent: one mouse event as graphs and their graphics receive it. The
// window layer fills it from the window's message; the graph holder turns
// the client point into the graph's logical units before a graph sees it.
// Graphs build the hover kind themselves (HoverEventAt).
#include "foundation/values/OoPoint.h"

#include <cstdint>

enum EMouseEventKind : int {
  kMouseLeftPress = 0,
  kMouseLeftRelease = 1,
  kMouseLeftDoubleClick = 2,
  kMouseRightPress = 3,
  kMouseRightRelease = 4,
  kMouseRightDoubleClick = 5,
  kMouseDragMove = 6,
  kMouseDragStart = 7,
  kMouseDragEnd = 8,
  kMouseHover = 9,
};

struct OoMouseEvent {
  int kind = kMouseLeftPress;
  // Non-zero while the key is down.
  std::uint8_t shift = 0;
  std::uint8_t control = 0;
  // In client units from the window, in logical units once the holder has
  // mapped it.
  OoPoint point;
  OoPoint screenPoint;
};

// The hover event at the point, as a graph asks its graphics what lies under
// the pointer.
inline OoMouseEvent HoverEventAt(const OoPoint& point) {
  OoMouseEvent event;
  event.kind = kMouseHover;
  event.point = point;
  return event;
}

// The kinds of OoGraphKeyEvent: a key pressed, a key released, and a typed
// character (whose code is the character, not a key's).
enum EGraphKeyKind : int { kGraphKeyDown = 0, kGraphKeyUp = 1, kGraphKeyCharacter = 2 };

// A key event as the graphs take it: the virtual-key code (33 to 40 are Page
// Up, Page Down, End, Home and the arrows), the kind (EGraphKeyKind) and the
// Ctrl and Shift states.
struct OoGraphKeyEvent {
  int key = 0;
  int kind = kGraphKeyDown;
  bool control = false;
  bool shift = false;
};

// Wheel kinds of OoMouseEvent::kind in a graph's OnMouseWheel: turned away
// from the user (0, with Ctrl 101) or towards the user (1, with Ctrl 100).
enum EGraphWheelKind : int { kWheelAway = 0, kWheelTowards = 1, kWheelTowardsCtrl = 100, kWheelAwayCtrl = 101 };
