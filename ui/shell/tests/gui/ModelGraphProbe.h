#pragma once
// What a model graph window shows under the pointer, for the window tests
// that drive the Model Graphs view in the program: the factor values of a
// client pixel, the pixel nearest a point of the plot, and the text the
// Crosshairs Window's "Full" page shows with the pointer on a pixel.
#include "drawing/holder/OoGraphHolder.h"
#include "graphs/xy/XYGraph.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/views/design/factors_tool/OoFlagWindow.h"
#include "ui/views/graphs/OoGraphWindow.h"
#include "ui/views/graphs/OoModelGraphView.h"
#include "ui/views/graphs/OoWindowGraphHolder.h"

#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <cmath>
#include <string>

namespace model_graph_probe {

// The model graph window of the view and its first graph; null without one.
inline OoGraphWindow* GraphWindowOf(OoModelGraphView* view) {
  return view != nullptr ? dynamic_cast<OoGraphWindow*>(view->GetWindow()) : nullptr;
}
inline XYGraph* FirstGraphOf(OoGraphWindow* window) {
  if (window == nullptr || window->GetHolder() == nullptr || window->GetHolder()->GetGraphs().empty()) return nullptr;
  return dynamic_cast<XYGraph*>(window->GetHolder()->GetGraphs()[0]);
}

// The factor values under a client pixel of the graph window, as the graph
// reads them when the pointer is there.
inline OoFloatArray ValuesAtPixel(OoGraphWindow& window, const OoPoint& pixel) {
  OoGraphHolder& holder = *window.GetHolder();
  OoPoint point = pixel;
  holder.ClientToLogical(point);
  holder.HolderToGraph(point, FirstGraphOf(&window));
  return FirstGraphOf(&window)->DeviceToData(point).factorValues;
}

// The client pixel whose factors across and up read back nearest (a, c),
// and how far off they are (the sum of both distances).
inline double NearestPixel(OoGraphWindow& window, std::size_t across, std::size_t up, double a, double c,
                           OoPoint& pixel) {
  XYGraph* graph = FirstGraphOf(&window);
  if (graph == nullptr) return 1e300;
  // The plot maps both factors linearly: two of its corners give the map.
  const OoRect plot = graph->GetPlotArea();
  const OoPoint p0{plot.left + 10, plot.top + 10};
  const OoPoint p1{plot.right - 10, plot.bottom - 10};
  const OoFloatArray v0 = graph->DeviceToData(p0).factorValues;
  const OoFloatArray v1 = graph->DeviceToData(p1).factorValues;
  const std::size_t needed = std::max(across, up) + 1;
  if (v0.size() < needed || v1.size() < needed) return 1e300;
  OoPoint point{static_cast<int>(std::lround(p0.x + (a - v0[across]) / (v1[across] - v0[across]) * (p1.x - p0.x))),
                static_cast<int>(std::lround(p0.y + (c - v0[up]) / (v1[up] - v0[up]) * (p1.y - p0.y)))};
  OoGraphHolder& holder = *window.GetHolder();
  holder.GraphToHolder(point, graph);
  holder.LogicalToClient(point);
  double best = 1e300;
  for (int dx = -3; dx <= 3; ++dx)
    for (int dy = -3; dy <= 3; ++dy) {
      const OoPoint probe{point.x + dx, point.y + dy};
      const OoFloatArray values = ValuesAtPixel(window, probe);
      if (values.size() < needed) continue;
      const double off = std::abs(values[across] - a) + std::abs(values[up] - c);
      if (off < best) {
        best = off;
        pixel = probe;
      }
    }
  return best;
}

// The view's palette of that command id; null without one.
inline OoToolbox* PaletteOf(OoModelGraphView& view, int commandId) {
  for (OoToolbox* toolbox : view.GetToolboxes())
    if (toolbox->GetCommandId() == commandId) return toolbox;
  return nullptr;
}

// The pointer moved onto that client pixel of the plot; the text the
// Crosshairs Window's "Full" page then shows.
inline std::string PointAt(OoModelGraphView& view, const OoPoint& pixel) {
  wxWindow* peer = GraphWindowOf(&view)->GetPeer();
  wxUIActionSimulator input;
  input.MouseMove(peer->ClientToScreen(wxPoint(pixel.x + 40, pixel.y + 40)));
  PumpUntil([] { return false; }, 100);
  input.MouseMove(peer->ClientToScreen(wxPoint(pixel.x, pixel.y)));
  PumpUntil([] { return false; }, 200);
  OoToolbox* crosshairs = PaletteOf(view, kCrosshairsToolId);
  EXPECT_NE(crosshairs, nullptr);
  if (crosshairs == nullptr || crosshairs->GetPageCount() < 2) return {};
  auto* full = dynamic_cast<OoFlagWindow*>(crosshairs->GetPage(1));
  EXPECT_NE(full, nullptr);
  if (full == nullptr || full->GetWindow() == nullptr) return {};
  // What the page's text shows.
  for (wxWindow* child : full->GetWindow()->GetChildren())
    if (auto* text = dynamic_cast<wxStaticText*>(child)) {
      EXPECT_EQ(text->GetLabel().utf8_string(), full->GetText());
      return text->GetLabel().utf8_string();
    }
  ADD_FAILURE() << "no text on the Full page";
  return {};
}

}  // namespace model_graph_probe
