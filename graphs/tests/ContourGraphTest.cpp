// The contour graph: the request's checks by axes kind, the mixture display
// coding of the real-units graph, the contour levels per mode and their
// fall-backs, the legend notes, the context menu and the hover over the
// feasible outline. Level values are worked by hand over linear functions
// whose grid ranges are exact (the grid samples the range ends).
#include "graphs/ContourGraph.h"

#include "design/object/OoDesign.h"
#include "drawing/TInvisibleScale.h"
#include "drawing/TTransformedScale.h"
#include "drawing/TTwoFacMixScale.h"
#include "factors/FactorCodings.h"
#include "factors/GraphMethods.h"
#include "factors/OoFactorSettings.h"
#include "factors/OoFn.h"
#include "foundation/LBroadcaster.h"
#include "foundation/MissingValues.h"
#include "graphs/CatCat2DGraph.h"
#include "graphs/ModelGraphCreation.h"
#include "graphs/OoAxisSettings.h"
#include "graphs/OoContourLevels.h"
#include "graphs/OoGraphData.h"
#include "graphs/OoModelGraphData.h"
#include "graphs/contour/OoContourGrid.h"
#include "graphs/tests/GraphTestSupport.h"
#include "preferences/OoRefLineInfo.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/GraphUiRecorder.h"
#include "testsupport/RecordingProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr OoRect kPlot{2000, 1000, 9040, 8040};

// a + b x0 over the factors.
class LinearFn : public OoFn {
 public:
  LinearFn(double a, double b) : m_a(a), m_b(b) {}
  std::string GetName() const override { return "linear"; }
  double Evaluate(const OoFloatArray& p) const override { return m_a + m_b * p[0]; }
  OoFn* Clone() const override { return new LinearFn(*this); }

 private:
  double m_a;
  double m_b;
};

// The whole model graph table's contour entries for one test.
class ScopedContourTable {
 public:
  ScopedContourTable() {
    for (const int m : kMethods) m_previous.push_back(SetModelGraphBuilder(m, {}));
    InstallContourGraph();
  }
  ~ScopedContourTable() {
    for (std::size_t i = 0; i < kMethods.size(); ++i) SetModelGraphBuilder(kMethods[i], m_previous[i]);
  }

 private:
  static constexpr std::array<int, 7> kMethods{4, 5, 6, 7, 8, 9, 13};
  std::vector<ModelGraphBuilder> m_previous;
};

// Keeps the global mixture display coding of the test.
class ScopedMixtureCoding {
 public:
  explicit ScopedMixtureCoding(int coding) : m_saved(SetMixtureDisplayCoding(coding)) {}
  ~ScopedMixtureCoding() { SetMixtureDisplayCoding(m_saved); }

 private:
  int m_saved;
};

struct Request {
  explicit Request(const std::function<void(testsupport::DesignBuilder&)>& make, std::vector<int> axes) {
    testsupport::DesignBuilder builder(design);
    make(builder);
    builder.Responses(1).Build();
    data = std::make_shared<OoModelGraphData>(&design);
    data->SetResponse(design.GetResponseId(0));
    data->SetResponseKind(kShowPrediction);
    OoFactorSettings& s = data->GetFactorSettings();
    s.ClearAxes(0);
    for (std::size_t slot = 0; slot < axes.size(); ++slot) s.SetAxisFactor(static_cast<int>(slot), axes[slot]);
  }
  OoModelGraphResult Make(int method) {
    data->SetGraphMethod(method);
    OoRefLineInfo lines;
    return CreateModelGraph(method, &holder, &model, data, lines);
  }
  std::string Refusal(int method) {
    try {
      delete Make(method).graph;
    } catch (const vqx::GraphError& e) {
      return e.what();
    }
    return "";
  }

  OoDesign design;
  std::shared_ptr<OoModelGraphData> data;
  graphtest::TestHolder holder;
  LinearFn model{1.0, 1.0};
};

// Three components on the triangle, the fourth held at its level.
std::unique_ptr<Request> Triangle(double held) {
  auto r = std::make_unique<Request>([](testsupport::DesignBuilder& b) { b.Mixture(4); }, std::vector<int>{0, 1, 2});
  r->data->GetFactorSettings().SetFactorLevel(3, held);
  return r;
}

TEST(ContourGraphRequest, TwoNumericFactorsMakeAContourGraph) {
  ScopedContourTable table;
  Request r([](testsupport::DesignBuilder& b) { b.Numeric(2); }, {0, 1});
  ASSERT_EQ(r.data->GetFactorSettings().GetAxesKind(), 5);
  const OoModelGraphResult result = r.Make(kGraphContour);
  std::unique_ptr<OoGraph> graph(result.graph);
  ASSERT_NE(dynamic_cast<ContourGraph*>(graph.get()), nullptr);
  EXPECT_EQ(graph->GetName(), "Contour");
  EXPECT_EQ(r.Refusal(7), "3D graphs are not available yet.");
}

