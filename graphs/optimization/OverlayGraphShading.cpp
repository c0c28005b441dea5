// The overlay graph's shading: each criterion's function on the node grid,
// every cell cut where the function crosses the limit it breaks, and the
// pieces of one criterion gathered into one overlay region.
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFn.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/optimization/OverlayGraph.h"
#include "graphs/contour/ContourGeometry.h"
#include "graphs/contour/OoContourGrid.h"
#include "graphs/contour/TOverlayRegion.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Corner k of cell (i, j): 0 (i + 1, j + 1), 1 (i, j + 1), 2 (i + 1, j), 3 (i, j).
OoPoint CornerNode(int i, int j, int k) {
  // The low bit of k drops the step in i and the next bit the step in j, so corners 0 and 3 lie
  // diagonally opposite, as do 1 and 2. The cases of ShadeCell depend on this numbering.
  switch (k) {
    case 0:
      return {i + 1, j + 1};
    case 1:
      return {i, j + 1};
    case 2:
      return {i + 1, j};
    default:
      return {i, j};
  }
}

// The first grid's node flags as the grid evaluation's cell states: a node
// outside the constraint polygon is not evaluated. Empty when the grid
// does not match the node matrix.
std::vector<std::uint8_t> NodeStates(const OoContourGrid* grid, int cells) {
  std::vector<std::uint8_t> states;
  if (!grid || grid->GetNx() != cells || grid->GetNy() != cells || grid->GetNodeFlags().empty()) return states;
  // There is one more node than cells in each direction, and the states run column by column: 2
  // cells give 3 by 3 states, with node (1, 2) at 1 * 3 + 2 = 5.
  const auto nodes = static_cast<std::size_t>(cells) + 1;
  states.assign(nodes * nodes, 0);
  for (int i = 0; i <= cells; ++i)
    for (int j = 0; j <= cells; ++j)
      if (grid->GetNodeFlag(i, j) == kNodeOutside)
        states[static_cast<std::size_t>(i) * nodes + static_cast<std::size_t>(j)] = kGridCellNotEvaluated;
  return states;
}

}  // namespace

void OverlayGraph::PrepareBands() { BuildShading(); }

// Reuses two buffers for every criterion: the node matrix takes the function's values, which
// IsCornerOutside reads, and the band region collects the pieces of ShadeCell until they become
// one TOverlayRegion. The outline and the matrix size must be in place before the first cell is
// shaded.
void OverlayGraph::BuildShading() {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  OoPointArray outline;
  GetRegionOutline(outline);
  // ShadeCell tests its corners against this stored outline, so it has to be set before the loops.
  SetRegionOutline(outline);
  const int cells = GetGridColumns();
  const auto nodes = static_cast<std::uint64_t>(cells) + 1;
  OoMatrix& values = GetNodeValues();
  values.Clear();
  values.Resize(nodes, nodes);

  // Interval ends first: the regions of the other criteria lie over theirs.
  std::vector<int> order;
  for (int i = 0; i < GetFunctionCount(); ++i)
    if (GetFunctionKind(i) == kKindIntervalEnd) order.push_back(i);
  for (int i = 0; i < GetFunctionCount(); ++i)
    if (GetFunctionKind(i) != kKindIntervalEnd) order.push_back(i);

  const OoContourGrid* first = GetGrid(0);
  const std::vector<std::uint8_t> states = NodeStates(first, cells);
  const OoFactorSettings& settings = data->GetFactorSettings();
  // The node states come from the first grid, so its axis ranges are used with them; without a
  // grid the plot range of the factor settings stands in.
  const OoPlotRect rect = first != nullptr ? first->GetAxisRanges() : settings.GetPlotRange(kDefaultUnits);
  OoPolygonList& pieces = GetBandRegion();
  for (const int i : order) {
    OoFloatRange limits = GetOverlayLimits(i);
    // One missing end still leaves a one-sided limit to shade; the criterion is skipped when both
    // are missing.
    if (IsMissing(limits.low) && IsMissing(limits.high)) continue;
    const int kind = GetFunctionKind(i);
    // A decreasing transform, such as the inverse, can swap the ends on the original scale. With
    // low 10 and high 5 a value of 7 would count as below the low limit, while in order (5 to 10)
    // it is inside.
    if (GetResponseScaleMode() == 1 && (kind == kKindResponse || kind == kKindIntervalEnd))
      limits = limits.Normalized();
    const OoFn* function = GetResponse(i);
    if (!function || cells <= 0) continue;
    // Pieces left from the previous criterion would otherwise end up in this one's region and take
    // its colour.
    pieces.Reset();
    function->EvaluateGrid(values, nodes, nodes, settings, rect, states);
    for (int column = 0; column < cells; ++column)
      for (int row = 0; row < cells; ++row) ShadeCell(limits, column, row);
    pieces.ShrinkToFit();
    // A criterion that is met over the whole plot leaves no pieces and gets no region.
    if (pieces.GetPolygonCount() == 0) continue;
    auto region = std::make_shared<TOverlayRegion>(pieces);
    AddGraphic(region, false);
    region->SetColor(kind == kKindIntervalEnd ? m_outsideIntervalColor : m_outsideLimitsColor);
  }
  values.Clear();
}

// The comparisons are strict, so a value on a limit counts as inside, and a missing value is never
// outside. The threshold is written only when the answer is true. With limits 10 to 20, 8 gives
// 10, 25 gives 20, and 20 gives false.
bool OverlayGraph::IsCornerOutside(const OoFloatRange& limits, double* threshold, int column, int row) const {
  const double v = NodeValue({column, row});
  if (IsMissing(v)) return false;
  if (!IsMissing(limits.low) && v < limits.low) {
    *threshold = limits.low;
    return true;
  }
  if (!IsMissing(limits.high) && v > limits.high) {
    *threshold = limits.high;
    return true;
  }
  return false;
}

