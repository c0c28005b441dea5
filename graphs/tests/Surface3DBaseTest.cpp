// The 3D graphics base, the view matrix, the integer interpolation, the 3D
// design points and the 3D scales. Expected values are worked by hand from
// the closed forms beside them.
#include "design/object/OoDesign.h"
#include "document/files/OoFileName.h"
#include "drawing/dc/OoDC.h"
#include "drawing/tests/RecordingBackEnd.h"
#include "factors/filters/OoFormatFilter.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/surface3d/Oo3DPointGroup.h"
#include "graphs/surface3d/OoGrafMatrix.h"
#include "graphs/surface3d/TGraphic3D.h"
#include "graphs/surface3d/TScale3D.h"
#include "graphs/tests/Surface3DTestSupport.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Counts the RefreshDetail calls that TGraphic3D makes through the virtual function, so the test
// below can see when a fast draw ends in a refresh.
class CountingGraphic : public TGraphic3D {
 public:
  void RefreshDetail() override { ++refreshes; }
  int refreshes = 0;
};

TEST(TGraphic3DTest, EndFastDrawAlwaysRefreshes) {
  CountingGraphic g;
  EXPECT_FALSE(g.IsFast());
  EXPECT_FALSE(g.IsVisible());
  // No BeginFastDraw came before this call, yet the count goes to 1: EndFastDraw does not check
  // the fast flag before it refreshes. The matched pair below then adds exactly one more, so
  // BeginFastDraw itself does not refresh.
  g.EndFastDraw();
  EXPECT_EQ(g.refreshes, 1);
  g.BeginFastDraw();
  EXPECT_TRUE(g.IsFast());
  g.EndFastDraw();
  EXPECT_FALSE(g.IsFast());
  EXPECT_EQ(g.refreshes, 2);
  EXPECT_EQ(g.GetDetailWeight(), 1.0);
  EXPECT_EQ(g.GetProjector(), nullptr);
}

TEST(OoGrafMatrixTest, RotationsByZeroAreTheIdentity) {
  OoGrafMatrix x;
  x.SetRotationX(0.0);
  OoGrafMatrix z;
  z.SetRotationZ(0.0);
  const OoGrafMatrix identity;
  // Exact comparison is fine here because cos 0 is exactly 1 and sin 0 exactly 0, and a -0.0 from
  // a negated sine still compares equal to 0.0.
  EXPECT_EQ(x.Elements(), identity.Elements());
  EXPECT_EQ(z.Elements(), identity.Elements());
  const OoGrafMatrix::Vector in{1.5, -2.0, 0.25, 1.0};
  OoGrafMatrix::Vector out{};
  OoGrafMatrix::Transform(identity, in, out);
  EXPECT_EQ(out, in);
}

TEST(OoGrafMatrixTest, QuarterTurnsAndProducts) {
  // Rz(90°)·(1, 0, 0, 1) = (cos, sin, 0, 1) = (0, 1, 0, 1); Rx(90°)·(0, 1, 0, 1)
  // = (0, cos, sin, 1) = (0, 0, 1, 1).
  OoGrafMatrix z;
  z.SetRotationZ(std::acos(-1.0) / 2);
  OoGrafMatrix x;
  x.SetRotationX(std::acos(-1.0) / 2);
  OoGrafMatrix xz;
  // The right-hand factor acts first: z turns (1, 0, 0) into (0, 1, 0), then x turns that into (0,
  // 0, 1). With the operands swapped, x would leave (1, 0, 0) alone and the result would be (0, 1,
  // 0), so the expected vector pins the order.
  OoGrafMatrix::Multiply(x, z, xz);
  OoGrafMatrix::Vector out{};
  OoGrafMatrix::Transform(xz, {1.0, 0.0, 0.0, 1.0}, out);
  const OoGrafMatrix::Vector expected{0.0, 0.0, 1.0, 1.0};
  // acos(-1) / 2 is only the nearest double to a quarter turn, so its cosine is about 6e-17 rather
  // than 0 and the elements need a tolerance.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(out[i], expected[i], 1e-15) << i;
  OoGrafMatrix copy;
  OoGrafMatrix::Copy(copy, xz);
  EXPECT_EQ(copy.Elements(), xz.Elements());
}