TEST(ContourGraphRequest, TwoCategoricFactorsMakeTheCellGraph) {
  ScopedContourTable table;
  Request r([](testsupport::DesignBuilder& b) { b.Categoric(2, 2); }, {0, 1});
  ASSERT_EQ(r.data->GetFactorSettings().GetAxesKind(), 10);
  std::unique_ptr<OoGraph> graph(r.Make(kGraphContour).graph);
  EXPECT_NE(dynamic_cast<CatCat2DGraph*>(graph.get()), nullptr);
  EXPECT_EQ(r.Refusal(8), "3D graphs are not available yet.");
}

TEST(ContourGraphRequest, AxesWithoutASurfaceAreRefused) {
  ScopedContourTable table;
  Request mixed([](testsupport::DesignBuilder& b) { b.Numeric(1).Mixture(3); }, {0, 1});
  EXPECT_EQ(mixed.data->GetFactorSettings().GetAxesKind(), 12);
  EXPECT_EQ(mixed.Refusal(kGraphContour), "Can't make surface graph with these axes.");
  Request three([](testsupport::DesignBuilder& b) { b.Numeric(3); }, {0, 1, 2});
  EXPECT_EQ(three.Refusal(kGraphContour), "Can't make surface graph with these axes.");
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
  high->data->SetResponseKind(kShowDesirability);
  EXPECT_EQ(high->Refusal(kGraphContour), "Selected optimum is in too narrow a range.");

  auto edge = Triangle(0.99);
  std::unique_ptr<OoGraph> graph(edge->Make(kGraphContour).graph);
  EXPECT_NE(dynamic_cast<ContourGraph*>(graph.get()), nullptr);
}

TEST(ContourGraphRequest, ASpaceAtAVertexIsReportedAsSuch) {
  ScopedContourTable table;
  auto r = Triangle(1.0);
  try {
    delete r->Make(kGraphContour).graph;
    FAIL() << "no exception";
  } catch (const vqx::VertexSpaceError& e) {
    EXPECT_STREQ(e.what(), "Space is at a vertex.");
  }
}

// ---------------------------------------------------------------- display coding

struct GraphFixture {
  GraphFixture() : r([](testsupport::DesignBuilder& b) { b.Numeric(2); }, {0, 1}) {}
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
  EXPECT_EQ(GetMixtureDisplayCoding(), 3);
  graph->RestoreDisplayCoding();
  EXPECT_EQ(GetMixtureDisplayCoding(), 1);
  SetMixtureDisplayCoding(2);
  graph->RestoreDisplayState();
  graph.reset();
  EXPECT_EQ(GetMixtureDisplayCoding(), 2);

  graph = f.Make(kGraphRealContour);
  EXPECT_EQ(GetMixtureDisplayCoding(), 3);
  graph.reset();
  EXPECT_EQ(GetMixtureDisplayCoding(), 2);

  graph = f.Make(kGraphContour);
  EXPECT_EQ(GetMixtureDisplayCoding(), 2);
  EXPECT_EQ(graph->GetSavedDisplayCoding(), -1);
}

TEST(ContourGraphDisplayCoding, AFailedConstructionLeavesTheEarlierCoding) {
  ScopedMixtureCoding scoped(1);
  GraphFixture f;
  f.r.data->SetGraphMethod(kGraphRealContour);
  EXPECT_THROW(ContourGraph(&f.r.holder, nullptr, f.r.data), std::invalid_argument);
  EXPECT_EQ(GetMixtureDisplayCoding(), 1);
}

// ---------------------------------------------------------------- levels

struct LevelFixture {
  // The graph's grid over a + b x0, x0 and x1 over -1 .. 1: range a - b .. a + b.
  LevelFixture(double a, double b) : fn(a, b) {
    graph = f.Make(kGraphContour);
    const OoFactorSettings& s = f.r.data->GetFactorSettings();
    graph->SetGrid(
        0, std::make_unique<OoContourGrid>(20, 20, kPlot, &fn, &s, OoFloatRange(), OoPlotRect{-1.0, -1.0, 1.0, 1.0},
                                           nullptr, OoKeptObjects{}, &progress));
  }
  OoContourLevels& Record() { return f.r.data->GetContourLevels(); }
  std::vector<double> Levels() {
    OoFloatArray levels;
    graph->GetContourLevels(0, levels);
    return std::vector<double>(levels.begin(), levels.end());
  }

