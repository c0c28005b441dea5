// The overlay graph: the request's refusals, the functions and formats of
// the criteria, the limit contours and the overlay level record over
// rebuilds, moving and deleting limit contours, the legend, the flag rows,
// the context menu and its commands. The designs are A and B on [0, 1] with
// responses fitted exactly; in coded units y = A is 0.5 + 0.5 A, so that
// level 0.5 lies at A = 0, x = 2000 + 7040 / 2 = 5520, and level 0.25 at
// A = -0.5, x = 2000 + 7040 / 4 = 3760.
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/OoMouseEvent.h"
#include "drawing/elements/TFlag.h"
#include "factors/factor/FactorTypes.h"
#include "factors/constraints/OoConstraint.h"
#include "factors/filters/OoFn.h"
#include "foundation/tables/LBroadcaster.h"
#include "graphs/contour/OoContourLevels.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/contour/TContour.h"
#include "graphs/contour/TContourSet.h"
#include "graphs/tests/OverlayTestSupport.h"
#include "optimization/OoIntervalEndPointModel.h"
#include "optimization/OoOptiGoal.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/GraphUiRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using overlaytest::M;
using overlaytest::OverlayDesign;
using overlaytest::OverlayPrefs;

// x0 + x1: valid everywhere.
class SumFn : public OoFn {
 public:
  std::string GetName() const override { return "sum"; }
  double Evaluate(const OoFloatArray& p) const override { return p[0] + p[1]; }
  OoFn* Clone() const override { return new SumFn(*this); }
};

std::string Refusal(OverlayDesign& d) {
  try {
    d.Make();
  } catch (const vqx::GraphError& e) {
    return e.what();
  }
  return "";
}

// Every x of the contour's points lies within two units of x.
bool IsVerticalAt(const TContour& contour, int x) {
  std::size_t points = 0;
  for (const auto& line : contour.GetPolylines())
    for (const OoPoint& p : line->GetPoints()) {
      if (std::abs(p.x - x) > 2) return false;
      ++points;
    }
  return points > 0;
}

std::shared_ptr<TContour> ContourAtLevel(const OverlayGraph& graph, double level) {
  for (const auto& c : graph.GetContourSet()->GetContours())
    if (std::fabs(c->GetLevel() - level) < 1e-9) return c;
  return nullptr;
}

// ---------------------------------------------------------------- request

TEST(OverlayGraph, RefusesCategoricAxes) {
  OverlayPrefs prefs;
  OoDesign categoric;
  testsupport::DesignBuilder(categoric).Categoric(2, 3).Responses(1).Build();
  categoric.GetOptimization()->RebuildCriteria(true);
  auto data = std::make_shared<OoModelGraphData>(&categoric);
  data->GetFactorSettings().ClearAxes(0);
  data->GetFactorSettings().SetAxisFactor(0, 0);
  data->GetFactorSettings().SetAxisFactor(1, 1);
  data->SetGraphMethod(kGraphContour);
  graphtest::TestHolder holder;
  std::string error;
  try {
    delete OverlayGraph::ValidateRequest(&holder, categoric.GetOptimization(), data);
  } catch (const vqx::GraphError& e) {
    error = e.what();
  }
  EXPECT_EQ(error, "Axes must be continuous factors.");
}

TEST(OverlayGraph, RefusesAnOptimizationWithoutCriteria) {
  OverlayPrefs prefs;
  // No response has a model: no criterion takes part.
  OverlayDesign d({"Y"}, 0.0, 1.0);
  d.Optimization().RebuildCriteria(true);
  EXPECT_EQ(Refusal(d), "Can't graph an empty response");
}

// Three components on the triangle; the response criterion evaluates x0 + x1.
struct TriangleRequest {
  TriangleRequest() {
    testsupport::DesignBuilder(design).Study(kStudyMixture).Mixture(4).Responses(1).Build();
    design.GetOptimization()->RebuildCriteria(true);
    design.GetOptimization()->FindResponseCriterion(design.GetResponseId(0))->SetModel(std::make_unique<SumFn>());
    data = std::make_shared<OoModelGraphData>(&design);
    OoFactorSettings& s = data->GetFactorSettings();
    s.ClearAxes(0);
    for (int slot = 0; slot < 3; ++slot) s.SetAxisFactor(slot, slot);
    data->SetGraphMethod(kGraphContour);
  }
  std::string Refusal() {
    try {
      delete OverlayGraph::ValidateRequest(&holder, design.GetOptimization(), data);
    } catch (const vqx::GraphError& e) {
      return e.what();
    }
    return "";
  }
  OoDesign design;
  std::shared_ptr<OoModelGraphData> data;
  graphtest::TestHolder holder;
};

