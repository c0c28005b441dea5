// The contour grid: sampling over the axes, node flags of a constrained
// region, ranges and normalisation, tracing levels into joined polylines,
// the level makers, the mixture triangle's evaluation with its border nudge,
// and a picture of traced contours. Expected values are worked by hand from
// the sampling and crossing rules (each case says how).
#include "design/object/OoDesign.h"
#include "document/files/OoFileName.h"
#include "drawing/dc/CairoDC.h"
#include "drawing/dc/OoDC.h"
#include "factors/factor/FactorTypes.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/constraints/OoConstraint.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFnLinearXY.h"
#include "foundation/values/MissingValues.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/contour/MixtureGridEvaluation.h"
#include "graphs/contour/OoContourGrid.h"
#include "graphs/contour/OoPointListCollector.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/RecordingProgress.h"
#include "testsupport/TempConfigFolder.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Points = OoZRArray<OoPoint>;

// A^2 + B^2 over the first two factors.
class Bowl : public OoFn {
 public:
  std::string GetName() const override { return "Bowl"; }
  double Evaluate(const OoFloatArray& p) const override { return p[0] * p[0] + p[1] * p[1]; }
  OoFn* Clone() const override { return new Bowl(*this); }
};

// A^2 - B^2: a saddle.
class Saddle : public OoFn {
 public:
  std::string GetName() const override { return "Saddle"; }
  double Evaluate(const OoFloatArray& p) const override { return p[0] * p[0] - p[1] * p[1]; }
  OoFn* Clone() const override { return new Saddle(*this); }
};

class Constant : public OoFn {
 public:
  explicit Constant(double v) : m_value(v) {}
  std::string GetName() const override { return "Constant"; }
  double Evaluate(const OoFloatArray&) const override { return m_value; }
  OoFn* Clone() const override { return new Constant(*this); }

 private:
  double m_value;
};

// 1000 (A - 0.25) above A = 0.25, else 0: a desirability that vanishes below the boundary.
class Ramp : public OoFn {
 public:
  std::string GetName() const override { return "Ramp"; }
  double Evaluate(const OoFloatArray& p) const override { return p[0] > 0.25 ? 1000.0 * (p[0] - 0.25) : 0.0; }
  OoFn* Clone() const override { return new Ramp(*this); }
};

OoFnLinearXY LinearA() {
  OoFnLinearXY f;
  f.Set(0.0, 1.0, 0.0);
  return f;
}

// Two numeric factors A and B on the axes (axes kind 5), display ranges -1..1.
OoFactorSettings TwoNumeric() {
  OoFactorSettings s(2);
  for (std::size_t i = 0; i < 2; ++i) s.SetFactorKind(i, kFactorNumeric);
  s.ClearAxes(0);
  s.SetAxisFactor(0, 0);
  s.SetAxisFactor(1, 1);
  for (std::size_t i = 0; i < 2; ++i) s.SetFactorRange(i, OoFloatRange(-1.0, 1.0));
  return s;
}

// Three components of one mixture on the triangle (axes kind 7).
OoFactorSettings Triangle() {
  OoFactorSettings s(3);
  for (std::size_t i = 0; i < 3; ++i) s.SetFactorKind(i, kFactorMixture);
  s.ClearAxes(0);
  for (int i = 0; i < 3; ++i) s.SetAxisFactor(i, i);
  return s;
}

class RecordingContour : public OoPolylineTarget {
 public:
  void AddPolyline(const OoZRArray<OoPoint>& points) override { polylines.push_back(points); }
  std::vector<Points> polylines;
};

std::vector<Points> Trace(const OoContourGrid& grid, OoFloatArray levels, int level, bool* traced = nullptr) {
  OoPointListCollector collector(static_cast<int>(levels.size()));
  const bool result = grid.TraceLevels(levels, collector);
  if (traced) *traced = result;
  collector.FinishChains();
  RecordingContour contour;
  collector.EmitPolylines(level, contour);
  return contour.polylines;
}

const OoRect kSquare{0, 0, 10000, 10000};
const OoRect kPlotArea{2000, 1000, 9040, 8040};
const OoFloatRange kNoRange;