TEST(InterpolateIntTest, Cases) {
  // The columns are the arguments in call order; the result is d + (e - d) * (a - b) / (c - b) in
  // integers. The b = c row must return d before any division by zero. The last row has a outside
  // b..c: the line is extended, not clamped, and -100 / 3 gives -33 where rounding down would give
  // -34.
  struct Case {
    int a, b, c, d, e, expected;
  } cases[] = {
      {5, 3, 3, 100, 200, 100},  // b = c
      {3, 3, 9, 100, 200, 100},  // a = b
      {7, 0, 10, 50, 50, 50},    // d = e
      {5, 0, 10, 0, 100, 50},    // 0 + 100 * 5 / 10
      {1, 0, 3, 0, 100, 33},     // 100 / 3 truncated
      {-1, 0, 3, 0, 100, -33},   // towards zero
  };
  for (const Case& c : cases) EXPECT_EQ(InterpolateInt(c.a, c.b, c.c, c.d, c.e), c.expected) << c.a << " " << c.b;
}

TEST(PointOnSegmentTest, EndsAndMiddle) {
  const OoPoint a{1000, 9000};
  const OoPoint b{9000, 1000};
  // The third argument is a zero-based index and the fourth the number of points, ends included,
  // so index 4 of 5 is the far end. Index 1 moves 8000 * 1 / 4 = 2000 along each coordinate, down
  // in y because b lies above a there.
  EXPECT_EQ(PointOnSegment(a, b, 4, 5), b);
  EXPECT_EQ(PointOnSegment(a, b, 0, 5), a);
  EXPECT_EQ(PointOnSegment(a, b, 1, 5), (OoPoint{3000, 7000}));
  EXPECT_EQ(PointOnSegment(a, OoPoint{1001, 9000}, 1, 3), (OoPoint{1000, 9000}));  // 1 / 2 truncated
  EXPECT_EQ(PointOnSegment(a, b, 0, 1), a);                                        // one point: no division
}

std::shared_ptr<TScale3D> MakeScale(double low, double high) { return std::make_shared<TScale3D>(low, high, false); }

TEST(Oo3DPointGroupTest, DuplicateCountersAndCells) {
  Oo3DPointGroup group(OoRect{0, 0, 10000, 10000}, MakeScale(-1, 1), MakeScale(0, 10), nullptr);
  const OoColor red(255, 0, 0);
  // The last two flags are highlighted, then above, as the IsAbove and IsHighlighted checks below
  // show.
  group.AddPoint({100, 100}, -2, red, {500, 500}, -1.0, 0.0, 3.0, -1.0, 0.0, false, true);
  EXPECT_EQ(group.GetCounts()[0], 1);
  group.AddPoint({100, 200}, -2, red, {700, 700}, 0.0, 5.0, 4.0, 0.0, 5.0, true, false);
  // Same fourth argument, {500, 500}, as the first point, while the first argument and the values
  // differ. That position alone makes it a duplicate, and the counter of the earlier point is
  // raised along with the new one: both end at 2.
  group.AddPoint({100, 300}, -2, red, {500, 500}, 1.0, 10.0, 5.0, 1.0, 10.0, false, false);
  ASSERT_EQ(group.GetPointCount(), 3);
  EXPECT_EQ(group.GetCounts()[0], 2);
  EXPECT_EQ(group.GetCounts()[1], 1);
  EXPECT_EQ(group.GetCounts()[2], 2);
  EXPECT_TRUE(group.IsAbove(0));
  EXPECT_FALSE(group.IsAbove(1));
  EXPECT_TRUE(group.IsHighlighted(1));
  // (x - xlo) * m1 / (xhi - xlo): (1 + 1) * 8 / 2 = 8 at the high end, (0 + 1) * 8 / 2 = 4.
  EXPECT_EQ(group.GetPointCell(2, 8, 6), (std::pair<int, int>{8, 6}));
  // The y cell follows the same formula with its own scale: (5 - 0) * 6 / (10 - 0) = 3.
  EXPECT_EQ(group.GetPointCell(1, 8, 6), (std::pair<int, int>{4, 3}));
  EXPECT_EQ(group.GetPointCell(0, 8, 6), (std::pair<int, int>{0, 0}));

  // SetPoints puts every counter back to 1; the 3D lists stay.
  OoFloatArray x;
  // Two identical points, so counters of 1 afterwards show that SetPoints does not look for
  // duplicates as AddPoint does.
  x.push_back(1.0);
  x.push_back(1.0);
  group.SetPoints(x, &x, 0);
  EXPECT_EQ(group.GetCounts()[0], 1);
  EXPECT_EQ(group.GetCounts()[1], 1);
  // Three values remain from AddPoint although the new x array holds two, so an index into the 3D
  // lists no longer matches a point until Clear empties both.
  EXPECT_EQ(group.Get3DXValues().size(), 3u);

  group.Clear();
  EXPECT_EQ(group.GetPointCount(), 0);
  EXPECT_TRUE(group.Get3DXValues().empty());
  EXPECT_TRUE(group.GetBasePoints().empty());
}

