// Reference-line graphics: pen widths and font sizes, drawing across the
// plot, the text boxes written into the record, what is shown and hit, the
// repainted area; and the text-box geometry they share with their graph.
#include "drawing/elements/TRefLine.h"

#include "drawing/elements/PlotRectGeometry.h"
#include "drawing/tests/GraphicTestOwner.h"
#include "foundation/values/OoValue.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "testsupport/ScopedDisplayMetrics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using drawingtest::GraphicTestOwner;

// The same rectangle as the test owner's plot area, 7040 units each way, for the geometry
// functions that take the plot as an argument.
const OoRect kPlot{2000, 1000, 9040, 8040};

// Sets a graph flag for one test and puts the old value back.
class FlagScope {
 public:
  // The old value is read in the initialiser list, before the body sets the new one. Restoring in
  // the destructor also covers a test left early by a failed ASSERT, and nested scopes on one flag
  // unwind in reverse order.
  FlagScope(OoGraphPrefs::Index index, bool on) : m_index(index), m_old(GetGraphPrefs().GetFlag(index)) { Set(on); }
  ~FlagScope() { Set(m_old); }
  // A copy would restore the flag a second time, possibly after another scope had changed it.
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  void Set(bool on) { GetGraphPrefs().SetValue(m_index, OoValue(std::int32_t{on ? 1 : 0})); }
  OoGraphPrefs::Index m_index;
  bool m_old;
};

// The record's three boxes and a line over them.
struct LineFixture {
  // The line receives pointers to these three boxes and writes them while drawing, so the fixture
  // has to be declared before the line and outlive it.
  OoRect guide1;
  OoRect guide2;
  OoRect label;
  // The two points are passed twice, as the ends of the line and as the places of its guide texts.
  // Drawing may move the ends to the plot's edges while the guide texts stay where they were. Kind
  // 0 is horizontal, 1 vertical and 2 a segment between its points; the label point is fixed at
  // (5000, 4000).
  std::unique_ptr<TRefLine> Make(GraphicTestOwner& owner, const OoPoint& a, const OoPoint& b, int kind,
                                 const std::string& text, bool selected, int thickness = 0) {
    return std::make_unique<TRefLine>(a, b, a, b, OoPoint{5000, 4000}, text, "Y = 1", "Y = 2", &guide1, &guide2, &label,
                                      OoColor(0, 0, 255), thickness, true, true, selected, kind, 16, &owner);
  }
};

bool Logged(const std::vector<std::string>& log, const std::string& line) {
  return std::find(log.begin(), log.end(), line) != log.end();
}

TEST(TRefLineTest, ThicknessGivesThePenWidth) {
  // Values outside 0 to 2, on either side, fall back to the width for 0.
  const int cases[][2] = {{0, 10}, {1, 25}, {2, 35}, {3, 10}, {-1, 10}};
  for (const auto& c : cases) EXPECT_EQ(ReflineThicknessToWidth(c[0]), c[1]) << c[0];
  GraphicTestOwner owner;
  LineFixture f;
  EXPECT_EQ(f.Make(owner, {2000, 5000}, {9040, 5000}, 0, "", false, 2)->GetLineWidth(), 35);
}

TEST(TRefLineTest, FontCellHeightDividesTheWorkAreaFirst) {
  // 11550 / 1040 = 11 (integer), x 16 = 176; 11550 / 800 = 14, x 16 = 224.
  EXPECT_EQ(ReflineCellHeight(16), 176);
  {
    OoDisplayMetrics metrics;
    metrics.workArea = OoRect{0, 0, 1280, 800};
    // Has to be in force before the line is made, because the line's font height is derived from
    // the current work area.
    testsupport::ScopedDisplayMetrics display(metrics);
    EXPECT_EQ(ReflineCellHeight(16), 224);
    GraphicTestOwner owner;
    LineFixture f;
    const auto line = f.Make(owner, {2000, 5000}, {9040, 5000}, 0, "", false);
    EXPECT_EQ(line->GetFont().GetCellHeight(), 224);
    EXPECT_EQ(line->GetFont().GetFace(), GetReflineFont().GetFace());
  }
}

