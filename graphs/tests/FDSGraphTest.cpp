// The FDS graph: its threshold and fraction with their lines, the legend
// texts, the axis slots, the click and drag that move the threshold, the
// pointer, the point information, the preferences sheet and a picture.
//
// The data: relative variances 0.04, 0.36 and 1 at fractions 0, 0.5 and 1,
// plotted as standard errors 0.2, 0.6 and 1; s = 1.5, 10 residual df,
// alpha 0.05 two-sided: t = qt(0.975, 10) = 2.228139 (R). With d = 2 the
// threshold is 2 / 2.228139 / 1.5 = 0.598407, squared 0.358091.
#include "graphs/evaluation/FDSGraph.h"

#include "design/object/OoDesign.h"
#include "document/files/OoFileName.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/dc/OoDC.h"
#include "drawing/elements/TLine.h"
#include "drawing/elements/TPolyLine.h"
#include "drawing/scales/TScale.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoColor.h"
#include "graphs/evaluation/FDSCurveSet.h"
#include "graphs/evaluation/FDSGraphData.h"
#include "drawing/scales/OoAxisSettings.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/tests/GraphTestSupport.h"
#include "factors/filters/OoFormatFilter.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "preferences/groups/OoRefLineInfo.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/GraphUiRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/process/RefusedPreferenceFile.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using R = OoGraphSettingsRecord;

constexpr double kT10 = 2.228139;  // qt(0.975, 10)

struct FdsFixture {
  FdsFixture() {
    testsupport::DesignBuilder(design).Numeric(2).Responses(1).Build();
    data = std::make_shared<OoModelGraphData>(&design);
    data->SetGraphMethod(kGraphFDS);
    data->SetResponseKind(kShowFds);
    fds = std::make_shared<FDSGraphData>();
    Settings(R::kMean, 2.0);
    fds->fractions = {0.0, 0.5, 1.0};
    fds->values = {0.04, 0.36, 1.0};
    fds->minimum = 0.04;
    fds->average = 0.36;
    fds->maximum = 1.0;
    fds->regionKind = 0;
    fds->radius = 1.0;
    fds->pointCount = 100;
  }
  // Error type and its d, s = 1.5, 10 df; the tolerance width from them.
  void Settings(std::int32_t kind, double d, double scale = 1.0, double population = kMissingValue) {
    R settings;
    settings.SetErrorType(kind);
    settings.SetSigma(1.5);
    settings.SetVarianceScale(scale);
    settings.SetPopulation(population);
    settings.SetErrorDf(10);
    settings.RecomputeCriticalT();
    settings.SetDelta(kind, d);
    fds->SetSettings(settings);
  }
  void Variance(bool on) {
    fds->showVariance = on ? 1 : 0;
    fds->showInterval = on ? 0 : 1;
  }
  std::unique_ptr<FDSGraph> Make() {
    holder.ClearLegend();
    auto* graph = dynamic_cast<FDSGraph*>(CreateFDSGraph(&holder, data, fds, lines));
    return std::unique_ptr<FDSGraph>(graph);
  }
  std::vector<std::string> Legend(FDSGraph& graph) {
    holder.ClearLegend();
    graph.BuildLegend();
    return graphtest::LegendTexts(holder);
  }

  OoDesign design;
  std::shared_ptr<OoModelGraphData> data;
  std::shared_ptr<FDSGraphData> fds;
  graphtest::TestHolder holder;
  OoRefLineInfo lines;
};

bool Has(const std::vector<std::string>& texts, const std::string& text) {
  for (const auto& t : texts)
    if (t == text) return true;
  return false;
}

// The x value of a line's position through the graph's x scale.
double FractionOfLine(const FDSGraph& graph) {
  return graph.GetXScale()->PositionToValue(graph.GetFractionLine()->GetFirst().x);
}

}  // namespace