  GraphFixture f;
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
  EXPECT_EQ(f.Record().mode, kContourLevelsIncremental);
}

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
  const std::vector<double> levels = f.Levels();
  EXPECT_EQ(f.Record().mode, kContourLevelsAuto);
  ASSERT_FALSE(levels.empty());
  EXPECT_EQ(f.Record().count, static_cast<int>(levels.size()));
  for (const double v : levels) {
    EXPECT_GT(v, 1.0);
    EXPECT_LT(v, 9.0);
  }
}

TEST(ContourGraphLevels, AutomaticLevelsAndTheEvenFallBack) {
  // 52 .. 72: nice step 5, the ticks strictly inside are 55 .. 70.
  LevelFixture f(62.0, 10.0);
  f.Record().mode = kContourLevelsAuto;
  EXPECT_EQ(f.Levels(), (std::vector<double>{55.0, 60.0, 65.0, 70.0}));
  // The fall-back's spacing: 0 + 10 (j + 1) / 5 for j = 0 .. 3.
  LevelFixture g(5.0, 5.0);
  OoFloatArray even;
  g.graph->GetGrid(0)->MakeEvenLevels(even, 4);
  EXPECT_EQ(std::vector<double>(even.begin(), even.end()), (std::vector<double>{2.0, 4.0, 6.0, 8.0}));
}

// ---------------------------------------------------------------- legend, menu, hover

class LegendGraph : public ContourGraph {
 public:
  using ContourGraph::ContourGraph;
  void AddLegendLine(const std::string& text, OoColor, int, std::int32_t) override { lines.push_back(text); }
  std::vector<std::string> lines;
};

TEST(ContourGraphLegend, TheAdjustedIntervalsNote) {
  GraphFixture f;
  f.r.data->SetGraphMethod(kGraphContour);
  LegendGraph graph(&f.r.holder, &f.r.model, f.r.data);
  graph.SetAdjustedIntervals(true);
  graph.BuildLegend();
  ASSERT_GE(graph.lines.size(), 3u);
  const std::vector<std::string> tail(graph.lines.end() - 3, graph.lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"", "* Intervals adjusted for", "  variation in the factors"}));
}

TEST(ContourGraphMenu, TheContourItemsFollowTheBaseItems) {
  GraphFixture f;
  auto graph = f.Make(kGraphContour);
  std::vector<std::string> texts;
  std::vector<int> ids;
  graph->BuildContextMenu(texts, ids, {5000, 5000});
  const auto at = std::find(ids.begin(), ids.end(), 3001);
  ASSERT_NE(at, ids.end());
  ASSERT_LE(at + 3, ids.end());
  EXPECT_EQ(std::vector<int>(at, at + 3), (std::vector<int>{3001, 3002, 3004}));
  const auto t = texts.begin() + (at - ids.begin());
  EXPECT_EQ(std::vector<std::string>(t, t + 3),
            (std::vector<std::string>{"Add flag", "Add contour", "Default view window"}));
  EXPECT_NE(std::find(ids.begin(), at, 3003), at);
}

TEST(ContourGraphHover, TheCursorChangesOnlyInsideTheOutline) {
  GraphFixture f;
  auto graph = f.Make(kGraphContour);
  graph->SetRegionOutline(OoPointArray{{3000, 2000}, {3000, 7000}, {8000, 7000}, {8000, 2000}, {3000, 2000}});
  testsupport::GraphUiRecorder ui;
  EXPECT_TRUE(graph->OnMouseMove({2500, 1500}));  // in the plot, outside the outline
  EXPECT_TRUE(ui.cursors.empty());
  EXPECT_TRUE(graph->OnMouseMove({5000, 5000}));
  EXPECT_EQ(ui.cursors, std::vector<int>{1});
  ui.keysDown.push_back(kKeyControl);
  EXPECT_TRUE(graph->OnMouseMove({5000, 5000}));
  EXPECT_EQ(ui.cursors, (std::vector<int>{1, 4}));
  EXPECT_TRUE(graph->OnMouseMove({100, 100}));  // off the plot
  EXPECT_EQ(ui.cursors, (std::vector<int>{1, 4, 0}));
}

TEST(ContourGraphLabels, APlaceMustLieInsideThePlot) {
  GraphFixture f;
  auto graph = f.Make(kGraphContour);
  EXPECT_TRUE(graph->CanPlaceLabel({2000, 1000, 3000, 1200}));
  EXPECT_FALSE(graph->CanPlaceLabel({1999, 1000, 3000, 1200}));
  EXPECT_FALSE(graph->CanPlaceLabel({8000, 7900, 9041, 8040}));
}

// ---------------------------------------------------------------- scales