TEST(TRefLineTest, TextBoxGeometry) {
  // w = 1000 + 50 = 1050: left 5000 - 525, top 4000 - 5 x 300 / 6 = 3750.
  EXPECT_EQ(plane::TextRectAt({5000, 4000}, {1000, 300}), (OoRect{4475, 3750, 5525, 4050}));
  // w = 650: left 5000 - 325; top 4000 - 125.
  EXPECT_EQ(plane::TextRectAt({5000, 4000}, {600, 150}), (OoRect{4675, 3875, 5325, 4025}));
  // An odd width puts the extra unit on the right: w = 51, left x - 25.
  EXPECT_EQ(plane::TextRectAt({100, 100}, {1, 6}), (OoRect{75, 95, 126, 101}));
}

TEST(TRefLineTest, FittingMovesTheBoxAndItsAnchorInside) {
  struct Case {
    OoRect rect;
    OoPoint anchor;
    OoRect fitted;
    OoPoint moved;
    bool changed;
  };
  const Case cases[] = {
      {{4675, 3875, 5325, 4025}, {5000, 4000}, {4675, 3875, 5325, 4025}, {5000, 4000}, false},
      // Half width 325: the anchor goes to 2000 + 325.
      {{1775, 3875, 2425, 4025}, {2100, 4000}, {2000, 3875, 2650, 4025}, {2325, 4000}, true},
      {{8800, 3875, 9450, 4025}, {9125, 4000}, {8390, 3875, 9040, 4025}, {8715, 4000}, true},
      // 125 above the anchor and 25 below it.
      {{4675, 900, 5325, 1050}, {5000, 1025}, {4675, 1000, 5325, 1150}, {5000, 1125}, true},
      {{4675, 7950, 5325, 8100}, {5000, 8075}, {4675, 7890, 5325, 8040}, {5000, 8015}, true},
      // Wider than the plot: it ends on the right edge.
      {{1000, 3875, 10000, 4025}, {5500, 4000}, {40, 3875, 9040, 4025}, {4540, 4000}, true},
  };
  for (const Case& c : cases) {
    // Copies, because the function changes both arguments in place. Box and anchor move by the
    // same amount: a box ending at 9450 is 410 past the right edge, so its left goes from 8800 to
    // 8390 and the anchor from 9125 to 8715. The box that is too wide moves left by 960 and sticks
    // out on the left at 40.
    OoRect rect = c.rect;
    OoPoint anchor = c.anchor;
    EXPECT_EQ(plane::FitRectInPlot(kPlot, rect, anchor), c.changed);
    EXPECT_EQ(rect, c.fitted) << c.rect.left << "," << c.rect.top;
    EXPECT_EQ(anchor, c.moved) << c.rect.left << "," << c.rect.top;
  }
}

TEST(TRefLineTest, AnchorPointsAndOverlaps) {
  const OoRect r{0, 0, 101, 51};
  const auto anchors = plane::RectAnchorPoints(r);
  const OoPoint expected[] = {{50, 0}, {0, 25}, {101, 25}, {50, 51}, {0, 0}, {0, 51}, {101, 0}, {101, 51}};
  // The order is part of the contract: the middles of the top, left, right and bottom sides, then
  // the corners top left, bottom left, top right, bottom right. Halves are truncated, 101 / 2 = 50
  // and 51 / 2 = 25.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(anchors[static_cast<std::size_t>(i)], expected[i]) << i;
  EXPECT_EQ(plane::NearestRectAnchor(r, {60, -30}), (OoPoint{50, 0}));
  // Nearest to (200, 25) is the right middle, 99 away.
  EXPECT_DOUBLE_EQ(plane::RectAnchorDistance(r, {200, 25}), 99.0);
  EXPECT_TRUE(plane::RectCornersOverlap(OoRect{0, 0, 100, 100}, OoRect{99, 99, 200, 200}));
  // A's corner (100, 0) lies in B's half-open box; one unit further right none does.
  EXPECT_TRUE(plane::RectCornersOverlap(OoRect{0, 0, 100, 100}, OoRect{100, 0, 200, 100}));
  EXPECT_FALSE(plane::RectCornersOverlap(OoRect{0, 0, 100, 100}, OoRect{101, 0, 200, 100}));
  EXPECT_TRUE(plane::RectsOverlap(OoRect{0, 0, 100, 100}, OoRect{99, 50, 200, 60}));
  // Boxes that only share the edge x = 100 do not overlap here, whereas the corner test above
  // counts a corner on that edge as overlapping.
  EXPECT_FALSE(plane::RectsOverlap(OoRect{0, 0, 100, 100}, OoRect{100, 50, 200, 60}));
  // The last two arguments are a shift applied before the test. A box touching the plot's edge is
  // still inside, so a shift of 0 stays in, while one unit to the left, or one down from the
  // bottom edge 8040, leaves.
  EXPECT_TRUE(plane::RectLeavesPlot(kPlot, OoRect{2000, 1000, 2100, 1100}, -1, 0));
  EXPECT_FALSE(plane::RectLeavesPlot(kPlot, OoRect{2000, 1000, 2100, 1100}, 0, 0));
  EXPECT_TRUE(plane::RectLeavesPlot(kPlot, OoRect{2000, 7940, 2100, 8040}, 0, 1));
}

