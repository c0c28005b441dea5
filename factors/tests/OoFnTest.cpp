/*
 * Checks function evaluation, line clipping, polygon cutting, linear maps and grid sampling
 * against values worked out by hand. ThreeFactorPlane supplies a function whose exact value is
 * known everywhere and whose counter reveals how often EvaluateGrid called it. Line builds the
 * linear functions that feed the clipping, polygon and grid tests, and SameCycle compares polygons
 * without fixing a start vertex or direction. Many cases sit in pairs just inside and just outside
 * a tolerance, so changing a tolerance in the tested code can break them.
 */
#include "factors/filters/OoFn.h"
#include "factors/filters/OoFnLinearXY.h"

#include "foundation/values/MissingValues.h"
#include "factors/factor/OoFactorSettings.h"
#include "numerics/OoMatrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The result evaluates to c0 + c1*x + c2*y. Line(1, -1, -1), for example, is zero along x + y = 1
// and positive towards the origin.
OoFnLinearXY Line(double c0, double c1, double c2) {
  OoFnLinearXY f;
  f.Set(c0, c1, c2);
  return f;
}

const OoPlotRect kUnitSquare{0.0, 0.0, 1.0, 1.0};

// 1 + 2a + 3b + 4c over three factors, counting its evaluations.
class ThreeFactorPlane : public OoFn {
 public:
  std::string GetName() const override { return "plane"; }
  double Evaluate(const OoFloatArray& p) const override {
    ++calls;
    return 1.0 + 2.0 * p[0] + 3.0 * p[1] + 4.0 * p[2];
  }
  OoFn* Clone() const override { return new ThreeFactorPlane(*this); }
  // The base call deals with the clear flag. The resize must come before the indexing, since a
  // caller may pass an empty set, as the interface test does.
  void GetUsedFactors(OoFactorBits& used, bool clear) const override {
    OoFn::GetUsedFactors(used, clear);
    used.resize(3);
    used[0] = used[1] = used[2] = true;
  }
  // Mutable because Evaluate is const. Clone copies the count along with the object, so a clone
  // does not restart from zero.
  mutable int calls = 0;
};

// Whether b is a as a cycle, walked either way.
bool SameCycle(const std::vector<OoPlanePoint>& a, const std::vector<OoPlanePoint>& b) {
  if (a.size() != b.size()) return false;
  const std::size_t n = a.size();
  if (n == 0) return true;
  const auto near = [](const OoPlanePoint& p, const OoPlanePoint& q) {
    return std::fabs(p.x - q.x) < 1e-12 && std::fabs(p.y - q.y) < 1e-12;
  };
  // Tries each vertex of b as the partner of a[0], walking forwards and then backwards.
  for (std::size_t shift = 0; shift < n; ++shift)
    for (const int dir : {1, -1}) {
      bool all = true;
      for (std::size_t i = 0; i < n && all; ++i) {
        // The signed remainder lies between -(n-1) and n-1, and adding n first keeps the sum from
        // going below zero. With n = 4, shift = 1, dir = -1 and i = 3 this gives 1 + 4 - 3 = 2.
        const std::size_t j = (shift + n + dir * static_cast<long>(i) % static_cast<long>(n)) % n;
        all = near(a[i], b[j]);
      }
      if (all) return true;
    }
  return false;
}

TEST(OoFnTest, DefaultsOfTheInterface) {
  ThreeFactorPlane f;
  EXPECT_TRUE(f.IsValid());
  EXPECT_FALSE(f.IsEmpty());
  f.Invalidate();
  EXPECT_EQ(f.outputTransform.kind, kTransformNone);

  const OoFnLinearXY line;
  OoFactorBits used{true, false, true};
  // Without clearing, flags already set survive, and the linear function adds none of its own. The
  // clearing call below resets the flags but keeps the length of three.
  line.GetUsedFactors(used, false);
  EXPECT_EQ(used, (OoFactorBits{true, false, true}));
  line.GetUsedFactorsAll(used, true);
  EXPECT_EQ(used, (OoFactorBits{false, false, false}));

  OoFactorBits all;
  f.GetUsedFactorsAll(all, true);
  EXPECT_EQ(all, (OoFactorBits{true, true, true}));
}

