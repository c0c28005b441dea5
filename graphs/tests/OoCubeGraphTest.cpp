// The cube graph: its oblique corners (normal and full-area), the corner
// predictions, range labels and edge styles, the design-point markers with
// their show rules, the context menu and "Add flag", the projection of
// factor points, the preferences sheet, help ids and its entry in the model
// graph table.
#include "graphs/line/OoCubeGraph.h"

#include "design/object/OoDesign.h"
#include "drawing/elements/GraphColors.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/elements/OoLabel.h"
#include "drawing/elements/TFlag.h"
#include "drawing/scales/TInvisibleScale.h"
#include "drawing/elements/TLine.h"
#include "factors/filters/OoFn.h"
#include "foundation/values/MissingValues.h"
#include "graphs/model/ModelGraphCreation.h"
#include "drawing/scales/OoAxisSettings.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/tests/GraphTestSupport.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoRefLineInfo.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/GraphUiRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ScopedPreference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::ScopedGraphPref;

// y = 10 + 2A + 3B + 4C + AB on coded units.
class PlaneFn : public OoFn {
 public:
  std::string GetName() const override { return "plane"; }
  double Evaluate(const OoFloatArray& p) const override {
    return 10.0 + 2.0 * p[0] + 3.0 * p[1] + 4.0 * p[2] + p[0] * p[1];
  }
  OoFn* Clone() const override { return new PlaneFn(*this); }
};

// Three numeric factors on -1..1, all on the axes of a cube graph, the
// response's observed values as given.
struct CubeFixture {
  explicit CubeFixture(const std::vector<std::vector<double>>& rows = {{-1, -1, -1}, {1, 1, 1}},
                       std::vector<double> values = {}) {
    if (values.empty()) values.assign(rows.size(), 50.0);
    testsupport::DesignBuilder(design).Rows(rows).Responses(1).ResponseValues(0, values).Build();
    data = std::make_shared<OoModelGraphData>(&design);
    data->SetGraphMethod(kGraphCube);
    data->SetResponse(design.GetResponseId(0));
    data->SetResponseKind(kShowPrediction);
    OoFactorSettings& settings = data->GetFactorSettings();
    for (int slot = 0; slot < 3; ++slot) settings.SetAxisFactor(slot, slot);
  }
  std::unique_ptr<OoCubeGraph> Make() { return std::make_unique<OoCubeGraph>(&holder, &model, data); }
  void SetRange(int factor, double low, double high) {
    OoAxisSettings axis;
    data->GetAxisSettings(axis, factor);
    axis.range = OoFloatRange(low, high);
    data->SetAxisSettings(axis, factor);
  }

  OoDesign design;
  std::shared_ptr<OoModelGraphData> data;
  graphtest::TestHolder holder;
  PlaneFn model;
  ScopedGraphPref points{OoGraphPrefs::kShowDesignPoints, OoValue(1)};
  ScopedGraphPref ignored{OoGraphPrefs::kShowIgnoredDesignPoints, OoValue(0)};
  ScopedGraphPref dotted{OoGraphPrefs::kDottedLineStyle, OoValue(2)};
};

std::vector<const TLine*> Edges(const OoGraph& graph) {
  std::vector<const TLine*> lines;
  for (const auto& g : graph.GetGraphics())
    if (const auto* line = dynamic_cast<const TLine*>(g.get())) lines.push_back(line);
  return lines;
}

std::vector<const OoLabel*> Labels(const OoGraph& graph, int element) {
  std::vector<const OoLabel*> labels;
  for (const auto& g : graph.GetGraphics()) {
    const auto* label = dynamic_cast<const OoLabel*>(g.get());
    if (label && label->GetLabelText().GetTextElement() == element) labels.push_back(label);
  }
  return labels;
}

// The corner value labels: element 8 numbers (the range labels are texts).
std::vector<const OoLabel*> CornerLabels(const OoGraph& graph) {
  std::vector<const OoLabel*> labels;
  for (const OoLabel* label : Labels(graph, kTextCubeCorner))
    if (label->GetLabelText().GetValue().Kind() == kValueDouble) labels.push_back(label);
  return labels;
}

std::string TextOf(const OoLabel& label) { return label.GetLabelText().GetValue().ToString(); }

