/*
 * Samples a function over the two axes of a plot, scales the samples to 16-bit integers and turns
 * chosen levels into line segments, one grid cell at a time. The constructor runs the whole
 * preparation in a fixed order: constraint polygon, node flags, samples, ranges, then normalised
 * nodes and cells. After that the grid is only read: the level makers propose values, and
 * TraceLevels sends segments to a collector. Tracing compares integers, so nodes and levels must
 * go through the same offset and scale. A separate function evaluates a single plot position
 * without a grid.
 */
#include "graphs/contour/OoContourGrid.h"

#include "factors/vocabulary/GraphMethods.h"
#include "factors/factor/OoFactorSettings.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/StringUtils.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/contour/MixtureGridEvaluation.h"
#include "graphs/contour/OoPointListCollector.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr double kNormalizedTop = 65535.0;
constexpr int kPolygonMargin = 10;
constexpr double kNearZero = 1e-6;
constexpr double kConstantWidening = 0.001;
constexpr int kAxesTriangle = 7;
constexpr int kAxesTwoCategoric = 10;
constexpr int kAxesTwoMixtures = 13;

bool IsUsable(double v) { return !IsMissing(v) && std::isfinite(v); }

// A logical coordinate truncated to an integer; a position an empty axis
// range leaves undefined, or one beyond any plot, lands far outside.
std::int32_t TruncToLogical(double v) {
  // The limit fits a 32-bit integer, so the cast stays defined even for an infinite position. NaN
  // is tested first because clamp would hand it back unchanged.
  constexpr double kFar = 1e9;
  if (std::isnan(v)) return static_cast<std::int32_t>(-kFar);
  return static_cast<std::int32_t>(std::trunc(std::clamp(v, -kFar, kFar)));
}

std::uint16_t ToSixteenBits(double n) {
  if (!(n >= 0.0)) return 0;  // below the range, or not a number
  return static_cast<std::uint16_t>(std::min(std::trunc(n), kNormalizedTop));
}

// Levels meant to be zero become exactly zero.
void SnapNearZeroLevels(OoFloatArray& levels) {
  // The tolerance is relative to the largest magnitude, so a list made only of tiny levels is not
  // flattened to zero.
  double largest = 0.0;
  for (const double v : levels)
    if (!IsMissing(v)) largest = std::max(largest, std::fabs(v));
  for (double& v : levels)
    if (!IsMissing(v) && std::fabs(v) < kSqrtNearlyEqualTolerance * largest) v = 0.0;
}

}  // namespace

OoContourGrid::OoContourGrid(int nx, int ny, const OoRect& plotRect, const OoFn* function,
                             const OoFactorSettings* settings, const OoFloatRange& requestedRange,
                             const OoPlotRect& axisRanges, const OoModelGraphData* graphData, OoKeptObjects kept,
                             OoTaskProgress* progress)
    : m_insideRange(requestedRange),
      m_plotRect(plotRect),
      m_axisRanges(axisRanges),
      m_function(function),
      m_settings(settings),
      m_graphData(graphData),
      m_kept(std::move(kept)),
      m_nx(nx),
      m_ny(ny) {
  if (nx < 1 || ny < 1) throw std::invalid_argument("A contour grid needs at least one interval along each axis.");
  if (function == nullptr || settings == nullptr)
    throw std::invalid_argument("A contour grid needs a function and factor settings.");
  // With nx = 3 and ny = 2 there are 12 nodes but 6 cells. Every node starts as inside, which is
  // what a grid without a constraint polygon keeps. Prepare comes last because it writes into
  // these arrays.
  const std::size_t nodes = static_cast<std::size_t>(nx + 1) * static_cast<std::size_t>(ny + 1);
  const std::size_t cells = static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny);
  m_samples.Resize(static_cast<std::uint64_t>(nx + 1), static_cast<std::uint64_t>(ny + 1));
  m_normalized.assign(nodes, 0);
  m_nodeFlags.assign(nodes, kNodeInside);
  m_cellCodes.assign(cells, 0);
  m_cellMinimum.assign(cells, 0);
  m_cellMaximum.assign(cells, 0);
  Prepare(requestedRange, progress);
}

