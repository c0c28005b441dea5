// Decorations of an XY graph: the plot borders and the grid lines, square
// and over a three-component mixture's triangle.
#include "graphs/xy/XYGraph.h"

#include "design/object/OoDesign.h"
#include "drawing/elements/OoLabel.h"
#include "drawing/elements/TLine.h"
#include "drawing/scales/TScale.h"
#include "foundation/values/OoFormat.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/tests/GraphTestSupport.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class DecoratedGraph : public XYGraph {
 public:
  explicit DecoratedGraph(std::shared_ptr<OoModelGraphData> data) : XYGraph(nullptr, std::move(data)) {}
  std::string GetName() const override { return "Decorated Graph"; }
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return GetModelData(); }
};

struct Segment {
  OoPoint first;
  OoPoint second;
};

std::vector<Segment> Lines(const XYGraph& graph) {
  std::vector<Segment> lines;
  for (const auto& graphic : graph.GetGraphics()) {
    if (const auto* line = dynamic_cast<const TLine*>(graphic.get()))
      lines.push_back({line->GetFirst(), line->GetSecond()});
  }
  return lines;
}

std::vector<const OoLabel*> Labels(const XYGraph& graph) {
  std::vector<const OoLabel*> labels;
  for (const auto& graphic : graph.GetGraphics()) {
    if (const auto* label = dynamic_cast<const OoLabel*>(graphic.get())) labels.push_back(label);
  }
  return labels;
}

void ExpectSegment(const Segment& s, OoPoint first, OoPoint second) {
  EXPECT_EQ(s.first.x, first.x);
  EXPECT_EQ(s.first.y, first.y);
  EXPECT_EQ(s.second.x, second.x);
  EXPECT_EQ(s.second.y, second.y);
}

std::shared_ptr<TScale> MakeScale(const OoRect& bounds, int ticks) {
  auto scale = std::make_shared<TScale>(bounds, false, OoFormat(3, 0));
  OoFloatRange range(0.0, 1.0);
  scale->SetRange(range);
  scale->SetTickCount(ticks);
  return scale;
}

// The plot area of a graph on its own: (2000, 1000) to (9040, 8040).
TEST(XYGraphDecorationsTest, PlotBorderRunsRoundTheEdges) {
  DecoratedGraph graph(nullptr);
  graph.AddPlotBorder();
  const std::vector<Segment> lines = Lines(graph);
  ASSERT_EQ(lines.size(), 4u);
  ExpectSegment(lines[0], {9040, 1000}, {9040, 8040});  // right, top to bottom
  ExpectSegment(lines[1], {9040, 8040}, {2000, 8040});  // bottom, right to left
  ExpectSegment(lines[2], {2000, 8040}, {2000, 1000});  // left, bottom to top
  ExpectSegment(lines[3], {2000, 1000}, {9040, 1000});  // top, left to right
}

TEST(XYGraphDecorationsTest, TopRightBorderHasTwoEdges) {
  DecoratedGraph graph(nullptr);
  graph.AddTopRightBorder();
  const std::vector<Segment> lines = Lines(graph);
  ASSERT_EQ(lines.size(), 2u);
  ExpectSegment(lines[0], {2000, 1000}, {9040, 1000});
  ExpectSegment(lines[1], {9040, 1000}, {9040, 8040});
}

// A vertical line at each x tick from the plot bottom to its top, then a
// horizontal line at each y tick across the plot, in the grid-line colour.
TEST(XYGraphDecorationsTest, RectangularGridHasALinePerTick) {
  DecoratedGraph graph(nullptr);
  graph.SetXScale(MakeScale({2000, 8040, 9040, 8840}, 3));
  graph.SetYScale(MakeScale({1000, 1000, 2000, 8040}, 4));
  graph.AddGridLines();
  const std::vector<Segment> lines = Lines(graph);
  ASSERT_EQ(lines.size(), 7u);
  for (int i = 0; i < 3; ++i) {
    const int x = graph.GetXScale()->TickPosition(i);
    ExpectSegment(lines[static_cast<std::size_t>(i)], {x, 8040}, {x, 1000});
  }
  for (int i = 0; i < 4; ++i) {
    const int y = graph.GetYScale()->TickPosition(i);
    ExpectSegment(lines[static_cast<std::size_t>(3 + i)], {2000, y}, {9040, y});
  }
  const OoColor grid = GetColorPrefs().GetColor(OoColorPrefs::kGridLinesColor);
  for (const auto& graphic : graph.GetGraphics()) EXPECT_EQ(graphic->GetColor().ToInt(), grid.ToInt());
}

