/*
 * Draws the markers of an XY graph with their replicate counts, finds the marker under the pointer
 * and exports the point values. SetPoints stores the values and counts replicates at once, so the
 * point kinds, and for graphs using the near distance also the scales or stored positions, must be
 * in place before it. GetPointBox supplies the marker rectangle for drawing, hit tests and that
 * distance, which keeps them in agreement. A left press moves m_currentPoint to the next marker
 * under the pointer, and Draw shows that one ringed and on top.
 */
#include "graphs/xy/OoPointGroup.h"

#include "drawing/dc/DCImp.h"
#include "drawing/elements/GraphColors.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/dc/OoDC.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/scales/TScale.h"
#include "factors/filters/OoFormatFilter.h"
#include "foundation/runtime/DisplayMetrics.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFontSpec.h"
#include "foundation/text/StringUtils.h"
#include "graphs/base/OoGraph.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "foundation/export/OoExportStream.h"
#include "drawing/elements/OoGraphicOwner.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

namespace {

// Data items of the exported points.
constexpr int kItemXValue = 35585;
constexpr int kItemYValue = 35586;

// Graph methods whose point groups offer "Hide reference point".
constexpr int kMethodTrace = 0;
constexpr int kMethodPerturbation = 1;

// Replicates are values equal within this relative tolerance.
constexpr double kSamePlaceTolerance = 1e-6;

// Takes in every id from verification to ignored, so the order of the colour ids matters: a new id
// placed between those two would count as a design point as well.
bool IsDesignPointKind(int kind) {
  return kind == kDesignPointColorId || (kind >= kVerificationPointColorId && kind <= kIgnoredPointColorId);
}

OoPoint Centre(const OoRect& box) { return {(box.left + box.right) / 2, (box.top + box.bottom) / 2}; }

// Left and top edges belong to the box, right and bottom do not. The empty box that GetPointBox
// returns for a point without a place therefore holds nothing, not even the origin.
bool Holds(const OoRect& box, const OoPoint& point) {
  return box.left <= point.x && point.x < box.right && box.top <= point.y && point.y < box.bottom;
}

// Reading past the end gives a missing value, so x and y arrays of different lengths need no check
// by the callers.
double ValueAt(const OoFloatArray& values, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < values.size() ? values[static_cast<std::size_t>(i)] : kMissingValue;
}

// The count font: the label font's face at the contour font's height scaled
// to the logical space (12000 over the work area's height; its own height on
// a display that reports none).
OoFontSpec CountFont() {
  OoFontSpec font = GetLabelFont();
  const int workHeight = GetDesktopWorkArea().Height();
  // Whole-number division: a work area 1000 high gives 12, one 1080 high gives 11.
  const int factor = workHeight > 0 ? 12000 / workHeight : 1;
  font.SetCharHeight(factor * GetContourFont().GetCharHeight());
  return font;
}

}  // namespace

// The bounds reach one marker half-size beyond the plot area on each side, since a point on the
// plot's edge has half its marker outside and Contains rejects whatever lies beyond the bounds.
OoPointGroup::OoPointGroup(const OoRect& plotArea)
    : OoGraphic(OoRect{plotArea.left - kMarkerHalfSize, plotArea.top - kMarkerHalfSize,
                       plotArea.right + kMarkerHalfSize, plotArea.bottom + kMarkerHalfSize}),
      m_filter(MakeFormatFilter()),
      m_highlightColor(GetColorPrefs().GetColor(OoColorPrefs::kHighlightedPointColor)) {
  SetPrefColor(true, OoColorPrefs::kPointGroupColor);
  SetPickable(true);
}

OoPointGroup::~OoPointGroup() = default;

// ---------------------------------------------------------------- graphic slots

bool OoPointGroup::OnHover(const OoPoint&) {
  SetGraphCursor(kCursorCross);
  return true;
}

// NextPointAt starts at a place that depends on the current point, but it wraps round all points,
// so the answer is the same for any current point.
bool OoPointGroup::Contains(const OoPoint& point) const { return Holds(GetBounds(), point) && NextPointAt(point) >= 0; }

std::string OoPointGroup::GetTypeName() const { return "Point Group"; }