int OoContourGrid::Units() const {
  return m_graphData != nullptr && m_graphData->GetGraphMethod() == kGraphRealContour ? kRealUnits : kDefaultUnits;
}

OoPoint OoContourGrid::ToLogical(double x, double y) const {
  const OoRect& r = m_plotRect;
  const OoPlotRect& a = m_axisRanges;
  // The height above the bottom edge is truncated before y is turned over. With top 0, bottom 100
  // and y at 0.255 of its range, 25.5 becomes 25 and the result is 75; turning over first would
  // give 74.
  const std::int32_t lx = TruncToLogical(r.left + (r.right - r.left) * (x - a.x0) / (a.x1 - a.x0));
  const std::int32_t ly = TruncToLogical(r.top + (y - a.y0) * (r.bottom - r.top) / (a.y1 - a.y0));
  return {lx, static_cast<std::int32_t>(static_cast<long long>(r.bottom) + r.top - ly)};
}

void OoContourGrid::Prepare(const OoFloatRange& requestedRange, OoTaskProgress* progress) {
  const int kind = m_settings->GetAxesKind();
  // The list of the grid's units: a real-units grid without real-units
  // constraints has no outline to draw.
  const bool constrained =
      Units() == kRealUnits ? !m_settings->GetRealConstraints().empty() : m_settings->HasConstraints();
  if (constrained && kind != kAxesTwoMixtures && kind != kAxesTwoCategoric) {
    BuildConstraintPolygon();
    // No vertices leave the polygon empty, and vertices that all truncate to the same logical
    // point leave a single entry; both are refused here.
    if (m_polygon.size() < 2 || (kind == kAxesTriangle && m_polygon.size() < 3))
      throw std::runtime_error("Constraint polygon is empty");
    const OoRect& r = m_plotRect;
    // The far positions that TruncToLogical returns for undefined coordinates fail this test too.
    // With left 100 and right 500, x may run from 90 to 509.
    for (const OoPoint& p : m_polygon)
      if (p.x < r.left - kPolygonMargin || p.x >= r.right + kPolygonMargin || p.y < r.top - kPolygonMargin ||
          p.y >= r.bottom + kPolygonMargin)
        throw std::runtime_error("Coordinates too narrow. Click Default button on Factors Tool.");
  }
  // Each step reads what the one before it left: evaluation skips outside nodes, the ranges need
  // flags and samples, and normalising needs the offset and scale.
  BuildNodeFlags();
  Evaluate(progress);
  ComputeRanges(requestedRange);
  Normalize();
}

void OoContourGrid::BuildConstraintPolygon() {
  const int units = Units();
  std::vector<OoPlanePoint> vertices;
  m_settings->GetConstraintVertices(vertices, m_settings->GetPlotRange(units), units);
  OoPointArray closed;
  closed.reserve(vertices.size() + 1);
  for (const OoPlanePoint& v : vertices) closed.push_back(ToLogical(v.x, v.y));
  if (!closed.empty()) closed.push_back(closed.front());
  // Truncation can merge neighbouring vertices, so consecutive repeats are dropped while the
  // closing point stays. (10,10), (10,10), (50,10), (30,40) ends as four points, the last equal to
  // the first.
  m_polygon.clear();
  for (const OoPoint& p : closed)
    if (m_polygon.empty() || !(m_polygon.back() == p)) m_polygon.push_back(p);
}

