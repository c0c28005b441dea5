/*
 * Fills a matrix with a function's values over the plotting plane of a mixture triangle, one
 * sample per grid node. Node flags steer the work: outside nodes get the missing value, and the
 * others are turned into a factor point and evaluated. On a desirability graph, a border node that
 * comes out as exactly 0 although its components reach the mixture total is evaluated again
 * slightly inside the triangle. That second try looks for an inside neighbour, clips the line
 * between the two nodes to the triangle's polygon and steps back from the clipped end.
 */
#include "graphs/contour/MixtureGridEvaluation.h"

#include "design/object/OoDesign.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/factor/OoFactor.h"
#include "factors/factor/OoFactorSettings.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/StringUtils.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/contour/OoContourGrid.h"
#include "numerics/OoMatrix.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Distance in the logical units of the grid's plot rectangle, not in axis values.
constexpr int kNudge = 5;

// What one evaluation pass shares: the grid's shape, the settings and the
// node flags.
struct MixtureNodes {
  // The references point at the caller's objects, so this struct must not outlive the evaluation
  // call. graphData and grid may be null; LogicalPosition and NudgedValue need a grid.
  const OoFn& function;
  const OoFactorSettings& settings;
  const OoModelGraphData* graphData;
  const std::vector<std::uint8_t>& flags;
  const OoPlotRect& axes;
  const OoPointArray& polygon;
  const OoContourGrid* grid;
  int nx;
  int ny;
  int units;

  // Flags lie row by row with nx + 1 nodes each: for nx = 10, node (3, 2) is entry 3 + 11 * 2 =
  // 25. The indices are not checked here, so callers keep them within 0..nx and 0..ny.
  std::uint8_t Flag(int i, int j) const {
    return flags[static_cast<std::size_t>(i) + static_cast<std::size_t>(nx + 1) * static_cast<std::size_t>(j)];
  }
  // Border nodes do not count as inside.
  bool Inside(int i, int j) const { return Flag(i, j) == kNodeInside; }

  double ValueAt(double x, double y, int pointUnits) const {
    OoFloatArray point;
    settings.PointFromPlot(point, x, y, pointUnits);  // a point outside the simplex still gets a value
    return point.empty() ? kMissingValue : function.Evaluate(point);
  }

  // The node's components reach their mixture total (in actual units).
  bool ReachesMixtureTotal(double x, double y) const;
  // The first inside neighbour in the nudge's order; false when there is none.
  bool FindInsideNeighbour(int i, int j, int& ni, int& nj) const;
  OoPoint LogicalPosition(int i, int j) const;
  // The value 5 units inside the boundary; false without an inside neighbour.
  bool NudgedValue(int i, int j, double& value) const;
};

// The sum runs over the components that share one total: those of the first mixture group holding
// the first axis factor, with that group's total, or else all factors of the same kind, with the
// design's total. Without a design, an axis factor or a point the answer is false.
bool MixtureNodes::ReachesMixtureTotal(double x, double y) const {
  const OoDesign* design = graphData != nullptr ? graphData->GetDesign() : nullptr;
  const int axisFactor = settings.GetAxisFactor(0);
  if (design == nullptr || axisFactor < 0) return false;
  OoFloatArray point;
  settings.PointFromPlot(point, x, y, units);
  if (point.empty()) return false;

  std::vector<int> components;
  double total = design->GetMixtureTotal();
  const OoMixtureGroup* group = nullptr;
  for (const OoMixtureGroup& g : design->GetMixtureGroups()) {
    if (std::find(g.components.begin(), g.components.end(), axisFactor) != g.components.end()) {
      group = &g;
      break;
    }
  }
  if (group != nullptr) {
    components.assign(group->components.begin(), group->components.end());
    total = group->total;
  } else {
    const std::uint32_t kind = settings.kinds[static_cast<std::size_t>(axisFactor)];
    for (std::size_t c = 0; c < settings.kinds.size(); ++c)
      if (settings.kinds[c] == kind) components.push_back(static_cast<int>(c));
  }
  double sum = 0.0;
  for (const int c : components) {
    const OoFactor* factor = design->GetFactor(c);
    if (factor == nullptr || c < 0 || static_cast<std::size_t>(c) >= point.size()) continue;
    // Each component is converted before adding, because the total is in actual units.
    sum += factor->DefaultToActual(point[static_cast<std::size_t>(c)]);
  }
  // The tolerance accepts a sum that rounding has left just under the total.
  return sum >= total || IsNearlyEqual(sum, total, kNearlyEqualTolerance, true, kNearlyEqualFloor);
}

bool MixtureNodes::FindInsideNeighbour(int i, int j, int& ni, int& nj) const {
  // The limit is tested before the flag is read, which keeps the index within the grid. ni and nj
  // are written only on success.
  const auto take = [&](bool allowed, int a, int b) {
    if (!allowed || !Inside(a, b)) return false;
    ni = a;
    nj = b;
    return true;
  };
  if (take(i >= 1, i - 1, j) || take(i < nx - 1, i + 1, j) || take(j >= 1, i, j - 1) || take(j < ny - 1, i, j + 1))
    return true;
  // A diagonal only where neither of its two side neighbours is inside.
  const auto sidesOut = [&](int a, int b) { return !Inside(a, j) && !Inside(i, b); };
  if (i >= 1 && j >= 1 && sidesOut(i - 1, j - 1) && take(true, i - 1, j - 1)) return true;
  if (i < nx - 1 && j < ny - 1 && sidesOut(i + 1, j + 1) && take(true, i + 1, j + 1)) return true;
  if (i >= 1 && j < ny - 1 && sidesOut(i - 1, j + 1) && take(true, i - 1, j + 1)) return true;
  if (i < nx - 1 && j >= 1 && sidesOut(i + 1, j - 1) && take(true, i + 1, j - 1)) return true;
  return false;
}

