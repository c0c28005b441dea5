/*
 * Keeps design points as parallel lists joined by index, some held by the base group and some
 * here. AddPoint lengthens them together and Clear empties them together, so an index means the
 * same point throughout. Drawing takes the marker and its line from the stored screen positions,
 * which do not follow a rotation by themselves, while GetPointCell works from the factor values
 * and the scales' current ranges.
 */
#include "graphs/surface3d/Oo3DPointGroup.h"

#include "drawing/elements/GraphColors.h"
#include "drawing/dc/OoDC.h"
#include "foundation/tables/LBroadcaster.h"
#include "graphs/surface3d/TScale3D.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <cmath>

namespace {

template <class List, class Value>
List Appended(const List& list, const Value& value) {
  List out = list;
  out.push_back(value);
  return out;
}

// With a range of 10 to 30 and m = 40, the value 20 gives cell 20, and 30 gives 40, that is m
// itself. A range without width makes the quotient infinite or not a number, which must not be
// converted to int, so it gives 0.
int CellIndex(double value, const OoFloatRange& range, int m) {
  const double index = (value - range.low) * m / (range.high - range.low);
  if (!std::isfinite(index)) return 0;
  return static_cast<int>(std::trunc(index));
}

}  // namespace

Oo3DPointGroup::Oo3DPointGroup() : OoPointGroup(OoRect{0, 0, 0, 0}) {}

Oo3DPointGroup::Oo3DPointGroup(const OoRect& bounds) : OoPointGroup(bounds) {}

Oo3DPointGroup::Oo3DPointGroup(const OoRect& bounds, std::shared_ptr<TScale3D> xScale, std::shared_ptr<TScale3D> yScale,
                               LListener* listener)
    : OoPointGroup(bounds), m_xScale3(std::move(xScale)), m_yScale3(std::move(yScale)) {
  if (listener != nullptr) AddListener(listener);
}

Oo3DPointGroup::Oo3DPointGroup(const Oo3DPointGroup& other, const OoRect& bounds, LListener* listener)
    : Oo3DPointGroup(other) {
  SetBounds(bounds);
  if (listener != nullptr) AddListener(listener);
  const OoFloatArray x = other.GetXValues();
  const OoFloatArray y = other.GetYValues();
  SetPoints(x, &y, 0);
}

Oo3DPointGroup::~Oo3DPointGroup() = default;

void Oo3DPointGroup::SetPoints(const OoFloatArray& x, const OoFloatArray* y, int) {
  OoPointGroup::SetPoints(x, y, static_cast<int>(x.size()));
}

void Oo3DPointGroup::AddPoint(const OoPoint& basePoint, int markerCode, OoColor color, const OoPoint& markerPosition,
                              double x, double y, double response, double shownX, double shownY, bool highlighted,
                              bool above) {
  m_basePoints.push_back(basePoint);
  SetKinds(Appended(GetKinds(), markerCode));
  std::vector<OoColor> colors = GetColors();
  // The point count is still the old one until SetPoints below. Padding up to it, with the group's
  // own colour here and with false in the mask, makes the appended entry land at the new point's
  // index.
  colors.resize(static_cast<std::size_t>(GetPointCount()), GetColor());
  colors.push_back(color);
  SetColors(colors);
  SetStoredPositions(Appended(GetStoredPositions(), markerPosition));
  m_x3.push_back(x);
  m_y3.push_back(y);
  m_responses.push_back(response);
  OoSortableArray<bool> mask = GetHighlightMask();
  mask.resize(static_cast<std::size_t>(GetPointCount()), false);
  mask.push_back(highlighted);
  SetHighlightMask(mask);
  m_above.push_back(above);

  // SetPoints puts every counter back to 1, so the earlier counts are copied out before it and
  // written back after it.
  const OoSortableArray<short> counts = GetCounts();
  const OoFloatArray xs = Appended(GetXValues(), shownX);
  const OoFloatArray ys = Appended(GetYValues(), shownY);
  OoPointGroup::SetPoints(xs, &ys, static_cast<int>(xs.size()));
  OoSortableArray<short>& counters = MutableCounts();
  for (std::size_t j = 0; j < counts.size() && j < counters.size(); ++j) counters[j] = counts[j];
  const std::size_t added = counters.size() - 1;
  const OoZRArray<OoPoint>& positions = GetStoredPositions();
  // A third point at one position finds the counters 2, 2 and 1: the first match makes them 3, 2,
  // 2 and the second 3, 3, 3.
  for (std::size_t j = 0; j < added; ++j)
    if (positions[j] == markerPosition) {
      ++counters[added];
      ++counters[j];
    }
}

void Oo3DPointGroup::Clear() {
  SetKinds({});
  SetColors({});
  SetStoredPositions({});
  SetHighlightMask({});
  m_x3.clear();
  m_y3.clear();
  m_responses.clear();
  m_basePoints.clear();
  m_above.clear();
  OoPointGroup::SetPoints(OoFloatArray(), nullptr, 0);
}

std::pair<int, int> Oo3DPointGroup::GetPointCell(int i, int m1, int m2) const {
  const auto k = static_cast<std::size_t>(i);
  // A negative index becomes a huge unsigned one, so the size tests catch it too. The answer (0,
  // 0) then looks the same as a real first cell.
  if (!m_xScale3 || !m_yScale3 || k >= m_x3.size() || k >= m_y3.size()) return {0, 0};
  return {CellIndex(m_x3[k], m_xScale3->GetRange(), m1), CellIndex(m_y3[k], m_yScale3->GetRange(), m2)};
}

bool Oo3DPointGroup::IsAbove(int i) const {
  const auto k = static_cast<std::size_t>(i);
  return k < m_above.size() && m_above[k];
}

void Oo3DPointGroup::DrawProjectionLine(OoDC& dc, int i) const {
  if (!GetGraphPrefs().GetFlag(OoGraphPrefs::k3DGraphProjectionLines)) return;
  const auto k = static_cast<std::size_t>(i);
  const OoZRArray<OoPoint>& positions = GetStoredPositions();
  if (k >= m_basePoints.size() || k >= positions.size()) return;
  dc.MoveTo(positions[k]);
  dc.LineTo(m_basePoints[k]);
}

bool Oo3DPointGroup::DrawPoint(OoDC& dc, int i) {
  const auto k = static_cast<std::size_t>(i);
  const OoSortableArray<int>& kinds = GetKinds();
  const int shape = GetMarkerShape(k < kinds.size() ? kinds[k] : 0);
  const OoColor color = GetPointColor(i);
  // The line goes first so that the marker is painted over its end.
  DrawProjectionLine(dc, i);
  const OoZRArray<OoPoint>& positions = GetStoredPositions();
  const OoPoint at = k < positions.size() ? positions[k] : OoPoint{0, 0};
  const int h = GetMarkerHalfSize();
  const OoRect box{at.x - h, at.y - h, at.x + h, at.y + h};
  // Being current takes precedence over being highlighted.
  if (i == GetCurrentPoint())
    dc.DrawMarkerRinged(shape, color, box);
  else if (IsHighlighted(i))
    dc.DrawMarkerOutlined(shape, color, box);
  else
    dc.DrawMarker(shape, color, box);
  return true;
}
