// The contour graph: the request's checks by axes kind, the mixture display
// coding of the real-units graph, the contour levels per mode and their
// fall-backs, the axis ranges it copies into the factor settings, values at
// a point and a contour moved to a new level, the legend's design-point
// block, shading lines and notes, the context menu, the hover and flags over
// the feasible outline, and the preference sheets of every axes kind. Level
// values are worked by hand over linear functions whose grid ranges are
// exact (the grid samples the range ends).
#include "graphs/contour/ContourGraph.h"
#include "graphs/surface3d/Graph3D.h"

#include "design/object/OoDesign.h"
#include "drawing/scales/TInvisibleScale.h"
#include "drawing/scales/TTransformedScale.h"
#include "drawing/scales/TTwoFacMixScale.h"
#include "factors/factor/FactorCodings.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFn.h"
#include "foundation/tables/LBroadcaster.h"
#include "foundation/values/MissingValues.h"
#include "graphs/line/CatCat2DGraph.h"
#include "graphs/model/ModelGraphCreation.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/contour/OoContourLevels.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/PolyLineGraph.h"
#include "graphs/contour/OoContourGrid.h"
#include "graphs/contour/TContour.h"
#include "graphs/contour/TContourSet.h"
#include "drawing/elements/OoFlagInfo.h"
#include "drawing/holder/OoGraphHolder.h"
#include "foundation/values/OoMixtureGroup.h"
#include "model/functions/OoCompModel.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "optimization/OoPoeModel.h"
#include "optimization/OoResponseModel.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "graphs/tests/GraphTestSupport.h"
#include "graphs/tests/PoeTestSupport.h"
#include "preferences/groups/OoRefLineInfo.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/GraphUiRecorder.h"
#include "testsupport/RecordingProgress.h"
#include "testsupport/ScopedPreference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using testsupport::ScopedGraphPref;
using testsupport::ScopedMathFlag;

// The plot is 7040 units wide and high with its centre at (5520, 4520), so over factor ranges of
// -1 .. 1 one factor unit is 3520 logical units. y grows downwards: 8040 is the bottom edge. The
// logical points and outlines in the tests are worked out from these numbers.
constexpr OoRect kPlot{2000, 1000, 9040, 8040};

// a + b x0 over the factors.
class LinearFn : public OoFn {
 public:
  LinearFn(double a, double b) : m_a(a), m_b(b) {}
  std::string GetName() const override { return "linear"; }
  // Reads the first coordinate alone, so the point needs at least one entry. The slope is
  // constant, which puts the lowest and highest values at the ends of x0.
  double Evaluate(const OoFloatArray& p) const override { return m_a + m_b * p[0]; }
  OoFn* Clone() const override { return new LinearFn(*this); }

 private:
  double m_a;
  double m_b;
};

// The whole model graph table's contour entries for one test.
class ScopedContourTable {
 public:
  // Each builder is taken out and kept before InstallContourGraph runs, so the table holds the
  // installed entries alone for these methods. Installing first would save the new builders
  // instead of the earlier ones.
  ScopedContourTable() {
    for (const int m : kMethods) m_previous.push_back(SetModelGraphBuilder(m, {}));
    InstallContourGraph();
  }
  ~ScopedContourTable() {
    // m_previous pairs with kMethods by index, so both loops have to run over the same array in
    // the same order.
    for (std::size_t i = 0; i < kMethods.size(); ++i) SetModelGraphBuilder(kMethods[i], m_previous[i]);
  }

 private:
  static constexpr std::array<int, 7> kMethods{4, 5, 6, 7, 8, 9, 13};
  std::vector<ModelGraphBuilder> m_previous;
};

// Keeps the global mixture display coding of the test.
class ScopedMixtureCoding {
 public:
  // SetMixtureDisplayCoding hands back the coding it replaces, which is what the destructor sets
  // again. The coding is global, so a test that left it changed would affect the tests after it.
  explicit ScopedMixtureCoding(int coding) : m_saved(SetMixtureDisplayCoding(coding)) {}
  ~ScopedMixtureCoding() { SetMixtureDisplayCoding(m_saved); }

 private:
  int m_saved;
};

// Bundles a design, its graph data, a holder and a model. Graphs made from it are given the
// addresses of the holder and the model, so a graph has to be destroyed before its Request; the
// tests declare the graph later for that reason.
struct Request {
  // The position in axes is the factor and the value is the slot it goes to, because SetAxisFactor
  // takes the factor first. {2, 0, 1} puts factor 0 on slot 2 and factors 1 and 2 on slots 0 and
  // 1.
  explicit Request(const std::function<void(testsupport::DesignBuilder&)>& make, std::vector<int> axes) {
    testsupport::DesignBuilder builder(design);
    make(builder);
    builder.Responses(1).Build();
    data = std::make_shared<OoModelGraphData>(&design);
    // Response 0 exists because the builder has just been asked for one response, whatever factors
    // make added.
    data->SetResponse(design.GetResponseId(0));
    data->SetResponseKind(kShowPrediction);
    OoFactorSettings& s = data->GetFactorSettings();
    // Clearing first keeps axes chosen by default from mixing with the listed ones. With an empty
    // list the axes stay clear, and TwoMixturePairs uses that to place its own.
    s.ClearAxes(0);
    for (std::size_t slot = 0; slot < axes.size(); ++slot) s.SetAxisFactor(static_cast<int>(slot), axes[slot]);
  }
  // Goes through the table of builders, so a ScopedContourTable has to be alive. The method is
  // stored in the data as well as passed on, and the graph in the result is a raw pointer that the
  // caller owns.
  OoModelGraphResult Make(int method) {
    data->SetGraphMethod(method);
    OoRefLineInfo lines;
    return CreateModelGraph(method, &holder, &model, data, lines);
  }
  // Gives the text of the GraphError, or an empty string when a graph was made, which is deleted
  // at once. Other exception types pass through to the test.
  std::string Refusal(int method) {
    try {
      delete Make(method).graph;
    } catch (const vqx::GraphError& e) {
      return e.what();
    }
    return "";
  }

  // Declared before data, which is built with its address, so that the design is destroyed after
  // it.
  OoDesign design;
  std::shared_ptr<OoModelGraphData> data;
  graphtest::TestHolder holder;
  LinearFn model{1.0, 1.0};
};

// Three components on the triangle, the fourth held at its level.
std::unique_ptr<Request> Triangle(double held) {
  auto r = std::make_unique<Request>([](testsupport::DesignBuilder& b) { b.Mixture(4); }, std::vector<int>{0, 1, 2});
  // Factor 3 has no slot, so its level is a constant taken from the mixture total: 0.995 leaves
  // 0.005 for the three components on the axes.
  r->data->GetFactorSettings().SetFactorLevel(3, held);
  return r;
}

TEST(ContourGraphRequest, TwoNumericFactorsMakeAContourGraph) {
  ScopedContourTable table;
  Request r([](testsupport::DesignBuilder& b) { b.Numeric(2); }, {0, 1});
  // Guards the premise: the request is decided by the axes kind, so a wrong kind would make the
  // checks below meaningless.
  ASSERT_EQ(r.data->GetFactorSettings().GetAxesKind(), 5);
  const OoModelGraphResult result = r.Make(kGraphContour);
  std::unique_ptr<OoGraph> graph(result.graph);
  ASSERT_NE(dynamic_cast<ContourGraph*>(graph.get()), nullptr);
  EXPECT_EQ(graph->GetName(), "Contour");
  // The 3D method makes the 3D surface graph over the same axes.
  std::unique_ptr<OoGraph> surface(r.Make(kGraph3D).graph);
  ASSERT_NE(dynamic_cast<Graph3D*>(surface.get()), nullptr);
  EXPECT_EQ(surface->GetName(), "3D Surface");
}

// Two categoric factors have no continuous surface, so the same contour method leads to a graph of
// cells, and the mixture 3D method leads to Graph3D with a help id of its own.
TEST(ContourGraphRequest, TwoCategoricFactorsMakeTheCellGraph) {
  ScopedContourTable table;
  Request r([](testsupport::DesignBuilder& b) { b.Categoric(2, 2); }, {0, 1});
  ASSERT_EQ(r.data->GetFactorSettings().GetAxesKind(), 10);
  std::unique_ptr<OoGraph> graph(r.Make(kGraphContour).graph);
  EXPECT_NE(dynamic_cast<CatCat2DGraph*>(graph.get()), nullptr);
  std::unique_ptr<OoGraph> bars(r.Make(kGraph3DMixMix).graph);
  ASSERT_NE(dynamic_cast<Graph3D*>(bars.get()), nullptr);
  EXPECT_EQ(bars->GetHelpId(), 10814);
}