TEST(Oo3DPointGroupTest, BelowTheLowEndIsANegativeCell) {
  Oo3DPointGroup group(OoRect{0, 0, 10000, 10000}, MakeScale(0, 1), MakeScale(0, 1), nullptr);
  group.AddPoint({0, 0}, -2, OoColor(), {1, 1}, -0.5, 0.5, 0.0, -0.5, 0.5, false, false);
  // x gives (-0.5 - 0) * 10 / 1 = -5. The cell is not clamped, so a caller must check it against
  // the grid before using it as an index.
  EXPECT_EQ(group.GetPointCell(0, 10, 10), (std::pair<int, int>{-5, 5}));
}

// ------------------------------------------------------------------ scales

TEST(TScale3DTest, RefusesNaNAndPlusInfinityLowEnds) {
  for (const double low : {std::nan(""), kInf}) {
    try {
      TScale3D scale(low, 1.0, false);
      // Reached only when the constructor did not throw.
      ADD_FAILURE() << low;
    } catch (const vqx::GraphError& e) {
      EXPECT_STREQ(e.what(), "Invalid number found in 3D scale.");
    }
  }
  // Minus infinity passes the constructor; such a scale fails later, in Draw.
  EXPECT_NO_THROW(TScale3D(-kInf, 1.0, false));
}

TEST(TScale3DTest, SetRangeFailureChangesNothing) {
  TScale3D scale(0.0, 1.0, false);
  scale.SetRange({2.0, 4.0});
  // The high end 5.0 is valid and differs from the 4.0 already set, so a SetRange that stored
  // anything before checking would show up in the two comparisons below.
  EXPECT_THROW(scale.SetRange({std::nan(""), 5.0}), vqx::GraphError);
  EXPECT_EQ(scale.GetRange(), (OoFloatRange{2.0, 4.0}));
  EXPECT_EQ(scale.GetDisplayRange(), (OoFloatRange{2.0, 4.0}));
}

// A decreasing filter that is its own inverse: a larger stored value is displayed as a smaller
// one.
class NegatingFilter : public OoFormatFilter {
 public:
  double ToDisplay(double stored) const override { return -stored; }
  double FromDisplay(double displayed) const override { return -displayed; }
};

TEST(TScale3DTest, AReversingFilterSwapsWhenAscending) {
  for (const bool ascending : {true, false}) {
    TScale3D scale(0.0, 1.0, false);
    scale.SetFilter(OoRef<OoFilter>(new NegatingFilter));
    scale.SetAscending(ascending);
    scale.SetRange({1.0, 3.0});
    // Displayed (-1, -3): high below low.
    if (ascending) {
      // The stored ends are swapped too, not just the displayed ones, so GetRange may return a low
      // end above the high end. Code that subtracts the two must allow for a negative span.
      EXPECT_EQ(scale.GetRange(), (OoFloatRange{3.0, 1.0}));
      EXPECT_EQ(scale.GetDisplayRange(), (OoFloatRange{-3.0, -1.0}));
    } else {
      EXPECT_EQ(scale.GetRange(), (OoFloatRange{1.0, 3.0}));
      EXPECT_EQ(scale.GetDisplayRange(), (OoFloatRange{-1.0, -3.0}));
    }
  }
}

TEST(TScale3DTest, FractionWithAndWithoutClamp) {
  TScale3D scale(0.0, 1.0, false);
  scale.SetRange({10.0, 20.0});
  // The fraction is (value - 10) / (20 - 10). Clamping cuts it to 0..1; without it 25 gives 1.5
  // and 5 gives -0.5.
  EXPECT_EQ(scale.Fraction(5.0, true), 0.0);
  EXPECT_EQ(scale.Fraction(25.0, true), 1.0);
  EXPECT_EQ(scale.Fraction(12.5, true), 0.25);
  EXPECT_EQ(scale.Fraction(25.0, false), 1.5);
  EXPECT_EQ(scale.Fraction(5.0, false), -0.5);
}