TEST(FDSGraph, NameHelpTitlesAndTheConstructionOrder) {
  FdsFixture f;
  const auto graph = f.Make();
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->GetName(), "FDS");
  EXPECT_EQ(graph->GetHelpId(), 10811);
  EXPECT_EQ(f.data->GetFdsData(), f.fds);
  EXPECT_EQ(f.data->GetText(kTextXAxis), "Fraction of Design Space");
  EXPECT_EQ(f.data->GetText(kTextYAxis), "Std Error Mean");
  // The one curve, selected, in the FDS line colour.
  ASSERT_NE(graph->GetSelectedCurve(), nullptr);
  EXPECT_EQ(graph->GetSelectedCurve()->GetName(), "FDS");
  EXPECT_EQ(graph->GetSelectedCurve()->GetPoints().size(), 3u);
  EXPECT_EQ(graph->GetSelectedCurve()->GetColor(), GetColorPrefs().GetColor(OoColorPrefs::kFDSLineColor));
  // The x record made new: "X Axis", 0 to 1, the FDS format.
  const OoAxisSettings& x = f.data->GetFdsXAxisSettings();
  EXPECT_EQ(x.title, "X Axis");
  EXPECT_EQ(x.range, OoFloatRange(0.0, 1.0));
  EXPECT_EQ(x.GetFilterFormat().ToText(), OoMathPrefs::GetFDSFormat().ToText());
  // No wheel zoom.
  OoMouseEvent wheel;
  EXPECT_FALSE(graph->OnMouseWheel(wheel, {5000, 5000}));
  // The points copied.
  const OoZRArray<OoPoint> copied = CopyPolyLinePoints(*graph->GetSelectedCurve());
  ASSERT_EQ(copied.size(), 3u);
  EXPECT_EQ(copied[2], graph->GetSelectedCurve()->GetPoints()[2]);
}

TEST(FDSGraph, TheThresholdFromDTAndS) {
  FdsFixture f;
  EXPECT_NEAR(f.fds->GetSettings().GetCriticalT(), kT10, 1e-6);
  {
    const auto graph = f.Make();
    EXPECT_NEAR(f.data->GetFdsThreshold(), 0.598407, 1e-6);
    ASSERT_NE(graph->GetThresholdLine(), nullptr);
    EXPECT_NEAR(graph->GetYScale()->PositionToValue(graph->GetThresholdLine()->GetFirst().y), 0.598407, 2e-4);
  }
  // With the variance switch (the interval switch left on) it is squared.
  f.fds->showVariance = 1;
  f.fds->showInterval = 1;
  f.Make();
  EXPECT_NEAR(f.data->GetFdsThreshold(), 0.358091, 1e-6);
  // Without the interval switch, or without d, no threshold and no fraction.
  f.fds->showInterval = 0;
  {
    const auto graph = f.Make();
    EXPECT_TRUE(IsMissing(f.data->GetFdsThreshold()));
    EXPECT_TRUE(IsMissing(f.data->GetFdsFraction()));
    EXPECT_EQ(graph->GetThresholdLine(), nullptr);
    EXPECT_EQ(graph->GetFractionLine(), nullptr);
  }
  f.Variance(false);
  f.Settings(R::kMean, kMissingValue);
  f.Make();
  EXPECT_TRUE(IsMissing(f.data->GetFdsThreshold()));
}

// A saved design may hold both switches with a variance scale: the curve is
// the variance times the scale, 4 x (0.04, 0.36, 1) = (0.16, 1.44, 4), and
// the threshold comes in the same units, (2 / (t s))^2 x 4 = 1.43236256317
// (R: (2 / (qt(0.975, 10) * 1.5))^2 * 4); it meets the curve at
// 0.5 x (1.43236 - 0.16) / (1.44 - 0.16) = 0.497 of the space (linear
// between the points).
TEST(FDSGraph, AScaledVarianceThresholdIsInTheCurvesUnits) {
  FdsFixture f;
  f.Settings(R::kMean, 2.0, 4.0);
  f.fds->showVariance = 1;
  f.fds->showInterval = 1;
  const auto graph = f.Make();
  EXPECT_NEAR(f.data->GetFdsThreshold(), 1.43236256317, 1e-9);
  EXPECT_NEAR(f.data->GetFdsFraction(), 0.497, 0.005);
}