struct TriangleFixture {
  explicit TriangleFixture(int method, int ticks) {
    testsupport::DesignBuilder(design).Mixture(3).MixtureTotal(1.0).Responses(1).Build();
    data = std::make_shared<OoModelGraphData>(&design);
    data->SetGraphMethod(method);
    OoFactorSettings& settings = data->GetFactorSettings();
    for (int factor = 0; factor < 3; ++factor) settings.SetAxisFactor(factor, factor);
    OoAxisSettings axis;
    data->GetAxisSettings(axis, 0);
    axis.tickCount = ticks;
    data->SetAxisSettings(axis, 0);
    graph = std::make_unique<DecoratedGraph>(data);
    graph->SetXScale(MakeScale({2000, 8040, 9040, 8840}, 5));
    graph->SetYScale(MakeScale({1000, 1000, 2000, 8040}, 5));
  }
  OoDesign design;
  std::shared_ptr<OoModelGraphData> data;
  std::unique_ptr<DecoratedGraph> graph;
};

// Plot (2000, 1000, 9040, 8040), four ticks on A's axis, in integer steps:
// apex x a = 2000 + 7040 / 2 = 5520; slope = (1000 - 8040) / (5520 - 9040)
// = 2; n = 3; v = 7040 / 3 = 2346; h = 7040 / 6 = 1173; e2 = 200 / 2 = 100;
// e3 = 300 / 2 = 150.
TEST(XYGraphDecorationsTest, TriangularGridPassesInIntegerSteps) {
  TriangleFixture f(4, 4);
  ASSERT_EQ(f.data->GetFactorSettings().GetAxesKind(), 7);
  f.graph->AddGridLines();
  const std::vector<Segment> lines = Lines(*f.graph);
  const std::vector<const OoLabel*> labels = Labels(*f.graph);
  ASSERT_EQ(lines.size(), 12u);  // four passes of three lines
  ASSERT_EQ(labels.size(), 12u);
  // k = 0: line 1 starts at the apex; lines 2 and 3 through the base corners.
  ExpectSegment(lines[0], {5520, 1000}, {5320, 1000});
  ExpectSegment(lines[1], {2000, 8040}, {2150, 8340});
  ExpectSegment(lines[2], {9140, 7840}, {9040, 8040});
  // k = 1: (5520 + 1173, 1000 + 2346) to (5520 - 1173 - 200, 3346);
  // (2000 + 1173, 8040 - 2346) to (2000 + 2346 + 150, 8340);
  // (9040 - 1173 + 100, 8040 - 2346 - 200) to (9040 - 2346, 8040).
  ExpectSegment(lines[3], {6693, 3346}, {4147, 3346});
  ExpectSegment(lines[4], {3173, 5694}, {4496, 8340});
  ExpectSegment(lines[5], {7967, 5494}, {6694, 8040});
  // k = 3: line 1 along the base, line 2 ending at the right vertex's side.
  ExpectSegment(lines[9], {5520 + 3519, 1000 + 7038}, {5520 - 3519 - 200, 8038});
  // Labels at the left end of line 1, the lower end of line 2, the upper
  // end of line 3, with alignments right, centred, left.
  // Values over the components' ranges 0 to 1: high - (k / 3)(high - low).
  const OoLabelText& a1 = labels[3]->GetLabelText();
  EXPECT_EQ(a1.GetAnchor().x, 4147);
  EXPECT_EQ(a1.GetAnchor().y, 3346);
  EXPECT_NEAR(a1.GetValue().ToDouble(), 2.0 / 3.0, 1e-12);
  EXPECT_EQ(labels[4]->GetLabelText().GetAnchor().x, 4496);  // line 2's lower end
  EXPECT_EQ(labels[5]->GetLabelText().GetAnchor().x, 7967);  // line 3's upper end
  EXPECT_NEAR(labels[0]->GetLabelText().GetValue().ToDouble(), 1.0, 1e-12);
  EXPECT_NEAR(labels[11]->GetLabelText().GetValue().ToDouble(), 0.0, 1e-12);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(labels[3 * k]->GetLabelText().GetHorizontalAlign(), 3);
    EXPECT_EQ(labels[3 * k + 1]->GetLabelText().GetHorizontalAlign(), 2);
    EXPECT_EQ(labels[3 * k + 2]->GetLabelText().GetHorizontalAlign(), 1);
  }
}

