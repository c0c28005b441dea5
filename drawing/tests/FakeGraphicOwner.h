/*
 * Stands in for the graph that an OoGraphic calls back into. A test sets the plain public fields
 * that some getters return, lets the graphic make its calls, then reads the counter and the
 * vectors. Nothing here clears them, so entries pile up in call order while the owner lives.
 */
#pragma once
// An owning graph for the graphic tests: it answers fixed values and writes
// down what it is asked.
#include "drawing/dc/OoDC.h"
#include "drawing/elements/OoGraphicOwner.h"
#include "drawing/elements/OoMouseEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace drawingtest {

class FakeOwner : public OoGraphicOwner {
 public:
  OoRect GetPlotArea() const override { return {2000, 1000, 9040, 8040}; }
  OoGraphHolder* GetHolder() const override { return holder; }
  // No back end is set on this context; GraphicTestOwner overrides the call to attach a logging
  // one.
  std::unique_ptr<OoDC> CreateDragDC() override {
    ++dragContexts;
    return std::make_unique<OoDC>();
  }
  OoColor GetBackgroundColor() const override { return OoColor(255, 255, 255); }
  void InvalidateArea(const OoRect& area) override { invalidated.push_back(area); }
  void BringToFront(OoGraphic* graphic) override { moves.push_back(graphic == nullptr ? "" : "front"); }
  void SendToBack(OoGraphic* graphic) override { moves.push_back(graphic == nullptr ? "" : "back"); }
  bool IsXYGraph() const override { return xy; }
  XYGraph* GetXYGraph() override { return nullptr; }
  const XYGraph* GetXYGraph() const override { return nullptr; }
  // Keeps the event's kind alone; its other data is dropped.
  void OnScaleRightClick(const OoMouseEvent& event) override { scaleClicks.push_back(event.kind); }
  int GetFullArea() const override { return fullArea; }
  int GetGraphMethod() const override { return graphMethod; }

  bool xy = true;
  int fullArea = 0;
  int graphMethod = 0;
  // Not owned: the test keeps the holder alive while graphics can ask for it.
  OoGraphHolder* holder = nullptr;
  int dragContexts = 0;
  std::vector<OoRect> invalidated;
  std::vector<std::string> moves;
  std::vector<int> scaleClicks;
};

}  // namespace drawingtest