TEST(OverlayGraph, RefusesATriangleNearAVertex) {
  OverlayPrefs prefs;
  TriangleRequest r;
  ASSERT_EQ(r.data->GetFactorSettings().GetAxesKind(), 7);
  // The fourth component held at 0.995 leaves 0.005 of the total.
  r.data->GetFactorSettings().SetFactorLevel(3, 0.995);
  EXPECT_EQ(r.Refusal(), "Sum of constants exceeds 99%. Too close to a vertex.");
}

TEST(OverlayGraph, RefusesAConstraintPolygonOfTwoPoints) {
  OverlayPrefs prefs;
  TriangleRequest r;
  r.data->GetFactorSettings().SetFactorLevel(3, 0.0);
  // A + B >= 1 and A + B <= 1 leave the line C = 0 of the plane: its two
  // ends, no area.
  OoConstraint atLeast{1.0, 1.0, 0.0, 0.0};
  atLeast.constant = -1.0;
  atLeast.sign = 1.0;
  OoConstraint atMost = atLeast;
  atMost.sign = -1.0;
  r.data->GetFactorSettings().SetConstraints({atLeast, atMost});
  std::vector<OoPlanePoint> corners;
  const OoFactorSettings& s = r.data->GetFactorSettings();
  s.GetConstraintVertices(corners, s.GetPlotRange(kDefaultUnits), kDefaultUnits);
  EXPECT_EQ(corners.size(), 2u);
  EXPECT_EQ(r.Refusal(), "Constraint polygon is empty.");
}

// The request goes through the graph framework's overlay creation.
TEST(OverlayGraph, CreateOverlayGraphChecksTheRequest) {
  OverlayPrefs prefs;
  auto d = overlaytest::LinearInA();
  d->SetLimits(0, M, 0.5);
  const std::shared_ptr<OoModelGraphData> data = d->GraphData();
  const OverlayGraphBuilder none = SetOverlayGraphBuilder({});
  OoModelGraphResult made = CreateOverlayGraph(&d->holder, data, d->design.GetOptimization());
  SetOverlayGraphBuilder(none);
  std::unique_ptr<OoGraph> graph(made.graph);
  ASSERT_NE(dynamic_cast<OverlayGraph*>(graph.get()), nullptr);
  EXPECT_EQ(data->GetResponseKind(), kShowOverlay);
  EXPECT_EQ(data->GetGraphMethod(), kGraphContour);
}

// ---------------------------------------------------------------- functions, levels and labels

TEST(OverlayGraph, DrawsTheLimitContoursOfEachCriterion) {
  OverlayPrefs prefs;
  auto d = overlaytest::LinearInA();
  d->SetLimits(0, 0.25, 0.5);
  auto graph = d->Make();
  ASSERT_GE(graph->GetFunctionCount(), 1);
  EXPECT_EQ(graph->GetFunctionKind(0), OverlayGraph::kKindResponse);
  EXPECT_EQ(graph->GetCriterion(0), &d->Criterion(0));
  const auto low = ContourAtLevel(*graph, 0.25);
  const auto high = ContourAtLevel(*graph, 0.5);
  ASSERT_NE(low, nullptr);
  ASSERT_NE(high, nullptr);
  EXPECT_TRUE(IsVerticalAt(*low, 3760));
  EXPECT_TRUE(IsVerticalAt(*high, 5520));
  EXPECT_EQ(low->GetLabelPrefix(), "Y: ");
  // Only criteria with a limit show.
  for (int i = 1; i < graph->GetFunctionCount(); ++i) EXPECT_TRUE(graph->IsResponseHidden(i)) << i;
  EXPECT_FALSE(graph->IsResponseHidden(0));
  EXPECT_FALSE(graph->HasContourLevels());
}