// x counts from the left edge and y falls from the bottom as j rises: in a rectangle from 0 to
// 1000 both ways, i = 5 of 10 and j = 2 of 8 give (500, 750).
OoPoint MixtureNodes::LogicalPosition(int i, int j) const {
  const OoRect& r = grid->GetPlotRect();
  const double x = static_cast<double>(i) / nx * (r.right - r.left);
  const double y = r.bottom - static_cast<double>(j) / ny * (r.bottom - r.top);
  return {static_cast<std::int32_t>(std::trunc(x)), static_cast<std::int32_t>(std::trunc(y))};
}

bool MixtureNodes::NudgedValue(int i, int j, double& value) const {
  int ni = 0, nj = 0;
  if (!FindInsideNeighbour(i, j, ni, nj)) return false;
  const OoPoint node = LogicalPosition(i, j);
  OoPoint from = LogicalPosition(ni, nj);
  OoPoint to = node;
  // Kept from before the clipping, so the neighbour's own position is used if the clip returns 0.
  OoPoint taken = from;
  if (ClipSegmentToConvexPolygon(polygon, from, to) != 0) {
    taken = to;
    // Moves away from the node, back towards the neighbour: with the node at 500 and the clipped
    // end at 480, x becomes 475. A coordinate equal to the node's is left alone, so a straight
    // step shifts along one axis only.
    if (taken.x != node.x) taken.x += taken.x < node.x ? -kNudge : kNudge;
    if (taken.y != node.y) taken.y += taken.y < node.y ? -kNudge : kNudge;
  }
  const OoRect& r = grid->GetPlotRect();
  // Reverses LogicalPosition: 475 of a width of 1000 on an axis from 0 to 1 is 0.475. The y value
  // is turned round again.
  const double x = axes.x0 + (axes.x1 - axes.x0) * taken.x / (r.right - r.left);
  const double y = axes.y0 + (axes.y1 - axes.y0) * ((r.bottom - r.top) - taken.y) / (r.bottom - r.top);
  value = ValueAt(x, y, kDefaultUnits);
  return true;
}

}  // namespace

void EvaluateMixtureGrid(const OoFn& function, const OoFactorSettings& settings, const OoModelGraphData* graphData,
                         OoMatrix& samples, const std::vector<std::uint8_t>& nodeFlags, const OoPlotRect& axisRanges,
                         const OoPointArray& polygon, const OoContourGrid* grid, OoTaskProgress* progress) {
  // Intervals, one fewer than the nodes: 11 columns give nx = 10. The size test that follows is
  // what lets Flag index without checks; on failure samples stays untouched.
  const int nx = static_cast<int>(samples.GetColumnCount()) - 1;
  const int ny = static_cast<int>(samples.GetRowCount()) - 1;
  if (nx < 1 || ny < 1 || nodeFlags.size() < static_cast<std::size_t>(nx + 1) * static_cast<std::size_t>(ny + 1))
    return;
  std::unique_ptr<OoTaskProgressUI> own;
  if (progress == nullptr) {
    own = std::make_unique<OoTaskProgressUI>(0.0, 1.0, false);
    progress = own.get();
  }
  progress->SetText("Calculating Mixture Contour Graph");
  const int units =
      graphData != nullptr && graphData->GetGraphMethod() == kGraphRealContour ? kRealUnits : kDefaultUnits;
  const MixtureNodes nodes{function, settings, graphData, nodeFlags, axisRanges, polygon, grid, nx, ny, units};
  const bool nudging = grid != nullptr && graphData != nullptr && graphData->GetResponseKind() == kShowDesirability;

  // With ny = 10 the progress runs from 1/12 to 11/12.
  for (int j = 0; j <= ny; ++j) {
    // The answer is not consulted: the evaluation offers no cancel.
    (void)progress->SetValue(static_cast<double>(j + 1) / static_cast<double>(ny + 2));
    for (int i = 0; i <= nx; ++i) {
      const auto column = static_cast<std::uint64_t>(i);
      const auto row = static_cast<std::uint64_t>(j);
      const std::uint8_t flag = nodes.Flag(i, j);
      // The function is not evaluated at outside nodes.
      if (flag == kNodeOutside) {
        samples.Set(column, row, kMissingValue);
        continue;
      }
      const double x = axisRanges.x0 + (axisRanges.x1 - axisRanges.x0) * i / nx;
      const double y = axisRanges.y0 + (axisRanges.y1 - axisRanges.y0) * j / ny;
      double value = nodes.ValueAt(x, y, units);
      // The exact comparison with 0 limits the second try to nodes with no desirability at all. If
      // no inside neighbour exists, NudgedValue leaves value alone and the 0 is stored.
      if (nudging && flag == kNodeBorder && value == 0.0 && nodes.ReachesMixtureTotal(x, y))
        (void)nodes.NudgedValue(i, j, value);
      samples.Set(column, row, value);
    }
  }
}