void OoContourGrid::BuildNodeFlags() {
  if (m_polygon.empty()) return;
  OoFloatArray xs, ys;
  OoFloatRange(m_axisRanges.x0, m_axisRanges.x1).Spread(xs, static_cast<std::size_t>(m_nx + 1));
  OoFloatRange(m_axisRanges.y0, m_axisRanges.y1).Spread(ys, static_cast<std::size_t>(m_ny + 1));
  // Nodes are tested at their truncated logical positions, the same coordinates the polygon is
  // held in.
  for (int j = 0; j <= m_ny; ++j)
    for (int i = 0; i <= m_nx; ++i)
      if (!PointInConvexPolygon(m_polygon, ToLogical(xs[i], ys[j]))) m_nodeFlags[NodeIndex(i, j)] = kNodeOutside;

  const std::vector<std::uint8_t> flags = m_nodeFlags;
  const auto insideAt = [&](int i, int j) {
    return i >= 0 && j >= 0 && i <= m_nx && j <= m_ny && flags[NodeIndex(i, j)] == kNodeInside;
  };
  // All eight neighbours count, diagonals included. The corners of a cell are neighbours of one
  // another, so a cell with at least one inside corner has no outside corner, and its four samples
  // have all been evaluated. Tracing relies on this. Border nodes do not count as inside, so the
  // border stays one node thick.
  for (int j = 0; j <= m_ny; ++j)
    for (int i = 0; i <= m_nx; ++i) {
      if (flags[NodeIndex(i, j)] != kNodeOutside) continue;
      bool nextToInside = false;
      for (int dj = -1; dj <= 1 && !nextToInside; ++dj)
        for (int di = -1; di <= 1 && !nextToInside; ++di)
          nextToInside = (di != 0 || dj != 0) && insideAt(i + di, j + dj);
      if (nextToInside) m_nodeFlags[NodeIndex(i, j)] = kNodeBorder;
    }
}

void OoContourGrid::Evaluate(OoTaskProgress* progress) {
  std::unique_ptr<OoTaskProgressUI> own;
  if (progress == nullptr) {
    own = std::make_unique<OoTaskProgressUI>(0.0, 1.0, false);
    progress = own.get();
  }
  if (m_settings->GetAxesKind() == kAxesTriangle) {
    // The grid handed over is still under construction: its polygon, flags and axis ranges are
    // ready, but its value ranges and normalised nodes are not.
    const bool threeD = m_graphData != nullptr && m_graphData->GetGraphMethod() == kGraph3D;
    EvaluateMixtureGrid(*m_function, *m_settings, m_graphData, m_samples, m_nodeFlags, m_axisRanges, m_polygon,
                        threeD ? this : nullptr, progress);
    return;
  }
  EvaluateRectangular(*progress);
}

void OoContourGrid::EvaluateRectangular(OoTaskProgress& progress) {
  progress.SetText("Calculating Rectangular Contour Graph");
  OoFloatArray xs, ys;
  OoFloatRange(m_axisRanges.x0, m_axisRanges.x1).Spread(xs, static_cast<std::size_t>(m_nx + 1));
  OoFloatRange(m_axisRanges.y0, m_axisRanges.y1).Spread(ys, static_cast<std::size_t>(m_ny + 1));
  // The held levels once; each node rewrites only the axis factors.
  OoFloatArray point = m_settings->levels;
  const int units = Units();
  for (int i = 0; i <= m_nx; ++i) {
    // The answer is not consulted: the evaluation offers no cancel.
    (void)progress.SetValue(static_cast<double>(i + 1) / static_cast<double>(m_nx + 1));
    for (int j = 0; j <= m_ny; ++j) {
      if (m_nodeFlags[NodeIndex(i, j)] == kNodeOutside) continue;  // keeps 0
      m_settings->PlaceAxisValues(point, xs[i], ys[j], units);
      m_samples.Set(static_cast<std::uint64_t>(i), static_cast<std::uint64_t>(j), m_function->Evaluate(point));
    }
  }
}