class OoContourGridTest : public ::testing::Test {
 protected:
  testsupport::RecordingProgress progress;
};

TEST_F(OoContourGridTest, APlaneOverTheUnitSquareGivesStraightContours) {
  const OoFactorSettings s = TwoNumeric();
  ASSERT_EQ(s.GetAxesKind(), 5);
  const OoFnLinearXY f = LinearA();
  const OoContourGrid grid(4, 4, kSquare, &f, &s, kNoRange, {0.0, 0.0, 1.0, 1.0}, nullptr, {}, &progress);
  EXPECT_EQ(grid.GetValueRange(), OoFloatRange(0.0, 1.0));
  EXPECT_EQ(grid.GetInsideRange(), OoFloatRange(0.0, 1.0));
  // Node values A = i / 4 scaled by 65535 and truncated.
  EXPECT_EQ(grid.GetNormalized(1, 3), 16383);
  EXPECT_EQ(grid.GetNormalized(4, 0), 65535);
  EXPECT_EQ(grid.GetCellCode(0, 0), 1 | 8);  // rises to the right along the bottom and top edges

  // Level 0.3 = 19660 crosses the bottom and top edges of column 1 at
  // 2500 + 3277 * 2500 / 16384 = 3000; rows turned over, joined bottom to top.
  const Points expected{{3000, 10000}, {3000, 7500}, {3000, 5000}, {3000, 2500}, {3000, 0}};
  auto lines = Trace(grid, {0.3}, 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], expected);

  // Level 0.5 = 32767 equals the corners of node column 2: only the top edge
  // of column 2 holds it, its single crossing gives the whole left edge.
  lines = Trace(grid, {0.5}, 0);
  ASSERT_EQ(lines.size(), 1u);
  Points atHalf = expected;
  for (OoPoint& p : atHalf) p.x = 5000;
  EXPECT_EQ(lines[0], atHalf);

  // Levels outside the inside range keep their slots empty.
  EXPECT_TRUE(Trace(grid, {-1.0, 0.3, 2.0}, 0).empty());
  EXPECT_EQ(Trace(grid, {-1.0, 0.3, 2.0}, 1).size(), 1u);
  EXPECT_TRUE(Trace(grid, {-1.0, 0.3, 2.0}, 2).empty());
  bool traced = true;
  EXPECT_TRUE(Trace(grid, {-1.0, 2.0}, 0, &traced).empty());
  EXPECT_FALSE(traced);

  // The evaluation's progress: one text, one step per node column.
  ASSERT_EQ(progress.texts.size(), 1u);
  EXPECT_EQ(progress.texts[0], "Calculating Rectangular Contour Graph");
  ASSERT_EQ(progress.values.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(progress.values[i], (i + 1) / 5.0);
}

// The value at each corner of the unit square, picked by (A, B).
class Corners : public OoFn {
 public:
  Corners(double e, double g, double l, double m) : m_values{e, g, l, m} {}
  std::string GetName() const override { return "Corners"; }
  double Evaluate(const OoFloatArray& p) const override {
    return m_values[(p[0] > 0.5 ? 1 : 0) + (p[1] > 0.5 ? 2 : 0)];
  }
  OoFn* Clone() const override { return new Corners(*this); }

 private:
  double m_values[4];
};