TEST(XYGraphDecorationsTest, TriangularGridWithOneTickDrawsNothing) {
  TriangleFixture f(4, 1);
  f.graph->AddGridLines();
  EXPECT_TRUE(f.graph->GetGraphics().empty());
}

TEST(XYGraphDecorationsTest, ZoomedTriangleHasNoGrid) {
  TriangleFixture f(4, 4);
  f.data->GetFactorSettings().customTriangleView = true;
  f.graph->AddGridLines();
  EXPECT_TRUE(f.graph->GetGraphics().empty());
}

// A traced mixture keeps the square grid: 5 + 5 lines, no labels.
TEST(XYGraphDecorationsTest, TracedMixtureHasRectangularGrid) {
  TriangleFixture f(0, 4);
  f.graph->AddGridLines();
  EXPECT_EQ(Lines(*f.graph).size(), 10u);
  EXPECT_TRUE(Labels(*f.graph).empty());
}

// ---------------------------------------------------------------- titles and warnings

// Sets the horizontal y-label preference for one test and restores it.
class HorizontalYLabelScope {
 public:
  explicit HorizontalYLabelScope(bool on) : m_old(GetGraphPrefs().GetFlag(OoGraphPrefs::kHorizontalYLabel)) {
    GetGraphPrefs().SetValue(OoGraphPrefs::kHorizontalYLabel, OoValue(std::int32_t{on ? 1 : 0}));
  }
  ~HorizontalYLabelScope() {
    GetGraphPrefs().SetValue(OoGraphPrefs::kHorizontalYLabel, OoValue(std::int32_t{m_old ? 1 : 0}));
  }

 private:
  bool m_old;
};

TEST(XYGraphDecorationsTest, TitleAtTheOriginTakesTheDefaultAnchor) {
  DecoratedGraph graph(nullptr);
  const auto title = graph.AddTitle("Main", {0, 0});
  ASSERT_EQ(graph.GetGraphics().size(), 1u);
  EXPECT_EQ(title->GetLabelText().GetAnchor().x, 5500);
  EXPECT_EQ(title->GetLabelText().GetAnchor().y, 1000);
  EXPECT_DOUBLE_EQ(title->GetLabelText().GetSizeFactor(), 1.4);
  EXPECT_EQ(title->GetLabelText().GetTextElement(), 0);
  EXPECT_EQ(title->GetString(), "Main");
  const auto placed = graph.AddTitle("Other", {3000, 700});
  EXPECT_EQ(placed->GetLabelText().GetAnchor().x, 3000);
  EXPECT_EQ(placed->GetLabelText().GetAnchor().y, 700);
}

// A title the user edited stays when the graph builds its title again.
TEST(XYGraphDecorationsTest, EditedTitleSurvivesARebuild) {
  TriangleFixture f(4, 4);
  f.graph->AddTitle("Built", {0, 0});
  f.data->SetText(0, "Edited");
  const auto title = f.graph->AddTitle("Built", {0, 0});
  EXPECT_EQ(title->GetString(), "Edited");
}

// The warning: top middle of the plot, 100 below its edge: (2000 + 7040 / 2,
// 1000 + 100); red; deaf to the mouse.
TEST(XYGraphDecorationsTest, WarningSitsAtThePlotsTopMiddle) {
  DecoratedGraph graph(nullptr);
  const auto warning = graph.AddWarning("Careful", {0, 0});
  ASSERT_EQ(graph.GetGraphics().size(), 1u);
  EXPECT_EQ(warning->GetLabelText().GetAnchor().x, 5520);
  EXPECT_EQ(warning->GetLabelText().GetAnchor().y, 1100);
  EXPECT_EQ(warning->GetColor().ToInt(), OoColor(255, 0, 0).ToInt());
  EXPECT_FALSE(warning->IsEditable());
  EXPECT_EQ(warning->GetLabelText().GetTextElement(), 13);
}

