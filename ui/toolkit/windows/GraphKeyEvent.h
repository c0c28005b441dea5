#pragma once
// The key record of a graph made from a window's key event: a graph window
// hands the keys it gets to the graphs of its pane in this form, with the
// kind (down, up, character) and the Ctrl and Shift states.
#include "drawing/elements/OoMouseEvent.h"
#include "ui/toolkit/windows/WindowEvents.h"

inline OoGraphKeyEvent ToGraphKeyEvent(const OoKeyEvent& key) {
  return OoGraphKeyEvent{key.key, key.kind, key.control, key.shift};
}