TEST_F(OoContourGridTest, OneCellSegments) {
  const OoFactorSettings s = TwoNumeric();
  struct Case {
    double e, g, l, m;  // corners (0, 0), (1, 0), (0, 1), (1, 1)
    double level;
    Points expected;  // the one chain, empty for none
  };
  const std::vector<Case> cases = {
      // A saddle: the left crossing (0, 5000.07) and the bottom one (5000.07, 0),
      // right and top never tested; rows turned over.
      {1.0, 0.0, 0.0, 1.0, 0.5, {{0, 5000}, {5000, 10000}}},
      // The level at both bottom corners: the bottom edge whole.
      {0.5, 0.5, 1.0, 1.0, 0.5, {{0, 10000}, {10000, 10000}}},
      // The level at both left corners: the left edge whole.
      {0.5, 1.0, 0.5, 1.0, 0.5, {{0, 10000}, {0, 0}}},
      // The level at the bottom-left corner only: one crossing, no segment.
      {0.5, 1.0, 1.0, 1.0, 0.5, {}},
  };
  for (const Case& c : cases) {
    const Corners f(c.e, c.g, c.l, c.m);
    const OoContourGrid grid(1, 1, kSquare, &f, &s, kNoRange, {0.0, 0.0, 1.0, 1.0}, nullptr, {}, &progress);
    OoFloatArray levels{c.level};
    OoPointListCollector collector(1);
    ASSERT_TRUE(grid.TraceLevels(levels, collector));
    const auto chains = collector.GetChains(0);
    if (c.expected.empty()) {
      EXPECT_TRUE(chains.empty()) << c.e << c.g << c.l << c.m;
    } else {
      ASSERT_EQ(chains.size(), 1u) << c.e << c.g << c.l << c.m;
      EXPECT_EQ(chains[0], c.expected) << c.e << c.g << c.l << c.m;
    }
  }
}

// B + 10 D.
class SecondPlusTenFourth : public OoFn {
 public:
  std::string GetName() const override { return "B + 10 D"; }
  double Evaluate(const OoFloatArray& p) const override { return p[1] + 10.0 * p[3]; }
  OoFn* Clone() const override { return new SecondPlusTenFourth(*this); }
};

TEST_F(OoContourGridTest, AMixturePairAndANumericFactorSetTheWholePoint) {
  // Components A, B on the axes, C held at 0.2, numeric D on the second axis:
  // A = x, B = 1 - 0.2 - x, D = y.
  OoFactorSettings s(4);
  for (std::size_t i = 0; i < 3; ++i) s.SetFactorKind(i, kFactorMixture);
  s.SetFactorKind(3, kFactorNumeric);
  s.ClearAxes(0);
  s.SetAxisFactor(0, 0);
  s.SetAxisFactor(1, 1);
  s.SetAxisFactor(3, 2);
  s.SetFactorLevel(2, 0.2);
  ASSERT_EQ(s.GetAxesKind(), 6);
  const SecondPlusTenFourth f;
  const OoContourGrid grid(4, 4, kSquare, &f, &s, kNoRange, {0.0, -1.0, 0.8, 1.0}, nullptr, {}, &progress);
  for (int j = 0; j <= 4; ++j)
    for (int i = 0; i <= 4; ++i) {
      const double x = 0.8 * i / 4.0;
      const double y = -1.0 + 2.0 * j / 4.0;
      EXPECT_NEAR(grid.GetSamples().Get(static_cast<std::uint64_t>(i), static_cast<std::uint64_t>(j)),
                  (1.0 - 0.2 - x) + 10.0 * y, 1e-12)
          << i << ", " << j;
    }
}

TEST_F(OoContourGridTest, ABowlGivesOneClosedCircle) {
  const OoFactorSettings s = TwoNumeric();
  const Bowl f;
  const OoContourGrid grid(40, 40, kPlotArea, &f, &s, kNoRange, {-1.0, -1.0, 1.0, 1.0}, nullptr, {}, &progress);
  EXPECT_EQ(grid.GetValueRange().low, 0.0);
  EXPECT_EQ(grid.GetValueRange().high, 2.0);
  OoFloatArray levels{0.5};
  OoPointListCollector collector(1);
  ASSERT_TRUE(grid.TraceLevels(levels, collector));
  collector.FinishChains();
  const auto chains = collector.GetChains(0);
  ASSERT_EQ(chains.size(), 1u);
  const Points& ring = chains[0];
  EXPECT_GT(ring.size(), 40u);
  EXPECT_EQ(ring.front(), ring.back());
  // Back to axis units: x = -1 + (px - 2000) 2 / 7040, y = -1 + (8040 - py) 2 / 7040;
  // every point within 0.002 of the circle A^2 + B^2 = 0.5.
  for (const OoPoint& p : ring) {
    const double x = -1.0 + (p.x - 2000) * 2.0 / 7040.0;
    const double y = -1.0 + (8040 - p.y) * 2.0 / 7040.0;
    EXPECT_NEAR(std::hypot(x, y), std::sqrt(0.5), 0.002) << p.x << ", " << p.y;
  }
}