// The overlay record holds one slot per traced function and build: a
// rebuild starts it afresh, so three builds leave what one leaves.
TEST(OverlayGraph, RebuildsLeaveTheLevelRecordAsOneBuildDoes) {
  OverlayPrefs prefs;
  auto d = overlaytest::LinearInA();
  d->SetLimits(0, 0.25, 0.5);
  auto graph = d->Make();
  const OoContourLevels once = d->data->GetContourLevels();
  // Functions without limits have no grid and note nothing.
  ASSERT_EQ(once.size(), 1u);
  // Both limits of a response criterion share its slot: the high one is noted last.
  EXPECT_DOUBLE_EQ(once[0], 0.5);
  EXPECT_EQ(once.contoursMade, 2);
  for (int build = 0; build < 2; ++build) graph->BuildContent();
  const OoContourLevels& thrice = d->data->GetContourLevels();
  EXPECT_EQ(static_cast<const OoFloatArray&>(thrice), static_cast<const OoFloatArray&>(once));
  EXPECT_EQ(thrice.intervalTypes, once.intervalTypes);
  EXPECT_EQ(thrice.contoursMade, once.contoursMade);
}

// An interval criterion: the response's prediction interval ends at both
// limits, each end its own function; "Y PI" is the criterion's label of both.
TEST(OverlayGraph, IntervalEndsHaveTheirOwnFunctions) {
  OverlayPrefs prefs;
  // Without the POE adjustment no interval is marked adjusted.
  testsupport::ScopedMathFlag poe(OoMathPrefs::kUsePOEAdjustment, false);
  auto d = overlaytest::LinearInA();
  OoOptiGoal goal = d->Criterion(0).GetDisplayGoal();
  goal.SetOverlayLimits(0.25, 0.5);
  goal.SetSecondIntervalFlag(1);
  goal.SetIntervalType(2);
  d->Criterion(0).SetGoal(goal);
  auto graph = d->Make();
  ASSERT_GE(graph->GetFunctionCount(), 3);
  EXPECT_EQ(graph->GetFunctionKind(1), OverlayGraph::kKindIntervalEnd);
  EXPECT_EQ(graph->GetFunctionKind(2), OverlayGraph::kKindIntervalEnd);
  EXPECT_EQ(graph->GetResponse(1), static_cast<const OoFn*>(d->Criterion(0).GetLowModel().get()));
  EXPECT_EQ(graph->GetResponse(1)->GetName(), "PI Low");
  EXPECT_EQ(graph->GetResponse(2)->GetName(), "PI High");
  EXPECT_EQ(graph->GetCriterionLabel(1), "Y PI");
  EXPECT_EQ(graph->GetCriterionLabel(2), "Y PI");
  EXPECT_EQ(graph->GetCriterion(1), &d->Criterion(0));
  EXPECT_FALSE(graph->GetAdjustedIntervals());
}

// An end named "... Low" or "... High" with the value of y = A less or plus
// 0.1: 0.4 + 0.5 A and 0.6 + 0.5 A in coded units.
class IntervalEnd : public OoFn {
 public:
  IntervalEnd(std::string name, double a) : m_name(std::move(name)), m_a(a) {}
  std::string GetName() const override { return m_name; }
  double Evaluate(const OoFloatArray& p) const override { return m_a + 0.5 * p[0]; }
  OoFn* Clone() const override { return new IntervalEnd(*this); }

 private:
  std::string m_name;
  double m_a;
};