TEST(ContourGraphRequest, AxesWithoutASurfaceAreRefused) {
  ScopedContourTable table;
  // One numeric factor with a single component is kind 12, which has no surface. A numeric factor
  // with two components is kind 6 and does get a contour graph in the tests below.
  Request mixed([](testsupport::DesignBuilder& b) { b.Numeric(1).Mixture(3); }, {0, 1});
  EXPECT_EQ(mixed.data->GetFactorSettings().GetAxesKind(), 12);
  EXPECT_EQ(mixed.Refusal(kGraphContour), "Can't make surface graph with these axes.");
  Request three([](testsupport::DesignBuilder& b) { b.Numeric(3); }, {0, 1, 2});
  EXPECT_EQ(three.Refusal(kGraphContour), "Can't make surface graph with these axes.");
  // Kind 13 by itself is not enough. These four components belong to one mixture and are refused
  // with a message of their own, while two pairs from two mixture groups, also kind 13, make a
  // graph in TwoMixturePairsShowFourRecords.
  Request four([](testsupport::DesignBuilder& b) { b.Mixture(4); }, {0, 1, 2, 3});
  EXPECT_EQ(four.data->GetFactorSettings().GetAxesKind(), 13);
  EXPECT_EQ(four.Refusal(kGraphContour), "Please check the levels or that only mixture components are selected.");
}

TEST(ContourGraphRequest, HeldComponentsAboveNinetyNinePercentAreRefused) {
  ScopedContourTable table;
  auto high = Triangle(0.995);
  ASSERT_EQ(high->data->GetFactorSettings().GetAxesKind(), 7);
  EXPECT_EQ(high->Refusal(kGraphContour),
            "Sum of constants exceeds 99%. Change the constant values or select other factors for the axes.");
  // The same held level is reported in other words when the response kind is desirability, so the
  // kind is part of the choice of message.
  high->data->SetResponseKind(kShowDesirability);
  EXPECT_EQ(high->Refusal(kGraphContour), "Selected optimum is in too narrow a range.");

  // The limit itself is allowed: 0.99 makes a graph, and just a sum above it, such as 0.995, is
  // refused.
  auto edge = Triangle(0.99);
  std::unique_ptr<OoGraph> graph(edge->Make(kGraphContour).graph);
  EXPECT_NE(dynamic_cast<ContourGraph*>(graph.get()), nullptr);
}

TEST(ContourGraphRequest, ASpaceAtAVertexIsReportedAsSuch) {
  ScopedContourTable table;
  // A held level of 1.0 is also above 99%, but nothing at all is left for the axes, and this case
  // has its own exception type instead of the message about the sum of constants.
  auto r = Triangle(1.0);
  try {
    delete r->Make(kGraphContour).graph;
    // Reached just when no exception came; without it a request that succeeds would pass the test
    // unnoticed.
    FAIL() << "no exception";
  } catch (const vqx::VertexSpaceError& e) {
    EXPECT_STREQ(e.what(), "Space is at a vertex.");
  }
}

// ---------------------------------------------------------------- display coding

struct GraphFixture {
  GraphFixture() : r([](testsupport::DesignBuilder& b) { b.Numeric(2); }, {0, 1}) {}
  // Constructs the graph directly instead of through the builder table, so no ScopedContourTable
  // is needed and the request's checks do not run. The method has to be in the data beforehand:
  // the real-units graph changes the display coding while it is constructed.
  std::unique_ptr<ContourGraph> Make(int method) {
    r.data->SetGraphMethod(method);
    return std::make_unique<ContourGraph>(&r.holder, &r.model, r.data);
  }
  Request r;
};

TEST(ContourGraphDisplayCoding, TheRealUnitsGraphRestoresTheCodingOnce) {
  ScopedMixtureCoding scoped(1);
  GraphFixture f;
  auto graph = f.Make(kGraphRealContour);
  // Construction alone switches the global coding from 1 to 3 for the real-units method.
  EXPECT_EQ(GetMixtureDisplayCoding(), 3);
  graph->RestoreDisplayCoding();
  EXPECT_EQ(GetMixtureDisplayCoding(), 1);
  // A third value, 2, makes a second restore visible: if RestoreDisplayState or the destructor
  // restored again, the coding would go back to 1.
  SetMixtureDisplayCoding(2);
  graph->RestoreDisplayState();
  graph.reset();
  EXPECT_EQ(GetMixtureDisplayCoding(), 2);

  graph = f.Make(kGraphRealContour);
  EXPECT_EQ(GetMixtureDisplayCoding(), 3);
  // Here nobody restores by hand, so the destructor has to. It returns to 2, the coding in force
  // when this graph was constructed, and not to the 1 of the first graph.
  graph.reset();
  EXPECT_EQ(GetMixtureDisplayCoding(), 2);

  graph = f.Make(kGraphContour);
  EXPECT_EQ(GetMixtureDisplayCoding(), 2);
  // -1 marks that no coding was saved, so a plain contour graph has nothing to restore.
  EXPECT_EQ(graph->GetSavedDisplayCoding(), -1);
}

TEST(ContourGraphDisplayCoding, AFailedConstructionLeavesTheEarlierCoding) {
  ScopedMixtureCoding scoped(1);
  GraphFixture f;
  f.r.data->SetGraphMethod(kGraphRealContour);
  // The null model makes the constructor throw. A destructor does not run for an object whose
  // constructor failed, so the coding cannot depend on the graph's destructor to come back to 1.
  EXPECT_THROW(ContourGraph(&f.r.holder, nullptr, f.r.data), std::invalid_argument);
  EXPECT_EQ(GetMixtureDisplayCoding(), 1);
}

// ---------------------------------------------------------------- levels

struct LevelFixture {
  // The graph's grid over a + b x0, x0 and x1 over -1 .. 1: range a - b .. a + b.
  LevelFixture(double a, double b) : fn(a, b) {
    // The graph is constructed over the request's own model, 1 + x0. The grid set next replaces
    // that for the levels, which then follow fn and its range.
    graph = f.Make(kGraphContour);
    const OoFactorSettings& s = f.r.data->GetFactorSettings();
    graph->SetGrid(
        0, std::make_unique<OoContourGrid>(20, 20, kPlot, &fn, &s, OoFloatRange(), OoPlotRect{-1.0, -1.0, 1.0, 1.0},
                                           nullptr, OoKeptObjects{}, &progress));
  }
  // Returns the record held by the graph data itself, so what a test writes here is what
  // GetContourLevels reads, and what that call rewrites shows up here.
  OoContourLevels& Record() { return f.r.data->GetContourLevels(); }
  // Asking for the levels can also change the record, its mode and its count, so a test that
  // checks the record's fall-back has to call this first.
  std::vector<double> Levels() {
    OoFloatArray levels;
    graph->GetContourLevels(0, levels);
    return std::vector<double>(levels.begin(), levels.end());
  }

  GraphFixture f;
  // Declared before graph, and so destroyed after it, because the grid inside the graph is given
  // the address of fn. The same holds for progress.
  LinearFn fn;
  testsupport::RecordingProgress progress;
  std::unique_ptr<ContourGraph> graph;
};

TEST(ContourGraphLevels, StartAndStepKeepTheLevelsInsideTheRange) {
  LevelFixture f(5.0, 4.0);  // 1 .. 9
  f.Record().mode = kContourLevelsIncremental;
  f.Record().start = 0.0;
  f.Record().step = 2.5;
  f.Record().count = 4;
  // 0, 2.5, 5, 7.5: 0 lies below 1.
  EXPECT_EQ(f.Levels(), (std::vector<double>{2.5, 5.0, 7.5}));
  // One or more steps lie inside the range, so the mode stays incremental. The levels that were
  // dropped do not count as a failure.
  EXPECT_EQ(f.Record().mode, kContourLevelsIncremental);
}

// A user's list is taken at its word: both levels lie above 9, the result is empty, and the mode
// stays manual. Steps that miss the range are treated differently, as the next test shows.
TEST(ContourGraphLevels, AUserListOutsideTheRangeGivesNoLevels) {
  LevelFixture f(5.0, 4.0);
  f.Record().mode = kContourLevelsManual;
  f.Record().assign({20.0, 30.0});
  EXPECT_TRUE(f.Levels().empty());
  EXPECT_EQ(f.Record().mode, kContourLevelsManual);
}