TEST_F(OoContourGridTest, ASaddleGivesFourBranches) {
  const OoFactorSettings s = TwoNumeric();
  const Saddle f;
  const OoContourGrid grid(40, 40, kPlotArea, &f, &s, kNoRange, {-1.0, -1.0, 1.0, 1.0}, nullptr, {}, &progress);
  // A^2 - B^2 = 0.25 is a hyperbola of two branches opening left and right,
  // -0.25 one of two branches opening up and down.
  for (const double level : {0.25, -0.25}) {
    const auto lines = Trace(grid, {level}, 0);
    ASSERT_EQ(lines.size(), 2u) << level;
    for (const Points& line : lines)
      for (const OoPoint& p : line) {
        const double x = -1.0 + (p.x - 2000) * 2.0 / 7040.0;
        const double y = -1.0 + (8040 - p.y) * 2.0 / 7040.0;
        EXPECT_NEAR(x * x - y * y, level, 0.004) << p.x << ", " << p.y;
      }
  }
}

TEST_F(OoContourGridTest, AConstantFunctionWidensItsRange) {
  const OoFactorSettings s = TwoNumeric();
  struct Case {
    double value;
    OoFloatRange requested;
    OoFloatRange expected;
  };
  const std::vector<Case> cases = {
      {2.0, kNoRange, {2.0 - 0.002, 2.0 + 0.002}},  // 0.1 % either side
      {0.0, kNoRange, {-0.001, 0.0}},
      {5e-7, kNoRange, {0.0, 0.001}},
      {2.0, {1.0, 3.0}, {1.0, 3.0}},      // the requested range encloses it
      {2.0, {2.0, 3.0}, {1.998, 2.002}},  // not strictly
  };
  for (const Case& c : cases) {
    const Constant f(c.value);
    const OoContourGrid grid(4, 4, kSquare, &f, &s, c.requested, {-1.0, -1.0, 1.0, 1.0}, nullptr, {}, &progress);
    EXPECT_DOUBLE_EQ(grid.GetValueRange().low, c.expected.low) << c.value;
    EXPECT_DOUBLE_EQ(grid.GetValueRange().high, c.expected.high) << c.value;
    EXPECT_EQ(grid.GetInsideRange(), grid.GetValueRange());
    bool traced = false;
    EXPECT_TRUE(Trace(grid, {c.value}, 0, &traced).empty());
    EXPECT_TRUE(traced);
  }
}

TEST_F(OoContourGridTest, EveryMissingSampleLeavesNothingToTrace) {
  const OoFactorSettings s = TwoNumeric();
  const Constant f(kMissingValue);
  const OoContourGrid grid(4, 4, kSquare, &f, &s, kNoRange, {-1.0, -1.0, 1.0, 1.0}, nullptr, {}, &progress);
  EXPECT_TRUE(IsMissing(grid.GetValueRange().low));
  EXPECT_TRUE(IsMissing(grid.GetValueRange().high));
  EXPECT_TRUE(IsMissing(grid.GetInsideRange().low));
  for (int j = 0; j <= 4; ++j)
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(grid.GetNormalized(i, j), 0);
  OoFloatArray levels{0.0, 1.0};
  OoPointListCollector collector(2);
  EXPECT_FALSE(grid.TraceLevels(levels, collector));
  OoFloatArray even;
  grid.MakeEvenLevels(even, 3);
  EXPECT_TRUE(even.empty());
}

TEST_F(OoContourGridTest, NearlyEqualLevelsEmptyTheList) {
  const OoFactorSettings s = TwoNumeric();
  const OoFnLinearXY f = LinearA();
  const OoContourGrid grid(4, 4, kSquare, &f, &s, kNoRange, {0.0, 0.0, 1.0, 1.0}, nullptr, {}, &progress);
  OoFloatArray levels{0.5, 0.5 * (1.0 + 1e-7)};
  OoPointListCollector collector(2);
  EXPECT_TRUE(grid.TraceLevels(levels, collector));
  EXPECT_TRUE(levels.empty());
  EXPECT_TRUE(collector.GetChains(0).empty());
}