TEST(XYGraphDecorationsTest, HorizontalYLabelPrefixesByMethod) {
  HorizontalYLabelScope scope(true);
  struct Case {
    int method;
    const char* x;
    const char* y;
  };
  // 4 contour, 0 trace, 2 one factor.
  const Case cases[] = {{4, "X1: A", "X2: B"}, {0, "X: A", "Y: B"}, {2, "X1: A", "Y: B"}};
  for (const Case& c : cases) {
    TriangleFixture f(c.method, 4);
    const auto x = f.graph->AddXAxisTitle("A");
    const auto y = f.graph->AddYAxisTitle("B");
    EXPECT_EQ(x->GetString(), c.x) << c.method;
    EXPECT_EQ(y->GetString(), c.y) << c.method;
    // Both under the plot, upright.
    EXPECT_EQ(x->GetLabelText().GetAnchor().y, 9200);
    EXPECT_EQ(y->GetLabelText().GetAnchor().x, 5500);
    EXPECT_EQ(y->GetLabelText().GetAnchor().y, 9500);
    EXPECT_EQ(y->GetLabelText().GetRotation(), kLabelUpright);
  }
}

TEST(XYGraphDecorationsTest, UprightYTitleWithoutThePreference) {
  HorizontalYLabelScope scope(false);
  TriangleFixture f(4, 4);
  const auto x = f.graph->AddXAxisTitle("A");
  const auto y = f.graph->AddYAxisTitle("B");
  EXPECT_EQ(x->GetString(), "A");
  EXPECT_EQ(y->GetString(), "B");
  EXPECT_EQ(x->GetLabelText().GetAnchor().x, 5500);
  EXPECT_EQ(x->GetLabelText().GetAnchor().y, 9200);
  EXPECT_EQ(y->GetLabelText().GetAnchor().x, 500);
  EXPECT_EQ(y->GetLabelText().GetAnchor().y, 4500);
  EXPECT_EQ(y->GetLabelText().GetRotation(), kLabelTurned90);
  EXPECT_EQ(f.graph->GetGraphics().size(), 2u);
}

// Full-area mode (holder layout 3) and holder layout 1 show no decorations.
TEST(XYGraphDecorationsTest, FullAreaAddsNoTitlesOrWarnings) {
  graphtest::TestHolder holder;
  holder.SetLayoutMode(3);
  class HeldGraph : public XYGraph {
   public:
    explicit HeldGraph(OoGraphHolder* h) : XYGraph(h, nullptr) {}
    std::string GetName() const override { return "Held"; }
    std::shared_ptr<OoModelGraphData> GetGraphData() const override { return GetModelData(); }
  };
  auto* full = new HeldGraph(&holder);
  holder.SetGraph(full);
  ASSERT_EQ(full->GetFullArea(), 1);
  full->AddTitle("T", {0, 0});
  full->AddWarning("W", {0, 0});
  full->AddXAxisTitle("X");
  full->AddYAxisTitle("Y");
  EXPECT_TRUE(full->GetGraphics().empty());

  graphtest::TestHolder layoutOne;
  layoutOne.SetLayoutMode(1);
  auto* held = new HeldGraph(&layoutOne);
  layoutOne.SetGraph(held);
  held->AddTitle("T", {0, 0});
  EXPECT_TRUE(held->GetGraphics().empty());
  held->AddXAxisTitle("X");
  EXPECT_EQ(held->GetGraphics().size(), 1u);
}

TEST(XYGraphDecorationsTest, ClearPointGroupDropsTheGroup) {
  TriangleFixture f(4, 4);
  EXPECT_EQ(f.graph->GetPointGroup(), nullptr);  // built without one
  f.graph->SetPointGroup(std::make_shared<OoPointGroup>(OoRect{2000, 1000, 9040, 8040}));
  f.graph->SetDesignPointsShown(true);
  f.graph->ClearPointGroup();
  EXPECT_EQ(f.graph->GetPointGroup(), nullptr);
  EXPECT_FALSE(f.graph->AreDesignPointsShown());
}

}  // namespace
