// The normal and half-normal effects plots: their probability ticks, names
// and guide lines. Most cases plot effects set by hand on data without an
// analysis (the data then keeps what it is given); the pictures plot the
// unreplicated 2^4 filtration-rate experiment (Montgomery, Design and
// Analysis of Experiments, Example 6.2) with A C D AC AD selected.
#include "graphs/effects/OoNormalEffectsGraph.h"

#include "analysis/effects/OoEffects.h"
#include "analysis/regression/OoRegressionTerm.h"
#include "analysis/response/OoAnalysisData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/files/OoFileName.h"
#include "drawing/dc/OoDC.h"
#include "drawing/elements/OoLabel.h"
#include "drawing/elements/TRotatingLine.h"
#include "drawing/scales/TScale.h"
#include "factors/filters/OoFilter.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "graphs/effects/CreateEffectsGraph.h"
#include "graphs/effects/EffectsGraphKinds.h"
#include "graphs/optimization/OoBars.h"
#include "graphs/effects/OoEffectsGraphData.h"
#include "graphs/effects/OoHalfNormalEffectsGraph.h"
#include "graphs/effects/OoParetoChartGraph.h"
#include "graphs/effects/TLabeledPointGroup.h"
#include "graphs/tests/GraphTestSupport.h"
#include "model/terms/ModelCodes.h"
#include "model/terms/ModelSelector.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/GraphUiRecorder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/StatusTextRecorder.h"
#include "testsupport/TempConfigFolder.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<double> TicksOf(const TScale& scale) {
  std::vector<double> ticks;
  for (int i = 0; i < scale.GetTickCount(); ++i) ticks.push_back(scale.TickValue(i));
  return ticks;
}

std::vector<double> Values(const OoFloatArray& values) { return std::vector<double>(values.begin(), values.end()); }

class EffectsPlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetGraphPrefs().ResetToDefaults();
    GetGraphPrefs().SetValue(OoGraphPrefs::kRecalcSelection, OoValue(0));
    TLabeledPointGroup::ResetSelectionHint();
  }
  void TearDown() override {
    GetGraphPrefs().ResetToDefaults();
    TLabeledPointGroup::ResetSelectionHint();
    ClearModelCaches(true, true);
  }

  // Data without an analysis: the effects and their plotting positions as given.
  static std::shared_ptr<OoEffectsGraphData> HandData(int kind, const std::vector<double>& effects,
                                                      const std::vector<double>& percents) {
    auto data = std::make_shared<OoEffectsGraphData>(5);
    data->Refresh(nullptr, nullptr, false, false);
    // Without effects the data would take the values for normal quantiles.
    data->tests = false;
    data->graphKind = kind;
    data->graphFlag = true;
    data->values.assign(effects.begin(), effects.end());
    data->signedValues = data->values;
    data->valueRanks.assign(percents.begin(), percents.end());
    return data;
  }

  // The unreplicated filtration experiment, A C D AC AD selected.
  void AnalyseFiltration() {
    const std::vector<double> rates = {45, 71, 48, 65, 68, 60, 80, 65, 43, 100, 45, 104, 75, 86, 70, 96};
    std::vector<std::vector<double>> rows;
    for (int r = 0; r < 16; ++r) {
      std::vector<double> row;
      for (int f = 0; f < 4; ++f) row.push_back(r & (1 << f) ? 1.0 : -1.0);
      rows.push_back(row);
    }
    const char* const full = "Intercept A B C D AB AC AD BC BD CD ABC ABD ACD BCD ABCD";
    const char* const chosen = "Intercept A C D AC AD";
    testsupport::DesignBuilder(m_design)
        .Study(kStudyFactorial)
        .Rows(rows)
        .Responses(1)
        .ResponseValues(0, rates)
        .Build();
    m_design.SetUserModel(OoUserModel(full));
    OoResponse& r = *m_design.GetResponse(0);
    r.curvature = false;
    r.SetAnalysisTraits(*m_design.MakeAnalysisTraits(kModelKindFactorial, -1));
    r.SetModel(OoUserModel(chosen));
    m_design.PrepareAllAnalyses();
    m_analysis = std::make_unique<OoAnalysisData>(&m_design, 0);
    m_analysis->ComputeEffects(OoUserModel(chosen));
    ASSERT_NE(m_analysis->GetEffects(), nullptr);
    OoUserModel master;
    for (const auto& t : m_analysis->GetEffects()->GetTable())
      if (t->IsModelTerm(true)) master.terms.push_back(t->GetTerm());
    m_selector = std::make_shared<ModelSelector>(OoUserModel(chosen), master, OoUserModel(full));
  }
  std::shared_ptr<OoEffectsGraphData> FiltrationData(int kind) {
    auto data = std::make_shared<OoEffectsGraphData>(5);
    data->Refresh(m_analysis->GetEffects(), m_selector, false, false);
    data->graphKind = kind;
    data->graphFlag = true;
    return data;
  }

  // The graph drawn through the cairo back end into a PNG (kept in
  // VQ10_TEST_PNG_DIR when set); answers its path.
  fs::path DrawPng(OoGraph& graph, const std::string& name) {
    const char* kept = std::getenv("VQ10_TEST_PNG_DIR");
    const fs::path file = fs::path(kept ? kept : m_config.Root().string()) / name;
    OoDC dc;
    dc.SetCairo(kDrawingFile, {1000, 1000}, OoFileName(file.string()));
    dc.BackEnd().FillRect(OoRect{0, 0, 10000, 10000}, OoColor(255, 255, 255));
    graph.DrawGraph(dc);
    return file;
  }

  testsupport::TempConfigFolder m_config;
  testsupport::MessageBoxRecorder m_shown;
  testsupport::MainFrameRecorder m_frame;
  testsupport::StatusTextRecorder m_status;
  testsupport::GraphUiRecorder m_ui;
  graphtest::TestHolder m_holder;
  OoDesign m_design;
  std::unique_ptr<OoAnalysisData> m_analysis;
  std::shared_ptr<ModelSelector> m_selector;
};

