#pragma once
// OoMouseEvent: one mouse event as graphs and their graphics receive it. The
// window layer fills it from the window's message; the graph holder turns
// the client point into the graph's logical units before a graph sees it.
// Graphs build the hover kind themselves.
#include "foundation/OoPoint.h"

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