// Each case gives the threshold asked for through d = threshold x t x s.
TEST(FDSGraph, TheFractionWhereTheCurveReachesTheThreshold) {
  const struct {
    const char* what;
    double threshold;
    double fraction;  // the negative missing value: below the range
    bool horizontal;
    bool vertical;
  } cases[] = {
      // 0.2 + (0.6 - 0.2) x (fraction / 0.5): 0.4 at 0.25.
      {"on the first segment", 0.4, 0.25, true, true},
      // 0.6 + 0.4 x (fraction - 0.5) / 0.5: 0.8 at 0.75.
      {"on the second segment", 0.8, 0.75, true, true},
      // Far below the curve's first value: below, shown as 0.
      {"below the curve", 0.1, -kMissingValue, true, false},
      // Above the y range 0..1: the fraction is missing, shown as 1.
      {"above the range", 1.5, kMissingValue, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FdsFixture f;
    f.Settings(R::kMean, c.threshold * kT10 * 1.5);
    const auto graph = f.Make();
    EXPECT_EQ(graph->GetYRange(), OoFloatRange(0.0, 1.0));
    EXPECT_NEAR(f.data->GetFdsThreshold(), c.threshold, 1e-6);
    if (IsMissing(c.fraction) || c.fraction == -kMissingValue)
      EXPECT_EQ(f.data->GetFdsFraction(), c.fraction);
    else
      EXPECT_NEAR(f.data->GetFdsFraction(), c.fraction, 0.001);
    EXPECT_EQ(graph->GetThresholdLine() != nullptr, c.horizontal);
    EXPECT_EQ(graph->GetFractionLine() != nullptr, c.vertical);
    if (c.vertical) {
      EXPECT_NEAR(FractionOfLine(*graph), c.fraction, 0.001);
      EXPECT_EQ(graph->GetFractionLine()->GetFirst().y, graph->GetPlotArea().bottom);
      EXPECT_EQ(graph->GetFractionLine()->GetSecond().y, graph->GetPlotArea().top);
      EXPECT_EQ(graph->GetFractionLine()->GetColor(), GetColorPrefs().GetColor(OoColorPrefs::kVerticalFDSLineColor));
    }
    if (c.horizontal) {
      EXPECT_EQ(graph->GetThresholdLine()->GetFirst().x, graph->GetPlotArea().left);
      EXPECT_EQ(graph->GetThresholdLine()->GetSecond().x, graph->GetPlotArea().right);
      EXPECT_EQ(graph->GetThresholdLine()->GetColor(), GetColorPrefs().GetColor(OoColorPrefs::kHorizontalFDSLineColor));
    }
    const std::vector<std::string> legend = f.Legend(*graph);
    if (c.fraction == -kMissingValue) {
      EXPECT_TRUE(Has(legend, "FDS = 0.00"));
    }
    if (IsMissing(c.fraction)) {
      EXPECT_TRUE(Has(legend, "FDS = 1.00"));
    }
  }
}

// One logical unit of the y axis is 1 / (its length) of the range 0..1: a
// threshold half a unit under the first value 0.2 still reads fraction 0;
// two units under it is below the curve.
TEST(FDSGraph, AThresholdJustBelowTheFirstValue) {
  FdsFixture f;
  const auto probe = f.Make();
  const double unit = probe->GetYScale()->PositionToValue(0) - probe->GetYScale()->PositionToValue(1);
  ASSERT_GT(unit, 0.0);
  const struct {
    double below;
    double fraction;
  } cases[] = {{0.5, 0.0}, {2.0, -kMissingValue}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.below);
    f.Settings(R::kMean, (0.2 - c.below * unit) * kT10 * 1.5);
    f.data->SetFdsFraction(kMissingValue);
    f.Make();
    EXPECT_EQ(f.data->GetFdsFraction(), c.fraction);
  }
}

// A first segment level with the threshold does not cross it: the fraction
// is the one at the middle of the segment, 0.25.
TEST(FDSGraph, AThresholdOnALevelSegmentTakesItsMiddle) {
  FdsFixture f;
  const double d = 0.6 * kT10 * 1.5;
  f.Settings(R::kMean, d);
  // The threshold as d / t / s, the curve's first two values equal to it.
  const double computed = d / f.fds->GetSettings().GetCriticalT() / 1.5;
  PolyLineCurveSet curves;
  BuildFDSCurveSet(curves, *f.fds);
  curves.responses[0] = OoFloatArray{computed, computed, 1.0};
  FDSGraph graph(&f.holder, curves, f.data, f.fds, f.lines);
  EXPECT_NEAR(f.data->GetFdsThreshold(), 0.6, 1e-6);
  EXPECT_NEAR(f.data->GetFdsFraction(), 0.25, 0.001);
}

TEST(FDSGraph, TheLegendOfTheMeanKind) {
  FdsFixture f;
  f.fds->minimum = 0.2;
  f.fds->average = 0.25;
  const auto graph = f.Make();
  const std::vector<std::string> legend = f.Legend(*graph);
  ASSERT_GE(legend.size(), 2u);
  EXPECT_NE(legend[0].find(" Software"), std::string::npos);
  // sqrt(0.2) = 0.447, sqrt(0.25) = 0.5, sqrt(1) = 1; the fraction at
  // 0.598407: 0.5 x (0.598407 - 0.2) / 0.4 = 0.498.
  const std::vector<std::string> rest(legend.begin() + 1, legend.end());
  EXPECT_EQ(rest, (std::vector<std::string>{"", "Min Std Error Mean: 0.447", "Avg Std Error Mean: 0.500",
                                            "Max Std Error Mean: 1.000", "Cuboidal", "radius = 1", "Points = 100",
                                            "t(0.05/2,10) = 2.22814", "d = 2, s = 1.5", "FDS = 0.50",
                                            "Std Error Mean = 0.598"}));
  EXPECT_EQ(f.holder.GetLegend().GetFdsValue(), 2);
  const auto& entries = f.holder.GetLegend().GetEntries();
  EXPECT_EQ(entries[10].color, GetColorPrefs().GetColor(OoColorPrefs::kVerticalFDSLineColor));
  EXPECT_EQ(entries[11].color, GetColorPrefs().GetColor(OoColorPrefs::kHorizontalFDSLineColor));
  EXPECT_EQ(entries[4].color, StandardColor(1));
}