// Works in three steps: all markers, then the counts over them, then the current point once more.
// Counts drawn along with the markers could be covered by later markers.
void OoPointGroup::Draw(OoDC& dc) {
  DCImp& imp = dc.BackEnd();
  imp.SetBrushColor(GetColor());
  dc.SetFont(CountFont());
  dc.SetTextAlign(kAlignRight, kAlignBottom);

  // Remembers which markers were really drawn, so that a point outside the plot area gets no count
  // either.
  std::vector<bool> drawn(static_cast<std::size_t>(m_pointCount), false);
  for (int i = 0; i < m_pointCount; ++i)
    if (!IsPointMissing(i)) drawn[static_cast<std::size_t>(i)] = DrawPoint(dc, i);

  imp.SetTextColor(StandardColor(1));
  const OoGraph* graph = GetOwningGraph();
  const bool legendHidden = graph && graph->HasGraphData() && GetGraphPrefs().GetEffectsLegend() == 0;
  std::set<std::pair<int, int>> anchors;
  for (int i = 0; i < m_pointCount; ++i) {
    // Relies on m_counts having one entry per point, which SetPoints ensures by setting both
    // together.
    if (m_counts[static_cast<std::size_t>(i)] <= 1 || !drawn[static_cast<std::size_t>(i)]) continue;
    OoPoint anchor;
    if (const OoPoint* stored = StoredPosition(i)) {
      anchor = *stored;
    } else {
      const OoPoint at = ScalePosition(i);
      // Without a stored position the count is set off from the marker's centre, to the other side
      // when the effects legend is hidden.
      anchor = legendHidden ? OoPoint{at.x + 200, at.y + 100} : OoPoint{at.x - 100, at.y + 100};
    }
    // Each replicate carries the full count, so three points at one place would print "3" three
    // times; the set lets only the first label at an anchor through.
    if (anchors.insert({anchor.x, anchor.y}).second) {
      char text[16];
      std::snprintf(text, sizeof text, "%hd", m_counts[static_cast<std::size_t>(i)]);
      dc.TextOut(text, anchor);
    }
  }
  // Drawn again so that neighbours with a higher index do not cover its ring.
  if (m_currentPoint >= 0 && m_currentPoint < m_pointCount) DrawPoint(dc, m_currentPoint);
}

// Writes a row for each point, missing ones included, so row order and number match the point
// indexes.
void OoPointGroup::Export(OoExportStream& stream) const {
  for (int i = 0; i < m_pointCount; ++i) {
    stream.SetRowElementName(ExportRowName(i), true);
    stream.BeginRow();
    ExportCells(stream, i);
    stream.EndRow();
  }
}

// Narrower than IsDesignPoint: verification and ignored points are exported as "point".
std::string OoPointGroup::ExportRowName(int i) const {
  return GetPointKind(i) == kDesignPointColorId ? "designPoint" : "point";
}

void OoPointGroup::ExportCells(OoExportStream& stream, int i) const {
  const OoGraphicOwner* graph = GetGraph();
  const double x = ValueAt(m_x, i);
  const double y = ValueAt(m_y, i);
  // Exports the value as the graph shows it; a group without a graph exports its stored value.
  stream.WriteNumberCell(graph != nullptr ? graph->ToShownX(x) : x, kItemXValue, -1, std::string(), false);
  stream.WriteNumberCell(graph != nullptr ? graph->ToShownY(y) : y, kItemYValue, -1, std::string(), false);
}