void OoContourGrid::ComputeRanges(const OoFloatRange& requestedRange) {
  // Border nodes widen only the value range, which sets the scale, so the outer corners of cut
  // cells are not clamped. The inside range leaves them out, because it decides which levels are
  // offered and traced.
  OoFloatRange value, inside;
  for (int j = 0; j <= m_ny; ++j)
    for (int i = 0; i <= m_nx; ++i) {
      const std::uint8_t flag = m_nodeFlags[NodeIndex(i, j)];
      if (flag == kNodeOutside) continue;
      const double v = m_samples.Get(static_cast<std::uint64_t>(i), static_cast<std::uint64_t>(j));
      if (!IsUsable(v)) continue;
      value.Include(v);
      if (flag == kNodeInside) inside.Include(v);
    }
  m_valueRange = value;
  m_insideRange = inside;

  if (IsMissing(value.low) || IsMissing(value.high)) {
    // Nothing could be sampled: no normalisation interval, nothing to trace.
    m_offset = 0.0;
    m_scale = 0.0;
    return;
  }
  // A constant function would make the scale divide by zero, so an interval around it is
  // substituted. The requested range serves only if it holds the constant strictly inside.
  // Otherwise 50 becomes 49.95 to 50.05, and 0 becomes -0.001 to 0, since a relative widening of
  // zero has no width.
  if (value.low == value.high) {
    const double m = value.low;
    OoFloatRange widened;
    if (!IsMissing(requestedRange.low) && !IsMissing(requestedRange.high) && requestedRange.high > m &&
        requestedRange.low < m)
      widened = requestedRange;
    else if (std::fabs(m) < kNearZero)
      widened = m > 0.0 ? OoFloatRange(0.0, kConstantWidening) : OoFloatRange(-kConstantWidening, 0.0);
    else
      widened = OoFloatRange(m - kConstantWidening * std::fabs(m), m + kConstantWidening * std::fabs(m));
    m_valueRange = widened;
    m_insideRange = widened;
  }
  // Maps the low end to 0 and the high end to 65535. For a range of 10 to 20 the scale is 6553.5,
  // and the value 15 becomes 32767 after truncation.
  m_offset = -m_valueRange.low;
  m_scale = kNormalizedTop / (m_valueRange.high - m_valueRange.low);
}

std::uint16_t OoContourGrid::ToNormalized(double value) const {
  if (!IsUsable(value)) return 0;
  return ToSixteenBits((value + m_offset) * m_scale);
}

void OoContourGrid::Normalize() {
  for (int j = 0; j <= m_ny; ++j)
    for (int i = 0; i <= m_nx; ++i)
      m_normalized[NodeIndex(i, j)] =
          ToNormalized(m_samples.Get(static_cast<std::uint64_t>(i), static_cast<std::uint64_t>(j)));

  // Corners are e lower left, g lower right, l upper left and m upper right. For e = 100, g = 200,
  // l = 150, m = 120 the bottom and left edges rise and the other two do not, giving code 3. Equal
  // corners set no bit.
  for (int j = 0; j < m_ny; ++j)
    for (int i = 0; i < m_nx; ++i) {
      const std::uint16_t e = m_normalized[NodeIndex(i, j)];
      const std::uint16_t g = m_normalized[NodeIndex(i + 1, j)];
      const std::uint16_t l = m_normalized[NodeIndex(i, j + 1)];
      const std::uint16_t m = m_normalized[NodeIndex(i + 1, j + 1)];
      std::uint8_t code = 0;
      if (e < g) code |= 1;
      if (e < l) code |= 2;
      if (g < m) code |= 4;
      if (l < m) code |= 8;
      const std::size_t c = CellIndex(i, j);
      m_cellCodes[c] = code;
      m_cellMinimum[c] = std::min({e, g, l, m});
      m_cellMaximum[c] = std::max({e, g, l, m});
    }
}

bool OoContourGrid::IsCandidate(int i, int j, std::uint16_t lo, std::uint16_t hi) const {
  const std::size_t c = CellIndex(i, j);
  // Both bounds are inclusive, so a level that only touches a corner still reaches CellSegment.
  if (m_cellMinimum[c] > hi || m_cellMaximum[c] < lo) return false;
  return m_nodeFlags[NodeIndex(i, j)] == kNodeInside || m_nodeFlags[NodeIndex(i + 1, j)] == kNodeInside ||
         m_nodeFlags[NodeIndex(i, j + 1)] == kNodeInside || m_nodeFlags[NodeIndex(i + 1, j + 1)] == kNodeInside;
}