TEST(OoFnLinearXYTest, ValueNameCoefficientsAndClone) {
  OoFnLinearXY f;
  EXPECT_EQ(f.Evaluate(OoFloatArray{5.0, 7.0}), 0.0);
  EXPECT_EQ(f.SetCoefficient(0, 1.0), 0);
  EXPECT_EQ(f.SetCoefficient(1, 2.0), 1);
  EXPECT_EQ(f.SetCoefficient(2, -3.0), 2);
  // Coordinates past the second are ignored, so the 100 has no effect, while a point with fewer
  // than two gives the missing value.
  EXPECT_DOUBLE_EQ(f.Evaluate(OoFloatArray{5.0, 7.0, 100.0}), 1.0 + 10.0 - 21.0);
  EXPECT_EQ(f.Evaluate(OoFloatArray{5.0}), kMissingValue);
  EXPECT_EQ(f.GetName(), "FLinear(x,y)");

  MakeTransform(f.outputTransform, kTransformNaturalLog, false, 1.0, 0.0);
  const std::unique_ptr<OoFn> copy(f.Clone());
  EXPECT_EQ(copy->GetName(), "FLinear(x,y)");
  // The raw value 1 + 2 - 3 = 0 comes back although a logarithm is set as output transform:
  // Evaluate does not apply the transform.
  EXPECT_DOUBLE_EQ(copy->Evaluate(OoFloatArray{1.0, 1.0}), 0.0);
  EXPECT_TRUE(copy->outputTransform == f.outputTransform);
}

TEST(OoFnLinearXYTest, ClipLine) {
  struct Case {
    const char* what;
    OoFnLinearXY f;
    bool found;
    OoPlaneSegment segment;
  } cases[] = {
      {"diagonal", Line(1.0, -1.0, -1.0), true, {1.0, 0.0, 0.0, 1.0}},
      {"horizontal: left and right edges", Line(0.5, 0.0, -1.0), true, {0.0, 0.5, 1.0, 0.5}},
      {"vertical: bottom and top edges", Line(-0.25, 1.0, 0.0), true, {0.25, 0.0, 0.25, 1.0}},
      {"touches the corner (0,0) only", Line(0.0, -1.0, -1.0), true, {0.0, 0.0, 0.0, 0.0}},
      {"touches the corner (1,1) only", Line(2.0, -1.0, -1.0), true, {1.0, 1.0, 1.0, 1.0}},
      {"5e-7 outside still on the edge", Line(-(1.0 + 5e-7), 1.0, 0.0), true, {1.0 + 5e-7, 0.0, 1.0 + 5e-7, 1.0}},
      {"5e-6 outside misses", Line(-(1.0 + 5e-6), 1.0, 0.0), false, {}},
      {"no x and y terms", Line(1.0, 0.0, 0.0), false, {}},
      {"misses the rectangle", Line(-3.0, 1.0, 1.0), false, {}},
  };
  for (const Case& c : cases) {
    // The nines are a sentinel: when no segment is found, out must be left exactly as it was.
    OoPlaneSegment out{9.0, 9.0, 9.0, 9.0};
    EXPECT_EQ(c.f.ClipLine(kUnitSquare, out), c.found) << c.what;
    const OoPlaneSegment expected = c.found ? c.segment : OoPlaneSegment{9.0, 9.0, 9.0, 9.0};
    // Endpoints are compared in order, so a reversed segment fails. The tight bound also shows
    // that a line at x = 1 + 5e-7 is reported there and not snapped to the edge.
    EXPECT_NEAR(out.x1, expected.x1, 1e-15) << c.what;
    EXPECT_NEAR(out.y1, expected.y1, 1e-15) << c.what;
    EXPECT_NEAR(out.x2, expected.x2, 1e-15) << c.what;
    EXPECT_NEAR(out.y2, expected.y2, 1e-15) << c.what;
  }
}