TEST(ContourGraphLevels, StepsOutsideTheRangeTurnAutomatic) {
  LevelFixture f(5.0, 4.0);
  f.Record().mode = kContourLevelsIncremental;
  f.Record().start = 20.0;
  f.Record().step = 1.0;
  f.Record().count = 3;
  // The steps 20, 21 and 22 all lie above 9, so this call switches the record to automatic. It has
  // to come before the checks of mode and count.
  const std::vector<double> levels = f.Levels();
  EXPECT_EQ(f.Record().mode, kContourLevelsAuto);
  ASSERT_FALSE(levels.empty());
  // The count of 3 that the test stored is replaced by the number of automatic levels, which keeps
  // the record in step with what is drawn.
  EXPECT_EQ(f.Record().count, static_cast<int>(levels.size()));
  for (const double v : levels) {
    // The comparisons are strict because a level equal to the lowest or highest value would lie on
    // the border of the range.
    EXPECT_GT(v, 1.0);
    EXPECT_LT(v, 9.0);
  }
}

TEST(ContourGraphLevels, AutomaticLevelsAndTheEvenFallBack) {
  // 52 .. 72: nice step 5, the ticks strictly inside are 55 .. 70.
  LevelFixture f(62.0, 10.0);
  f.Record().mode = kContourLevelsAuto;
  // With a step of 5 the neighbours 50 and 75 fall outside 52 .. 72, which leaves four ticks.
  EXPECT_EQ(f.Levels(), (std::vector<double>{55.0, 60.0, 65.0, 70.0}));
  // The fall-back's spacing: 0 + 10 (j + 1) / 5 for j = 0 .. 3.
  LevelFixture g(5.0, 5.0);
  OoFloatArray even;
  // The fifth part of the range is the spacing because four levels cut it into five gaps; so
  // neither end, 0 nor 10, becomes a level.
  g.graph->GetGrid(0)->MakeEvenLevels(even, 4);
  EXPECT_EQ(std::vector<double>(even.begin(), even.end()), (std::vector<double>{2.0, 4.0, 6.0, 8.0}));
}

// ---------------------------------------------------------------- legend, menu, hover

class LegendGraph : public ContourGraph {
 public:
  using ContourGraph::ContourGraph;
  // BuildLegend emits its lines through this virtual method, so overriding it captures the texts
  // in order without any drawing.
  void AddLegendLine(const std::string& text, OoColor, int, std::int32_t) override { lines.push_back(text); }
  std::vector<std::string> lines;
};

TEST(ContourGraphLegend, TheAdjustedIntervalsNote) {
  GraphFixture f;
  f.r.data->SetGraphMethod(kGraphContour);
  LegendGraph graph(&f.r.holder, &f.r.model, f.r.data);
  graph.SetAdjustedIntervals(true);
  graph.BuildLegend();
  // Has to be an assertion that stops the test: stepping back three from the end of a shorter
  // vector is undefined.
  ASSERT_GE(graph.lines.size(), 3u);
  // Just the last three lines are compared, so the note must close the legend, with an empty line
  // to set it off, whatever stands before it.
  const std::vector<std::string> tail(graph.lines.end() - 3, graph.lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"", "* Intervals adjusted for", "  variation in the factors"}));
}

TEST(ContourGraphMenu, TheContourItemsFollowTheBaseItems) {
  GraphFixture f;
  auto graph = f.Make(kGraphContour);
  std::vector<std::string> texts;
  std::vector<int> ids;
  // Fills two parallel lists, a text and an id at the same index, for the point that was clicked.
  graph->BuildContextMenu(texts, ids, {5000, 5000});
  const auto at = std::find(ids.begin(), ids.end(), 3001);
  ASSERT_NE(at, ids.end());
  ASSERT_LE(at + 3, ids.end());
  EXPECT_EQ(std::vector<int>(at, at + 3), (std::vector<int>{3001, 3002, 3004}));
  // The offset found in ids is reused in texts, which checks that the two lists still line up at
  // the contour items.
  const auto t = texts.begin() + (at - ids.begin());
  EXPECT_EQ(std::vector<std::string>(t, t + 3),
            (std::vector<std::string>{"Add flag", "Add contour", "Default view window"}));
  // The search stops at the first contour item and gives back at when it finds nothing, so this
  // requires 3003 to be present before that item. It explains the gap between 3002 and 3004 above.
  EXPECT_NE(std::find(ids.begin(), at, 3003), at);
}

TEST(ContourGraphHover, TheCursorChangesOnlyInsideTheOutline) {
  GraphFixture f;
  auto graph = f.Make(kGraphContour);
  // The outline is closed by repeating its first point and lies inside the plot, which leaves a
  // margin where the mouse is over the plot but not over the region.
  graph->SetRegionOutline(OoPointArray{{3000, 2000}, {3000, 7000}, {8000, 7000}, {8000, 2000}, {3000, 2000}});
  testsupport::GraphUiRecorder ui;
  EXPECT_TRUE(graph->OnMouseMove({2500, 1500}));  // in the plot, outside the outline
  // The move is handled, since the call returns true, but no cursor is set. Being in the plot is
  // not enough.
  EXPECT_TRUE(ui.cursors.empty());
  EXPECT_TRUE(graph->OnMouseMove({5000, 5000}));
  EXPECT_EQ(ui.cursors, std::vector<int>{1});
  // The same point with the control key held gives another cursor, so the key state is read at
  // each move.
  ui.keysDown.push_back(kKeyControl);
  EXPECT_TRUE(graph->OnMouseMove({5000, 5000}));
  EXPECT_EQ(ui.cursors, (std::vector<int>{1, 4}));
  EXPECT_TRUE(graph->OnMouseMove({100, 100}));  // off the plot
  // Leaving the plot sets cursor 0, unlike the margin between the outline and the plot's edge,
  // where the cursor is left as it was.
  EXPECT_EQ(ui.cursors, (std::vector<int>{1, 4, 0}));
}

TEST(ContourGraphLabels, APlaceMustLieInsideThePlot) {
  GraphFixture f;
  auto graph = f.Make(kGraphContour);
  // The rectangle starts exactly at the plot's top left corner, so touching an edge is allowed.
  // The two refused ones pass it by a single unit, at 1999 on the left and 9041 on the right.
  EXPECT_TRUE(graph->CanPlaceLabel({2000, 1000, 3000, 1200}));
  EXPECT_FALSE(graph->CanPlaceLabel({1999, 1000, 3000, 1200}));
  EXPECT_FALSE(graph->CanPlaceLabel({8000, 7900, 9041, 8040}));
}

// ---------------------------------------------------------------- scales