TEST_F(OoContourGridTest, AConstraintFlagsTheNodesAndClipsTheContours) {
  OoFactorSettings s = TwoNumeric();
  OoConstraint sum{1.0, 1.0};
  sum.SetAtMost(0.0);  // A + B <= 0
  s.SetConstraints({sum});
  const OoFnLinearXY f = LinearA();
  const OoContourGrid grid(2, 2, {0, 0, 1000, 1000}, &f, &s, kNoRange, {-1.0, -1.0, 1.0, 1.0}, nullptr, {}, &progress);
  // Nodes at -1, 0, 1 on both axes: A + B <= 0 is inside (the diagonal
  // included), the others are border nodes next to an inside one.
  const std::uint8_t expected[3][3] = {{1, 1, 1}, {1, 1, 0}, {1, 0, 0}};  // [j][i]
  for (int j = 0; j <= 2; ++j)
    for (int i = 0; i <= 2; ++i) EXPECT_EQ(grid.GetNodeFlag(i, j), expected[j][i]) << i << ", " << j;
  // The triangle (-1, -1), (1, -1), (-1, 1) in logical units, closed.
  OoPointArray polygon;
  ASSERT_TRUE(grid.CopyConstraintPolygon(polygon));
  ASSERT_EQ(polygon.size(), 4u);
  EXPECT_EQ(polygon.front(), polygon.back());
  for (const OoPoint& corner : {OoPoint{0, 1000}, OoPoint{1000, 1000}, OoPoint{0, 0}})
    EXPECT_NE(std::find(polygon.begin(), polygon.end(), corner), polygon.end()) << corner.x << ", " << corner.y;

  // A = 0.5 runs from B = -1 up to the diagonal at B = -0.5 only.
  const OoContourGrid fine(8, 8, {0, 0, 1000, 1000}, &f, &s, kNoRange, {-1.0, -1.0, 1.0, 1.0}, nullptr, {}, &progress);
  OoFloatArray levels{0.5};
  OoPointListCollector collector(1);
  ASSERT_TRUE(fine.TraceLevels(levels, collector));
  const auto chains = collector.GetChains(0);
  ASSERT_EQ(chains.size(), 1u);
  for (const OoPoint& p : chains[0]) {
    EXPECT_EQ(p.x, 750);
    EXPECT_TRUE(PointInConvexPolygon(fine.GetConstraintPolygon(), p)) << p.y;
  }
  EXPECT_EQ(chains[0].front(), (OoPoint{750, 1000}));
  EXPECT_EQ(chains[0].back(), (OoPoint{750, 750}));

  // Without constraints there is no polygon and nothing is copied.
  const OoFactorSettings open = TwoNumeric();
  const OoContourGrid free(2, 2, kSquare, &f, &open, kNoRange, {-1.0, -1.0, 1.0, 1.0}, nullptr, {}, &progress);
  OoPointArray untouched{{7, 7}};
  EXPECT_FALSE(free.CopyConstraintPolygon(untouched));
  EXPECT_EQ(untouched, (OoPointArray{{7, 7}}));
}