TEST(OoFnLinearXYTest, FeasiblePolygon) {
  struct Case {
    const char* what;
    std::vector<OoFnLinearXY> functions;
    // Expected region where every function is non-negative, within a small tolerance. For 5e-8 -
    // 1e-7*x the value at x = 1 is -5e-8, so those corners stay, yet the zero crossings at x = 0.5
    // are still inserted as vertices.
    std::vector<OoPlanePoint> polygon;
  } cases[] = {
      {"no functions: the corners", {}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
      {"below the diagonal", {Line(1.0, -1.0, -1.0)}, {{0, 0}, {1, 0}, {0, 1}}},
      {"negative everywhere", {Line(-1.0, 0.0, 0.0)}, {}},
      {"two lines crossing inside",
       {Line(0.5, -1.0, 0.0), Line(0.5, 0.0, -1.0)},
       {{0, 0}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}}},
      {"a corner at -5e-8 stays", {Line(5e-8, -1e-7, 0.0)}, {{0, 0}, {0.5, 0}, {1, 0}, {1, 1}, {0.5, 1}, {0, 1}}},
      {"a corner at -2e-7 goes", {Line(2e-7, -4e-7, 0.0)}, {{0, 0}, {0.5, 0}, {0.5, 1}, {0, 1}}},
      {"vertices 5e-6 apart collapse", {Line(1.0 + 5e-6, -1.0, -1.0)}, {{0, 0}, {1, 0}, {0, 1}}},
      {"vertices 2e-5 apart stay", {Line(1.0 + 2e-5, -1.0, -1.0)}, {{0, 0}, {1, 0}, {1, 2e-5}, {2e-5, 1}, {0, 1}}},
  };
  for (const Case& c : cases) {
    // Starts with a stray point to show that the call replaces the old contents instead of
    // appending.
    std::vector<OoPlanePoint> out{{7.0, 7.0}};
    FeasiblePolygon(c.functions, kUnitSquare, out);
    EXPECT_TRUE(SameCycle(c.polygon, out)) << c.what << ": " << out.size() << " points";
  }
}

TEST(OoFnLinearXYTest, LinearMapsAndInterpolation) {
  EXPECT_EQ(ApplyLinearMap({0.5, 0.5}, 1.0), 1.0);
  // Results within about 1e-13 of 0 or -1 snap to that value, whereas 1e-11 further down is kept.
  EXPECT_EQ(ApplyLinearMap({1.0, -1e-13}, 0.0), 0.0);
  EXPECT_EQ(ApplyLinearMap({1.0, 1e-13}, -1.0), -1.0);
  EXPECT_EQ(ApplyLinearMap({2.0, 0.0}, kMissingValue), kMissingValue);
  EXPECT_EQ(ApplyLinearMap({2.0, 1.0}, 0.25), 1.5);
  EXPECT_EQ(ApplyLinearMap({1.0, 1e-11}, 0.0), 1e-11);

  EXPECT_EQ(InterpolateLinear(5.0, 0.0, 10.0, 3.0, 3.0), 3.0);
  EXPECT_EQ(InterpolateLinear(5.0, 2.0, 2.0, 3.0, 3.0), 3.0);  // no division when flat
  EXPECT_DOUBLE_EQ(InterpolateLinear(2.5, 0.0, 10.0, 1.0, 3.0), 1.5);
  // Extrapolates outside the input range; the clamped variant stops at the end values instead.
  EXPECT_DOUBLE_EQ(InterpolateLinear(-5.0, 0.0, 10.0, 0.0, 1.0), -0.5);
  EXPECT_EQ(InterpolateLinearClamped(12.0, 0.0, 10.0, 0.0, 1.0), 1.0);
  EXPECT_EQ(InterpolateLinearClamped(-3.0, 0.0, 10.0, 2.0, 4.0), 2.0);

  EXPECT_TRUE(PointsNearlyEqual(1.0, 2.0, 1.0 + 1e-7, 2.0));
  EXPECT_FALSE(PointsNearlyEqual(1.0, 2.0, 1.0 + 1e-5, 2.0));
  EXPECT_FALSE(PointsNearlyEqual(1.0, kMissingValue, 1.0, 2.0));
  EXPECT_TRUE(PointsNearlyEqual(0.0, 0.0, 0.0, 0.0));
}