TEST(FDSGraph, TheLegendByKindRegionAndSwitches) {
  {
    SCOPED_TRACE("difference of two predictions, constrained region");
    FdsFixture f;
    f.Settings(R::kDiff, 2.0);
    f.fds->regionKind = 2;
    f.fds->pointCount = 40;
    const auto graph = f.Make();
    EXPECT_EQ(graph->GetCurves().kindName, "FPDS Graph");
    EXPECT_EQ(f.data->GetText(kTextXAxis), "Fraction of Paired Design Space");
    const std::vector<std::string> legend = f.Legend(*graph);
    EXPECT_TRUE(Has(legend, "Constrained"));
    EXPECT_FALSE(Has(legend, "radius = 1"));
    EXPECT_TRUE(Has(legend, "Pairs = 40"));
    EXPECT_TRUE(Has(legend, "FPDS = 0.50"));
    EXPECT_TRUE(Has(legend, "Std Error Diff = 0.598"));
  }
  {
    SCOPED_TRACE("spherical");
    FdsFixture f;
    f.fds->regionKind = 1;
    f.fds->radius = 1.5;
    const auto graph = f.Make();
    const std::vector<std::string> legend = f.Legend(*graph);
    EXPECT_TRUE(Has(legend, "Spherical"));
    EXPECT_TRUE(Has(legend, "radius = 1.5"));
  }
  {
    SCOPED_TRACE("variances scaled by 8: 0.04 x 8 = 0.32, 1 x 8 = 8");
    FdsFixture f;
    f.Settings(R::kMean, 2.0, 8.0);
    f.Variance(true);
    const auto graph = f.Make();
    const std::vector<std::string> legend = f.Legend(*graph);
    EXPECT_TRUE(Has(legend, "Min Scaled Variance Mean: 0.320"));
    EXPECT_TRUE(Has(legend, "Max Scaled Variance Mean: 8.000"));
    EXPECT_TRUE(Has(legend, "n = 8"));
    // No interval switch: no t line.
    EXPECT_FALSE(Has(legend, "t(0.05/2,10) = 2.22814"));
    EXPECT_EQ(graph->GetYRange().high, 8.0);
  }
  {
    SCOPED_TRACE("variances unscaled");
    FdsFixture f;
    f.Variance(true);
    const auto graph = f.Make();
    const std::vector<std::string> legend = f.Legend(*graph);
    EXPECT_TRUE(Has(legend, "Min Variance Mean: 0.040"));
    for (const auto& text : legend) EXPECT_NE(text.rfind("n = ", 0), 0u) << text;
  }
  {
    SCOPED_TRACE("no residual df");
    FdsFixture f;
    R settings = f.fds->GetSettings();
    settings.SetErrorDf(0);
    settings.RecomputeCriticalT();
    f.fds->SetSettings(settings);
    const auto graph = f.Make();
    const std::vector<std::string> legend = f.Legend(*graph);
    ASSERT_TRUE(Has(legend, "Cannot calculate t: 0 DF"));
    for (const auto& entry : f.holder.GetLegend().GetEntries())
      if (entry.text == "Cannot calculate t: 0 DF") {
        EXPECT_EQ(entry.color, StandardColor(5));
      }
    EXPECT_EQ(graph->GetThresholdLine(), nullptr);
  }
  for (const auto& [population, text] :
       std::vector<std::pair<double, std::string>>{{0.9, "P = 0.90"}, {0.95, "P = 0.95"}}) {
    SCOPED_TRACE("tolerance, P = " + text);
    FdsFixture f;
    f.Settings(R::kTolerance, 2.0, 1.0, population);
    const auto graph = f.Make();
    const std::vector<std::string> legend = f.Legend(*graph);
    EXPECT_TRUE(Has(legend, text));
    // No quantity word for the tolerance multiplier.
    bool summary = false;
    for (const auto& t : legend) summary = summary || t.rfind("Min Tolerance: ", 0) == 0;
    EXPECT_TRUE(summary);
  }
}

