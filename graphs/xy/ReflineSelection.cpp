// ReflineGraph: selecting and picking lines, the end points on the logical
// grid, and snapping them to subdivisions of the axis ticks.
#include "drawing/elements/PlotRectGeometry.h"
#include "drawing/elements/TRefLine.h"
#include "drawing/scales/TScale.h"
#include "foundation/values/MissingValues.h"
#include "graphs/xy/ReflineGraph.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Half-widths of the boxes about the mouse point in which an end point is
// hit: end point 2 is easier to catch than end point 1.
constexpr int kEnd1Tolerance = 20;
constexpr int kEnd2Tolerance = 50;

bool GraphFlag(OoGraphPrefs::Index index) { return GetGraphPrefs().GetFlag(index); }

// The box is half-open: with a tolerance of 20 and the mouse at x 100, an end at 80 to 119 is hit
// and one at 120 is not.
bool NearPoint(const OoPoint& end, const OoPoint& mouse, int tolerance) {
  return end.x >= mouse.x - tolerance && end.x < mouse.x + tolerance && end.y >= mouse.y - tolerance &&
         end.y < mouse.y + tolerance;
}

// The preference overrides both conditions on the record, so with it set even an unselected line
// with its label switched off counts as showing one.
bool LabelShown(const OoReflineRecord& line) {
  return (line.showLabel && line.selected) || GraphFlag(OoGraphPrefs::kRefAlwaysShowLabels);
}

bool GuidesShown(const OoReflineRecord& line) {
  return (line.showGuides && line.selected) || GraphFlag(OoGraphPrefs::kRefAlwaysShowGuides);
}

// The nearest candidate to the value, the first of equally near ones;
// nothing found leaves the distance at the missing value.
struct NearestCandidate {
  double value = 0.0;
  // Starting at the missing value lets the first offer win, since that value compares greater than
  // an ordinary distance. The edge tests at the end of SnapX and SnapY lean on the same fact when
  // no candidate was offered.
  double best = kMissingValue;
  double answer = 0.0;
  void Offer(double candidate) {
    const double distance = std::fabs(value - candidate);
    if (distance < best) {
      best = distance;
      answer = candidate;
    }
  }
};

}  // namespace

// ---------------------------------------------------------------- selection

void ReflineGraph::DeselectAll() {
  // The selection is held in three places, the record's flag, the graphic's flag and the selected
  // index, and all three must change together.
  for (int i = 0; i < m_lines.GetLineCount(); ++i) m_lines.GetLine(i).selected = false;
  for (const auto& graphic : m_reflines) graphic->SetSelected(false);
  m_lines.SetSelectedIndex(-1);
}

void ReflineGraph::SelectRefline(int index) {
  DeselectAll();
  // An index out of range, such as -1, ends here with nothing selected, because the old selection
  // is already cleared.
  if (index < 0 || index >= m_lines.GetLineCount()) return;
  m_lines.GetLine(index).selected = true;
  // There can be fewer graphics than records, so the graphic has its own bounds test while the
  // record is selected regardless.
  if (index < static_cast<int>(m_reflines.size())) m_reflines[static_cast<std::size_t>(index)]->SetSelected(true);
  m_lines.SetSelectedIndex(index);
}

// ---------------------------------------------------------------- picking

namespace {

// The selected line first, then every line in order: the first that passes.
int FirstPassing(const OoRefLineInfo& lines, const std::function<bool(int)>& passes) {
  const int selected = static_cast<int>(lines.GetSelectedIndex());
  // Trying the selected line first gives it priority where lines overlap. The stored index is
  // checked against the line count because it is -1 without a selection.
  if (selected >= 0 && selected < lines.GetLineCount() && passes(selected)) return selected;
  for (int i = 0; i < lines.GetLineCount(); ++i) {
    if (passes(i)) return i;
  }
  return -1;
}

}  // namespace

int ReflineGraph::HitReflineGraphic(const OoPoint& point) const {
  return FirstPassing(m_lines, [&](int i) {
    return i < static_cast<int>(m_reflines.size()) && m_reflines[static_cast<std::size_t>(i)]->Contains(point);
  });
}

// The record holds logical coordinates, and XP and YP turn them into the plot coordinates of the
// mouse point. X and Y go the other way.
int ReflineGraph::HitEndPoint1(const OoPoint& point) const {
  return FirstPassing(m_lines, [&](int i) {
    const OoReflineRecord& line = m_lines.GetLine(i);
    return NearPoint({XP(line.pointX1), YP(line.pointY1)}, point, kEnd1Tolerance);
  });
}

int ReflineGraph::HitEndPoint2(const OoPoint& point) const {
  return FirstPassing(m_lines, [&](int i) {
    const OoReflineRecord& line = m_lines.GetLine(i);
    return NearPoint({XP(line.pointX2), YP(line.pointY2)}, point, kEnd2Tolerance);
  });
}