TEST(ContourGraphScales, TheScalesFollowTheAxesKind) {
  struct Case {
    std::function<void(testsupport::DesignBuilder&)> make;
    // Slots in factor order, as Request reads them: {1, 2, 0} puts the numeric factor on slot 1
    // and the components 1 and 2 on slots 2 and 0.
    std::vector<int> axes;
    int kind;
  };
  const std::vector<Case> cases{
      {[](testsupport::DesignBuilder& b) { b.Numeric(2); }, {0, 1}, 5},
      {[](testsupport::DesignBuilder& b) { b.Numeric(1).Mixture(3); }, {1, 2, 0}, 6},
      {[](testsupport::DesignBuilder& b) { b.Mixture(3); }, {0, 1, 2}, 7},
      {[](testsupport::DesignBuilder& b) { b.Mixture(4); }, {0, 1, 2, 3}, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Request r(c.make, c.axes);
    ASSERT_EQ(r.data->GetFactorSettings().GetAxesKind(), c.kind);
    r.data->SetGraphMethod(kGraphContour);
    // Constructed directly, past the request's checks. That is why four components of a single
    // mixture, which CreateModelGraph refuses, can serve here as the example of kind 13.
    ContourGraph graph(&r.holder, &r.model, r.data);
    const TScale* x = graph.GetXScale().get();
    const TScale* y = graph.GetYScale().get();
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    // Compares addresses: the scale that the getter returns has to be the very object in the
    // graph's list of graphics, not an equal one beside it.
    const auto joined = [&graph](const TScale* scale) {
      for (const auto& g : graph.GetGraphics())
        if (g.get() == scale) return true;
      return false;
    };
    EXPECT_TRUE(joined(x));
    EXPECT_TRUE(joined(y));
    switch (c.kind) {
      case 5:
        EXPECT_NE(dynamic_cast<const TTransformedScale*>(x), nullptr);
        EXPECT_NE(dynamic_cast<const TTransformedScale*>(y), nullptr);
        break;
      case 6:
        // For a component pair against a process factor the pair is on x and the numeric factor on
        // y, so the two scales have different types. This is an assertion because x is used in the
        // next check.
        ASSERT_NE(dynamic_cast<const TTwoFacMixScale*>(x), nullptr);
        EXPECT_EQ(x->GetInset(), 0);
        EXPECT_NE(dynamic_cast<const TTransformedScale*>(y), nullptr);
        break;
      case 7:
        // A triangle has no horizontal and vertical axis to show, yet both scales still exist and
        // join the graphics, so code that asks for them gets an object.
        EXPECT_NE(dynamic_cast<const TInvisibleScale*>(x), nullptr);
        EXPECT_NE(dynamic_cast<const TInvisibleScale*>(y), nullptr);
        break;
      default:
        EXPECT_NE(dynamic_cast<const TTwoFacMixScale*>(x), nullptr);
        EXPECT_NE(dynamic_cast<const TTwoFacMixScale*>(y), nullptr);
    }
  }
}

// ---------------------------------------------------------------- preferences sheet

// A sheet that records what it was given and edits the records as the test says.
class SheetHook : public testsupport::GraphUiRecorder {
 public:
  // Notes the mode, the titles and whether levels came before edit runs, so the log shows what the
  // graph passed in and not what the test made of it. The records are edited in place, and the
  // return value says whether the user accepted them.
  bool EditGraphPreferenceRecords(void*, int mode, OoLevelSettings* levels,
                                  std::vector<OoAxisSettings>& axes) override {
    modes.push_back(mode);
    for (const auto& axis : axes) titles.push_back(axis.title);
    hadLevels = levels != nullptr;
    // A test that leaves edit empty gets a sheet accepted unchanged; calling an empty
    // std::function would throw.
    if (edit) edit(levels, axes);
    return accept;
  }
  std::function<void(OoLevelSettings*, std::vector<OoAxisSettings>&)> edit;
  bool accept = true;
  std::vector<int> modes;
  std::vector<std::string> titles;
  bool hadLevels = false;
};

class MessageLog : public LListener {
 public:
  // Widens the 16-bit id to int so that the log compares directly with a std::vector<int> of
  // message constants.
  void OnMessage(std::uint16_t id, void*) override { ids.push_back(id); }
  std::vector<int> ids;
};

struct SheetFixture {
  // The first lambda is wrapped in std::function by hand because two lambdas have unrelated types,
  // and the conditional operator needs one type that both sides convert to.
  explicit SheetFixture(bool triangle = false)
      : r(
            triangle
                ? std::function<void(testsupport::DesignBuilder&)>([](testsupport::DesignBuilder& b) { b.Mixture(3); })
                : [](testsupport::DesignBuilder& b) { b.Numeric(2); },
            triangle ? std::vector<int>{0, 1, 2} : std::vector<int>{0, 1}) {
    r.data->SetGraphMethod(kGraphContour);
    graph = std::make_unique<ContourGraph>(&r.holder, &r.model, r.data);
    // The listener joins after construction, so messages sent while the graph is built do not
    // reach the log.
    graph->AddListener(&log);
  }
  ~SheetFixture() { graph->RemoveListener(&log); }
  // Fills a fresh record on each call, so a test sees what the graph data holds now and not what
  // it read earlier.
  OoAxisSettings Axis(int factor) {
    OoAxisSettings record;
    r.data->GetAxisSettings(record, factor);
    return record;
  }

  Request r;
  SheetHook hook;
  MessageLog log;
  std::unique_ptr<ContourGraph> graph;
};

TEST(ContourGraphSheet, TriangleAxesTakeTheFirstTickCount) {
  SheetFixture f(true);
  f.hook.edit = [](OoLevelSettings*, std::vector<OoAxisSettings>& axes) {
    // An assertion that fails inside the lambda leaves just the lambda: the edits below are
    // skipped, but EditGraphPreferences still goes on with the untouched records.
    ASSERT_EQ(axes.size(), 3u);
    EXPECT_FALSE(axes[0].switchA);
    EXPECT_TRUE(axes[0].switchC);
    EXPECT_FALSE(axes[2].switchC);
    // Shown ranges of their own, so that reading the records back keeps them.
    for (auto& axis : axes) axis.range = OoFloatRange(0.0, 1.0);
    // Three different counts show which record decides. All three factors read 7 afterwards, so
    // the 4 and the 9 are ignored: a triangle has one grid density.
    axes[0].tickCount = 7;
    axes[1].tickCount = 4;
    axes[2].tickCount = 9;
  };
  f.graph->EditGraphPreferences();
  EXPECT_EQ(f.hook.modes, std::vector<int>{1});
  EXPECT_TRUE(f.hook.hadLevels);
  EXPECT_EQ(f.hook.titles, (std::vector<std::string>{"X1 Axis", "X2 Axis", "X3 Axis"}));
  for (int factor = 0; factor < 3; ++factor) {
    EXPECT_EQ(f.Axis(factor).tickCount, 7);
    // The first record came to the sheet with switchA off, yet it is stored as on, so the sheet's
    // value for this switch is not simply copied back.
    EXPECT_TRUE(f.Axis(factor).switchA);
  }
  // There is no factor-settings message, so the ranges of 0 .. 1 given above did not count as a
  // change.
  EXPECT_EQ(f.log.ids, std::vector<int>{kGraphMsgViewChanged});
}

TEST(ContourGraphSheet, ATinyRangeChangeIsNoChange) {
  SheetFixture f;
  const OoFloatRange before = f.r.data->GetFactorSettings().GetFactorRange(0);
  const double high = f.Axis(0).range.high;
  // 1e-4 of the magnitude is below the 3e-4 tolerance.
  f.hook.edit = [high](OoLevelSettings*, std::vector<OoAxisSettings>& axes) { axes[0].range.high = high * 1.0001; };
  // Multiplying by 1.0001 moves the high end by 1e-4 of itself. The stored range is then required
  // to be exactly the old one, not merely close to it.
  f.graph->EditGraphPreferences();
  EXPECT_EQ(f.hook.titles, (std::vector<std::string>{"X1 Axis", "X2 Axis"}));
  // An accepted sheet announces a changed view even when no range changed; the factor-settings
  // message is what marks a real change.
  EXPECT_EQ(f.log.ids, std::vector<int>{kGraphMsgViewChanged});
  EXPECT_EQ(f.r.data->GetFactorSettings().GetFactorRange(0).high, before.high);

  f.log.ids.clear();
  f.hook.edit = [](OoLevelSettings*, std::vector<OoAxisSettings>& axes) { axes[0].range = OoFloatRange(-0.5, 0.5); };
  f.graph->EditGraphPreferences();
  // The order matters to listeners: the factor settings are announced first, then the view that
  // depends on them.
  EXPECT_EQ(f.log.ids, (std::vector<int>{kGraphMsgFactorSettings, kGraphMsgViewChanged}));
  EXPECT_EQ(f.r.data->GetFactorSettings().GetFactorRange(0).low, -0.5);
  EXPECT_EQ(f.r.data->GetFactorSettings().GetFactorRange(0).high, 0.5);
}

TEST(ContourGraphSheet, StartWithoutStepFallsBackToTheListOrAutomatic) {
  struct Case {
    std::vector<double> levels;
    int mode;
  };
  // Both cases choose start and step but give no step. The first still has usable levels in its
  // list, the second has none, which is what separates manual from automatic.
  for (const Case& c : {Case{{2.0, kMissingValue, 4.0}, kContourLevelsManual}, Case{{}, kContourLevelsAuto}}) {
    SheetFixture f;
    f.hook.edit = [&c](OoLevelSettings* levels, std::vector<OoAxisSettings>&) {
      ASSERT_NE(levels, nullptr);
      levels->mode = kContourLevelsIncremental;
      levels->start = 1.0;
      levels->step = kMissingValue;
      levels->levels.assign(c.levels.begin(), c.levels.end());
      // In the first case the count handed over is 3 and includes the missing entry. The stored
      // count has to come down to 2 along with the list 2, 4.
      levels->count = static_cast<std::int32_t>(c.levels.size());
    };
    f.graph->EditGraphPreferences();
    EXPECT_EQ(f.r.data->GetContourLevels().mode, c.mode);
    if (c.mode == kContourLevelsManual) {
      EXPECT_EQ(f.r.data->GetContourLevels().count, 2);
      EXPECT_EQ(std::vector<double>(f.r.data->GetContourLevels().begin(), f.r.data->GetContourLevels().end()),
                (std::vector<double>{2.0, 4.0}));
    }
  }
}

TEST(ContourGraphSheet, ACancelledSheetChangesNothing) {
  SheetFixture f;
  const OoFloatRange before = f.r.data->GetFactorSettings().GetFactorRange(0);
  const int mode = f.r.data->GetContourLevels().mode;
  // The hook edits the records in place before it answers, so cancelling works just as long as the
  // graph passes out copies and writes them back only after acceptance.
  f.hook.accept = false;
  f.hook.edit = [](OoLevelSettings* levels, std::vector<OoAxisSettings>& axes) {
    axes[0].range = OoFloatRange(-0.5, 0.5);
    axes[0].tickCount = 9;
    levels->mode = kContourLevelsManual;
  };
  f.graph->EditGraphPreferences();
  EXPECT_TRUE(f.log.ids.empty());
  EXPECT_EQ(f.r.data->GetFactorSettings().GetFactorRange(0).low, before.low);
  // 9 is the count written by the cancelled edit, so any other value shows that it did not get
  // through.
  EXPECT_NE(f.Axis(0).tickCount, 9);
  EXPECT_EQ(f.r.data->GetContourLevels().mode, mode);
}

// ---------------------------------------------------------------- axis ranges

OoAxisSettings StoredAxis(OoModelGraphData& data, int factor) {
  OoAxisSettings record;
  data.GetAxisSettings(record, factor);
  return record;
}

// Reads the display limits directly. The sheet tests look at GetFactorRange instead, so the two
// helpers should not be swapped without checking which range a test means.
OoFloatRange Display(const OoFactorSettings& s, std::size_t factor) {
  return OoFloatRange(s.displayLow[factor], s.displayHigh[factor]);
}

TEST(ContourGraphAxisRanges, TheAxisRecordsBecomeTheDisplayRanges) {
  GraphFixture f;
  // The records are changed before the graph exists because its construction copies them into the
  // display ranges. The two factors get different ranges, so that swapped axes would show.
  for (const auto& [factor, range] : {std::pair{0, OoFloatRange(-0.5, 0.8)}, std::pair{1, OoFloatRange(-1.0, 0.25)}}) {
    OoAxisSettings record = StoredAxis(*f.r.data, factor);
    record.range = range;
    // The record is a local one, so the edited range counts only after it is written back.
    f.r.data->SetAxisSettings(record, factor);
  }
  auto graph = f.Make(kGraphContour);
  const OoFactorSettings& s = f.r.data->GetFactorSettings();
  EXPECT_EQ(Display(s, 0).low, -0.5);
  EXPECT_EQ(Display(s, 0).high, 0.8);
  EXPECT_EQ(Display(s, 1).low, -1.0);
  EXPECT_EQ(Display(s, 1).high, 0.25);

  graphtest::MessageLog log;
  graph->AddListener(&log);
  // The rectangles are ordered x low, y low, x high, y high: x becomes -0.2 .. 0.6 and y becomes
  // -0.4 .. 0.9. The second rectangle is for partner components, which two numeric factors do not
  // have. The last argument asks for the view-changed message.
  graph->SetFactorRanges({-0.2, -0.4, 0.6, 0.9}, {0.0, 0.0, 1.0, 1.0}, true);
  EXPECT_EQ(Display(s, 0).low, -0.2);
  EXPECT_EQ(Display(s, 0).high, 0.6);
  EXPECT_EQ(Display(s, 1).low, -0.4);
  EXPECT_EQ(Display(s, 1).high, 0.9);
  EXPECT_EQ(s.triangleView, (std::array<double, 4>{-0.2, -0.4, 0.6, 0.9}));
  EXPECT_EQ(log.ids, std::vector<int>{kGraphMsgViewChanged});

  // A missing end writes nothing for its axis, and no view record.
  log.ids.clear();
  // The low end of x is missing, so its given high end of 0.5 is ignored too and the axis keeps
  // -0.2 .. 0.6 as a whole. y has both ends and is still written.
  graph->SetFactorRanges({kMissingValue, 0.0, 0.5, 0.5}, {0.0, 0.0, 1.0, 1.0}, false);
  EXPECT_EQ(Display(s, 0).low, -0.2);
  EXPECT_EQ(Display(s, 0).high, 0.6);
  EXPECT_EQ(Display(s, 1).low, 0.0);
  EXPECT_EQ(Display(s, 1).high, 0.5);
  EXPECT_EQ(s.triangleView, (std::array<double, 4>{-0.2, -0.4, 0.6, 0.9}));
  EXPECT_TRUE(log.ids.empty());
  // The log is declared after the graph and is destroyed first, so the graph must let go of it
  // here.
  graph->RemoveListener(&log);
}

// The test designs' components have no limits of their own: 0 .. 1 for
// factors first .. last, shown whole.
void GiveComponentsLimits(OoFactorSettings& s, std::size_t first, std::size_t last) {
  // The last index is included: first 1 and last 3 cover the three components that follow a
  // numeric factor 0.
  for (std::size_t i = first; i <= last; ++i) {
    s.limitLow[i] = 0.0;
    s.limitHigh[i] = 1.0;
    s.SetDisplayLow(i, 0.0);
    s.SetDisplayHigh(i, 1.0);
  }
}

// Six components in two mixtures; the pairs (0, 1) and (3, 4) on the axes,
// 2 and 5 held.
std::unique_ptr<Request> TwoMixturePairs(double held1, double held2) {
  // The empty list leaves the slots clear, so the pairs are placed below, once the two mixture
  // groups are known.
  auto r = std::make_unique<Request>([](testsupport::DesignBuilder& b) { b.Mixture(6); }, std::vector<int>{});
  OoFactorSettings& s = r->data->GetFactorSettings();
  OoMixtureGroup first;
  first.components = {0, 1, 2};
  OoMixtureGroup second;
  second.components = {3, 4, 5};
  s.SetMixtureGroups({first, second});
  GiveComponentsLimits(s, 0, 5);
  // Factor and slot differ for the second pair: component 3 goes to slot 2 and component 4 to slot
  // 3, because the held component 2 takes no slot.
  for (const auto& [factor, slot] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{3, 2}, std::pair{4, 3}})
    s.SetAxisFactor(factor, slot);
  // Each held component lowers the total of its own mixture alone: with 0.2 and 0.3 the first pair
  // shares 0.8 and the second 0.7.
  s.SetFactorLevel(2, held1);
  s.SetFactorLevel(5, held2);
  return r;
}