// The ends over limits (0.25, 0.5): the low end draws the low limit only,
// at 0.4 + 0.5 A = 0.25, A = -0.3, x = 2000 + 0.35 * 7040 = 4464; the high
// end the high limit only, at A = -0.2, x = 4816. Each notes its limit and
// the interval type 2 in the slot of its own index; their regions lie
// under the response's.
TEST(OverlayGraph, IntervalEndsDrawTheirOwnLimitUnderTheResponse) {
  OverlayPrefs prefs;
  auto d = overlaytest::LinearInA();
  OoOptiGoal goal = d->Criterion(0).GetDisplayGoal();
  goal.SetOverlayLimits(0.25, 0.5);
  goal.SetSecondIntervalFlag(1);
  goal.SetIntervalType(2);
  d->Criterion(0).SetGoal(goal);
  auto graph = d->Make();
  ASSERT_GE(graph->GetFunctionCount(), 3);
  const IntervalEnd low("PI Low", 0.4);
  const IntervalEnd high("PI High", 0.6);
  graph->SetResponse(1, &low);
  graph->SetResponse(2, &high);
  graph->BuildContent();
  const OoContourLevels& record = d->data->GetContourLevels();
  ASSERT_GE(record.size(), 3u);
  EXPECT_DOUBLE_EQ(record[1], 0.25);
  EXPECT_DOUBLE_EQ(record[2], 0.5);
  EXPECT_EQ(record.GetFlag(0), 0);
  EXPECT_EQ(record.GetFlag(1), 2);
  EXPECT_EQ(record.GetFlag(2), 2);
  std::vector<std::pair<int, double>> ends;
  for (const auto& c : graph->GetContourSet()->GetContours())
    if (c->GetFunctionIndex() > 0) ends.emplace_back(c->GetFunctionIndex(), c->GetLevel());
  EXPECT_EQ(ends, (std::vector<std::pair<int, double>>{{1, 0.25}, {2, 0.5}}));
  for (const auto& c : graph->GetContourSet()->GetContours()) {
    if (c->GetFunctionIndex() == 1) {
      EXPECT_TRUE(IsVerticalAt(*c, 4464));
    }
    if (c->GetFunctionIndex() == 2) {
      EXPECT_TRUE(IsVerticalAt(*c, 4816));
    }
  }
  const auto regions = overlaytest::GraphicsOf<TOverlayRegion>(*graph);
  ASSERT_EQ(regions.size(), 3u);
  EXPECT_EQ(regions[0]->GetColor(), graph->GetOutsideIntervalColor());
  EXPECT_EQ(regions[1]->GetColor(), graph->GetOutsideIntervalColor());
  EXPECT_EQ(regions[2]->GetColor(), graph->GetOutsideLimitsColor());
}

TEST(OverlayGraph, FormatsFollowTheCriterionKind) {
  OverlayPrefs prefs;
  auto d = overlaytest::LinearInA();
  d->SetLimits(0, M, 0.5);
  auto graph = d->Make();
  const OoResponse& y = *d->design.GetResponse(0);
  EXPECT_EQ(graph->GetCriterionFormat(0), y.GetNumberFormat(GetResponseScaleMode()));
  OoRef<OoFilter> format;
  graph->GetResponseFormat(format, 0);
  ASSERT_TRUE(format);
  for (int i = 0; i < graph->GetFunctionCount(); ++i) {
    if (graph->GetFunctionKind(i) == OverlayGraph::kKindPoe) {
      EXPECT_EQ(graph->GetCriterionFormat(i), OoFormat::General());
    }
    if (graph->GetFunctionKind(i) == OverlayGraph::kKindStdError) {
      EXPECT_EQ(graph->GetCriterionFormat(i), OoMathPrefs::GetStdErrFormat());
    }
  }
}

// ---------------------------------------------------------------- moving and deleting limits

// A double click on the low-limit contour asks for its value: 0.7 lies over
// the high limit 0.5, so the pair becomes (0.5, 0.7), in the working goal
// too; the graph asks for a rebuild. A cancelled dialog changes nothing.
TEST(OverlayGraph, MovingTheLowLimitAboveTheHighOneSwapsThem) {
  OverlayPrefs prefs;
  testsupport::GraphUiRecorder ui;
  auto d = overlaytest::LinearInA();
  d->SetLimits(0, 0.25, 0.5);
  auto graph = d->Make();
  graphtest::MessageLog log;
  graph->AddListener(&log);
  OoMouseEvent click;
  click.kind = kMouseLeftDoubleClick;
  click.point = {3760, 4520};

  ui.levelAnswers.push_back(std::nullopt);
  EXPECT_TRUE(graph->GetContourSet()->OnMouse(click));
  EXPECT_EQ(d->Criterion(0).GetDisplayGoal().GetOverlayLimits(), OoFloatRange(0.25, 0.5));
  EXPECT_TRUE(log.ids.empty());

  ui.levelAnswers.push_back(0.7);
  EXPECT_TRUE(graph->GetContourSet()->OnMouse(click));
  EXPECT_EQ(d->Criterion(0).GetDisplayGoal().GetOverlayLimits(), OoFloatRange(0.5, 0.7));
  EXPECT_EQ(d->Criterion(0).GetGoal().GetOverlayLimits(), OoFloatRange(0.5, 0.7));
  EXPECT_NE(std::find(log.ids.begin(), log.ids.end(), kGraphMsgViewChanged), log.ids.end());
  graph->RemoveListener(&log);
}