// The logical positions of the markers through the graph's scales.
std::vector<OoPoint> MarkerPositions(const OoCubeGraph& graph) {
  std::vector<OoPoint> out;
  for (std::size_t i = 0; i < graph.GetPointXValues().size(); ++i)
    out.push_back({graph.GetXScale()->ValueToPosition(graph.GetPointXValues()[i], true),
                   graph.GetYScale()->ValueToPosition(graph.GetPointYValues()[i], true)});
  return out;
}

// Corner i from the edges' end points: u = (8040 - 1000) / 10 = 704, corner
// i at x 2000 + 6u (bit 4) + 3u (bit 1), y 8040 - 6u (bit 2) - 3u (bit 1).
TEST(OoCubeGraph, CornersOfTheObliqueDrawing) {
  CubeFixture f;
  const auto graph = f.Make();
  const auto edges = Edges(*graph);
  ASSERT_EQ(edges.size(), 12u);
  // The first face (0, 1, 3, 2): corner 0 to corner 1, 1 to 3, 3 to 2.
  EXPECT_EQ(edges[0]->GetFirst(), (OoPoint{2000, 8040}));
  EXPECT_EQ(edges[0]->GetSecond(), (OoPoint{4112, 5928}));
  EXPECT_EQ(edges[2]->GetSecond(), (OoPoint{2000, 3816}));
  // The third face (5, 4, 6, 7): 5 to 4 ends at corner 4, 6 to 7 at corner 7.
  EXPECT_EQ(edges[6]->GetSecond(), (OoPoint{6224, 8040}));
  EXPECT_EQ(edges[8]->GetSecond(), (OoPoint{8336, 1704}));
  // The scales run from corner 0 to corner 7 across and up.
  EXPECT_NE(dynamic_cast<const TInvisibleScale*>(graph->GetXScale().get()), nullptr);
  EXPECT_EQ(graph->GetXScale()->GetBounds(), (OoRect{2000, 8040, 8336, 8040}));
  EXPECT_EQ(graph->GetYScale()->GetBounds(), (OoRect{2000, 1704, 2000, 8040}));
  EXPECT_EQ(graph->GetName(), "Cube Graph");
}

// Full-area mode (holder layout 3): plot 100..9900, u = 9800 / 10 = 980;
// corner 7 at (100 + 9 * 980, 9900 - 9 * 980) = (8920, 1080).
TEST(OoCubeGraph, FullAreaCorners) {
  CubeFixture f;
  f.holder.SetLayoutMode(3);
  const auto graph = f.Make();
  const auto edges = Edges(*graph);
  ASSERT_EQ(edges.size(), 12u);
  EXPECT_EQ(edges[0]->GetFirst(), (OoPoint{100, 9900}));
  EXPECT_EQ(edges[0]->GetSecond(), (OoPoint{100 + 3 * 980, 9900 - 3 * 980}));
  EXPECT_EQ(edges[8]->GetSecond(), (OoPoint{8920, 1080}));
}