TEST(TRefLineTest, AHorizontalLineOutsideThePlotDrawsNothing) {
  GraphicTestOwner owner;
  owner.charWidth = 100;
  owner.charHeight = 300;
  LineFixture f;
  // y = 9000 is below the plot's bottom at 8040. The line is selected and has a label, so the
  // position alone keeps everything from being drawn.
  const auto line = f.Make(owner, {3000, 9000}, {4000, 9000}, 0, "Label", true);
  auto dc = owner.CreateDragDC();
  line->Draw(*dc);
  EXPECT_TRUE(owner.log.empty());
  // The ends keep their x values, where a drawn horizontal line would be stretched across the
  // plot, and the label box in the record is left untouched.
  EXPECT_EQ(line->GetFirst(), (OoPoint{3000, 9000}));
  EXPECT_EQ(line->GetSecond(), (OoPoint{4000, 9000}));
  EXPECT_EQ(f.label, OoRect{});
}

TEST(TRefLineTest, DrawSpansThePlotAndWritesTheBoxes) {
  // With both "always" flags off, the label and the guide appear only because the line is
  // selected.
  const FlagScope labels(OoGraphPrefs::kRefAlwaysShowLabels, false);
  const FlagScope guides(OoGraphPrefs::kRefAlwaysShowGuides, false);
  const FlagScope frames(OoGraphPrefs::kShowReflineLabelRects, true);
  GraphicTestOwner owner;
  owner.charWidth = 100;
  owner.charHeight = 300;
  LineFixture f;
  // A vertical line at x 4000, its label "0123456789" 1000 x 300 at (5000, 4000).
  const auto line = f.Make(owner, {4000, 3000}, {4000, 3500}, 1, "0123456789", true, 1);
  auto dc = owner.CreateDragDC();
  line->Draw(*dc);
  // Drawing moves the ends to the plot's top and bottom and keeps x. The guide text is still
  // written at (4000, 3000), the point first given.
  EXPECT_EQ(line->GetFirst(), (OoPoint{4000, 1000}));
  EXPECT_EQ(line->GetSecond(), (OoPoint{4000, 8040}));
  EXPECT_EQ(f.label, (OoRect{4475, 3750, 5525, 4050}));
  // The line keeps its own copy of the box it last drew, besides the one written to the record.
  EXPECT_EQ(line->GetLastLabelRect(), f.label);
  // "Y = 1" is 500 wide at the guide (4000, 3000): w 550, left 3725, top 2750.
  EXPECT_EQ(f.guide1, (OoRect{3725, 2750, 4275, 3050}));
  EXPECT_TRUE(Logged(owner.log, "Width 25"));
  EXPECT_TRUE(Logged(owner.log, "Rectangle (4475,3750)(5525,4050)"));
  EXPECT_TRUE(Logged(owner.log, "TextOut 0123456789 (5000,4000)"));
  EXPECT_TRUE(Logged(owner.log, "TextOut Y = 1 (4000,3000)"));
  // A vertical line draws no second guide.
  EXPECT_FALSE(Logged(owner.log, "TextOut Y = 2 (4000,3500)"));
}

TEST(TRefLineTest, ALabelNearTheEdgeMovesInsideWithItsPoint) {
  GraphicTestOwner owner;
  owner.charWidth = 100;
  owner.charHeight = 300;
  OoRect g1, g2, label;
  // Built directly, because the fixture fixes the label point at (5000, 4000) and this test needs
  // one near the left edge. The box would start at 2100 - 525 = 1575, so it is shifted by 425.
  TRefLine line({2000, 5000}, {9040, 5000}, {2000, 5000}, {9040, 5000}, {2100, 4000}, "0123456789", "", "", &g1, &g2,
                &label, OoColor(0, 0, 255), 0, true, true, true, 0, 16, &owner);
  auto dc = owner.CreateDragDC();
  line.Draw(*dc);
  // Half width 525: left on 2000, the point at 2525.
  EXPECT_EQ(label, (OoRect{2000, 3750, 3050, 4050}));
  // The point is changed in the line itself, so text and box stay together.
  EXPECT_EQ(line.GetLabelPoint(), (OoPoint{2525, 4000}));
}