// A press on overlapping markers picks the next one each time, and a press that hits none sets the
// current point to -1.
bool OoPointGroup::OnMouse(const OoMouseEvent& event) {
  if (!IsPickable()) return false;
  if (event.kind == kMouseLeftPress) {
    OoPointClick click;
    click.index = NextPointAt(event.point);
    // Sent before m_currentPoint changes, so a receiver that asks the group still sees the
    // previous current point, and the new one in the message.
    Broadcast(kGraphMsgPointClicked, &click);
    m_currentPoint = click.index;
    return true;
  }
  // Without a graph the method is -1, which matches neither menu case. Left presses have already
  // returned above, so they never open the menu.
  const int method = GetGraph() ? GetGraph()->GetGraphMethod() : -1;
  if (method == kMethodPerturbation || (method == kMethodTrace && event.kind == kMouseRightPress)) {
    OoGraphHolder* holder = GetHolder();
    const int chosen =
        ShowGraphPopupMenu(holder ? holder->GetWindow() : nullptr,
                           {{"Hide reference point", kCommandHideReferencePoint, {}}}, event.screenPoint);
    if (chosen == kCommandHideReferencePoint) {
      // The preference is stored before the message goes out, so that receivers which read it find
      // the new value.
      GetGraphPrefs().SetValue(OoGraphPrefs::kShowReferencePoint, OoValue(std::int32_t{0}));
      Broadcast(kGraphMsgViewChanged, nullptr);
    }
    // The event counts as handled even when the menu is closed without a choice.
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- own slots

void OoPointGroup::SetPoints(const OoFloatArray& x, const OoFloatArray* y, int firstCounted) {
  m_pointCount = static_cast<std::int32_t>(x.size());
  m_x = x;
  if (y)
    m_y = *y;
  else
    m_y.clear();
  // Each point starts by counting itself. Resetting here also keeps a second call from adding to
  // the old counts.
  m_counts.assign(static_cast<std::size_t>(m_pointCount), short{1});
  if (UsesNearDistance()) {
    // A quarter of the box height is half the marker's half-size: a box 200 high gives a distance
    // of 50.
    const OoRect box = GetPointBox(0);
    m_nearDistance = static_cast<double>((box.bottom - box.top) / 4);
  }
  // Counting compares every point with every other, so its cost grows with the square of the
  // number. From the limit upwards all counts stay 1 and Draw prints none.
  if (m_pointCount >= kCountLimit) return;
  CountReplicates(firstCounted);
}

// Each pair is looked at from both sides, so every member gets the whole count: three equal points
// end at 3 each. Points before firstCounted are neither counted nor compared and keep 1.
void OoPointGroup::CountReplicates(int firstCounted) {
  const int first = std::max(firstCounted, 0);
  const OoGraph* graph = GetOwningGraph();
  const bool near = graph && graph->HasGraphData() && UsesNearDistance();
  std::vector<OoPoint> centres;
  if (near) {
    centres.reserve(static_cast<std::size_t>(m_pointCount));
    // Worked out once per point here, as the inner loop would otherwise repeat the scale
    // conversion for each pair.
    for (int i = 0; i < m_pointCount; ++i) centres.push_back(Centre(GetPointBox(i)));
  }
  for (int i = first; i < m_pointCount; ++i) {
    if (!IsDesignPoint(i)) continue;
    const double xi = ValueAt(m_x, i);
    const double yi = ValueAt(m_y, i);
    for (int j = first; j < m_pointCount; ++j) {
      if (j == i || !IsDesignPoint(j)) continue;
      bool same = IsNearlyEqual(xi, ValueAt(m_x, j), kSamePlaceTolerance, true) &&
                  IsNearlyEqual(yi, ValueAt(m_y, j), kSamePlaceTolerance, true);
      // Distance is tried only where the values differ. Nearness does not carry over: if A is near
      // B and B near C, but A is not near C, the counts are 2, 3 and 2.
      if (!same && near) {
        const double dx = centres[static_cast<std::size_t>(i)].x - centres[static_cast<std::size_t>(j)].x;
        const double dy = centres[static_cast<std::size_t>(i)].y - centres[static_cast<std::size_t>(j)].y;
        same = std::sqrt(dx * dx + dy * dy) < m_nearDistance;
      }
      if (same) ++m_counts[static_cast<std::size_t>(i)];
    }
  }
}

bool OoPointGroup::IsPointMissing(int i) const { return IsMissing(ValueAt(m_y, i)) || IsMissing(ValueAt(m_x, i)); }

bool OoPointGroup::DrawPoint(OoDC& dc, int i) {
  const int shape = GetMarkerShape(static_cast<std::size_t>(i) < m_kinds.size() ? m_kinds[i] : 0);
  const OoColor color = GetPointColor(i);
  const OoPoint at = ScalePosition(i);
  OoRect area{0, 0, 0, 0};
  if (const OoGraphicOwner* graph = GetGraph()) area = graph->GetPlotArea();
  // Allows one unit beyond each edge, so that a point on the border is still drawn. The result
  // tells Draw whether a count may follow.
  if (at.x < area.left - 1 || at.x > area.right + 1 || at.y < area.top - 1 || at.y > area.bottom + 1) return false;
  const OoRect box = GetPointBox(i);
  // The ring goes before the highlight: a current point that is also highlighted is drawn ringed,
  // not outlined.
  if (i == m_currentPoint)
    dc.DrawMarkerRinged(shape, color, box);
  else if (IsHighlighted(i))
    dc.DrawMarkerOutlined(shape, color, box);
  else
    dc.DrawMarker(shape, color, box);
  return true;
}

// ---------------------------------------------------------------- points

bool OoPointGroup::SetCurrentPoint(int i) {
  if (i >= m_pointCount) return false;
  m_currentPoint = i < 0 ? -1 : i;
  return true;
}

OoRect OoPointGroup::GetPointBox(int i) const {
  const OoRect none{0, 0, 0, 0};
  if (m_x.empty() || m_y.empty() || i < 0 || static_cast<std::size_t>(i) >= m_x.size() ||
      static_cast<std::size_t>(i) >= m_y.size())
    return none;
  if (IsMissing(m_x[static_cast<std::size_t>(i)]) || IsMissing(m_y[static_cast<std::size_t>(i)])) return none;
  OoPoint centre;
  // A stored position is used as it is and needs no scales; only the other points depend on them.
  if (const OoPoint* stored = StoredPosition(i)) {
    centre = *stored;
  } else {
    if (!m_xScale || !m_yScale) return none;
    centre = ScalePosition(i);
  }
  const int kind = GetPointKind(i);
  // Missing and ignored points get a box one eighth larger: a half-size of 80 becomes 90.
  const int half =
      kind == kMissingPointColorId || kind == kIgnoredPointColorId ? m_markerHalfSize * 9 / 8 : m_markerHalfSize;
  return {centre.x - half, centre.y - half, centre.x + half, centre.y + half};
}

bool OoPointGroup::BoxHolds(int i, const OoPoint& point) const { return Holds(GetPointBox(i), point); }

// The second pass includes start, so a marker found nowhere else is met again. With five points
// and start 3 the order is 3, 4, 0, 1, 2, 3. A start equal to the point count skips the first pass
// and leaves all to the second.
int OoPointGroup::SearchFrom(const OoPoint& point, int start, bool wrap) const {
  for (int i = std::max(start, 0); i < m_pointCount; ++i)
    if (BoxHolds(i, point)) return i;
  if (!wrap) return -1;
  for (int i = 0; i <= start && i < m_pointCount; ++i)
    if (BoxHolds(i, point)) return i;
  return -1;
}

// Starts behind the current point to step through a stack: if markers 1 and 4 overlap, repeated
// presses give 1, 4, 1.
int OoPointGroup::NextPointAt(const OoPoint& point) const {
  if (m_currentPoint < 0) return SearchFrom(point, 0, false);
  return SearchFrom(point, m_currentPoint + 1, true);
}

// Starts at the current point itself, so it keeps its place while the pointer is on it, even over
// others with a lower index.
int OoPointGroup::FirstPointAt(const OoPoint& point) const {
  if (m_currentPoint < 0) return SearchFrom(point, 0, false);
  return SearchFrom(point, m_currentPoint, true);
}

std::vector<int> OoPointGroup::PointsAt(const OoPoint& point) const {
  std::vector<int> found;
  for (int i = 0; i < m_pointCount; ++i)
    if (BoxHolds(i, point)) found.push_back(i);
  return found;
}

OoColor OoPointGroup::GetPointColor(int i) const {
  // A colour set for the point wins over the highlight colour; such a point shows its highlight
  // only by its outline or ring.
  if (i >= 0 && static_cast<std::size_t>(i) < m_colors.size()) return m_colors[static_cast<std::size_t>(i)];
  if (i == m_currentPoint || IsHighlighted(i)) return m_highlightColor;
  return GetColor();
}

// Points without a stored kind count as design points, so a group given no kinds takes them all
// into the replicate count.
int OoPointGroup::GetPointKind(int i) const {
  return i >= 0 && static_cast<std::size_t>(i) < m_kinds.size() ? m_kinds[static_cast<std::size_t>(i)]
                                                                : kDesignPointColorId;
}

bool OoPointGroup::IsDesignPoint(int i) const { return IsDesignPointKind(GetPointKind(i)); }

bool OoPointGroup::IsHighlighted(int i) const {
  // A mask shorter than the points leaves the rest unhighlighted.
  return i >= 0 && static_cast<std::size_t>(i) < m_highlightMask.size() && m_highlightMask[static_cast<std::size_t>(i)];
}

void OoPointGroup::SetLabelValues(const OoFloatArray& values, const OoRef<OoFilter>& filter) {
  m_labelValues = values;
  m_filter = filter;
}

// ---------------------------------------------------------------- helpers

OoGraph* OoPointGroup::GetOwningGraph() const { return dynamic_cast<OoGraph*>(GetGraph()); }

// False as well when the group has no graph or its owner is not an OoGraph, so replicates are then
// found by value alone.
bool OoPointGroup::UsesNearDistance() const {
  const OoGraph* graph = GetOwningGraph();
  return graph && (graph->GetSubclassFlags() & 0xFF) != 0;
}

OoPoint OoPointGroup::ScalePosition(int i) const {
  // Without both scales there is no position to give, and kNoPosition marks that.
  if (!m_xScale || !m_yScale) return {-1, TScale::kNoPosition};
  return {m_xScale->ValueToPosition(ValueAt(m_x, i), true, m_conversion),
          m_yScale->ValueToPosition(ValueAt(m_y, i), true, m_conversion)};
}

const OoPoint* OoPointGroup::StoredPosition(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= m_storedPositions.size()) return nullptr;
  // Points into the vector, so the pointer must not be kept across a change of m_storedPositions.
  return &m_storedPositions[static_cast<std::size_t>(i)];
}