TEST(ContourGraphScales, TheScalesFollowTheAxesKind) {
  struct Case {
    std::function<void(testsupport::DesignBuilder&)> make;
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
    ContourGraph graph(&r.holder, &r.model, r.data);
    const TScale* x = graph.GetXScale().get();
    const TScale* y = graph.GetYScale().get();
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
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
        ASSERT_NE(dynamic_cast<const TTwoFacMixScale*>(x), nullptr);
        EXPECT_EQ(x->GetInset(), 0);
        EXPECT_NE(dynamic_cast<const TTransformedScale*>(y), nullptr);
        break;
      case 7:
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
  bool EditGraphPreferenceRecords(void*, int mode, OoLevelSettings* levels,
                                  std::vector<OoAxisSettings>& axes) override {
    modes.push_back(mode);
    for (const auto& axis : axes) titles.push_back(axis.title);
    hadLevels = levels != nullptr;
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
  void OnMessage(std::uint16_t id, void*) override { ids.push_back(id); }
  std::vector<int> ids;
};

struct SheetFixture {
  explicit SheetFixture(bool triangle = false)
      : r(
            triangle
                ? std::function<void(testsupport::DesignBuilder&)>([](testsupport::DesignBuilder& b) { b.Mixture(3); })
                : [](testsupport::DesignBuilder& b) { b.Numeric(2); },
            triangle ? std::vector<int>{0, 1, 2} : std::vector<int>{0, 1}) {
    r.data->SetGraphMethod(kGraphContour);
    graph = std::make_unique<ContourGraph>(&r.holder, &r.model, r.data);
    graph->AddListener(&log);
  }
  ~SheetFixture() { graph->RemoveListener(&log); }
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
    ASSERT_EQ(axes.size(), 3u);
    EXPECT_FALSE(axes[0].switchA);
    EXPECT_TRUE(axes[0].switchC);
    EXPECT_FALSE(axes[2].switchC);
    // Shown ranges of their own, so that reading the records back keeps them.
    for (auto& axis : axes) axis.range = OoFloatRange(0.0, 1.0);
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
    EXPECT_TRUE(f.Axis(factor).switchA);
  }
  EXPECT_EQ(f.log.ids, std::vector<int>{kGraphMsgViewChanged});
}

TEST(ContourGraphSheet, ATinyRangeChangeIsNoChange) {
  SheetFixture f;
  const OoFloatRange before = f.r.data->GetFactorSettings().GetFactorRange(0);
  const double high = f.Axis(0).range.high;
  // 1e-4 of the magnitude is below the 3e-4 tolerance.
  f.hook.edit = [high](OoLevelSettings*, std::vector<OoAxisSettings>& axes) { axes[0].range.high = high * 1.0001; };
  f.graph->EditGraphPreferences();
  EXPECT_EQ(f.hook.titles, (std::vector<std::string>{"X1 Axis", "X2 Axis"}));
  EXPECT_EQ(f.log.ids, std::vector<int>{kGraphMsgViewChanged});
  EXPECT_EQ(f.r.data->GetFactorSettings().GetFactorRange(0).high, before.high);

  f.log.ids.clear();
  f.hook.edit = [](OoLevelSettings*, std::vector<OoAxisSettings>& axes) { axes[0].range = OoFloatRange(-0.5, 0.5); };
  f.graph->EditGraphPreferences();
  EXPECT_EQ(f.log.ids, (std::vector<int>{kGraphMsgFactorSettings, kGraphMsgViewChanged}));
  EXPECT_EQ(f.r.data->GetFactorSettings().GetFactorRange(0).low, -0.5);
  EXPECT_EQ(f.r.data->GetFactorSettings().GetFactorRange(0).high, 0.5);
}

TEST(ContourGraphSheet, StartWithoutStepFallsBackToTheListOrAutomatic) {
  struct Case {
    std::vector<double> levels;
    int mode;
  };
  for (const Case& c : {Case{{2.0, kMissingValue, 4.0}, kContourLevelsManual}, Case{{}, kContourLevelsAuto}}) {
    SheetFixture f;
    f.hook.edit = [&c](OoLevelSettings* levels, std::vector<OoAxisSettings>&) {
      ASSERT_NE(levels, nullptr);
      levels->mode = kContourLevelsIncremental;
      levels->start = 1.0;
      levels->step = kMissingValue;
      levels->levels.assign(c.levels.begin(), c.levels.end());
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
  f.hook.accept = false;
  f.hook.edit = [](OoLevelSettings* levels, std::vector<OoAxisSettings>& axes) {
    axes[0].range = OoFloatRange(-0.5, 0.5);
    axes[0].tickCount = 9;
    levels->mode = kContourLevelsManual;
  };
  f.graph->EditGraphPreferences();
  EXPECT_TRUE(f.log.ids.empty());
  EXPECT_EQ(f.r.data->GetFactorSettings().GetFactorRange(0).low, before.low);
  EXPECT_NE(f.Axis(0).tickCount, 9);
  EXPECT_EQ(f.r.data->GetContourLevels().mode, mode);
}

}  // namespace