TEST_F(OoContourGridTest, PolygonVerticesJustOutsideThePlotAreAcceptedOrRefused) {
  // The plot is 1024 units wide and the axis one unit wide, so a vertex d/1024
  // beyond an axis end lands exactly d units beyond the plot's edge.
  const std::string narrow = "Coordinates too narrow. Click Default button on Factors Tool.";
  struct Case {
    int factor;
    bool atMost;  // factor <= 0, else >= 0
    double low;   // the axis's low end; the other axis runs over -1..1
    bool accepted;
  };
  const std::vector<Case> cases = {
      {0, true, -1.0 + 10.0 / 1024, true},   // left - 10
      {0, true, -1.0 + 11.0 / 1024, false},  // left - 11
      {0, false, -9.0 / 1024, true},         // right + 9
      {0, false, -10.0 / 1024, false},       // right + 10
      {1, false, -10.0 / 1024, true},        // top - 10
      {1, false, -11.0 / 1024, false},       // top - 11
      {1, true, -1.0 + 9.0 / 1024, true},    // bottom + 9
      {1, true, -1.0 + 10.0 / 1024, false},  // bottom + 10
  };
  const OoFnLinearXY f = LinearA();
  for (const Case& c : cases) {
    OoFactorSettings s = TwoNumeric();
    OoConstraint one{c.factor == 0 ? 1.0 : 0.0, c.factor == 1 ? 1.0 : 0.0};
    if (c.atMost)
      one.SetAtMost(0.0);
    else
      one.SetAtLeast(0.0);
    s.SetConstraints({one});
    OoPlotRect axes{-1.0, -1.0, 1.0, 1.0};
    if (c.factor == 0) {
      axes.x0 = c.low;
      axes.x1 = c.low + 1.0;
    } else {
      axes.y0 = c.low;
      axes.y1 = c.low + 1.0;
    }
    try {
      const OoContourGrid grid(4, 4, {0, 0, 1024, 1024}, &f, &s, kNoRange, axes, nullptr, {}, &progress);
      EXPECT_TRUE(c.accepted) << c.factor << " " << c.low;
    } catch (const std::runtime_error& e) {
      EXPECT_FALSE(c.accepted) << c.factor << " " << c.low;
      EXPECT_EQ(std::string(e.what()), narrow);
    }
  }
}

TEST_F(OoContourGridTest, AnEmptyAxisRangeRefusesTheConstraintPolygon) {
  OoFactorSettings s = TwoNumeric();
  OoConstraint sum{1.0, 1.0};
  sum.SetAtMost(0.0);
  s.SetConstraints({sum});
  const OoFnLinearXY f = LinearA();
  try {
    const OoContourGrid grid(4, 4, kSquare, &f, &s, kNoRange, {0.5, -1.0, 0.5, 1.0}, nullptr, {}, &progress);
    ADD_FAILURE() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Coordinates too narrow. Click Default button on Factors Tool.");
  }
}

TEST_F(OoContourGridTest, ARegionOfOneVertexOrNoneIsRefused) {
  const OoFnLinearXY f = LinearA();
  for (const double limit : {2.0, 3.0}) {  // A + B >= 2 touches the corner (1, 1); >= 3 misses the square
    OoFactorSettings s = TwoNumeric();
    OoConstraint sum{1.0, 1.0};
    sum.SetAtLeast(limit);
    s.SetConstraints({sum});
    try {
      const OoContourGrid grid(4, 4, kSquare, &f, &s, kNoRange, {-1.0, -1.0, 1.0, 1.0}, nullptr, {}, &progress);
      ADD_FAILURE() << "accepted " << limit;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "Constraint polygon is empty");
    }
  }
}

TEST_F(OoContourGridTest, BadGridsAreRefused) {
  const OoFactorSettings s = TwoNumeric();
  const OoFnLinearXY f = LinearA();
  EXPECT_THROW(OoContourGrid(0, 4, kSquare, &f, &s, kNoRange, {0, 0, 1, 1}, nullptr, {}, &progress),
               std::invalid_argument);
  EXPECT_THROW(OoContourGrid(4, 4, kSquare, nullptr, &s, kNoRange, {0, 0, 1, 1}, nullptr, {}, &progress),
               std::invalid_argument);
}