TEST_F(EffectsPlotTest, NormalTicksWidenBeyondOneAndNinetyNine) {
  // Plotted from 0.7 to 99.4: the eleven fixed ticks, 0.1 and 99.9, one decimal.
  auto data = HandData(0, {-2.0, 0.1, 3.0}, {0.7, 50.0, 99.4});
  OoNormalEffectsGraph graph(&m_holder, data, nullptr);
  EXPECT_EQ(TicksOf(*graph.GetProbabilityScale()),
            (std::vector<double>{0.1, 1, 5, 10, 20, 30, 50, 70, 80, 90, 95, 99, 99.9}));
  EXPECT_EQ(graph.GetProbabilityScale()->GetFilter()->GetFormat().ToText(), "0.0");

  struct Case {
    double lowest;
    double highest;
    std::vector<double> ticks;
  };
  const Case cases[] = {
      {3.3, 96.7, {1, 5, 10, 20, 30, 50, 70, 80, 90, 95, 99}},
      {0.99, 99.0, {0.1, 1, 5, 10, 20, 30, 50, 70, 80, 90, 95, 99}},
      {1.0, 99.01, {1, 5, 10, 20, 30, 50, 70, 80, 90, 95, 99, 99.9}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Values(OoNormalEffectsGraph::ProbabilityTicks(c.lowest, c.highest)), c.ticks) << c.lowest;
}

TEST_F(EffectsPlotTest, HalfNormalTicksByTheHighestProbability) {
  // Highest 97: 0 to 95 and 99, no 99.9.
  auto data = HandData(1, {0.2, 1.0, 3.0}, {16.7, 50.0, 97.0});
  OoHalfNormalEffectsGraph graph(&m_holder, data, nullptr);
  EXPECT_EQ(TicksOf(*graph.GetProbabilityScale()), (std::vector<double>{0, 10, 20, 30, 50, 70, 80, 90, 95, 99}));

  struct Case {
    double highest;
    std::vector<double> ticks;
  };
  const Case cases[] = {
      {95.0, {0, 10, 20, 30, 50, 70, 80, 90, 95}},
      {99.0, {0, 10, 20, 30, 50, 70, 80, 90, 95, 99}},
      {99.5, {0, 10, 20, 30, 50, 70, 80, 90, 95, 99, 99.9}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Values(OoHalfNormalEffectsGraph::ProbabilityTicks(c.highest)), c.ticks) << c.highest;
}

TEST_F(EffectsPlotTest, NamesEffectKindsAndGuideLines) {
  auto normalData = HandData(0, {1.0, 2.0}, {25.0, 75.0});
  normalData->halfNormal = true;
  OoNormalEffectsGraph normal(&m_holder, normalData, nullptr);
  EXPECT_EQ(normal.GetName(), "Normal Plot");
  EXPECT_FALSE(normalData->halfNormal);
  EXPECT_EQ(normalData->effectKey, 0);
  EXPECT_FALSE(normal.IsHalfNormal());
  ASSERT_NE(normal.GetGuideLine(), nullptr);
  EXPECT_EQ(normal.GetGuideLine()->GetTypeName(), "Rotating Line");

  struct Case {
    int stratum;
    const char* name;
  };
  const Case cases[] = {{1, "Half-Normal Plot of Whole-Plot Effects"},
                        {0, "Half-Normal Plot of Subplot Effects"},
                        {5, "Half-Normal Plot"},
                        {2, "Half-Normal Plot"}};
  for (const Case& c : cases) {
    auto data = HandData(1, {1.0, 2.0}, {25.0, 75.0});
    data->stratum = c.stratum;
    OoHalfNormalEffectsGraph half(&m_holder, data, nullptr);
    EXPECT_EQ(half.GetName(), c.name);
    EXPECT_TRUE(half.IsHalfNormal());
    EXPECT_TRUE(data->halfNormal);
    EXPECT_EQ(data->effectKey, 1);
    ASSERT_NE(half.GetGuideLine(), nullptr);
    EXPECT_EQ(half.GetGuideLine()->GetTypeName(), "Half Rotating Line");
  }
  // Shown as normal quantiles of the tests, the half-normal effects are kind 2.
  auto tests = HandData(1, {1.0, 2.0}, {25.0, 75.0});
  tests->tests = true;
  OoHalfNormalEffectsGraph half(&m_holder, tests, nullptr);
  EXPECT_EQ(tests->effectKey, 2);
  // Without the guide-line flag there is no line.
  auto plain = HandData(0, {1.0, 2.0}, {25.0, 75.0});
  plain->graphFlag = false;
  OoNormalEffectsGraph bare(&m_holder, plain, nullptr);
  EXPECT_EQ(bare.GetGuideLine(), nullptr);
}

TEST_F(EffectsPlotTest, NormalGuideLineOfOnePositionOneValueAndNone) {
  auto data = HandData(0, {-1.0, 0.5, 2.0}, {10.0, 50.0, 90.0});
  OoNormalEffectsGraph graph(&m_holder, data, nullptr);
  const TScale& e = *graph.GetEffectScale();
  const TScale& p = *graph.GetProbabilityScale();
  const OoRect plot = graph.GetPlotArea();

  // All three effects at 1.5: the line is upright through the box's middle,
  // from its top to its bottom; the pivot is the median point.
  OoPoint p1{0, 0}, p2{0, 0}, pivot{0, 0};
  graph.PlaceGuideLine(p1, p2, pivot, OoFloatArray{1.5, 1.5, 1.5}, OoFloatArray{20.0, 50.0, 80.0});
  const int x = e.ValueToPosition(1.5, true);
  EXPECT_EQ(p1, (OoPoint{x, p.ValueToPosition(80.0, true)}));
  EXPECT_EQ(p2, (OoPoint{x, p.ValueToPosition(20.0, true)}));
  EXPECT_EQ(pivot, (OoPoint{x, p.ValueToPosition(50.0, true)}));

  // One effect: the pivot is its point, the line upright across the plot.
  p1 = p2 = pivot = OoPoint{0, 0};
  graph.PlaceGuideLine(p1, p2, pivot, OoFloatArray{0.8}, OoFloatArray{70.0});
  const OoPoint point{e.ValueToPosition(0.8, true), p.ValueToPosition(70.0, true)};
  EXPECT_EQ(pivot, point);
  EXPECT_EQ(p1, (OoPoint{point.x, plot.top}));
  EXPECT_EQ(p2, (OoPoint{point.x, plot.bottom}));

  // None: effect 0 at the middle of the probability range.
  p1 = p2 = pivot = OoPoint{0, 0};
  graph.PlaceGuideLine(p1, p2, pivot, OoFloatArray(), OoFloatArray());
  const OoFloatRange range = p.GetRange();
  EXPECT_EQ(pivot, (OoPoint{e.ValueToPosition(0.0, true), p.ValueToPosition((range.low + range.high) / 2, true)}));
  EXPECT_EQ(p1.x, pivot.x);
  EXPECT_EQ(p1.y, plot.top);
  EXPECT_EQ(p2.y, plot.bottom);
}

TEST_F(EffectsPlotTest, NormalGuideLineThroughTwoPointsAndTheEvenMedian) {
  auto data = HandData(0, {-1.0, 0.5, 2.0}, {10.0, 50.0, 90.0});
  OoNormalEffectsGraph graph(&m_holder, data, nullptr);
  const TScale& e = *graph.GetEffectScale();
  const TScale& p = *graph.GetProbabilityScale();
  const auto at = [&](double effect, double percent) {
    return OoPoint{e.ValueToPosition(effect, true), p.ValueToPosition(percent, true)};
  };

  // Two points: the least-squares line runs through both, from the left
  // one to the right one (the fitted y truncated: within a unit).
  OoPoint p1{0, 0}, p2{0, 0}, pivot{0, 0};
  graph.PlaceGuideLine(p1, p2, pivot, OoFloatArray{1.0, -0.5}, OoFloatArray{80.0, 30.0});
  const OoPoint left = at(-0.5, 30.0);
  const OoPoint right = at(1.0, 80.0);
  EXPECT_EQ(p1.x, left.x);
  EXPECT_NEAR(p1.y, left.y, 1);
  EXPECT_EQ(p2.x, right.x);
  EXPECT_NEAR(p2.y, right.y, 1);

  // Four values: the pivot takes the truncated means of the two middle
  // positions along each axis.
  graph.PlaceGuideLine(p1, p2, pivot, OoFloatArray{3.0, -2.0, 1.0, -1.0}, OoFloatArray{90.0, 10.0, 70.0, 30.0});
  EXPECT_EQ(pivot.x, (e.ValueToPosition(-1.0, true) + e.ValueToPosition(1.0, true)) / 2);
  EXPECT_EQ(pivot.y, (p.ValueToPosition(30.0, true) + p.ValueToPosition(70.0, true)) / 2);
}

// The guide line of the same effects with effects along x and upright: the
// ends read back in data units lie on one line.
TEST_F(EffectsPlotTest, GuideLineLiesTheSameWayInBothOrientations) {
  const OoFloatArray effects{-1.2, -0.4, 0.3, 0.6, 1.5};
  const OoFloatArray percents{10.0, 30.0, 50.0, 70.0, 90.0};
  // The ends as (effect, probability axis value) pairs.
  const auto ends = [&](bool effectOnX, bool half) {
    auto data = HandData(half ? 1 : 0, {-2.0, 2.0}, {5.0, 95.0});
    data->effectOnX = effectOnX;
    std::unique_ptr<OoEffectsGraphBase> graph;
    if (half)
      graph = std::make_unique<OoHalfNormalEffectsGraph>(&m_holder, data, nullptr);
    else
      graph = std::make_unique<OoNormalEffectsGraph>(&m_holder, data, nullptr);
    OoFloatArray shown = effects;
    if (half)
      for (double& v : shown) v = std::fabs(v);
    OoPoint p1{0, 0}, p2{0, 0}, pivot{0, 0};
    graph->PlaceGuideLine(p1, p2, pivot, shown, percents);
    const TScale& e = *graph->GetEffectScale();
    const TScale& p = *graph->GetProbabilityScale();
    std::vector<std::pair<double, double>> out;
    for (const OoPoint& end : {p1, p2, pivot}) {
      const int u = effectOnX ? end.x : end.y;
      const int v = effectOnX ? end.y : end.x;
      out.emplace_back(e.PositionToValue(u), p.PositionToValue(v));
    }
    return out;
  };
  for (const bool half : {false, true}) {
    const auto across = ends(true, half);
    const auto upright = ends(false, half);
    // The line through the first two ends of the one form holds both ends
    // of the other; the slope is in axis values per effect.
    const double slope = (across[1].second - across[0].second) / (across[1].first - across[0].first);
    ASSERT_TRUE(std::isfinite(slope));
    for (std::size_t i = 0; i < 2; ++i) {
      const double expected = across[0].second + slope * (upright[i].first - across[0].first);
      EXPECT_NEAR(upright[i].second, expected, 1.0) << half << i;
    }
    if (!half) {
      // The normal plot's pivot is the same median point.
      EXPECT_NEAR(upright[2].first, across[2].first, 0.01);
      EXPECT_NEAR(upright[2].second, across[2].second, 1.0);
    }
  }
}

TEST_F(EffectsPlotTest, HalfNormalGuideLineTurnsAboutTheOrigin) {
  auto data = HandData(1, {0.2, 1.0, 3.0}, {16.7, 50.0, 83.3});
  OoHalfNormalEffectsGraph graph(&m_holder, data, nullptr);
  const TScale& e = *graph.GetEffectScale();
  const TScale& p = *graph.GetProbabilityScale();
  const auto at = [&](double effect, double percent) {
    return OoPoint{e.ValueToPosition(effect, true, true), p.ValueToPosition(percent, true, true)};
  };
  const OoPoint origin = at(0.0, p.GetRange().low);
  const OoRect plot = graph.GetPlotArea();

  // None: straight up from the origin to the plot's top.
  OoPoint p1{0, 0}, p2{0, 0}, pivot{0, 0};
  graph.PlaceGuideLine(p1, p2, pivot, OoFloatArray(), OoFloatArray());
  EXPECT_EQ(p1, origin);
  EXPECT_EQ(p2, (OoPoint{origin.x, plot.top}));
  EXPECT_EQ(pivot, (OoPoint{0, 0}));
  // One value: to its point.
  graph.PlaceGuideLine(p1, p2, pivot, OoFloatArray{1.0}, OoFloatArray{50.0});
  EXPECT_EQ(p1, origin);
  EXPECT_EQ(p2, at(1.0, 50.0));
  // Two values: to the fitted line at the right of their box, that is
  // through the larger one.
  graph.PlaceGuideLine(p1, p2, pivot, OoFloatArray{0.5, 1.5}, OoFloatArray{30.0, 60.0});
  EXPECT_EQ(p1, origin);
  const OoPoint far = at(1.5, 60.0);
  EXPECT_EQ(p2.x, far.x);
  EXPECT_NEAR(p2.y, far.y, 1);

  // Effects upright: the line runs to the right edge, or to the point.
  data = HandData(1, {0.2, 1.0, 3.0}, {16.7, 50.0, 83.3});
  data->effectOnX = false;
  OoHalfNormalEffectsGraph upright(&m_holder, data, nullptr);
  const TScale& ue = *upright.GetEffectScale();
  const TScale& up = *upright.GetProbabilityScale();
  const OoPoint uorigin{up.ValueToPosition(up.GetRange().low, true, true), ue.ValueToPosition(0.0, true)};
  upright.PlaceGuideLine(p1, p2, pivot, OoFloatArray(), OoFloatArray());
  EXPECT_EQ(p1, uorigin);
  EXPECT_EQ(p2, (OoPoint{upright.GetPlotArea().right, uorigin.y}));
  upright.PlaceGuideLine(p1, p2, pivot, OoFloatArray{0.5, 1.5}, OoFloatArray{30.0, 60.0});
  EXPECT_EQ(p2.y, ue.ValueToPosition(1.5, true));
  EXPECT_NEAR(p2.x, up.ValueToPosition(60.0, true, true), 1);
}

// The two plots of the filtration effects through the table of makers: the
// guide line placed by the fit, the plots drawn. Look at them with
// VQ10_TEST_PNG_DIR set.
TEST_F(EffectsPlotTest, FiltrationPlotsThroughTheMakersAndDrawn) {
  AnalyseFiltration();
  InstallEffectsGraphs();
  for (const int kind : {0, 1}) {
    auto data = FiltrationData(kind);
    const std::shared_ptr<OoEffectsGraphBase> graph = CreateEffectsGraph(&m_holder, data, m_selector, nullptr);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetName(), kind == 0 ? "Normal Plot" : "Half-Normal Plot");
    auto line = std::dynamic_pointer_cast<TRotatingLine>(graph->GetGuideLine());
    ASSERT_NE(line, nullptr);
    // The line went where the fit put it, not where it was made.
    EXPECT_NE(line->GetResetFirst(), (OoPoint{2000, 8000}));
    const fs::path file = DrawPng(*graph, kind == 0 ? "normal-effects.png" : "half-normal-effects.png");
    cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
    EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(image);
  }
  // The Pareto chart of the same effects, with its limits.
  const std::shared_ptr<OoEffectsGraphBase> chart =
      CreateEffectsGraph(&m_holder, FiltrationData(2), m_selector, nullptr);
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->GetName(), "Pareto Chart");
  ASSERT_NE(chart->GetBars(), nullptr);
  EXPECT_EQ(chart->GetBars()->GetCount(), 15);
  // The t-values are judged on the 10 residual degrees of freedom of the
  // chosen model (16 runs less 6 terms), not on the full model's none: R
  // qt(0.975, 10) = 2.228139, qt(1 - 0.025 / 15, 10) = 3.827337 (also by
  // bisection on the t density integrated with Simpson's rule in python).
  auto pareto = std::dynamic_pointer_cast<OoParetoChartGraph>(chart);
  ASSERT_NE(pareto, nullptr);
  EXPECT_EQ(pareto->GetErrorDf(), 10);
  EXPECT_NEAR(pareto->GetTValueLimit(), 2.228139, 5e-7);
  EXPECT_NEAR(pareto->GetBonferroniLimit(), 3.827337, 5e-7);
  DrawPng(*chart, "pareto-effects.png");
  SetEffectsGraphMaker(0, nullptr);
  SetEffectsGraphMaker(1, nullptr);
  SetEffectsGraphMaker(2, nullptr);
}

}  // namespace
