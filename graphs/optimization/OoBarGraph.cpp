/*
 * Lays out a horizontal bar panel, a value axis and a category scale from one plot rectangle and
 * one bar pitch. The bars keep a free pitch above and below, and the axis and category scale are
 * shifted by that same pitch so that the three stay aligned. After construction, a right press is
 * the one event handled here.
 */
#include "graphs/optimization/OoBarGraph.h"

#include "drawing/holder/GraphUiHook.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/holder/OoMenuItem.h"
#include "drawing/scales/TScale.h"
#include "foundation/values/OoFormat.h"
#include "graphs/optimization/OoBars.h"
#include "graphs/optimization/OoCategoryScale.h"

#include <vector>

namespace {

// The height of the value axis's band below the panel.
constexpr int kAxisHeight = 800;

OoFormat AxisFormat() {
  OoFormat format;
  format.Parse("0.000");
  return format;
}

}  // namespace

OoBarGraph::OoBarGraph(OoGraphHolder* holder, const std::string& title, const OoFloatArray& values, OoFloatRange range,
                       const OoStringArray& labels, const OoSortableArray<bool>& active,
                       const OoSortableArray<bool>& goal)
    : XYGraph(holder), m_values(values), m_labels(labels), m_active(active) {
  const OoRect plot = GetPlotArea();
  // Adding two also keeps the divisor above zero when there are no values. A plot height of 7000
  // with 5 values gives a pitch of 1000.
  m_pitch = (plot.bottom - plot.top) / (static_cast<int>(values.size()) + 2);
  m_bars = std::make_shared<OoBars>(values, active, goal, plot, kScaleValues, m_pitch, 0);
  AddGraphic(m_bars, false);
  AddTitle(title, OoPoint{4000, 500});
  m_axis = std::make_shared<TScale>(
      OoRect{plot.left, plot.bottom - m_pitch, plot.right, plot.bottom - m_pitch + kAxisHeight}, false, AxisFormat());
  // The ends of the range fall on the panel's edges.
  m_axis->SetInset(0);
  m_axis->SetRange(range);
  AddGraphic(m_axis, false);
  m_categories =
      std::make_shared<OoCategoryScale>(labels, OoRect{0, plot.top + m_pitch, plot.left, plot.bottom - m_pitch});
  AddGraphic(m_categories, false);
}

OoBarGraph::~OoBarGraph() = default;

bool OoBarGraph::OnMouseEvent(const OoMouseEvent& event) {
  if (event.kind != kMouseRightPress) return false;
  const int chosen = ChooseFromContextMenu(event);
  // The press counts as taken even when the menu returns 0 and no command runs.
  if (chosen != 0) OnCommand(chosen);
  return true;
}