// The label's rectangle stays in the record while the label is hidden, so a point inside it counts
// only if LabelShown agrees.
int ReflineGraph::HitMainLabel(const OoPoint& point) const {
  return FirstPassing(m_lines, [&](int i) {
    const OoReflineRecord& line = m_lines.GetLine(i);
    return plane::RectHolds(line.labelRect, point) && LabelShown(line);
  });
}

int ReflineGraph::HitGuide1Label(const OoPoint& point) const {
  return FirstPassing(m_lines, [&](int i) {
    const OoReflineRecord& line = m_lines.GetLine(i);
    return plane::RectHolds(line.guideRect1, point) && GuidesShown(line);
  });
}

int ReflineGraph::HitGuide2Label(const OoPoint& point) const {
  return FirstPassing(m_lines, [&](int i) {
    const OoReflineRecord& line = m_lines.GetLine(i);
    return line.type == OoReflineRecord::kSegment && plane::RectHolds(line.guideRect2, point) && GuidesShown(line);
  });
}

int ReflineGraph::PickRefline(const OoPoint& point) const {
  const int hits[] = {HitReflineGraphic(point), HitEndPoint2(point),   HitEndPoint1(point),
                      HitMainLabel(point),      HitGuide1Label(point), HitGuide2Label(point)};
  const int selected = static_cast<int>(m_lines.GetSelectedIndex());
  // Without the test for a negative index, a selection of -1 would match the -1 of any test that
  // missed and hide the real hits of the others.
  if (selected >= 0 && std::find(std::begin(hits), std::end(hits), selected) != std::end(hits)) return selected;
  for (int hit : hits) {
    if (hit != -1) return hit;
  }
  return -1;
}

// The body of any line counts, but end points and labels count just for the selected line.
bool ReflineGraph::HitsRefline(const OoPoint& point) const {
  if (HitReflineGraphic(point) >= 0) return true;
  const int selected = static_cast<int>(m_lines.GetSelectedIndex());
  if (selected < 0) return false;
  for (int hit :
       {HitEndPoint2(point), HitEndPoint1(point), HitMainLabel(point), HitGuide1Label(point), HitGuide2Label(point)}) {
    if (hit == selected) return true;
  }
  return false;
}

// ---------------------------------------------------------------- end points and snapping

void ReflineGraph::NormalizeEndPoints(int index, bool dragging, bool endDrag) {
  OoReflineRecord& line = m_lines.GetLine(index);
  const OoRect plot = GetPlotArea();
  OoPoint p1{XP(line.pointX1), YP(line.pointY1)};
  OoPoint p2{XP(line.pointX2), YP(line.pointY2)};
  if (line.type == OoReflineRecord::kSegment) {
    ClampPointToRect(plot, p1);
    ClampPointToRect(plot, p2);
  } else if (line.type == OoReflineRecord::kHorizontal || line.type == OoReflineRecord::kSharedHorizontal) {
    for (OoPoint* p : {&p1, &p2}) {
      // An end of a horizontal line is clamped only while its height is strictly inside the plot,
      // so this can move it sideways only. An end above or below the plot stays where it is.
      if (p->y > plot.top && p->y < plot.bottom) ClampPointToRect(plot, *p);
    }
  }
  line.pointX1 = X(p1.x);
  line.pointY1 = Y(p1.y);
  line.pointX2 = X(p2.x);
  line.pointY2 = Y(p2.y);
  // Snapping comes after clamping, so it starts from the clamped ends.
  SnapRefline(index, dragging, endDrag);
}

void ReflineGraph::SnapRefline(int index, bool carry, bool endDrag) {
  if (!GraphFlag(OoGraphPrefs::kSnapReflinesToTickDivisions)) return;
  OoReflineRecord& line = m_lines.GetLine(index);
  // The unsnapped coordinates are kept because the guide and label offsets below are measured from
  // them.
  const double oldX1 = line.pointX1, oldX2 = line.pointX2;
  const double oldY1 = line.pointY1, oldY2 = line.pointY2;
  const int xDivisions = GetGraphPrefs().GetValue(OoGraphPrefs::kRefSnapDivisionsPerXTick).ToInt();
  const int yDivisions = GetGraphPrefs().GetValue(OoGraphPrefs::kRefSnapDivisionsPerYTick).ToInt();
  line.pointX1 = SnapX(line.pointX1, xDivisions);
  line.pointX2 = SnapX(line.pointX2, xDivisions);
  line.pointY1 = SnapY(line.pointY1, yDivisions);
  line.pointY2 = SnapY(line.pointY2, yDivisions);
  // Carries guides and label along so that they keep their distance from the line. If an end at
  // 10.3 snaps to 10 and its guide was at 12.3, the guide moves to 10 - (10.3 - 12.3) = 12.
  // Dragging a single end leaves them in place.
  if (carry && !endDrag) {
    const int kind = line.type;
    if (kind == OoReflineRecord::kVertical || kind == OoReflineRecord::kSegment ||
        kind == OoReflineRecord::kSharedVertical) {
      line.guideX1 = line.pointX1 - (oldX1 - line.guideX1);
      line.guideX2 = line.pointX2 - (oldX2 - line.guideX2);
      line.labelX = line.pointX1 - (oldX1 - line.labelX);
    }
    if (kind == OoReflineRecord::kHorizontal || kind == OoReflineRecord::kSegment ||
        kind == OoReflineRecord::kSharedHorizontal) {
      line.guideY1 = line.pointY1 - (oldY1 - line.guideY1);
      line.guideY2 = line.pointY2 - (oldY2 - line.guideY2);
      line.labelY = line.pointY1 - (oldY1 - line.labelY);
    }
  }
  UpdateGuideTexts(index);
}