// y = 10 + 2A + 3B + 4C + AB at the corners (A by bit 4, B by 2, C by 1):
// corner 0 = 10 - 2 - 3 - 4 + 1 = 2, corner 1 = 10 - 2 - 3 + 4 + 1 = 10,
// corner 2 = 10 - 2 + 3 - 4 - 1 = 6, ..., corner 7 = 10 + 2 + 3 + 4 + 1 = 20.
// Labels 250 right (front) or left (back; 375 for corners 5 and 7), 25 down.
TEST(OoCubeGraph, CornerValuesAndTheirLabels) {
  CubeFixture f;
  const auto graph = f.Make();
  const std::vector<double> expected = {2, 10, 6, 14, 4, 12, 12, 20};
  EXPECT_EQ(graph->GetCornerValues(), expected);
  const auto labels = CornerLabels(*graph);
  ASSERT_EQ(labels.size(), 8u);
  const int xs[8] = {2000, 4112, 2000, 4112, 6224, 8336, 6224, 8336};
  const int ys[8] = {8040, 5928, 3816, 1704, 8040, 5928, 3816, 1704};
  const int offsets[8] = {250, 250, 250, 250, -250, -375, -250, -375};
  for (int i = 0; i < 8; ++i) {
    const OoLabelText& text = labels[static_cast<std::size_t>(i)]->GetLabelText();
    EXPECT_DOUBLE_EQ(text.GetValue().ToDouble(), expected[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(text.GetAnchor(), (OoPoint{xs[i] + offsets[i], ys[i] + 25})) << i;
    EXPECT_EQ(text.GetHorizontalAlign(), i < 4 ? 1 : 3) << i;
    EXPECT_FALSE(labels[static_cast<std::size_t>(i)]->IsEditable());
    EXPECT_FALSE(labels[static_cast<std::size_t>(i)]->IsPickable());
  }
}

// The range labels read "A-: " and "A+: " before the ends; X1 centred under
// the front edge, X2 right-aligned left of it, X3 left-aligned right of it.
TEST(OoCubeGraph, RangeLabelsAndTitles) {
  CubeFixture f;
  const auto graph = f.Make();
  std::vector<const OoLabel*> ranges;
  for (const OoLabel* label : Labels(*graph, kTextCubeCorner))
    if (label->GetLabelText().GetValue().Kind() != kValueDouble) ranges.push_back(label);
  ASSERT_EQ(ranges.size(), 6u);
  EXPECT_EQ(TextOf(*ranges[0]).rfind("A-: ", 0), 0u) << TextOf(*ranges[0]);
  EXPECT_EQ(TextOf(*ranges[1]).rfind("A+: ", 0), 0u) << TextOf(*ranges[1]);
  EXPECT_EQ(TextOf(*ranges[2]).rfind("B-: ", 0), 0u);
  EXPECT_EQ(TextOf(*ranges[5]).rfind("C+: ", 0), 0u);
  EXPECT_EQ(ranges[0]->GetLabelText().GetAnchor(), (OoPoint{2000, 8440}));
  EXPECT_EQ(ranges[3]->GetLabelText().GetAnchor(), (OoPoint{1700, 3816}));
  EXPECT_EQ(ranges[5]->GetLabelText().GetAnchor(), (OoPoint{8636, 5928}));
  const int aligns[6] = {2, 2, 3, 3, 1, 1};
  for (std::size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(ranges[k]->GetLabelText().GetHorizontalAlign(), aligns[k]) << k;
    EXPECT_EQ(ranges[k]->GetElementArgA(), static_cast<int>(k / 2));
    EXPECT_EQ(ranges[k]->GetElementArgB(), static_cast<int>(k % 2));
  }
  ASSERT_EQ(Labels(*graph, kTextZAxis).size(), 1u);
  // X3 title at ((x5 + x4) / 2 + 1200, (y5 + y4) / 2).
  EXPECT_EQ(Labels(*graph, kTextZAxis)[0]->GetLabelText().GetAnchor(), (OoPoint{(8336 + 6224) / 2 + 1200, 6984}));
  EXPECT_EQ(Labels(*graph, kTextYAxis)[0]->GetLabelText().GetAnchor(), (OoPoint{800, (3816 + 8040) / 2}));
  EXPECT_EQ(TextOf(*Labels(*graph, kTextTitle)[0]), "Cube");
}

// The three edges at corner 1 (to 0, 3 and 5) dotted, the nine others solid.
TEST(OoCubeGraph, HiddenEdgesDotted) {
  CubeFixture f;
  const auto graph = f.Make();
  int dotted = 0;
  for (const TLine* line : Edges(*graph)) {
    const bool atHidden = line->GetFirst() == OoPoint{4112, 5928} || line->GetSecond() == OoPoint{4112, 5928};
    EXPECT_EQ(line->GetLineStyle(), atHidden ? 2 : 0);
    dotted += atHidden ? 1 : 0;
  }
  EXPECT_EQ(dotted, 3);
}

// ---------------------------------------------------------------- design points

// Runs at (-1, -1, -1) and (1, 1, 1) land on corners 0 and 7.
TEST(OoCubeGraph, MarkersOnTheCorners) {
  CubeFixture f;
  const auto graph = f.Make();
  const auto at = MarkerPositions(*graph);
  ASSERT_EQ(at.size(), 2u);
  EXPECT_NEAR(at[0].x, 2000, 1);
  EXPECT_NEAR(at[0].y, 8040, 1);
  EXPECT_NEAR(at[1].x, 8336, 1);
  EXPECT_NEAR(at[1].y, 1704, 1);
  EXPECT_EQ(f.data->GetCurvePoints().size(), 2u);
  EXPECT_EQ(f.data->GetValueArray().size(), 2u);
  EXPECT_EQ(f.data->GetGraphRuns().size(), 2u);
  EXPECT_EQ(graph->GetPointColorIds()[0], kDesignPointColorId);
  EXPECT_TRUE(graph->AreDesignPointsShown());
}

// ShowDesignPoints off: no marker, and the menu never offers "Add flag".
TEST(OoCubeGraph, NoDesignPointsWhenSwitchedOff) {
  CubeFixture f;
  ScopedGraphPref off(OoGraphPrefs::kShowDesignPoints, OoValue(0));
  const auto graph = f.Make();
  EXPECT_TRUE(graph->GetPointXValues().empty());
  EXPECT_EQ(graph->GetPointGroup()->GetPointCount(), 0);
  std::vector<std::string> texts;
  std::vector<int> ids;
  graph->BuildContextMenu(texts, ids, OoPoint{2000, 8040});
  EXPECT_EQ(std::find(ids.begin(), ids.end(), 3001), ids.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "Add flag"), texts.end());
}

// Two runs at one point: two markers at the same place, in the order the
// design collects them (rows 0 and 2, observed 41 and 43).
TEST(OoCubeGraph, TwoRunsAtOnePoint) {
  CubeFixture f({{1, -1, -1}, {-1, 1, 1}, {1, -1, -1}}, {41, 42, 43});
  const auto graph = f.Make();
  const auto at = MarkerPositions(*graph);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_EQ(at[0], at[1]);
  EXPECT_NEAR(at[0].x, 6224, 1);
  EXPECT_NEAR(at[0].y, 8040, 1);
  const std::vector<int> rows(f.data->GetGraphRuns().begin(), f.data->GetGraphRuns().end());
  EXPECT_EQ(rows, (std::vector<int>{0, 2, 1}));
  ASSERT_EQ(f.data->GetValueArray().size(), 3u);
  EXPECT_DOUBLE_EQ(f.data->GetValueArray()[0], 41);
  EXPECT_DOUBLE_EQ(f.data->GetValueArray()[1], 43);
  EXPECT_DOUBLE_EQ(f.data->GetValueArray()[2], 42);
}

// An ignored run shows only with ShowIgnoredDesignPoints, in the ignored colour.
TEST(OoCubeGraph, IgnoredRunsOnlyWhenAsked) {
  {
    CubeFixture f;
    testsupport::MessageBoxRecorder boxes;
    f.design.SetRowStatus({1}, kRowIgnored);
    const auto graph = f.Make();
    EXPECT_EQ(graph->GetPointXValues().size(), 1u);
  }
  CubeFixture f;
  testsupport::MessageBoxRecorder boxes;
  f.design.SetRowStatus({1}, kRowIgnored);
  ScopedGraphPref on(OoGraphPrefs::kShowIgnoredDesignPoints, OoValue(1));
  const auto graph = f.Make();
  ASSERT_EQ(graph->GetPointXValues().size(), 2u);
  EXPECT_EQ(graph->GetPointColorIds()[1], kIgnoredPointColorId);
}

// A on 0..1: the run at A = -1 lies off the cube and shows only as the data's
// selected run (run order + 1) or the factor settings' selected run.
TEST(OoCubeGraph, APointOffTheCubeShowsOnlyAsTheSelectedRun) {
  struct Case {
    int selectedShown;
    int selectedRun;
    std::size_t markers;
  };
  for (const Case c : {Case{-1, 0, 1}, Case{1, 0, 2}, Case{-1, 1, 2}}) {
    CubeFixture f;
    f.SetRange(0, 0.0, 1.0);
    const int order = f.design.GetRunOrder(0);
    if (c.selectedShown > 0) f.data->SetSelectedRunShown(order + 1);
    if (c.selectedRun > 0) f.data->GetFactorSettings().selectedRun = order + 1;
    const auto graph = f.Make();
    EXPECT_EQ(graph->GetPointXValues().size(), c.markers) << c.selectedShown << " " << c.selectedRun;
    if (c.selectedShown > 0) {
      // The pending run became the current marker.
      EXPECT_EQ(f.data->GetSelectedRunShown(), -1);
      EXPECT_EQ(f.data->GetSelectedPoint(), 0);
    }
  }
}

// The marker lists stay aligned when a run has no observed value: its value
// is listed as missing.
TEST(OoCubeGraph, ARunWithoutAValueKeepsTheListsAligned) {
  ScopedGraphPref missing(OoGraphPrefs::kShowMissingDesignPoints, OoValue(1));
  CubeFixture f({{-1, -1, -1}, {1, 1, 1}}, {kMissingValue, 60});
  const auto graph = f.Make();
  const std::size_t n = graph->GetPointXValues().size();
  EXPECT_EQ(f.data->GetValueArray().size(), n);
  EXPECT_EQ(f.data->GetCurvePoints().size(), n);
  EXPECT_EQ(f.data->GetGraphRuns().size(), n);
  for (std::size_t i = 0; i < n; ++i) {
    if (f.data->GetGraphRuns()[i] == 0) {
      EXPECT_TRUE(IsMissing(f.data->GetValueArray()[i]));
    }
  }
}

// ---------------------------------------------------------------- projection

// On A from 100 to 200 the value 150 lies half way: x = 2000 + 0.5 * 6 * 704
// = 4112; B and C at their low ends keep y at 8040. The ends of every axis
// land on corners 0 and 7.
TEST(OoCubeGraph, ProjectionMeasuresFromTheLowEnd) {
  CubeFixture f;
  f.SetRange(0, 100.0, 200.0);
  const auto graph = f.Make();
  struct Case {
    OoFloatArray point;
    OoPoint at;
  };
  for (const Case& c : {Case{{150, -1, -1}, {4112, 8040}}, Case{{100, -1, -1}, {2000, 8040}},
                        Case{{200, 1, 1}, {8336, 1704}}, Case{{100, 0, 1}, {2000 + 2112, 8040 - 2112 - 2112}}}) {
    int x = 0;
    int y = 0;
    graph->ProjectCubePoint(x, y, c.point);
    EXPECT_EQ((OoPoint{x, y}), c.at) << c.point[0] << " " << c.point[1] << " " << c.point[2];
  }
  // A flag record goes through the same projection.
  OoFlagInfo record;
  record.assign({150.0, -1.0, -1.0});
  EXPECT_EQ(graph->GetAxisValues(record), (OoPoint{4112, 8040}));
}

// ---------------------------------------------------------------- menu and flags

// Over a marker: the base items, "Add flag", then the point items; elsewhere
// no "Add flag".
TEST(OoCubeGraph, ContextMenuOffersAddFlagOverAMarker) {
  CubeFixture f;
  const auto graph = f.Make();
  std::vector<std::string> texts;
  std::vector<int> ids;
  graph->BuildContextMenu(texts, ids, OoPoint{8336, 1704});
  ASSERT_FALSE(ids.empty());
  EXPECT_EQ(ids[0], 3003);
  const auto flag = std::find(ids.begin(), ids.end(), 3001);
  ASSERT_NE(flag, ids.end());
  EXPECT_EQ(texts[static_cast<std::size_t>(flag - ids.begin())], "Add flag");
  texts.clear();
  ids.clear();
  graph->BuildContextMenu(texts, ids, OoPoint{5000, 5000});
  EXPECT_EQ(std::find(ids.begin(), ids.end(), 3001), ids.end());
}

// With A on 0..1 the run at A = -1 is the slice's first point but has no
// marker; "Add flag" on the only marker flags its run, (1, 1, 1), with both
// size switches cleared.
TEST(OoCubeGraph, AddFlagTakesTheMarkersOwnPoint) {
  CubeFixture f;
  f.SetRange(0, 0.0, 1.0);
  const auto graph = f.Make();
  ASSERT_EQ(graph->GetPointXValues().size(), 1u);
  testsupport::GraphUiRecorder ui;
  ui.menuAnswers.push_back(3001);
  OoMouseEvent event;
  event.kind = kMouseRightPress;
  event.point = OoPoint{8336, 1704};
  EXPECT_TRUE(graph->OnMouseEvent(event));
  ASSERT_EQ(f.data->GetFlags().size(), 1u);
  const OoFlagInfo& flag = *f.data->GetFlags()[0];
  EXPECT_EQ(static_cast<const OoFloatArray&>(flag), (OoFloatArray{1.0, 1.0, 1.0}));
  EXPECT_FALSE(flag.fullSize);
  EXPECT_FALSE(flag.smallSize);
  int flags = 0;
  for (const auto& g : graph->GetGraphics()) flags += dynamic_cast<const TFlag*>(g.get()) ? 1 : 0;
  EXPECT_EQ(flags, 1);
  // Away from every marker nothing is added.
  EXPECT_EQ(graph->AddFlagAtPoint(OoPoint{5000, 5000}, f.model), nullptr);
  EXPECT_EQ(f.data->GetFlags().size(), 1u);
}

// A saved flag on the slice comes back as a flag graphic at its corner.
TEST(OoCubeGraph, SavedFlagsAreRestored) {
  CubeFixture f;
  auto record = MakeSharedFlagInfo();
  record->assign({1.0, 1.0, 1.0});
  record->isNew = false;
  f.data->GetWritableFlags().push_back(record);
  const auto graph = f.Make();
  int flags = 0;
  for (const auto& g : graph->GetGraphics()) flags += dynamic_cast<const TFlag*>(g.get()) ? 1 : 0;
  EXPECT_EQ(flags, 1);
}

// ---------------------------------------------------------------- preferences, help, legend, creation

class SheetHook : public testsupport::GraphUiRecorder {
 public:
  bool EditGraphPreferenceRecords(void*, int mode, OoLevelSettings* levels,
                                  std::vector<OoAxisSettings>& axes) override {
    modes.push_back(mode);
    for (const auto& axis : axes) {
      titles.push_back(axis.title);
      acceptFlags.push_back(axis.switchA);
    }
    hadLevels = levels != nullptr;
    if (!axes.empty()) axes[2].label = "Third";
    return accept;
  }
  bool accept = true;
  std::vector<int> modes;
  std::vector<std::string> titles;
  std::vector<bool> acceptFlags;
  bool hadLevels = false;
};

TEST(OoCubeGraph, PreferencesSheetOnTheThreeAxes) {
  for (const bool accept : {false, true}) {
    CubeFixture f;
    const auto graph = f.Make();
    graphtest::MessageLog log;
    graph->AddListener(&log);
    SheetHook hook;
    hook.accept = accept;
    EXPECT_TRUE(graph->OnCommand(3003));
    EXPECT_EQ(hook.titles, (std::vector<std::string>{"X1 Axis", "X2 Axis", "X3 Axis"}));
    EXPECT_EQ(hook.acceptFlags, (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(hook.hadLevels);
    const bool broadcast = std::find(log.ids.begin(), log.ids.end(), 1001) != log.ids.end();
    EXPECT_EQ(broadcast, accept);
    EXPECT_EQ(f.data->GetText(kTextZAxis) == "Third", accept);
    if (accept) {
      OoAxisSettings stored;
      f.data->GetAxisSettings(stored, 2);
      EXPECT_TRUE(stored.switchA);
    }
    graph->RemoveListener(&log);
  }
}

TEST(OoCubeGraph, HelpIdsByResponseKind) {
  CubeFixture f;
  const auto graph = f.Make();
  struct Case {
    int kind;
    int id;
  };
  for (const Case c : {Case{kShowPoe, 10837}, Case{kShowStdError, 10823}, Case{kShowPrediction, 10806},
                       Case{kShowDesirability, 10806}}) {
    f.data->SetResponseKind(c.kind);
    EXPECT_EQ(graph->GetHelpId(), c.id) << c.kind;
  }
  f.data->SetResponse(-1);
  f.data->SetResponseKind(kShowStdError);
  EXPECT_EQ(graph->GetHelpId(), 10852);
}

// The legend of the current marker: its value (the run's observed 60) and
// status after the header, then the factor lines.
TEST(OoCubeGraph, LegendOfTheCurrentMarker) {
  CubeFixture f({{-1, -1, -1}, {1, 1, 1}}, {50, 60});
  f.data->SetSelectedPoint(1);
  const auto graph = f.Make();
  graph->BuildLegend();
  bool value = false;
  for (const auto& entry : f.holder.GetLegend().GetEntries())
    if (entry.text.find(" = ") != std::string::npos && entry.text.find("60") != std::string::npos) value = true;
  EXPECT_TRUE(value);
}

TEST(OoCubeGraph, MadeThroughTheModelGraphTable) {
  CubeFixture f;
  OoRefLineInfo lines;
  const ModelGraphBuilder previous = SetModelGraphBuilder(kGraphCube, {});
  EXPECT_THROW(CreateModelGraph(kGraphCube, &f.holder, &f.model, f.data, lines), vqx::GraphError);
  InstallCubeGraph();
  const OoModelGraphResult made = CreateModelGraph(kGraphCube, &f.holder, &f.model, f.data, lines);
  std::unique_ptr<OoGraph> graph(made.graph);
  EXPECT_NE(dynamic_cast<OoCubeGraph*>(graph.get()), nullptr);
  // Two axes: refused before anything is made.
  f.data->GetFactorSettings().SetAxisFactor(2, -1);
  try {
    CreateModelGraph(kGraphCube, &f.holder, &f.model, f.data, lines);
    ADD_FAILURE() << "no error";
  } catch (const vqx::GraphError& e) {
    EXPECT_STREQ(e.what(), "Must have three axes to make Cube graph.");
  }
  SetModelGraphBuilder(kGraphCube, previous);
}

}  // namespace