// Both criteria have the high limit 0.5: y1 = A (a vertical contour at
// 5520), y2 = B (a horizontal one at y = 1000 + 3520 = 4520). Deleting the
// second's contour clears the second criterion's limits and no other.
TEST(OverlayGraph, DeletingAContourClearsItsOwnCriterionOnly) {
  OverlayPrefs prefs;
  auto d = std::make_unique<OverlayDesign>(std::vector<std::string>{"Y1", "Y2"}, 0.0, 1.0);
  d->Fit(0, {"", "A"}, {0.5, 0.5});
  d->Fit(1, {"", "B"}, {0.5, 0.5});
  d->Optimization().RebuildCriteria(true);
  d->SetLimits(0, M, 0.5);
  d->SetLimits(1, M, 0.5);
  auto graph = d->Make();
  TContourSet& set = *graph->GetContourSet();
  const std::shared_ptr<TContour> second = set.SelectContourAt({3000, 4520});
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(graph->GetCriterion(second->GetFunctionIndex()), &d->Criterion(1));
  set.DeleteContour(second);
  EXPECT_EQ(d->Criterion(0).GetDisplayGoal().GetOverlayLimits(), OoFloatRange(M, 0.5));
  EXPECT_EQ(d->Criterion(1).GetDisplayGoal().GetOverlayLimits(), OoFloatRange(M, M));
  EXPECT_EQ(d->Criterion(1).GetGoal().GetOverlayLimits(), OoFloatRange(M, M));
}

TEST(OverlayGraph, DeletingALowLimitContourClearsBothLimits) {
  OverlayPrefs prefs;
  auto d = std::make_unique<OverlayDesign>(std::vector<std::string>{"Y1", "Y2"}, 0.0, 1.0);
  d->Fit(0, {"", "A"}, {0.5, 0.5});
  d->Fit(1, {"", "B"}, {0.5, 0.5});
  d->Optimization().RebuildCriteria(true);
  d->SetLimits(0, 0.25, 0.5);
  d->SetLimits(1, M, 0.5);
  auto graph = d->Make();
  graphtest::MessageLog log;
  graph->AddListener(&log);
  TContourSet& set = *graph->GetContourSet();
  const std::shared_ptr<TContour> low = set.SelectContourAt({3760, 3000});
  ASSERT_NE(low, nullptr);
  EXPECT_DOUBLE_EQ(low->GetLevel(), 0.25);
  set.DeleteContour(low);
  EXPECT_EQ(d->Criterion(0).GetDisplayGoal().GetOverlayLimits(), OoFloatRange(M, M));
  EXPECT_EQ(d->Criterion(1).GetDisplayGoal().GetOverlayLimits(), OoFloatRange(M, 0.5));
  EXPECT_NE(std::find(log.ids.begin(), log.ids.end(), kGraphMsgViewChanged), log.ids.end());
  graph->RemoveListener(&log);
}

// A left release that ends a contour drag asks for a rebuild; one without
// a drag does not.
TEST(OverlayGraph, TheEndOfAContourDragRebuilds) {
  OverlayPrefs prefs;
  auto d = overlaytest::LinearInA();
  d->SetLimits(0, M, 0.5);
  auto graph = d->Make();
  graphtest::MessageLog log;
  graph->AddListener(&log);
  OoMouseEvent release;
  release.kind = kMouseLeftRelease;
  release.point = {5520, 4520};
  graph->OnMouseEvent(release);
  EXPECT_TRUE(std::find(log.ids.begin(), log.ids.end(), kGraphMsgViewChanged) == log.ids.end());
  graph->SetDraggedContour(ContourAtLevel(*graph, 0.5));
  graph->OnMouseEvent(release);
  EXPECT_NE(std::find(log.ids.begin(), log.ids.end(), kGraphMsgViewChanged), log.ids.end());
  graph->RemoveListener(&log);
}

// ---------------------------------------------------------------- legend and flags

TEST(OverlayGraph, FlagRowCodes) {
  struct Case {
    int kind;
    const char* name;
    int code;
  };
  const Case cases[] = {{4, "CI Low", 2},    {4, "CI High", 3},  {4, "PI Low", 4},     {4, "PI High", 5},
                        {4, "TI Low", 6},    {4, "TI High*", 7}, {4, "Other High", 0}, {2, "POE(Y)", 9},
                        {3, "StdErr(Y)", 8}, {1, "Y", 0},        {1, "PI Y", 0},       {0, "A: TIME", 0},
                        {0, "TIME", 0}};
  for (const Case& c : cases) EXPECT_EQ(OverlayGraph::FlagRowCode(c.kind, c.name), c.code) << c.kind << " " << c.name;
}