TEST(ContourGraphAxisRanges, ThePartnerComponentsTakeTheSecondRecord) {
  auto r = TwoMixturePairs(0.2, 0.3);
  const OoFactorSettings& s = r->data->GetFactorSettings();
  ASSERT_EQ(s.GetAxesKind(), 13);
  r->data->SetGraphMethod(kGraphContour);
  ContourGraph graph(&r->holder, &r->model, r->data);
  // The ranges are stored as given, with no fitting to the mixture total: for the second pair 0.6
  // + 0.15 plus the held 0.3 makes 1.05. Fitting partners to each other is done when the sheet is
  // edited.
  graph.SetFactorRanges({0.1, 0.2, 0.5, 0.6}, {0.3, 0.15, 0.7, 0.55}, false);
  // x to axis factor 0, y to axis factor 2, the second record to 1 and 3.
  EXPECT_EQ(Display(s, 0).low, 0.1);
  EXPECT_EQ(Display(s, 0).high, 0.5);
  EXPECT_EQ(Display(s, 3).low, 0.2);
  EXPECT_EQ(Display(s, 3).high, 0.6);
  EXPECT_EQ(Display(s, 1).low, 0.3);
  EXPECT_EQ(Display(s, 1).high, 0.7);
  EXPECT_EQ(Display(s, 4).low, 0.15);
  EXPECT_EQ(Display(s, 4).high, 0.55);

  // Pushing reads the same display ranges back.
  graphtest::MessageLog log;
  graph.AddListener(&log);
  // Pushing has to leave the ranges as they are: a second push after SetFactorRanges must not
  // overwrite them with older axis records.
  graph.PushAxisRanges(true);
  EXPECT_EQ(Display(s, 0).low, 0.1);
  EXPECT_EQ(Display(s, 4).high, 0.55);
  EXPECT_EQ(log.ids, std::vector<int>{kGraphMsgViewChanged});
  graph.RemoveListener(&log);
}