TEST(FDSGraph, TheAxisSlots) {
  FdsFixture f;
  const auto graph = f.Make();
  EXPECT_EQ(graph->GetResponseAxisKey(), 2);
  graph->SetXRange(-0.2, 1.3);
  EXPECT_EQ(graph->GetXRange(), OoFloatRange(0.0, 1.0));
  // While x shows 0 to 1, y stays.
  graph->SetYRange(0.0, 5.0);
  EXPECT_EQ(graph->GetYRange(), OoFloatRange(0.0, 1.0));
  graph->SetXRange(0.2, 0.8);
  EXPECT_EQ(graph->GetXRange(), OoFloatRange(0.2, 0.8));
  graph->SetYRange(0.0, 5.0);
  EXPECT_EQ(graph->GetYRange(), OoFloatRange(0.0, 5.0));
  EXPECT_EQ(graph->GetDefaultXRange(), OoFloatRange(0.0, 1.0));
  EXPECT_EQ(graph->GetDefaultYRange(), OoFloatRange(0.0, 1.0));
  graph->ResetAxisRanges();
  EXPECT_EQ(graph->GetXRange(), OoFloatRange(0.0, 1.0));
  EXPECT_EQ(graph->GetYRange(), OoFloatRange(0.0, 1.0));
  // The key by error type and variance switch.
  f.Settings(R::kTolerance, 2.0);
  EXPECT_EQ(f.Make()->GetResponseAxisKey(), 5);
  f.Settings(R::kPred, 2.0);
  f.Variance(true);
  EXPECT_EQ(f.Make()->GetResponseAxisKey(), 7);
  // The default y range: 0 to max(1, plotted maximum): sqrt(4) = 2.
  FdsFixture g;
  g.fds->maximum = 4.0;
  EXPECT_EQ(g.Make()->DefaultYRange(), OoFloatRange(0.0, 2.0));
  g.fds->maximum = 0.25;
  EXPECT_EQ(g.Make()->DefaultYRange(), OoFloatRange(0.0, 1.0));
}

TEST(FDSGraph, AClickOnTheCurveMovesTheThreshold) {
  FdsFixture f;
  const auto graph = f.Make();
  graphtest::MessageLog log;
  graph->AddListener(&log);
  // The pointer on the first segment at fraction 0.25, standard error 0.4.
  const OoPoint at{graph->GetXScale()->ValueToPosition(0.25, true), graph->GetYScale()->ValueToPosition(0.4, true)};
  OoMouseEvent press;
  press.kind = kMouseLeftPress;
  press.point = at;
  EXPECT_TRUE(graph->OnMouseEvent(press));
  EXPECT_EQ(log.ids, (std::vector<int>{kGraphMsgFdsChanged, kGraphMsgViewChanged}));
  EXPECT_NEAR(f.data->GetFdsThreshold(), 0.4, 0.001);
  EXPECT_NEAR(f.data->GetFdsFraction(), 0.25, 0.001);
  // d = t x threshold x s = 2.228139 x 0.4 x 1.5 = 1.336883.
  EXPECT_NEAR(f.fds->GetSettings().GetDelta(R::kMean), 1.336883, 0.003);
  EXPECT_EQ(f.fds->halfWidth, f.fds->GetSettings().GetDelta(R::kMean));
  // A drag is a press.
  log.ids.clear();
  press.kind = kMouseDragMove;
  press.point = {graph->GetXScale()->ValueToPosition(0.75, true), graph->GetYScale()->ValueToPosition(0.8, true)};
  EXPECT_TRUE(graph->OnMouseEvent(press));
  EXPECT_EQ(log.ids, (std::vector<int>{kGraphMsgFdsChanged, kGraphMsgViewChanged}));
  EXPECT_NEAR(f.data->GetFdsThreshold(), 0.8, 0.001);
  // A double click is refused.
  log.ids.clear();
  press.kind = kMouseLeftDoubleClick;
  EXPECT_FALSE(graph->OnMouseEvent(press));
  EXPECT_TRUE(log.ids.empty());
  // Left of the curve's first point: the values there.
  press.kind = kMouseLeftPress;
  press.point = {graph->GetPlotArea().left, graph->GetYScale()->ValueToPosition(0.1, true)};
  const OoPoint first = graph->GetSelectedCurve()->GetPoints()[0];
  ASSERT_LT(press.point.x, first.x);
  EXPECT_TRUE(graph->OnMouseEvent(press));
  EXPECT_NEAR(f.data->GetFdsFraction(), 0.0, 0.001);
  EXPECT_NEAR(f.data->GetFdsThreshold(), 0.2, 0.001);
  // Above and right of the curve's last point: the values there.
  press.point = {graph->GetPlotArea().right - 1, graph->GetPlotArea().top};
  EXPECT_TRUE(graph->OnMouseEvent(press));
  EXPECT_NEAR(f.data->GetFdsFraction(), 1.0, 0.001);
  EXPECT_NEAR(f.data->GetFdsThreshold(), 1.0, 0.001);
}