bool OoContourGrid::TraceLevels(OoFloatArray& levels, OoContourCollector& collector) const {
  if (IsMissing(m_insideRange.low) || IsMissing(m_insideRange.high)) return false;
  // Holds positions in the caller's list rather than values, so segments keep their original slot
  // when other levels are skipped. Of 5, 12 and 18 over a range of 10 to 20, slots 1 and 2 are
  // traced.
  std::vector<std::size_t> taking;
  for (std::size_t k = 0; k < levels.size(); ++k)
    if (IsUsable(levels[k]) && m_insideRange.Locate(levels[k]) == 1) taking.push_back(k);
  if (taking.empty()) return false;

  double smallest = levels[taking.front()];
  double largest = smallest;
  for (const std::size_t k : taking) {
    smallest = std::min(smallest, levels[k]);
    largest = std::max(largest, levels[k]);
  }
  if (taking.size() >= 2 && IsNearlyEqual(smallest, largest, kSqrtNearlyEqualTolerance, true, kNearlyEqualFloor)) {
    levels.clear();
    return true;
  }

  std::vector<std::uint16_t> values(taking.size());
  for (std::size_t t = 0; t < taking.size(); ++t) values[t] = ToNormalized(levels[taking[t]]);
  const std::uint16_t lo = ToNormalized(smallest);
  const std::uint16_t hi = ToNormalized(largest);
  OoContourSegment segment;
  for (int j = 0; j < m_ny; ++j)
    for (int i = 0; i < m_nx; ++i) {
      // One test against the whole span of levels discards most work before the levels are tried
      // singly.
      if (!IsCandidate(i, j, lo, hi)) continue;
      for (std::size_t t = 0; t < taking.size(); ++t)
        if (IsCandidate(i, j, values[t], values[t]) && CellSegment(i, j, values[t], segment))
          collector.AddSegment(static_cast<int>(taking[t]), segment);
    }
  return true;
}

bool OoContourGrid::CellSegment(int i, int j, std::uint16_t level, OoContourSegment& segment) const {
  const long long e = m_normalized[NodeIndex(i, j)];
  const long long g = m_normalized[NodeIndex(i + 1, j)];
  const long long l = m_normalized[NodeIndex(i, j + 1)];
  const long long m = m_normalized[NodeIndex(i + 1, j + 1)];
  const long long d = level;
  const OoRect& r = m_plotRect;
  const long long width = static_cast<long long>(r.right) - r.left;
  const long long height = static_cast<long long>(r.bottom) - r.top;
  // Cell edges are computed from the whole rectangle, so neighbouring cells share them exactly and
  // rounding never opens a gap. A width of 100 over 3 cells gives 0, 33, 66 and 100. Here y still
  // grows upwards from the top value.
  const long long x0 = r.left + i * width / m_nx;
  const long long x1 = r.left + (i + 1) * width / m_nx;
  const long long y0 = r.top + j * height / m_ny;
  const long long y1 = r.top + (j + 1) * height / m_ny;
  const long long w = x1 - x0;
  const long long h = y1 - y0;

  // Each edge, walked counter-clockwise, holds its end corner and not its start.
  OoPoint crossings[2];
  int found = 0;
  const auto add = [&](long long x, long long y) {
    crossings[found++] = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
  };
  // Each corner belongs to one edge, so a level through a corner is not counted twice. For e = 0,
  // g = 10, l = 10, m = 20 and level 10, only the bottom and top edges report, joining the lower
  // right corner to the upper left.
  if (e != l && (e < l ? (e <= d && d < l) : (l < d && d <= e))) add(x0, y0 + (d - e) * h / (l - e));
  if (e != g && (e < g ? (e < d && d <= g) : (g <= d && d < e))) add(x0 + (d - e) * w / (g - e), y0);
  // Stopping at two keeps the array within bounds. In a saddle the left and bottom crossings are
  // the ones joined.
  if (found < 2 && g != m && (g < m ? (g < d && d <= m) : (m <= d && d < g))) add(x1, y0 + (d - g) * h / (m - g));
  if (found < 2 && l != m && (l < m ? (l <= d && d < m) : (m < d && d <= l))) add(x0 + (d - l) * w / (m - l), y1);

  OoPoint a, b;
  // A single crossing with a level bottom or left edge means the contour runs along that edge. A
  // level top or right edge fails these tests and is left to the cell above or to the right, so a
  // shared edge is not drawn twice.
  if (found == 2) {
    a = crossings[0];
    b = crossings[1];
  } else if (found == 1 && d == e && d == g) {
    a = {static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0)};
    b = {static_cast<std::int32_t>(x1), static_cast<std::int32_t>(y0)};
  } else if (found == 1 && d == e && d == l) {
    a = {static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0)};
    b = {static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y1)};
  } else {
    return false;
  }
  // The turn comes before clipping because the polygon is already in logical coordinates with y
  // turned over.
  a.y = r.bottom + r.top - a.y;
  b.y = r.bottom + r.top - b.y;

  const bool allInside =
      m_nodeFlags[NodeIndex(i, j)] == kNodeInside && m_nodeFlags[NodeIndex(i + 1, j)] == kNodeInside &&
      m_nodeFlags[NodeIndex(i, j + 1)] == kNodeInside && m_nodeFlags[NodeIndex(i + 1, j + 1)] == kNodeInside;
  if (!m_polygon.empty() && !allInside && ClipSegmentToConvexPolygon(m_polygon, a, b) == 0) return false;
  segment = {a.x, a.y, b.x, b.y};
  return true;
}