TEST(ContourGraphAxisRanges, AProcessFactorAgainstAPairTakesItsAxisRecord) {
  // The pair (components 1 and 2) on slots 0 and 1, the numeric factor on slot 2.
  Request r([](testsupport::DesignBuilder& b) { b.Numeric(1).Mixture(3); }, {2, 0, 1});
  ASSERT_EQ(r.data->GetFactorSettings().GetAxesKind(), 6);
  OoAxisSettings process = StoredAxis(*r.data, 0);
  // A range that is not symmetric shows that the process factor's own record was used, and not a
  // default of -1 .. 1.
  process.range = OoFloatRange(-0.75, 0.5);
  r.data->SetAxisSettings(process, 0);
  r.data->SetGraphMethod(kGraphContour);
  ContourGraph graph(&r.holder, &r.model, r.data);
  const OoFactorSettings& s = r.data->GetFactorSettings();
  // The y axis is the process factor on slot 2.
  EXPECT_EQ(Display(s, 0).low, -0.75);
  EXPECT_EQ(Display(s, 0).high, 0.5);
  // x and its partner take 0.1 .. 0.4 and 0.6 .. 0.9, and the process factor takes -0.5 .. 0.5
  // from the first rectangle. The y part of the second, 0 .. 1, has no partner here and shows up
  // in none of the factors.
  graph.SetFactorRanges({0.1, -0.5, 0.4, 0.5}, {0.6, 0.0, 0.9, 1.0}, false);
  EXPECT_EQ(Display(s, 1).low, 0.1);
  EXPECT_EQ(Display(s, 1).high, 0.4);
  EXPECT_EQ(Display(s, 2).low, 0.6);
  EXPECT_EQ(Display(s, 2).high, 0.9);
  EXPECT_EQ(Display(s, 0).low, -0.5);
  EXPECT_EQ(Display(s, 0).high, 0.5);
}

// ---------------------------------------------------------------- values and contour edits

// a + b x0 + c x1.
class PlaneFn : public OoFn {
 public:
  PlaneFn(double a, double b, double c) : m_a(a), m_b(b), m_c(c) {}
  std::string GetName() const override { return "plane"; }
  // Needs two coordinates. The slopes differ in size and sign, so swapped or flipped axes would
  // give another value at the corners.
  double Evaluate(const OoFloatArray& p) const override { return m_a + m_b * p[0] + m_c * p[1]; }
  OoFn* Clone() const override { return new PlaneFn(*this); }

 private:
  double m_a;
  double m_b;
  double m_c;
};

TEST(ContourGraphValues, ValuesFollowTheAxisRangesLinearly) {
  GraphFixture f;
  f.r.data->SetGraphMethod(kGraphContour);
  PlaneFn plane(5.0, 2.0, -1.0);  // 5 + 2A - B over A, B in -1 .. 1
  ContourGraph graph(&f.r.holder, &plane, f.r.data);
  // By hand: the centre gives 5, the bottom left 5 - 2 + 1 = 4 and the top right 5 + 2 - 1 = 6.
  // The bottom left has the larger logical y, 8040, because y grows downwards while B grows
  // upwards.
  struct Case {
    OoPoint at;
    double value;
  };
  // The plot's centre is (0, 0), its bottom left corner (-1, -1), its top right (1, 1).
  for (const Case& c : {Case{{5520, 4520}, 5.0}, Case{{2000, 8040}, 4.0}, Case{{9040, 1000}, 6.0}})
    EXPECT_DOUBLE_EQ(graph.ValueAt(c.at, 0), c.value) << c.at.x << ", " << c.at.y;
  // The graph was given one function, so a second index yields the missing value instead of an
  // error or the first function's value.
  EXPECT_TRUE(IsMissing(graph.ValueAt({5520, 4520}, 1)));
}

TEST(ContourGraphValues, AContourMovesToItsNewLevel) {
  LevelFixture f(5.0, 4.0);  // 1 + 4 (A + 1): A = (level - 5) / 4
  auto set = std::make_shared<TContourSet>(kPlot, OoRef<OoFilter>());
  f.graph->SetContourSet(set);
  auto contour = std::make_shared<TContour>(kPlot, 5.0);
  set->AddContour(contour);
  f.Record().mode = kContourLevelsManual;
  // The contour to be moved is the first one in the set, but its level 5 is second in this list,
  // at the same position as the selected index set below. The entry that must change is 5, and 3
  // has to stay.
  f.Record().assign({3.0, 5.0});
  set->AddContour(std::make_shared<TContour>(kPlot, 7.0));
  set->SetSelectedIndex(1);

  ASSERT_TRUE(f.graph->SetContourLevel(*contour, 3.2));
  EXPECT_EQ(contour->GetLevel(), 3.2);
  // Without any polyline the loops below would check nothing and pass.
  ASSERT_FALSE(contour->GetPolylines().empty());
  // A = -0.45 is x = 2000 + 0.275 x 7040 = 3936 on the plot; the 16-bit
  // samples leave the crossings within a unit of it.
  for (const auto& line : contour->GetPolylines())
    for (const OoPoint& p : line->GetPoints()) EXPECT_NEAR(p.x, 3936, 1);
  // The stored list follows the contour, so the next build from the record draws 3.2 and not the
  // old 5 again.
  EXPECT_EQ(std::vector<double>(f.Record().begin(), f.Record().end()), (std::vector<double>{3.0, 3.2}));
  // The labels were placed along the old line and have to be laid out anew.
  EXPECT_TRUE(set->AreLabelsDirty());

  // 20 lies outside 1 .. 9: nothing traced, the contour as it was.
  const std::size_t lines = contour->GetPolylines().size();
  // A refused level must leave no half-done state: the old polylines may be dropped only once new
  // ones have been traced.
  EXPECT_FALSE(f.graph->SetContourLevel(*contour, 20.0));
  EXPECT_EQ(contour->GetLevel(), 3.2);
  EXPECT_EQ(contour->GetPolylines().size(), lines);
  // The addresses are compared: the graph hands out the data's own record, so an edit through this
  // pointer reaches the stored levels.
  EXPECT_EQ(f.graph->GetContourLevelList(), &f.Record());
}

TEST(ContourGraphValues, TheContourSetEditsTheStoredLevelList) {
  LevelFixture f(5.0, 4.0);
  auto set = std::make_shared<TContourSet>(kPlot, OoRef<OoFilter>());
  // This link gives the set its way to the level list in the graph data. The set is declared after
  // the fixture and is released first, so it does not outlast the graph it points to.
  set->SetGraph(f.graph.get());
  auto first = std::make_shared<TContour>(kPlot, 3.0);
  set->AddContour(first);
  set->AddContour(std::make_shared<TContour>(kPlot, 5.0));
  f.Record().mode = kContourLevelsManual;
  f.Record().assign({3.0, 5.0});
  // Deleting the selected contour takes its level out of the graph data's
  // list, which outlives the build.
  set->SetSelectedIndex(0);
  set->DeleteContour(first);
  EXPECT_EQ(std::vector<double>(f.Record().begin(), f.Record().end()), std::vector<double>{5.0});
}

TEST(ContourGraphValues, ADeletedLevelTakesItsIntervalFlagWithIt) {
  LevelFixture f(5.0, 4.0);
  auto set = std::make_shared<TContourSet>(kPlot, OoRef<OoFilter>());
  set->SetGraph(f.graph.get());
  auto low = std::make_shared<TContour>(kPlot, 3.0);
  set->AddContour(low);
  set->AddContour(std::make_shared<TContour>(kPlot, 5.0));
  set->AddContour(std::make_shared<TContour>(kPlot, 7.0));
  f.Record().mode = kContourLevelsManual;
  f.Record().assign({3.0, 5.0, 7.0});
  // 3 plain, 5 a "PI" end, 7 a "CI" end.
  f.Record().intervalTypes.assign({0, 2, 1});
  // The contour at position 0 of the set is also the first of the list, and it is both selected
  // and deleted.
  set->SetSelectedIndex(0);
  set->DeleteContour(low);
  EXPECT_EQ(std::vector<double>(f.Record().begin(), f.Record().end()), (std::vector<double>{5.0, 7.0}));
  // The flags belong to positions, so they have to move up together with the levels. Had the array
  // stayed {0, 2, 1}, level 5 would have become plain and level 7 a "PI" end.
  EXPECT_EQ(f.Record().GetFlag(0), 2);
  EXPECT_EQ(f.Record().GetFlag(1), 1);
  EXPECT_EQ(f.Record().intervalTypes.size(), 2u);
}

// ---------------------------------------------------------------- legend blocks

class LinesGraph : public ContourGraph {
 public:
  using ContourGraph::ContourGraph;
  // Keeps the kind of each line beside its text, at the same index, because the bars of the
  // shading scale are told apart by kind and not by wording.
  void AddLegendLine(const std::string& text, OoColor, int kind, std::int32_t) override {
    lines.push_back(text);
    kinds.push_back(kind);
  }
  bool HasRangeLines() const { return std::find(kinds.begin(), kinds.end(), kLegendRangeBar) != kinds.end(); }
  // Matches a whole line, so a title without its mark is not found by a search for the marked one.
  bool HasLine(const std::string& text) const { return std::find(lines.begin(), lines.end(), text) != lines.end(); }
  std::vector<std::string> lines;
  std::vector<int> kinds;
};