TEST_F(OoContourGridTest, LevelMakers) {
  const OoFactorSettings s = TwoNumeric();
  const OoFnLinearXY f = LinearA();
  const OoContourGrid grid(4, 4, kSquare, &f, &s, kNoRange, {0.0, 0.0, 1.0, 1.0}, nullptr, {}, &progress);
  OoFloatArray levels;
  grid.MakeEvenLevels(levels, 4);  // (k + 1) / 5
  ASSERT_EQ(levels.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(levels[k], (k + 1) / 5.0);

  // -0.3 + 3 * 0.1 is 5.55e-17 in doubles, below sqrt(3e-12) * 0.3: exactly 0.
  grid.MakeSteppedLevels(levels, 4, -0.3, 0.1);
  ASSERT_EQ(levels.size(), 4u);
  EXPECT_EQ(levels[0], -0.3);
  EXPECT_EQ(levels[3], 0.0);

  // Nice ticks inward over 0..1: steps of 0.2 (span 1 under the 0.7 threshold
  // of a tenth) from 0 to 1, in the coded format.
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Build();
  const OoModelGraphData data(&design);
  const OoContourGrid withData(4, 4, kSquare, &f, &s, kNoRange, {0.0, 0.0, 1.0, 1.0}, &data, {}, &progress);
  withData.MakeNiceLevels(levels);
  ASSERT_EQ(levels.size(), 6u);
  for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(levels[k], 0.2 * k, 1e-12);
}

TEST_F(OoContourGridTest, FunctionValueAtAPosition) {
  const OoFactorSettings s = TwoNumeric();
  const Bowl f;
  // (7500, 2500) of the square: A = -1 + 7500 * 2 / 10000 = 0.5, B = -1 + 7500 * 2 / 10000 = 0.5.
  EXPECT_DOUBLE_EQ(FunctionValueAtPosition(&f, &s, kSquare, {7500, 2500}, kDefaultUnits), 0.5);
  EXPECT_DOUBLE_EQ(FunctionValueAtPosition(&f, &s, kSquare, {0, 10000}, kDefaultUnits), 2.0);
  EXPECT_TRUE(IsMissing(FunctionValueAtPosition(nullptr, &s, kSquare, {0, 0}, kDefaultUnits)));
}

// The triangle with the constraint A >= 0.25: rows below it are outside, the
// row next to it the border.
class MixtureGridTest : public OoContourGridTest {
 protected:
  void SetUp() override {
    testsupport::DesignBuilder(design).Mixture(3).MixtureTotal(1.0).Build();
    settings = Triangle();
    ASSERT_EQ(settings.GetAxesKind(), 7);
    OoConstraint a{1.0, 0.0, 0.0};
    a.SetAtLeast(0.25);
    settings.SetConstraints({a});
  }
  OoDesign design;
  OoFactorSettings settings;
};

TEST_F(MixtureGridTest, OutsideNodesHoldTheMissingValue) {
  OoModelGraphData data(&design);
  data.SetGraphMethod(kGraphContour);
  const Ramp f;
  const OoContourGrid grid(8, 8, kSquare, &f, &settings, kNoRange, {0.0, 0.0, 1.0, 1.0}, &data, {}, &progress);
  for (int i = 0; i <= 8; ++i) {
    EXPECT_EQ(grid.GetNodeFlag(i, 0), kNodeOutside);
    EXPECT_EQ(grid.GetNodeFlag(i, 1), kNodeBorder);
    EXPECT_EQ(grid.GetNodeFlag(i, 2), kNodeInside);
    EXPECT_TRUE(IsMissing(grid.GetSamples().Get(static_cast<std::uint64_t>(i), 0)));
    // A border node keeps its own value on a contour graph: A = 1/8 gives 0.
    EXPECT_EQ(grid.GetSamples().Get(static_cast<std::uint64_t>(i), 1), 0.0);
  }
  // A = y on the triangle: node row 4 holds 1000 (0.5 - 0.25).
  EXPECT_NEAR(grid.GetSamples().Get(4, 4), 250.0, 1e-9);
  ASSERT_EQ(progress.texts.size(), 1u);
  EXPECT_EQ(progress.texts[0], "Calculating Mixture Contour Graph");
  ASSERT_EQ(progress.values.size(), 9u);
  EXPECT_DOUBLE_EQ(progress.values.back(), 9.0 / 10.0);  // (j + 1) / (ny + 2) for the last row
}

TEST_F(MixtureGridTest, ABorderNodeOfADesirabilitySurfaceTakesTheValueJustInside) {
  OoModelGraphData data(&design);
  data.SetGraphMethod(kGraph3D);
  data.SetResponseKind(kShowDesirability);
  const Ramp f;
  const OoContourGrid grid(8, 8, kSquare, &f, &settings, kNoRange, {0.0, 0.0, 1.0, 1.0}, &data, {}, &progress);
  // Node (4, 1) lies at (5000, 8750); its inside neighbour (4, 2) at (5000,
  // 7500) on the boundary A = 0.25. The clipped segment ends there, 5 more
  // units away from the node: y = (10000 - 7495) / 10000 = 0.2505, and the
  // ramp gives 1000 (0.2505 - 0.25) = 0.5.
  EXPECT_NEAR(grid.GetSamples().Get(4, 1), 0.5, 1e-9);
  // Every node of the row reaches the total and has an inside neighbour above it.
  for (int i = 0; i <= 8; ++i) EXPECT_GT(grid.GetSamples().Get(static_cast<std::uint64_t>(i), 1), 0.0) << i;
  EXPECT_TRUE(IsMissing(grid.GetSamples().Get(4, 0)));

  // The same request for a prediction keeps the border's own value.
  data.SetResponseKind(kShowPrediction);
  const OoContourGrid prediction(8, 8, kSquare, &f, &settings, kNoRange, {0.0, 0.0, 1.0, 1.0}, &data, {}, &progress);
  EXPECT_EQ(prediction.GetSamples().Get(4, 1), 0.0);
}

// The traced and joined contours of the bowl and the saddle drawn through
// the cairo back end. Set VQ10_TEST_PNG_DIR to keep the picture.
TEST_F(OoContourGridTest, TracedContoursDrawnIntoAPicture) {
  testsupport::TempConfigFolder folder;
  const char* kept = std::getenv("VQ10_TEST_PNG_DIR");
  const fs::path path = (kept ? fs::path(kept) : fs::path(folder.Root().string())) / "contours.png";
  const OoFactorSettings s = TwoNumeric();
  const Bowl bowl;
  const Saddle saddle;
  const OoRect left{500, 2000, 4700, 8000};
  const OoRect right{5300, 2000, 9500, 8000};
  const OoContourGrid bowlGrid(40, 40, left, &bowl, &s, kNoRange, {-1.0, -1.0, 1.0, 1.0}, nullptr, {}, &progress);
  const OoContourGrid saddleGrid(40, 40, right, &saddle, &s, kNoRange, {-1.0, -1.0, 1.0, 1.0}, nullptr, {}, &progress);
  std::size_t lines = 0;
  {
    OoDC dc;
    dc.SetCairo(kDrawingFile, OoSize{1000, 1000}, OoFileName(path.string()));
    dc.BackEnd().FillRect(OoRect{0, 0, 10000, 10000}, OoColor(255, 255, 255));
    dc.BackEnd().SetPenWidth(20);
    for (const auto& [grid, levels] : {std::pair{&bowlGrid, OoFloatArray{0.1, 0.3, 0.5, 0.8, 1.2, 1.6}},
                                       std::pair{&saddleGrid, OoFloatArray{-0.6, -0.3, -0.05, 0.05, 0.3, 0.6}}}) {
      OoFloatArray copy = levels;
      OoPointListCollector collector(static_cast<int>(copy.size()));
      ASSERT_TRUE(grid->TraceLevels(copy, collector));
      collector.FinishChains();
      for (int k = 0; k < static_cast<int>(copy.size()); ++k) {
        RecordingContour contour;
        collector.EmitPolylines(k, contour);
        dc.BackEnd().SetPenColor(
            OoColor(static_cast<std::uint8_t>(40 * k), 0, static_cast<std::uint8_t>(200 - 30 * k)));
        for (const Points& line : contour.polylines) {
          EXPECT_TRUE(dc.BackEnd().Polyline(line));
          ++lines;
        }
      }
    }
    dc.BackEnd().Finish();
  }
  ASSERT_TRUE(fs::exists(path));
  // Six rings of the bowl (1.2 and 1.6 cut by the square's corners into four
  // arcs each) and two branches per saddle level.
  EXPECT_EQ(lines, 4u + 4u + 4u + 12u);
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(image), 1000);
  cairo_surface_destroy(image);
}

}  // namespace