void OoContourGrid::MakeNiceLevels(OoFloatArray& levels) const {
  levels.clear();
  if (!IsUsable(m_insideRange.low) || !IsUsable(m_insideRange.high)) return;
  OoRef<OoFilter> filter;
  if (m_graphData != nullptr) filter = m_graphData->GetAxisFormat(-1, true);
  const auto toDisplay = [&](double v) { return filter ? filter->ToDisplay(v) : v; };
  const auto fromDisplay = [&](double v) { return filter ? filter->FromDisplay(v) : v; };
  double low = toDisplay(m_insideRange.low);
  double high = toDisplay(m_insideRange.high);
  // A display conversion that decreases would reverse the ends.
  if (low > high) std::swap(low, high);
  int count = 0;
  int decimals = 0;
  double step = 0.0;
  // Taken before NiceRange, which may change both ends.
  const double span = high - low;
  NiceRange(low, high, count, step, decimals, true);
  if (step == 0.0 && count > 1) step = span / (count - 1);  // a span too narrow for nice ticks
  for (int k = 0; k < count; ++k) levels.push_back(fromDisplay(low + k * step));
}

void OoContourGrid::MakeEvenLevels(OoFloatArray& levels, int count) const {
  levels.clear();
  if (!IsUsable(m_insideRange.low) || !IsUsable(m_insideRange.high)) return;
  const double low = m_insideRange.low;
  const double high = m_insideRange.high;
  // Dividing by count + 1 keeps both ends out: four levels over 0 to 10 are 2, 4, 6 and 8.
  for (int k = 0; k < count; ++k) levels.push_back(low + (high - low) / (count + 1) * (k + 1));
  SnapNearZeroLevels(levels);
}

void OoContourGrid::MakeSteppedLevels(OoFloatArray& levels, int count, double start, double step) const {
  levels.clear();
  // Multiplying avoids adding up rounding errors, yet -0.3 + 3 * 0.1 still leaves about 5.6e-17,
  // which the snap is there to clear.
  for (int k = 0; k < count; ++k) levels.push_back(start + k * step);
  SnapNearZeroLevels(levels);
}

bool OoContourGrid::CopyConstraintPolygon(OoPointArray& points) const {
  if (m_polygon.empty()) return false;
  points = m_polygon;
  return true;
}

double FunctionValueAtPosition(const OoFn* function, const OoFactorSettings* settings, const OoRect& plotRect,
                               const OoPoint& position, int units) {
  if (function == nullptr || settings == nullptr) return kMissingValue;
  const OoPlotRect a = settings->GetPlotRange(units);
  // Reverses the grid's logical mapping, with y measured up from the bottom edge. With left 100,
  // right 300 and an axis of 0 to 1, position 150 reads as 0.25.
  const double x = a.x0 + (position.x - plotRect.left) * (a.x1 - a.x0) / (plotRect.right - plotRect.left);
  const double y = a.y0 + (plotRect.bottom - position.y) * (a.y1 - a.y0) / (plotRect.bottom - plotRect.top);
  OoFloatArray point;
  settings->PointFromPlot(point, x, y, units);  // a point outside the triangle still gets a value
  if (point.empty()) return kMissingValue;
  return function->Evaluate(point);
}