TEST(TRefLineTest, ASelectedSegmentGetsEndSquaresAndBothGuides) {
  const FlagScope guides(OoGraphPrefs::kRefAlwaysShowGuides, false);
  GraphicTestOwner owner;
  owner.charWidth = 100;
  owner.charHeight = 300;
  LineFixture f;
  const auto line = f.Make(owner, {3000, 3000}, {6000, 5000}, 2, "", true);
  auto dc = owner.CreateDragDC();
  line->Draw(*dc);
  // The squares reach 50 to each side of an end, 2950 to 3050 about 3000, and are filled in the
  // line's colour. They also show that a segment keeps its own ends instead of being stretched
  // across the plot.
  EXPECT_TRUE(Logged(owner.log, "Fill (2950,2950,3050,3050) " + std::to_string(OoColor(0, 0, 255).Value())));
  EXPECT_TRUE(Logged(owner.log, "Fill (5950,4950,6050,5050) " + std::to_string(OoColor(0, 0, 255).Value())));
  EXPECT_TRUE(Logged(owner.log, "TextOut Y = 2 (6000,5000)"));
  // An empty label is never drawn.
  EXPECT_FALSE(line->LabelShown());
}

TEST(TRefLineTest, HitsFollowWhatIsShown) {
  const FlagScope labels(OoGraphPrefs::kRefAlwaysShowLabels, false);
  const FlagScope guides(OoGraphPrefs::kRefAlwaysShowGuides, false);
  GraphicTestOwner owner;
  owner.charWidth = 100;
  owner.charHeight = 300;
  LineFixture f;
  const auto line = f.Make(owner, {3000, 6000}, {6000, 6000}, 2, "0123456789", false);
  auto dc = owner.CreateDragDC();
  line->Draw(*dc);
  // Inside the guide-1 box (2725, 5750, 3275, 6050) but off the line: not
  // shown while the line is not selected.
  EXPECT_FALSE(line->Contains({2800, 5800}));
  EXPECT_FALSE(line->Contains({5000, 4000}));
  EXPECT_TRUE(line->Contains({4500, 6000}));
  // Selection alone changes the answers: the same two points are hit now without drawing again in
  // between.
  line->SetSelected(true);
  EXPECT_TRUE(line->Contains({2800, 5800}));
  EXPECT_TRUE(line->Contains({5000, 4000}));
  // The high edges are out.
  EXPECT_FALSE(line->Contains({5525, 4000}));
  {
    // Overrides the outer scope's false for this block only, and shows that the flag makes the
    // guide box count even when the line is not selected.
    const FlagScope always(OoGraphPrefs::kRefAlwaysShowGuides, true);
    line->SetSelected(false);
    EXPECT_TRUE(line->Contains({2800, 5800}));
  }
}

TEST(TRefLineTest, InvalidateCoversTheLastDrawnBoxesWidened) {
  // The line is not selected, so this flag is what brings its label into the drawing.
  const FlagScope labels(OoGraphPrefs::kRefAlwaysShowLabels, true);
  GraphicTestOwner owner;
  owner.charWidth = 100;
  owner.charHeight = 300;
  LineFixture f;
  const auto line = f.Make(owner, {3000, 6000}, {6000, 6000}, 0, "0123456789", false);
  auto dc = owner.CreateDragDC();
  line->Draw(*dc);
  // Drops whatever was recorded while the line was made and drawn, so the count below belongs to
  // Invalidate alone.
  owner.invalidated.clear();
  EXPECT_TRUE(line->Invalidate());
  // Stops the test before the entries are indexed. The line's bounds come first and the label's
  // box last, widened by 50 on every side: (4475, 3750, 5525, 4050) becomes (4425, 3700, 5575,
  // 4100).
  ASSERT_EQ(owner.invalidated.size(), 4u);
  EXPECT_EQ(owner.invalidated[0], line->GetBounds());
  EXPECT_EQ(owner.invalidated[3], (OoRect{4425, 3700, 5575, 4100}));
}

}  // namespace