TEST(OoFnTest, EvaluateGridReproducesTheFunctionAndSkipsMarkedCells) {
  OoFactorSettings settings(3);
  settings.ClearAxes(0);
  settings.SetAxisFactor(0, 0);
  settings.SetAxisFactor(1, 1);
  // Factor 2 is on neither axis, so its level adds a constant 4 * 0.5 = 2 at each node.
  settings.SetFactorLevel(2, 0.5);

  const std::size_t nx = 3, ny = 4;
  std::vector<std::uint8_t> states(nx * ny, 0);
  // States are stored x-major, at index i * ny + j, so this marks i = 1, j = 2.
  states[1 * ny + 2] = kGridCellNotEvaluated;
  states[2 * ny + 0] = 1;  // any other state is evaluated

  const OoPlotRect rect{-1.0, -1.0, 1.0, 1.0};
  const double xs[] = {-1.0, 0.0, 1.0};
  // Nodes include both ends of the rectangle, so four nodes across a width of 2 lie 2/3 apart.
  const double ys[] = {-1.0, -1.0 / 3.0, 1.0 / 3.0, 1.0};

  ThreeFactorPlane plane;
  OoMatrix grid;
  plane.EvaluateGrid(grid, nx, ny, settings, rect, states);
  ASSERT_EQ(grid.GetRowCount(), nx);
  ASSERT_EQ(grid.GetColumnCount(), ny);
  // Twelve nodes less the marked one; a skipped cell must not call Evaluate at all.
  EXPECT_EQ(plane.calls, 11);
  for (std::size_t i = 0; i < nx; ++i)
    for (std::size_t j = 0; j < ny; ++j) {
      // Rows follow x and columns follow y, but Get takes the column first.
      const double v = grid.Get(j, i);
      if (i == 1 && j == 2) {
        EXPECT_EQ(v, kMissingValue);
        continue;
      }
      EXPECT_NEAR(v, 1.0 + 2.0 * xs[i] + 3.0 * ys[j] + 4.0 * 0.5, 1e-14) << i << "," << j;
    }

  // The linear function of the plotted plane, with no cell states at all.
  const OoFnLinearXY line = Line(1.0, 2.0, -3.0);
  // Empty states mean that no cell is skipped. Reusing grid also shows that the earlier missing
  // value gets overwritten.
  line.EvaluateGrid(grid, nx, ny, settings, rect, {});
  for (std::size_t i = 0; i < nx; ++i)
    for (std::size_t j = 0; j < ny; ++j) EXPECT_NEAR(grid.Get(j, i), 1.0 + 2.0 * xs[i] - 3.0 * ys[j], 1e-14);
  // The settings' levels are not touched.
  EXPECT_EQ(settings.levels[0], 0.0);
  EXPECT_EQ(settings.levels[1], 0.0);
}

TEST(OoFnTest, EvaluateGridOfNoCells) {
  OoFactorSettings settings(2);
  ThreeFactorPlane plane;
  // Starts as 2 by 2 so that a row count of zero proves the grid was resized even with nothing to
  // evaluate.
  OoMatrix grid(2, 2);
  plane.EvaluateGrid(grid, 0, 5, settings, kUnitSquare, {});
  EXPECT_EQ(grid.GetRowCount(), 0u);
  EXPECT_EQ(plane.calls, 0);
}

}  // namespace