TEST(ContourGraphLegend, ThePoeAdjustedPredictionsNote) {
  ScopedMathFlag poe(OoMathPrefs::kUsePOEAdjustment, true);
  // Both flags are set before the graph is made, and the scoped objects put the earlier values
  // back when the test ends.
  ScopedMathFlag second(OoMathPrefs::kUse2ndOrderPOE, true);
  GraphFixture f;
  f.r.data->SetGraphMethod(kGraphContour);
  // y = A^2 with a variance of A: the second-order shift 0.5 f_AA var(A) is not 0.
  const auto shifted = graphtest::MakePoeShiftedSquare();
  // Without a mean shift there would be nothing to adjust and no note, so the test stops here if
  // the model does not supply one.
  ASSERT_TRUE(shifted->prediction->HasPoeMeanShift());
  f.r.data->SetPredictionModel(shifted->prediction);

  LinesGraph graph(&f.r.holder, &f.r.model, f.r.data);
  EXPECT_TRUE(graph.IsPoeAdjusted());
  graph.BuildLegend();
  ASSERT_GE(graph.lines.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(graph.lines.end() - 3, graph.lines.end()),
            (std::vector<std::string>{"", "** Predictions adjusted for", "   variation in the factors"}));
  // The title carries the mark.
  EXPECT_TRUE(graph.HasLine(f.r.data->BuildTitle(0, f.r.data->GetOptions().titleTransformed) + "**"));

  // Another kind shows neither.
  f.r.data->SetResponseKind(kShowStdError);
  // BuildLegend adds to the recorded lines, so the ones from the first pass have to be cleared or
  // the old note would still be found.
  graph.lines.clear();
  graph.BuildLegend();
  EXPECT_FALSE(graph.HasLine("** Predictions adjusted for"));
}

TEST(ContourGraphLegend, TheShadingScaleByKindAndBackground) {
  // Design points are switched off, so their legend block does not appear among the lines
  // examined.
  ScopedGraphPref points(OoGraphPrefs::kShowDesignPoints, OoValue(0));
  struct Case {
    int kind;
    const char* background;
    bool listed;
  };
  // SHADED lists the scale for the prediction but not for POE or desirability, which list it with
  // GRADUATED and BANDED. The overlay lists none even with GRADUATED.
  const Case cases[] = {
      {kShowPrediction, "SHADED", true},    {kShowPrediction, "PLAIN", false},  {kShowStdError, "BANDED", true},
      {kShowPoe, "SHADED", false},          {kShowPoe, "GRADUATED", true},      {kShowDesirability, "BANDED", true},
      {kShowDesirability, "SHADED", false}, {kShowOverlay, "GRADUATED", false},
  };
  for (const Case& c : cases) {
    // Set before the graph is constructed and restored at the end of each pass, so the cases do
    // not influence one another.
    ScopedGraphPref background(OoGraphPrefs::kContourBackground, OoValue(c.background));
    GraphFixture f;
    f.r.data->SetGraphMethod(kGraphContour);
    // The response has no fitted model, so its standard error cannot be
    // evaluated by the shading of a build; the legend reads the kind itself.
    LinesGraph graph(&f.r.holder, &f.r.model, f.r.data);
    f.r.data->SetResponseKind(c.kind);
    graph.BuildLegend();
    EXPECT_EQ(graph.HasRangeLines(), c.listed) << c.kind << " " << c.background;
  }
}

struct PointLegendFixture {
  PointLegendFixture()
      : points(OoGraphPrefs::kShowDesignPoints, OoValue(1)), plain(OoGraphPrefs::kContourBackground, OoValue("PLAIN")) {
    f.r.data->SetGraphMethod(kGraphContour);
    graph = std::make_unique<LinesGraph>(&f.r.holder, &f.r.model, f.r.data);
    graph->SetDesignPointsShown(true);
    // One shown design point at A = 0.5, B = -0.25, observed 7.5.
    f.r.data->GetCurvePoints().assign(1, OoFloatArray{0.5, -0.25});
    // The observed 7.5 is far from the model's value at the point, 1 + 0.5 = 1.5, so a legend line
    // tells which of the two was shown.
    f.r.data->GetValueArray().assign(1, 7.5);
    graph->SetShownPoints(OoFloatArray{0.5}, OoFloatArray{-0.25});
    // The content build puts the axes' ends on the plot's edges.
    graph->GetXScale()->SetInset(0);
    graph->GetYScale()->SetInset(0);
  }
  std::string Formatted(double value) const { return f.r.data->GetAxisFormat(-1, true)->FormatValue(value); }
  // Rebuilds a legend line such as "X1 = A: name = value". One number serves as slot, letter and
  // factor index, which holds here because factor 0 is on slot 0 and factor 1 on slot 1.
  std::string Axis(int slot, double value) const {
    const OoFactorSettings& s = f.r.data->GetFactorSettings();
    const auto i = static_cast<std::size_t>(slot);
    return "X" + std::to_string(slot + 1) + " = " + std::string(1, static_cast<char>('A' + slot)) + ": " +
           s.GetFactorName(i) + " = " + s.filters[i]->FormatValue(value);
  }

  ScopedGraphPref points;
  ScopedGraphPref plain;
  GraphFixture f;
  std::unique_ptr<LinesGraph> graph;
};

TEST(ContourGraphLegend, TheSelectedDesignPointShowsItsValues) {
  PointLegendFixture p;
  p.f.r.data->SetSelectedPoint(0);
  p.graph->BuildLegend();
  const std::vector<std::string>& lines = p.graph->lines;
  const auto at = std::find(lines.begin(), lines.end(), "Design Points");
  ASSERT_NE(at, lines.end());
  ASSERT_LE(at + 4, lines.end());
  const std::string value = p.f.r.data->BuildTitle(0, false) + " = " + p.Formatted(7.5);
  // The block has a fixed start: the heading, two lines without text, then the response with the
  // observed value. The axis values are looked for separately, since their place is not fixed
  // here.
  EXPECT_EQ(std::vector<std::string>(at, at + 4), (std::vector<std::string>{"Design Points", "", "", value}));
  EXPECT_TRUE(p.graph->HasLine(p.Axis(0, 0.5)));
  EXPECT_TRUE(p.graph->HasLine(p.Axis(1, -0.25)));

  // POE shows the response at the point: 1 + A = 1.5.
  p.f.r.data->SetResponseKind(kShowPoe);
  // The recorded lines pile up over calls, so the first legend is dropped before the second is
  // built.
  p.graph->lines.clear();
  p.graph->BuildLegend();
  EXPECT_TRUE(p.graph->HasLine(p.f.r.data->BuildTitle(0, false) + " = " + p.Formatted(1.5)));
}

TEST(ContourGraphLegend, WithoutASelectionTheAxesShowNoValues) {
  PointLegendFixture p;
  // -1 stands for no selected point. The response line then disappears, so the first axis line
  // moves up to directly follow the two empty ones, and it ends after the factor name.
  p.f.r.data->SetSelectedPoint(-1);
  p.graph->BuildLegend();
  const std::vector<std::string>& lines = p.graph->lines;
  const auto at = std::find(lines.begin(), lines.end(), "Design Points");
  ASSERT_NE(at, lines.end());
  ASSERT_LE(at + 4, lines.end());
  const OoFactorSettings& s = p.f.r.data->GetFactorSettings();
  EXPECT_EQ(std::vector<std::string>(at, at + 4),
            (std::vector<std::string>{"Design Points", "", "", "X1 = A: " + s.GetFactorName(0)}));
}

// ---------------------------------------------------------------- flags

TEST(ContourGraphFlags, AFlagOutsideTheFeasibleRegionIsRefused) {
  GraphFixture f;
  auto graph = f.Make(kGraphContour);
  // The outline covers A, B in -0.5 .. 0.5 (logical 3760 .. 7280, 2760 .. 6280).
  graph->SetRegionOutline(OoPointArray{{3760, 2760}, {3760, 6280}, {7280, 6280}, {7280, 2760}, {3760, 2760}});
  auto outside = MakeSharedFlagInfo();
  // Flags carry factor values, not logical points. (0.9, 0.9) is (8688, 1352) on the plot, inside
  // its edges, so the refusal comes from the region and not from the plot.
  outside->assign({0.9, 0.9});
  EXPECT_FALSE(graph->PlaceFlag(outside));
  auto inside = MakeSharedFlagInfo();
  inside->assign({0.0, 0.0});
  EXPECT_TRUE(graph->PlaceFlag(inside));
}