TEST(TScale3DTest, ValueAtPointAlongTheOtherAxis) {
  TScale3D x(0.0, 8.0, false);
  x.SetPlacement({1000, 9000}, {9000, 9000}, TScale3D::kAlignRight, TScale3D::kAlignTop, 0);
  TScale3D y(0.0, 1.0, false);
  // A vertical other axis: the line through the point is vertical and meets
  // x at 3000, a quarter of the way: 0 + 8 * 0.25.
  y.SetPlacement({1000, 9000}, {1000, 1000}, TScale3D::kAlignRight, TScale3D::kAlignTop, 0);
  // This axis has no finite slope, since its ends share x = 1000, so it cannot go through the
  // slope formula used for the slanted case below.
  EXPECT_DOUBLE_EQ(x.ValueAtPoint({3000, 5000}, y), 2.0);
  // A slanted other axis, slope (9000 - 5000) / (1000 - 5000) = -1: the line
  // through (5000, 7000) meets y = 9000 at x = 3000.
  y.SetPlacement({1000, 9000}, {5000, 5000}, TScale3D::kAlignRight, TScale3D::kAlignTop, 0);
  EXPECT_DOUBLE_EQ(x.ValueAtPoint({5000, 7000}, y), 2.0);
}

TEST(TScale3DTest, ApplyAxisSettings) {
  OoAxisSettings first;
  first.tickCount = 7;
  first.range = OoFloatRange(2.0, 8.0);
  first.allowDescending = true;
  OoAxisSettings second = first;
  TScale3D scale(0.0, 1.0, false);
  scale.ApplyAxisSettings(first);
  EXPECT_EQ(scale.GetTickCount(), 7);
  // allowDescending is stored inverted, as the ascending flag. With it off, the range is kept in
  // the order given.
  EXPECT_FALSE(scale.IsAscending());
  EXPECT_EQ(scale.GetRange(), (OoFloatRange{2.0, 8.0}));
  second.range = OoFloatRange(0.0, 1.0);
  TTwoScale3D two({0.0, 1.0}, {0.0, 1.0}, false);
  two.ApplyAxisSettings(first, second);
  // The second settings hold a different range, 0 to 1, so this shows that GetRange on a two-part
  // scale reports the first component.
  EXPECT_EQ(two.GetRange(), (OoFloatRange{2.0, 8.0}));
}

// Draws the scale on a recording back end and returns just the dots and labels, in drawing order.
// Tick i then has its dot at index 2 * i and its label at 2 * i + 1.
std::vector<std::string> DrawLog(TScale3D& scale) {
  std::vector<std::string> log;
  int deletions = 0;
  // Declared after log and deletions so that it is destroyed first, while the back end it owns can
  // still refer to both.
  OoDC dc;
  dc.SetBackEnd(std::make_unique<drawingtest::RecordingBackEnd>(log, deletions));
  scale.Draw(dc);
  std::vector<std::string> drawn;
  for (const std::string& line : log)
    if (line.rfind("Ellipse", 0) == 0 || line.rfind("TextOut", 0) == 0) drawn.push_back(line);
  return drawn;
}

TEST(TScale3DTest, FiveTicksAndRightAlignedLabels) {
  TScale3D scale(0.0, 1.0, false);
  scale.SetFilter(MakeFormatFilter(OoFormat(1, OoFormat::kFixed)));
  scale.SetRange({0.0, 4.0});
  scale.SetPlacement({1000, 9000}, {9000, 9000}, TScale3D::kAlignRight, TScale3D::kAlignTop, 0);
  const std::vector<std::string> drawn = DrawLog(scale);
  // No tick count was set: the default of five gives five dots and five labels.
  ASSERT_EQ(drawn.size(), 10u);
  // Dots of radius 30 at x = 1000 + i * 8000 / 4.
  EXPECT_EQ(drawn[0], "Ellipse (970,8970)(1030,9030)");
  EXPECT_EQ(drawn[1], "TextOut 0.0   (1000,9000)");
  EXPECT_EQ(drawn[2], "Ellipse (2970,8970)(3030,9030)");
  EXPECT_EQ(drawn[4], "Ellipse (4970,8970)(5030,9030)");
  EXPECT_EQ(drawn[6], "Ellipse (6970,8970)(7030,9030)");
  EXPECT_EQ(drawn[8], "Ellipse (8970,8970)(9030,9030)");
  EXPECT_EQ(drawn[9], "TextOut 4.0   (9000,9000)");
  scale.SetPlacement({1000, 9000}, {9000, 9000}, 1, TScale3D::kAlignTop, 0);
  // Alignment 1 moves the two padding blanks from behind the number to in front of it; the anchor
  // point stays the same.
  EXPECT_EQ(DrawLog(scale)[1], "TextOut   0.0 (1000,9000)");
}

