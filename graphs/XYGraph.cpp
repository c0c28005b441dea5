/*
 * Turns a graph's logical rectangle into a client rectangle for repainting, and sets up a drawing
 * context on the graph's cell, both through the holder.
 */
#include "graphs/XYGraph.h"

#include "drawing/OoClientDC.h"
#include "drawing/OoGraphHolder.h"

#include <algorithm>
#include <utility>

XYGraph::XYGraph(OoGraphHolder* holder, std::shared_ptr<OoModelGraphData> data) : OoGraph(holder, std::move(data)) {}

XYGraph::~XYGraph() = default;

void XYGraph::InvalidateArea(const OoRect& area) {
  OoGraphHolder* holder = GetHolder();
  if (!holder) return;
  OoPoint a{area.left, area.top};
  OoPoint b{area.right, area.bottom};
  holder->GraphToHolder(a, this);
  holder->GraphToHolder(b, this);
  holder->LogicalToClient(a);
  holder->LogicalToClient(b);
  // The conversion may swap the corners: (30, 80) and (10, 20) give 10, 20, 30, 80.
  OoRect rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  // One extra pixel keeps a flat area, such as a level line, from being empty.
  rect.right += 1;
  rect.bottom += 1;
  holder->InvalidateRect(rect, true);
}

std::unique_ptr<OoDC> XYGraph::CreateDragDC() {
  OoGraphHolder* holder = GetHolder();
  if (!holder) return nullptr;
  std::unique_ptr<OoClientDC> dc = holder->CreateClientDC();
  if (!dc) return nullptr;
  OoRect device;
  if (holder->GetGraphDeviceRect(this, device)) dc->BackEnd().SetViewport(device);
  return dc;
}
