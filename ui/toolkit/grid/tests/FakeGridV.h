#pragma once
// A grid window for the controller's tests: it records what the controller
// asks of it and can refuse to erase or move the cursor frame.
#include "foundation/values/OoRect.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/toolkit/grid/OoGridV.h"

#include <vector>

class FakeGridV : public OoGridV {
 public:
  struct CursorCall {
    enum Kind { kErase, kDraw, kMove } kind;
    OoGridCell cell;
    OoGridCell to;
  };

  void CurrentCellChanged(const OoGridCell& newCell, const OoGridCell& oldCell) override {
    changes.push_back({newCell, oldCell});
  }
  bool EraseCursor(const OoGridCell& cell) override {
    cursorCalls.push_back({CursorCall::kErase, cell, cell});
    return !refuseErase;
  }
  void DrawCursor(const OoGridCell& cell) override { cursorCalls.push_back({CursorCall::kDraw, cell, cell}); }
  void ValidateRect(const OoRect& rect) override { validated.push_back(rect); }
  void InvalidateRect(const OoRect& rect) override { invalidated.push_back(rect); }
  void ApplyScroll(const OoGridScroll* scroll) override {
    ++applyCount;
    if (scroll != nullptr) scrolls.push_back(*scroll);
  }
  bool MoveCursor(const OoGridCell& from, const OoGridCell& to) override {
    cursorCalls.push_back({CursorCall::kMove, from, to});
    return !refuseMove;
  }
  bool OnOtherMouse(const OoMouseEvent&, const OoCellRange& hit, int) override {
    otherMouse.push_back(hit);
    return false;
  }
  void UpdateScrollBars(const OoPoint& positions, const OoPoint&, const OoPoint& ranges) override {
    scrollPositions = positions;
    scrollRanges = ranges;
  }

  bool Invalidated(const OoRect& rect) const {
    for (const OoRect& r : invalidated) {
      if (r == rect) return true;
    }
    return false;
  }
  void Clear() {
    changes.clear();
    cursorCalls.clear();
    validated.clear();
    invalidated.clear();
    scrolls.clear();
    otherMouse.clear();
    applyCount = 0;
  }

  bool refuseErase = false;
  bool refuseMove = false;
  std::vector<std::pair<OoGridCell, OoGridCell>> changes;
  std::vector<CursorCall> cursorCalls;
  std::vector<OoRect> validated;
  std::vector<OoRect> invalidated;
  std::vector<OoGridScroll> scrolls;
  std::vector<OoCellRange> otherMouse;
  int applyCount = 0;
  OoPoint scrollPositions;
  OoPoint scrollRanges;
};

// A window the grid leaves the focus to: it only counts the calls (it has
// no toolkit window behind it).
class FocusRecorder : public OoWnd {
 public:
  FocusRecorder() : OoWnd(nullptr) {}
  void SetFocus() override { ++focusCalls; }
  int focusCalls = 0;
};