TEST(TScale3DTest, TickCountsBelowTwo) {
  TScale3D scale(0.0, 1.0, false);
  scale.SetRange({0.0, 1.0});
  scale.SetPlacement({1000, 9000}, {9000, 9000}, TScale3D::kAlignRight, TScale3D::kAlignTop, 0);
  // Ticks are spaced by the length divided by the count less one, which would be a division by
  // zero here. The single tick goes at the start of the axis.
  scale.SetTickCount(1);
  const std::vector<std::string> one = DrawLog(scale);
  ASSERT_EQ(one.size(), 2u);
  EXPECT_EQ(one[0], "Ellipse (970,8970)(1030,9030)");
  scale.SetTickCount(0);
  EXPECT_TRUE(DrawLog(scale).empty());
}

TEST(TScale3DTest, UnprintableTickValueIsRefused) {
  TScale3D scale(0.0, 1.0, false);
  scale.SetRange({-kInf, 1.0});
  scale.SetPlacement({1000, 9000}, {9000, 9000}, TScale3D::kAlignRight, TScale3D::kAlignTop, 0);
  std::vector<std::string> log;
  int deletions = 0;
  OoDC dc;
  dc.SetBackEnd(std::make_unique<drawingtest::RecordingBackEnd>(log, deletions));
  // SetRange accepted the infinite low end, so the error appears only when the ticks are drawn.
  // Callers of Draw have to expect it.
  EXPECT_THROW(scale.Draw(dc), vqx::GraphError);
}

TEST(TTwoScale3DTest, SecondComponentRunsDownwards) {
  TTwoScale3D scale({0.0, 1.0}, {0.0, 1.0}, false);
  scale.SetRanges({0.0, 0.5}, {0.2, 0.6});
  scale.SetTickCount(3);
  scale.SetPlacement({1000, 9000}, {9000, 9000}, TScale3D::kAlignRight, TScale3D::kAlignTop, 0);
  std::vector<std::string> log;
  int deletions = 0;
  OoDC dc;
  dc.SetBackEnd(std::make_unique<drawingtest::RecordingBackEnd>(log, deletions));
  scale.Draw(dc);
  std::vector<std::string> texts;
  for (const std::string& line : log)
    if (line.rfind("TextOut", 0) == 0) texts.push_back(line);
  // Each of the three ticks writes two labels, the first component's at 2 * i and the second's at
  // 2 * i + 1.
  ASSERT_EQ(texts.size(), 6u);
  // First 0, 0.25, 0.5 at p; second 0.6, 0.4, 0.2 at 150 below.
  EXPECT_EQ(texts[4], "TextOut 0.5   (9000,9000)");
  EXPECT_EQ(texts[5], "TextOut 0.2   (9000,9150)");
  EXPECT_EQ(texts[1], "TextOut 0.6   (1000,9150)");
  scale.SetPlacement({1000, 9000}, {1000, 1000}, TScale3D::kAlignRight, TScale3D::kAlignTop, 0);
  log.clear();
  scale.Draw(dc);
  // On a vertical axis the second label sits 150 less in y, 1000 - 150 = 850, instead of 150 more
  // as on the horizontal one.
  EXPECT_EQ(log.back(), "TextOut 0.2   (1000,850)");
}

TEST(TScale3DTest, DotsInAPicture) {
  testsupport::TempConfigFolder folder;
  const std::filesystem::path path = std::filesystem::path(folder.Root().string()) / "scale.png";
  TScale3D scale(0.0, 1.0, false);
  scale.SetRange({0.0, 4.0});
  scale.SetPlacement({1000, 9000}, {9000, 9000}, TScale3D::kAlignRight, TScale3D::kAlignTop, 0);
  {
    // The inner block ends the dc's life before the picture is read back below.
    OoDC dc;
    dc.SetCairo(kDrawingFile, OoSize{1000, 1000}, OoFileName(path.string()));
    // A white ground over the whole logical area, so that dots and labels can be told from it.
    dc.BackEnd().FillRect(OoRect{0, 0, 10000, 10000}, OoColor(255, 255, 255));
    scale.Draw(dc);
    dc.BackEnd().Finish();
  }
  // 10 logical units a pixel: dots at pixel x = 100, 300, 500, 700, 900 on row 900.
  // Rows 897 to 899 lie above the top-aligned labels.
  for (const int x : {100, 300, 500, 700, 900})
    EXPECT_GT(surface3dtest::InkedPixels(path, OoRect{x - 2, 897, x + 3, 900}), 4) << x;
  // Halfway between ticks the same rows must stay empty, so Draw puts no axis line between the
  // dots.
  for (const int x : {200, 400, 600, 800})
    EXPECT_EQ(surface3dtest::InkedPixels(path, OoRect{x - 2, 897, x + 3, 900}), 0) << x;
}

}  // namespace