// A click as far across from the segment's first point as up from it (the
// curve read at its x and at its y equally near) still reads the curve: at
// the clicked fraction, on the first segment SE = 0.2 + 0.8 fraction.
TEST(FDSGraph, AClickAsFarAcrossAsUpFromAPointReadsTheCurveAtItsFraction) {
  FdsFixture f;
  const auto graph = f.Make();
  const auto& points = graph->GetSelectedCurve()->GetPoints();
  ASSERT_EQ(points.size(), 3u);
  const int step = std::min(points[1].x - points[0].x, points[0].y - points[1].y) / 2;
  ASSERT_GT(step, 0);
  OoMouseEvent press;
  press.kind = kMouseLeftPress;
  press.point = {points[0].x + step, points[0].y - step};
  EXPECT_TRUE(graph->OnMouseEvent(press));
  const double fraction = graph->GetXScale()->PositionToValue(press.point.x);
  EXPECT_NEAR(f.data->GetFdsFraction(), fraction, 0.002);
  const double standardError = 0.2 + 0.8 * fraction;
  EXPECT_NEAR(f.data->GetFdsThreshold(), standardError, 0.002);
  // d = t x threshold x s.
  EXPECT_NEAR(f.fds->GetSettings().GetDelta(R::kMean), kT10 * standardError * 1.5, 0.01);
}

// A curve that starts upright (two points at fraction 0, standard errors 0.2
// and 0.6): a click on its first point reads that point, fraction 0 and
// standard error 0.2, d = t x 0.2 x s.
TEST(FDSGraph, AClickOnTheFootOfAnUprightFirstSegmentReadsThatPoint) {
  FdsFixture f;
  f.fds->fractions = {0.0, 0.0, 1.0};
  const auto graph = f.Make();
  const auto& points = graph->GetSelectedCurve()->GetPoints();
  ASSERT_EQ(points.size(), 3u);
  ASSERT_EQ(points[0].x, points[1].x);
  OoMouseEvent press;
  press.kind = kMouseLeftPress;
  press.point = points[0];
  ASSERT_TRUE(graph->IsInPlotArea(press.point));
  EXPECT_TRUE(graph->OnMouseEvent(press));
  EXPECT_NEAR(f.data->GetFdsFraction(), 0.0, 0.002);
  EXPECT_NEAR(f.data->GetFdsThreshold(), 0.2, 0.002);
  EXPECT_NEAR(f.fds->GetSettings().GetDelta(R::kMean), kT10 * 0.2 * 1.5, 0.01);
}

TEST(FDSGraph, AClickOutsideClearsBothLinesOnce) {
  FdsFixture f;
  const auto graph = f.Make();
  ASSERT_NE(graph->GetThresholdLine(), nullptr);
  ASSERT_NE(graph->GetFractionLine(), nullptr);
  const OoGraphic* lines[] = {graph->GetThresholdLine().get(), graph->GetFractionLine().get()};
  graphtest::MessageLog log;
  graph->AddListener(&log);
  OoMouseEvent press;
  press.kind = kMouseLeftPress;
  press.point = {graph->GetXScale()->ValueToPosition(0.25, true), graph->GetYScale()->ValueToPosition(0.4, true)};
  EXPECT_TRUE(graph->OnMouseEvent(press));
  log.ids.clear();
  press.point = {graph->GetPlotArea().right + 100, graph->GetPlotArea().bottom + 100};
  EXPECT_FALSE(graph->OnMouseEvent(press));
  EXPECT_EQ(log.ids, std::vector<int>{kGraphMsgViewChanged});
  EXPECT_TRUE(IsMissing(f.data->GetFdsThreshold()));
  EXPECT_TRUE(IsMissing(f.data->GetFdsFraction()));
  EXPECT_EQ(graph->GetThresholdLine(), nullptr);
  EXPECT_EQ(graph->GetFractionLine(), nullptr);
  for (const auto& g : graph->GetGraphics())
    for (const OoGraphic* line : lines) EXPECT_NE(g.get(), line);
  log.ids.clear();
  EXPECT_FALSE(graph->OnMouseEvent(press));
  EXPECT_TRUE(log.ids.empty());
  // Without the interval switch a click in the plot is no threshold either.
  f.Variance(true);
  const auto variance = f.Make();
  graphtest::MessageLog quiet;
  variance->AddListener(&quiet);
  press.point = {5000, 5000};
  EXPECT_FALSE(variance->OnMouseEvent(press));
  EXPECT_TRUE(quiet.ids.empty());
}