// ---------------------------------------------------------------- mixture pairs on the sheet

// The ends of a pair's ranges leave the held components their share:
// x high + y low + held = 1 = x low + y high + held, equal widths.
void ExpectComplementary(const OoFactorSettings& s, int x, int y) {
  // With 0.2 held, a range of 0.1 .. 0.4 for x calls for 0.4 .. 0.7 for y: 0.4 + 0.4 + 0.2 = 1 and
  // 0.1 + 0.7 + 0.2 = 1.
  const OoFloatRange a = s.GetFactorRange(static_cast<std::size_t>(x));
  const OoFloatRange b = s.GetFactorRange(static_cast<std::size_t>(y));
  // The held sum is taken for the kind of factor x, so with two mixtures each pair is measured
  // against its own constants: 0.2 for the first and 0.3 for the second.
  const double held = s.SumOfConstants(s.kinds[static_cast<std::size_t>(x)], kDefaultUnits);
  EXPECT_NEAR(a.high + b.low + held, 1.0, 1e-12);
  EXPECT_NEAR(a.low + b.high + held, 1.0, 1e-12);
  EXPECT_NEAR(a.high - a.low, b.high - b.low, 1e-12);
}

TEST(ContourGraphSheet, AMixturePairSheetFitsThePartner) {
  ScopedContourTable table;
  Request r([](testsupport::DesignBuilder& b) { b.Numeric(1).Mixture(3); }, {2, 0, 1});
  ASSERT_EQ(r.data->GetFactorSettings().GetAxesKind(), 6);
  GiveComponentsLimits(r.data->GetFactorSettings(), 1, 3);
  // Set before the graph is made, as both the request's check of the constants and the partner's
  // fitted range depend on it.
  r.data->GetFactorSettings().SetFactorLevel(3, 0.2);
  std::unique_ptr<OoGraph> made(r.Make(kGraphContour).graph);
  auto* graph = dynamic_cast<ContourGraph*>(made.get());
  ASSERT_NE(graph, nullptr);
  SheetHook hook;
  graphtest::MessageLog log;
  graph->AddListener(&log);
  hook.edit = [](OoLevelSettings*, std::vector<OoAxisSettings>& axes) {
    ASSERT_EQ(axes.size(), 3u);
    EXPECT_FALSE(axes[1].switchA);
    EXPECT_FALSE(axes[1].switchC);
    EXPECT_TRUE(axes[0].switchA);
    // Only the leading record of the pair is edited. With 0.2 held the partner must come out as
    // 0.2 .. 0.6 as well, since 1 - 0.2 - 0.6 = 0.2 and 1 - 0.2 - 0.2 = 0.6.
    axes[0].range = OoFloatRange(0.2, 0.6);
  };
  graph->EditGraphPreferences();
  EXPECT_EQ(hook.titles, (std::vector<std::string>{"X1 Axis", "X2 Axis", "X3 Axis"}));
  const OoFactorSettings& s = r.data->GetFactorSettings();
  EXPECT_NEAR(s.GetFactorRange(1).low, 0.2, 1e-12);
  EXPECT_NEAR(s.GetFactorRange(1).high, 0.6, 1e-12);
  ExpectComplementary(s, 1, 2);
  // The partner came to the sheet with switchA off but is stored with it on, as with the
  // triangle's first record.
  EXPECT_TRUE(StoredAxis(*r.data, 2).switchA);
  EXPECT_EQ(log.ids, (std::vector<int>{kGraphMsgFactorSettings, kGraphMsgViewChanged}));
  // The log goes out of scope before the graph that made owns, so it has to be removed first.
  graph->RemoveListener(&log);
}

TEST(ContourGraphSheet, TwoMixturePairsShowFourRecords) {
  ScopedContourTable table;
  auto r = TwoMixturePairs(0.2, 0.3);
  std::unique_ptr<OoGraph> made(r->Make(kGraphContour).graph);
  auto* graph = dynamic_cast<ContourGraph*>(made.get());
  ASSERT_NE(graph, nullptr);
  SheetHook hook;
  graphtest::MessageLog log;
  graph->AddListener(&log);
  std::vector<std::string> labels;
  hook.edit = [&](OoLevelSettings* levels, std::vector<OoAxisSettings>& axes) {
    EXPECT_NE(levels, nullptr);
    ASSERT_EQ(axes.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
      // The labels are copied before the edits below, so the later comparison sees what the graph
      // supplied and not "Fourth".
      labels.push_back(axes[k].label);
      // Records 0 and 2 lead their pairs and arrive with the switch on; records 1 and 3 are the
      // partners.
      EXPECT_EQ(axes[k].switchA, k == 0 || k == 2) << k;
    }
    axes[0].range = OoFloatRange(0.1, 0.4);
    // The second pair has 0.3 held, so 0.2 .. 0.5 asks for the same 0.2 .. 0.5 from its partner:
    // 0.5 + 0.2 + 0.3 = 1.
    axes[2].range = OoFloatRange(0.2, 0.5);
    axes[3].label = "Fourth";
  };
  graph->EditGraphPreferences();
  EXPECT_EQ(hook.titles, (std::vector<std::string>{"X1 Axis", "X2 Axis", "X3 Axis", "X4 Axis"}));
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(labels[static_cast<std::size_t>(k)], GetGraphTextPair(*r->data, kTextXAxis + k).first) << k;
  const OoFactorSettings& s = r->data->GetFactorSettings();
  EXPECT_NEAR(s.GetFactorRange(0).low, 0.1, 1e-12);
  EXPECT_NEAR(s.GetFactorRange(0).high, 0.4, 1e-12);
  ExpectComplementary(s, 0, 1);
  EXPECT_NEAR(s.GetFactorRange(3).low, 0.2, 1e-12);
  EXPECT_NEAR(s.GetFactorRange(3).high, 0.5, 1e-12);
  ExpectComplementary(s, 3, 4);
  // The fourth record's label lands in the second y text, since the pair on slots 2 and 3 belongs
  // to the y direction.
  EXPECT_EQ(r->data->GetText(kTextY2Axis), "Fourth");
  for (const int factor : {1, 4}) EXPECT_TRUE(StoredAxis(*r->data, factor).switchA) << factor;
  EXPECT_EQ(log.ids, (std::vector<int>{kGraphMsgFactorSettings, kGraphMsgViewChanged}));
  graph->RemoveListener(&log);
}

// ---------------------------------------------------------------- triangle formats

TEST(ContourGraphScales, TheTriangleFactorsTakeTheirAxisFormats) {
  Request r([](testsupport::DesignBuilder& b) { b.Mixture(3); }, {0, 1, 2});
  const OoFormat twoDecimals(2, OoFormat::kFixed);
  OoAxisSettings record = StoredAxis(*r.data, 1);
  // The format is set on the record's filter and stored before construction, because the graph
  // takes the formats over from the axis records while it is built.
  record.filter->SetFormat(twoDecimals);
  r.data->SetAxisSettings(record, 1);
  r.data->SetGraphMethod(kGraphContour);
  // The address is kept before the graph exists, so that the comparison afterwards can tell a
  // filter that was reformatted from one that was replaced.
  const OoFilter* filterBefore = r.data->GetFactorSettings().filters[1].Get();
  ASSERT_NE(filterBefore, nullptr);
  ContourGraph graph(&r.holder, &r.model, r.data);
  const OoFactorSettings& s = r.data->GetFactorSettings();
  // The factor keeps its own filter (its coding), in the axis's format.
  EXPECT_EQ(s.filters[1].Get(), filterBefore);
  EXPECT_EQ(s.filters[1]->GetFormat(), twoDecimals);
}

TEST(ContourGraphSheet, TriangleRecordsTwoAndThreeTakeTheirOwnFormatCode) {
  SheetFixture f(true);
  const OoFormat threeDecimals(3, OoFormat::kFixed);
  f.hook.edit = [&](OoLevelSettings*, std::vector<OoAxisSettings>& axes) {
    // The ranges are given outright for the same reason as in the tick count test, so that just
    // the format differs.
    for (auto& axis : axes) axis.range = OoFloatRange(0.0, 1.0);
    // Only the record's format field is changed, not its filter. The check reads the filter's
    // format, so accepting the sheet has to carry the one over to the other.
    axes[2].format = threeDecimals;
  };
  f.graph->EditGraphPreferences();
  EXPECT_EQ(f.Axis(2).GetFilterFormat(), threeDecimals);
}

}  // namespace
