#pragma once
// VirtualGraphHolder: a graph holder without a window, for graphs made and
// exported by a script. Its window services do nothing: nothing is
// invalidated, the client rectangle stays empty, there is no client drawing
// context, no redraw, no window command and no legend.
#include "drawing/dc/OoClientDC.h"
#include "drawing/holder/OoGraphHolder.h"

#include <memory>

class VirtualGraphHolder : public OoGraphHolder {
 public:
  bool Invalidate() override { return true; }
  bool InvalidateRect(const OoRect& /*rect*/, bool /*erase*/) override { return true; }
  bool GetClientRect(OoRect& /*rect*/) const override { return true; }
  std::unique_ptr<OoClientDC> CreateClientDC() override { return nullptr; }
  void Redraw() override {}
  void OnCommand(int /*command*/) override {}
  void DrawLegend(OoDC& /*dc*/, const OoRect& /*pane*/) override {}
};