TEST(FDSGraph, ThePointerAndThePointInformation) {
  FdsFixture f;
  const auto graph = f.Make();
  testsupport::GraphUiRecorder ui;
  const OoRect plot = graph->GetPlotArea();
  EXPECT_TRUE(graph->OnMouseMove({plot.left + 50, plot.top + 50}));
  ASSERT_FALSE(ui.cursors.empty());
  EXPECT_EQ(ui.cursors.back(), kCursorCross);
  EXPECT_FALSE(graph->OnMouseMove({plot.right + 200, plot.bottom + 200}));
  EXPECT_EQ(ui.cursors.back(), kCursorArrow);

  const struct {
    std::int32_t kind;
    bool variance;
    bool interval;
    const char* name;  // null: no row
  } cases[] = {
      {R::kMean, false, true, "SE Mean"},  {R::kPred, false, true, "SE Pred"},
      {R::kDiff, false, true, "SE Diff"},  {R::kTolerance, false, true, "TI Multiplier"},
      {R::kMean, true, false, "Var Mean"}, {R::kPred, true, false, "Var Pred"},
      {R::kDiff, true, false, "Var Diff"}, {R::kTolerance, true, false, nullptr},
      {R::kMean, false, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name ? c.name : "none");
    FdsFixture g;
    g.Settings(c.kind, 2.0);
    g.fds->showVariance = c.variance ? 1 : 0;
    g.fds->showInterval = c.interval ? 1 : 0;
    const auto made = g.Make();
    auto record = std::make_shared<OoFlagInfo>();
    std::vector<OoFlagRowKey> rows;
    OoMouseEvent event;
    event.point = {made->GetXScale()->ValueToPosition(0.3, true), 5000};
    made->GetPointInfoRows(OoFloatArray(), record, event, rows);
    if (!c.name) {
      EXPECT_TRUE(rows.empty());
      continue;
    }
    ASSERT_EQ(rows, (std::vector<OoFlagRowKey>{{12, 0}}));
    const OoFlagRow* row = record->FindRow({12, 0});
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->label, c.name);
    EXPECT_NEAR(row->value, 0.3, 0.001);
  }
}

namespace {

// Edits the records the sheet is given, as a user would.
class SheetAnswer : public testsupport::GraphUiRecorder {
 public:
  bool EditGraphPreferenceRecords(void*, int mode, OoLevelSettings*, std::vector<OoAxisSettings>& axes) override {
    modes.push_back(mode);
    offered = axes;
    if (edit) edit(axes);
    return answer;
  }
  bool answer = false;
  std::function<void(std::vector<OoAxisSettings>&)> edit;
  std::vector<int> modes;
  std::vector<OoAxisSettings> offered;
};

}  // namespace

TEST(FDSGraph, ThePreferencesSheetSavesTheFdsFormat) {
  testsupport::TempConfigFolder folder{"vq10-fds-sheet"};
  const std::string savedFormat = GetMathPrefs().GetText(OoMathPrefs::kFDSFormat);
  FdsFixture f;
  const auto graph = f.Make();
  graphtest::MessageLog log;
  graph->AddListener(&log);
  SheetAnswer ui;
  // Cancelled: nothing stored, nothing sent.
  EXPECT_TRUE(graph->OnCommand(kCommandGraphPreferences));
  ASSERT_EQ(ui.modes, std::vector<int>{1});
  ASSERT_EQ(ui.offered.size(), 2u);
  EXPECT_EQ(ui.offered[0].title, "X Axis");
  EXPECT_EQ(ui.offered[0].label, "Fraction of Design Space");
  EXPECT_EQ(ui.offered[1].label, "Std Error Mean");
  EXPECT_EQ(ui.offered[1].range, graph->GetYScale()->GetRange());
  EXPECT_TRUE(log.ids.empty());

  ui.answer = true;
  ui.edit = [](std::vector<OoAxisSettings>& axes) {
    OoFormat three;
    three.Parse("0.000");
    axes[0].SetFilter(MakeFormatFilter(three), false);
    axes[0].label = "Share of the region";
    axes[1].label = "Error";
    axes[1].range = OoFloatRange(0.0, 2.0);
  };
  EXPECT_TRUE(graph->OnCommand(kCommandGraphPreferences));
  EXPECT_EQ(log.ids, (std::vector<int>{kGraphMsgFdsChanged, kGraphMsgViewChanged}));
  EXPECT_EQ(GetMathPrefs().GetText(OoMathPrefs::kFDSFormat), "0.000");
  EXPECT_EQ(f.data->GetText(kTextXAxis), "Share of the region");
  EXPECT_EQ(f.data->GetText(kTextYAxis), "Error");
  EXPECT_EQ(f.data->GetFdsXAxisSettings().GetFilterFormat().ToText(), "0.000");
  EXPECT_EQ(graph->GetYRange(), OoFloatRange(0.0, 2.0));
  // Saved: the math table read anew from the folder holds the format.
  GetMathPrefs().SetValue(OoMathPrefs::kFDSFormat, OoValue(savedFormat));
  GetMathPrefs().Load();
  EXPECT_EQ(GetMathPrefs().GetText(OoMathPrefs::kFDSFormat), "0.000");
  GetMathPrefs().SetValue(OoMathPrefs::kFDSFormat, OoValue(savedFormat));

  // The tolerance multiplier never shows variances: the switch goes off and
  // the interval switch on.
  FdsFixture t;
  t.Settings(R::kTolerance, 2.0);
  t.Variance(true);
  const auto tolerance = t.Make();
  ui.edit = nullptr;
  EXPECT_TRUE(tolerance->OnCommand(kCommandGraphPreferences));
  EXPECT_EQ(t.fds->showVariance, 0);
  EXPECT_EQ(t.fds->showInterval, 1);
}

