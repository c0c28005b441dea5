#pragma once
// A plain graph and a window-less holder for the graph base and holder tests.
#include "drawing/dc/OoClientDC.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/OoGraphic.h"
#include "graphs/base/OoGraph.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace graphtest {

// A graph that builds the legend lines given to it and counts its draws.
class PlainGraph : public OoGraph {
 public:
  PlainGraph(OoGraphHolder* holder, std::shared_ptr<OoModelGraphData> data = nullptr)
      : OoGraph(holder, std::move(data)) {}
  std::string GetName() const override { return "Plain Graph"; }
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return GetModelData(); }
  void BuildLegend() override {
    for (const auto& [text, kind] : legend) AddLegendLine(text, OoColor(0, 0, 0), kind, 0);
  }
  void BuildExportLegend() override {
    BuildLegend();
    for (const auto& text : exportOnly) AddLegendLine(text, OoColor(0, 0, 0), -1, 0);
  }
  void Draw(OoDC& dc, const OoRect& rect) override {
    ++draws;
    OoGraph::Draw(dc, rect);
  }

  std::vector<std::pair<std::string, int>> legend;
  // Lines only the exported legend has.
  std::vector<std::string> exportOnly;
  int draws = 0;
};

// A selectable graphic filled in its colour that records the mouse events it gets.
class BoxGraphic : public OoGraphic {
 public:
  explicit BoxGraphic(const OoRect& bounds, std::string name = "") : OoGraphic(bounds), label(std::move(name)) {}
  bool IsSelectable() const override { return true; }
  bool OnMouse(const OoMouseEvent& event) override {
    events.push_back(event.kind);
    return true;
  }
  void Draw(OoDC& dc) override { dc.BackEnd().FillRect(GetBounds(), GetColor()); }

  std::string label;
  std::vector<int> events;
};

// A holder whose client area is a fixed rectangle; its client DC is an image.
class TestHolder : public OoGraphHolder {
 public:
  explicit TestHolder(OoRect clientRect = {0, 0, 1000, 1000}) : client(clientRect) {}
  bool Invalidate() override {
    ++invalidations;
    return true;
  }
  bool InvalidateRect(const OoRect& rect, bool erase) override {
    invalidatedRects.push_back(rect);
    erased.push_back(erase);
    return true;
  }
  bool GetClientRect(OoRect& rect) const override {
    rect = client;
    return true;
  }
  std::unique_ptr<OoClientDC> CreateClientDC() override {
    auto dc = std::make_unique<OoClientDC>(OoSize{client.Width(), client.Height()});
    SetGraphsMapping(*dc, client);
    return dc;
  }
  void Redraw() override {}
  void OnCommand(int command) override { commands.push_back(command); }
  void Export(int command, const std::string& fileName) override { exports.emplace_back(command, fileName); }

  OoRect client;
  int invalidations = 0;
  std::vector<OoRect> invalidatedRects;
  std::vector<bool> erased;
  std::vector<int> commands;
  std::vector<std::pair<int, std::string>> exports;
};

// The texts of the holder's legend lines, in order.
inline std::vector<std::string> LegendTexts(const OoGraphHolder& holder) {
  std::vector<std::string> texts;
  for (const auto& entry : holder.GetLegend().GetEntries()) texts.push_back(entry.text);
  return texts;
}

// Records every message broadcast to it.
class MessageLog : public LListener {
 public:
  void OnMessage(std::uint16_t id, void*) override { ids.push_back(id); }
  std::vector<int> ids;
};

}  // namespace graphtest