// Offers tick subdivisions and both plot edges as targets. With ticks at 0, 10 and 20 and 4
// divisions the step is 2.5, so 6 snaps to 5. No scale or no divisions returns the value
// unchanged.
double ReflineGraph::SnapX(double value, int divisions) const {
  const std::shared_ptr<TScale>& scale = GetXScale();
  if (divisions <= 0 || !scale) return value;
  const OoRect plot = GetPlotArea();
  const double t0 = X(scale->TickPosition(0));
  const double t1 = X(scale->TickPosition(1));
  const double step = (t1 - t0) / divisions;
  const double start = X(plot.left);
  const double end = X(plot.right);
  // Logical values may fall from left to right; the two tests below then swap their comparisons,
  // while the step takes its sign from the ticks.
  const bool reversed = start > end;
  const auto beyondStart = [&](double c) { return reversed ? c > start : c < start; };
  const auto beyondEnd = [&](double c) { return reversed ? c < end : c > end; };
  NearestCandidate nearest{value};
  if (divisions >= 2) {
    // Covers the stretch before the first tick. It starts at 1 because the tick itself is offered
    // in the next loop.
    for (int k = 1; k <= divisions - 1; ++k) {
      const double c = t0 - k * step;
      if (beyondStart(c)) break;
      nearest.Offer(c);
    }
  }
  for (int i = 0; i < scale->GetTickCount(); ++i) {
    const double ti = X(scale->TickPosition(i));
    bool stop = false;
    for (int k = 0; k <= divisions - 1; ++k) {
      const double c = ti + k * step;
      if (beyondEnd(c)) {
        // The break leaves just the inner loop, so the flag is needed to end the walk over the
        // ticks too.
        stop = true;
        break;
      }
      nearest.Offer(c);
    }
    if (stop) break;
  }
  // An edge wins only if strictly nearer than the best candidate. With the left edge at -4 and the
  // nearest subdivision at -2.5, a value of -3.5 goes to -4. If both edges are equally near and
  // beat the candidates, the start is taken.
  if (std::fabs(end - value) < nearest.best && std::fabs(end - value) < std::fabs(value - start)) return end;
  if (nearest.best > std::fabs(value - start)) return start;
  return nearest.answer;
}

// Works as SnapX does, but orders the plot edges by value: a is the smaller and b the larger,
// whichever is at the top.
double ReflineGraph::SnapY(double value, int divisions) const {
  const std::shared_ptr<TScale>& scale = GetYScale();
  if (divisions <= 0 || !scale) return value;
  const OoRect plot = GetPlotArea();
  const int ticks = scale->GetTickCount();
  const double first = Y(scale->TickPosition(0));
  const double low = std::min(first, Y(scale->TickPosition(ticks - 1)));
  const double a = std::min(Y(plot.top), Y(plot.bottom));
  const double b = std::max(Y(plot.top), Y(plot.bottom));
  const double step = (Y(scale->TickPosition(1)) - first) / divisions;
  NearestCandidate nearest{value};
  if (divisions >= 2) {
    for (int k = 1; k <= divisions - 1; ++k) {
      const double c = low - k * step;
      if (c < a) break;
      nearest.Offer(c);
    }
  }
  for (int i = 0; i < ticks; ++i) {
    const double ti = Y(scale->TickPosition(i));
    bool stop = false;
    for (int k = 0; k <= divisions - 1; ++k) {
      const double c = ti + k * step;
      if (c > b) {
        stop = true;
        break;
      }
      nearest.Offer(c);
    }
    if (stop) break;
  }
  if (std::fabs(b - value) < nearest.best && std::fabs(b - value) < std::fabs(value - a)) return b;
  if (nearest.best > std::fabs(value - a)) return a;
  return nearest.answer;
}