// A preference file that refuses the write: each OK of the sheet tells it
// once, with the file's path, and the graph and the math table still take the
// format.
TEST(FDSGraph, AFormatThePreferenceFileRefusesIsToldAtEachOkAndStillTaken) {
  testsupport::TempConfigFolder folder{"vq10-fds-refused"};
  const std::string savedFormat = GetMathPrefs().GetText(OoMathPrefs::kFDSFormat);
  FdsFixture f;
  const auto graph = f.Make();
  SheetAnswer ui;
  ui.answer = true;
  ui.edit = [](std::vector<OoAxisSettings>& axes) {
    OoFormat three;
    three.Parse("0.000");
    axes[0].SetFilter(MakeFormatFilter(three), false);
  };
  testsupport::MessageBoxRecorder boxes;
  {
    const testsupport::RefusedPreferenceFile refused(folder.Root().string(), {&GetMathPrefs()});
    for (int ok = 1; ok <= 2; ++ok) {
      EXPECT_TRUE(graph->OnCommand(kCommandGraphPreferences));
      EXPECT_EQ(boxes.Ids(), std::vector<int>(static_cast<std::size_t>(ok), kMsgCannotWrite));
    }
    for (const std::string& text : boxes.Texts())
      EXPECT_EQ(text.rfind("Can't write to " + refused.Path() + ". ", 0), 0u) << text;
    EXPECT_EQ(GetMathPrefs().GetText(OoMathPrefs::kFDSFormat), "0.000");
    EXPECT_EQ(f.data->GetFdsXAxisSettings().GetFilterFormat().ToText(), "0.000");
  }
  GetMathPrefs().SetValue(OoMathPrefs::kFDSFormat, OoValue(savedFormat));
}

// The graph with its legend in a picture (kept in VQ10_TEST_PNG_DIR when set).
TEST(FDSGraph, APictureOfTheGraphAndItsLegend) {
  testsupport::TempConfigFolder folder{"vq10-fds-png"};
  const char* kept = std::getenv("VQ10_TEST_PNG_DIR");
  const fs::path png = (kept ? fs::path(kept) : fs::path(folder.Root().string())) / "fds.png";
  FdsFixture f;
  // v = (1 + a^2 + b^2) / 8 on a 101 x 101 grid of the square, sorted: the
  // value at or below which each fraction of the points lies.
  std::vector<double> v;
  for (int i = 0; i <= 100; ++i)
    for (int j = 0; j <= 100; ++j) {
      const double a = -1 + i / 50.0;
      const double b = -1 + j / 50.0;
      v.push_back((1 + a * a + b * b) / 8);
    }
  std::sort(v.begin(), v.end());
  f.fds->fractions.clear();
  f.fds->values.clear();
  for (int k = 0; k <= 50; ++k) {
    f.fds->fractions.push_back(k / 50.0);
    f.fds->values.push_back(v[static_cast<std::size_t>(k * (v.size() - 1) / 50)]);
  }
  f.fds->minimum = 0.125;
  f.fds->average = 0.2083;
  f.fds->maximum = 0.375;
  f.Settings(R::kMean, 0.5 * kT10 * 1.5);
  graphtest::TestHolder holder({0, 0, 1000, 800});
  holder.SetLegendVisible(true);
  auto* graph = CreateFDSGraph(&holder, f.data, f.fds, f.lines);
  ASSERT_NE(graph, nullptr);
  holder.SetGraph(graph);
  {
    OoDC dc;
    dc.SetCairo(kDrawingFile, OoSize{1000, 800}, OoFileName(png.string()));
    dc.BackEnd().FillRect(OoRect{0, 0, 10000, 10000}, OoColor(255, 255, 255));
    holder.Paint(dc, holder.client);
    dc.BackEnd().Finish();
  }
  ASSERT_TRUE(fs::exists(png));
  EXPECT_GT(fs::file_size(png), 1000u);
  EXPECT_EQ(holder.GetLegend().GetFdsValue(), 2);
}