// A confidence interval around Y at both limits: the legend names the
// response and then each end, indented.
TEST(OverlayGraph, TheLegendListsTheResponseAndItsIntervalEnds) {
  OverlayPrefs prefs;
  auto d = overlaytest::LinearInA();
  OoOptiGoal goal = d->Criterion(0).GetDisplayGoal();
  goal.SetOverlayLimits(0.25, 0.5);
  goal.SetSecondIntervalFlag(1);
  goal.SetIntervalType(1);
  d->Criterion(0).SetGoal(goal);
  auto graph = d->Make();
  graph->AddOverlayLegend(d->data);
  std::vector<std::string> lines;
  std::vector<std::int32_t> data;
  for (const OoLegendEntry& line : d->holder.GetLegend().GetEntries()) {
    if (line.kind != OverlayGraph::kCriterionLegendKind) continue;
    lines.push_back(line.text);
    data.push_back(line.extra);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"Y", "  CI Low", "  CI High"}));
  EXPECT_EQ(data, (std::vector<std::int32_t>{0, 1, 2}));
}

// A flag at A = 0.75 (coded 0.5, x = 2000 + 0.75 * 7040 = 7280), B = 0.5:
// the row of Y (code 0) holds 0.75, the confidence ends 2 and 3.
TEST(OverlayGraph, AFlagShowsEveryShownCriterion) {
  OverlayPrefs prefs;
  auto d = overlaytest::LinearInA();
  OoOptiGoal goal = d->Criterion(0).GetDisplayGoal();
  goal.SetOverlayLimits(0.25, 0.5);
  goal.SetSecondIntervalFlag(1);
  goal.SetIntervalType(1);
  d->Criterion(0).SetGoal(goal);
  auto graph = d->Make();
  const int index = d->Criterion(0).GetIndex();
  std::vector<std::string> texts;
  std::vector<int> ids;
  graph->BuildContextMenu(texts, ids, {7280, 4520});
  EXPECT_TRUE(graph->OnCommand(OverlayGraph::kCommandAddFlag));
  const auto flags = overlaytest::GraphicsOf<TOverlayFlag>(*graph);
  ASSERT_EQ(flags.size(), 1u);
  const OoFlagInfo& record = *flags[0]->GetRecord();
  const OoFlagRow* y = record.FindRow({0, index});
  ASSERT_NE(y, nullptr);
  EXPECT_EQ(y->label, "Y: ");
  EXPECT_NEAR(y->value, 0.75, 0.01);
  const OoFlagRow* low = record.FindRow({2, index});
  const OoFlagRow* high = record.FindRow({3, index});
  ASSERT_NE(low, nullptr);
  ASSERT_NE(high, nullptr);
  EXPECT_EQ(low->label, "  CI Low: ");
  EXPECT_EQ(high->label, "  CI High: ");
  const std::vector<OoFlagRowKey>& keys = flags[0]->GetRowKeys();
  ASSERT_GE(keys.size(), 3u);
  EXPECT_EQ(keys[0], (OoFlagRowKey{0, index}));
  EXPECT_EQ(keys[1], (OoFlagRowKey{2, index}));
  EXPECT_EQ(keys[2], (OoFlagRowKey{3, index}));
}

// ---------------------------------------------------------------- menu and commands

TEST(OverlayGraph, TheMenuEndsWithAddFlagAndTheDefaultView) {
  OverlayPrefs prefs;
  auto d = overlaytest::LinearInA();
  d->SetLimits(0, M, 0.5);
  auto graph = d->Make();
  std::vector<std::string> texts;
  std::vector<int> ids;
  graph->BuildContextMenu(texts, ids, {5000, 5000});
  ASSERT_GE(ids.size(), 2u);
  EXPECT_EQ(texts[texts.size() - 2], "Add flag");
  EXPECT_EQ(ids[ids.size() - 2], 3001);
  EXPECT_EQ(texts.back(), "Default view window");
  EXPECT_EQ(ids.back(), 3004);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 3002), 0);

  graphtest::MessageLog log;
  graph->AddListener(&log);
  EXPECT_TRUE(graph->OnCommand(3004));
  EXPECT_EQ(log.ids, (std::vector<int>{kGraphMsgViewChanged}));
  EXPECT_FALSE(graph->OnCommand(3002));
  graph->RemoveListener(&log);
}

}  // namespace