int OverlayGraph::ShadeCell(const OoFloatRange& limits, int column, int row) {
  const OoRect plot = GetPlotArea();
  const OoPointArray& outline = GetRegionOutline();
  // One corner within the outline is enough to shade the cell, and its pieces are not trimmed to
  // the outline here.
  bool anyInside = false;
  for (int k = 0; k < 4 && !anyInside; ++k) {
    const OoPoint node = CornerNode(column, row, k);
    anyInside =
        PointInConvexPolygon(outline, {plot.left + node.x * GetCellWidth(), plot.top + node.y * GetCellHeight()});
  }
  if (!anyInside) return 0;
  // Corners that are not outside keep the missing value, so a case may use just the thresholds of
  // the corners in its code.
  std::array<double, 4> t{kMissingValue, kMissingValue, kMissingValue, kMissingValue};
  int code = 0;
  for (int k = 0; k < 4; ++k) {
    const OoPoint node = CornerNode(column, row, k);
    if (IsCornerOutside(limits, &t[static_cast<std::size_t>(k)], node.x, node.y)) code |= 1 << k;
  }
  const OoPoint p0 = CornerNode(column, row, 0);
  const OoPoint p1 = CornerNode(column, row, 1);
  const OoPoint p2 = CornerNode(column, row, 2);
  const OoPoint p3 = CornerNode(column, row, 3);
  const double t0 = t[0], t1 = t[1], t2 = t[2], t3 = t[3];
  // Tri(A; B, C), Band(A, B; C, D), Cut(A; B, C) of the cell's corners.
  const auto tri = [this](const OoPoint& a, const OoPoint& b, const OoPoint& c, double level) {
    AddCornerTriangle(a, b, c, level);
  };
  const auto band = [this](const OoPoint& a, const OoPoint& b, const OoPoint& c, const OoPoint& d, double level) {
    AddHalfCell(a, b, c, d, level);
  };
  const auto cut = [this](const OoPoint& a, const OoPoint& b, const OoPoint& c, double level) {
    AddCellWithoutCorner(a, b, c, level);
  };
  // The code tells which corners are outside: corners 0 and 2 give 1 + 4 = 5. In a band the first
  // and third arguments are the outside corners, and the limit is crossed on the way to the second
  // and fourth, here from 0 to 1 and from 2 to 3.
  switch (code) {
    case 1:
      tri(p0, p2, p1, t0);
      break;
    case 2:
      tri(p1, p3, p0, t1);
      break;
    case 3:
      band(p0, p2, p1, p3, t0);
      break;
    case 4:
      tri(p2, p0, p3, t2);
      break;
    case 5:
      band(p0, p1, p2, p3, t0);
      break;
    case 6:
      cut(p2, p0, p3, t2);
      cut(p1, p3, p0, t1);
      break;
    case 7:
      // Corner 3 alone is inside. With limits 10 to 20 and values 25, 8, 24 and 15 at corners 0 to
      // 3, corner 1 breaks the low limit and the others the high one: a triangle at 10 and a band
      // at 20 are added, leaving the part between them unshaded. Exact comparison works because
      // the thresholds are copies of the two limits.
      if (t0 == t1 && t1 == t2) {
        cut(p3, p1, p2, t0);
      } else if (t0 != t1) {
        tri(p1, p3, p0, t1);
        band(p0, p1, p2, p3, t0);
      } else {
        tri(p2, p0, p3, t2);
        band(p0, p2, p1, p3, t0);
      }
      break;
    case 8:
      tri(p3, p2, p1, t3);
      break;
    case 9:
      cut(p0, p1, p2, t0);
      cut(p3, p1, p2, t3);
      break;
    case 10:
      band(p3, p2, p1, p0, t1);
      break;
    case 11:
      // Corner 2 is inside and corner 1 lies between the other two outside corners. The one that
      // breaks a different limit than corner 1 gets a triangle, and corner 1 shares a band with
      // the other.
      if (t0 == t1 && t1 == t3) {
        cut(p2, p0, p3, t1);
      } else if (t0 != t1) {
        tri(p0, p2, p1, t0);
        band(p3, p2, p1, p0, t1);
      } else {
        tri(p3, p2, p1, t3);
        band(p0, p2, p1, p3, t0);
      }
      break;
    case 12:
      band(p3, p1, p2, p0, t2);
      break;
    case 13:
      // The same split with corner 1 inside and corner 2 as the shared neighbour.
      if (t0 == t2 && t2 == t3) {
        cut(p1, p3, p0, t0);
      } else if (t0 != t2) {
        band(p3, p1, p2, p0, t2);
        tri(p0, p2, p1, t0);
      } else {
        band(p0, p1, p2, p3, t0);
        tri(p3, p2, p1, t3);
      }
      break;
    case 14:
      // The same split with corner 0 inside; corner 3 is the neighbour that joins the band in both
      // branches.
      if (t1 == t2 && t2 == t3) {
        cut(p0, p1, p2, t1);
      } else if (t2 != t3) {
        band(p3, p2, p1, p0, t1);
        tri(p2, p0, p3, t2);
      } else {
        band(p3, p1, p2, p0, t2);
        tri(p1, p3, p0, t1);
      }
      break;
    case 15:
      // All corners outside does not mean the whole cell is: when some are below the low limit and
      // others above the high one, the function passes through the permitted range in between, so
      // the cell is filled by corner levels.
      if (AllNearlyEqual(t.data(), t.size()))
        AddWholeCell(column, row);
      else
        FillCellByCornerLevels(t.data(), column, row);
      break;
    default:
      break;
  }
  return code;
}
