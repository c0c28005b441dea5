// The design points, flags, read-outs and pointer commands of the 3D graph.
//
// The response is A + B over two numeric factors coded -1 .. 1, shown on a
// response axis the user set to -2 .. 2 unless a test says otherwise; the
// floor offset is 0, so a response r stands at the height
// h = 2 (r + 2) / 4 - 1 = r / 2: -2 on the floor (-1), 2 at the top (1).
#include "design/object/OoDesign.h"
#include "drawing/holder/GraphUiHook.h"
#include "factors/constraints/OoConstraint.h"
#include "factors/factor/OoFactorSettings.h"
#include "foundation/tables/LBroadcaster.h"
#include "drawing/scales/OoAxisSettings.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/base/OoGraph.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/contour/OoContourGrid.h"
#include "graphs/surface3d/Graph3D.h"
#include "graphs/surface3d/TFlag3D.h"
#include "graphs/surface3d/TScale3D.h"
#include "graphs/tests/Graph3DTestSupport.h"
#include "optimization/OoOptimization.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/GraphUiRecorder.h"
#include "testsupport/ScopedPreference.h"
#include "testsupport/StatusTextRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using graph3dtest::LinesGraph3D;
using graph3dtest::Mouse;
using graph3dtest::Prefs;
using graph3dtest::Surface;
using testsupport::ScopedGraphPref;

// Records every message and a copy of each read-out record.
class InfoLog : public LListener {
 public:
  void OnMessage(std::uint16_t id, void* parameter) override {
    ids.push_back(id);
    if (id == kGraphMsgPointInfo && parameter) records.push_back(*static_cast<OoFlagInfo*>(parameter));
    if (id == kGraphMsgPointClicked && parameter) clicks.push_back(*static_cast<int*>(parameter));
  }
  std::vector<int> ids;
  std::vector<int> clicks;
  std::vector<OoFlagInfo> records;
};

double RowValue(const OoFlagInfo& record, int kind, int index) {
  const OoFlagRow* row = record.FindRow({kind, index});
  return row ? row->value : std::nan("");
}

std::string RowLabel(const OoFlagInfo& record, int kind, int index) {
  const OoFlagRow* row = record.FindRow({kind, index});
  return row ? row->label : std::string("(none)");
}

OoMouseEvent RightPress(const OoPoint& at) { return Mouse(kMouseRightPress, at.x, at.y); }

std::vector<std::string> Texts(const std::vector<OoMenuItem>& items) {
  std::vector<std::string> texts;
  for (const OoMenuItem& item : items) texts.push_back(item.text);
  return texts;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

int CountFlags(const Graph3D& graph) {
  int n = 0;
  for (const auto& graphic : graph.GetGraphics())
    if (dynamic_cast<const TFlag3D*>(graphic.get())) ++n;
  return n;
}

// The marker of the design point at (x, y).
OoPoint MarkerAt(const Graph3D& graph, double x, double y) {
  const Oo3DPointGroup& points = graph.GetPoints();
  for (int i = 0; i < points.GetPointCount(); ++i)
    if (points.Get3DXValues()[static_cast<std::size_t>(i)] == x &&
        points.Get3DYValues()[static_cast<std::size_t>(i)] == y)
      return points.GetStoredPositions()[static_cast<std::size_t>(i)];
  ADD_FAILURE() << "no point at " << x << ", " << y;
  return {0, 0};
}

int PointIndexAt(const Graph3D& graph, double x, double y) {
  const Oo3DPointGroup& points = graph.GetPoints();
  for (int i = 0; i < points.GetPointCount(); ++i)
    if (points.Get3DXValues()[static_cast<std::size_t>(i)] == x &&
        points.Get3DYValues()[static_cast<std::size_t>(i)] == y)
      return i;
  return -1;
}

// The response axis held at low .. high, as a user sets it: the record
// differs from its automatic default, so design points beyond it do not
// widen it.
void HoldResponseAxis(OoModelGraphData& data, double low, double high) {
  OoAxisSettings record;
  data.GetResponseAxisSettings(record, OoFloatRange(low, high), -1);
  record.range = OoFloatRange(low, high);
  record.defaultRange = OoFloatRange(low - 1.0, high + 1.0);
  data.SetResponseAxisSettings(record, -1);
}

// ---------------------------------------------------------------- design points

// Four runs: (-1, -1) predicted -2 (the floor), (0.5, 0) predicted 0.5,
// (1, -1) and (-1, 1) predicted 0.
struct PointCase {
  std::vector<double> responses;
  int shown;
  int outside;
  bool above;
  bool below;
  // Whether the run at (0.5, 0) is drawn as above.
  bool middleAbove;
  const char* what;
};

TEST(Graph3DDesignPoints, FloorAndSurfaceTests) {
  Prefs prefs;
  ScopedGraphPref points(OoGraphPrefs::kShowDesignPoints, OoValue(1));
  const PointCase cases[] = {
      // -2 lies at h = -1 exactly: on the floor, shown. 0.5 + 1e-12 differs
      // from 0.5 by 1e-12 / 1.0 < 3e-12: equal, drawn above, no mark.
      {{-2.0, 0.5 + 1e-12, 0.0, 0.0}, 4, 0, false, false, true, "on the floor, equal to the prediction"},
      // -2 - 1e-12 is at h = -1 - 5e-13, nearly equal to the floor: shown.
      {{-2.0 - 1e-12, 0.5, 0.0, 0.0}, 4, 0, false, false, true, "within the tolerance of the floor"},
      // -2 - 1e-6 is at h = -1 - 5e-7: |d| / 2 = 2.5e-7, below the floor.
      {{-2.0 - 1e-6, 0.5, 0.0, 0.0}, 3, 1, false, false, true, "just below the floor"},
      // 2.001 is at h = 1.0005, above the top.
      {{-2.0, 0.5, 0.0, 2.001}, 3, 1, false, false, true, "above the top"},
      {{-2.0, 0.5 + 1e-9, 0.0, 0.0}, 4, 0, true, false, true, "above the prediction"},
      {{-2.0, 0.5 - 1e-9, 0.0, 0.0}, 4, 0, false, true, false, "below the prediction"},
  };
  for (const PointCase& c : cases) {
    Surface s([&c](testsupport::DesignBuilder& b) {
      b.Rows({{-1, -1}, {0.5, 0}, {1, -1}, {-1, 1}}).Responses(1).ResponseValues(0, c.responses);
    });
    HoldResponseAxis(*s.data, -2.0, 2.0);
    auto graph = s.MakeLines();
    EXPECT_EQ(graph->GetPoints().GetPointCount(), c.shown) << c.what;
    EXPECT_EQ(graph->GetOutsideCount(), c.outside) << c.what;
    EXPECT_EQ(graph->HasOutsidePoints(), c.outside > 0) << c.what;
    EXPECT_EQ(graph->HasPointsAbove(), c.above) << c.what;
    EXPECT_EQ(graph->HasPointsBelow(), c.below) << c.what;
    EXPECT_EQ(graph->GetPoints().IsAbove(PointIndexAt(*graph, 0.5, 0.0)), c.middleAbove) << c.what;
    // The graph data's lists follow the shown points one to one.
    EXPECT_EQ(s.data->GetCurvePoints().size(), static_cast<std::size_t>(c.shown)) << c.what;
    EXPECT_EQ(s.data->GetGraphRuns().size(), static_cast<std::size_t>(c.shown)) << c.what;
    graph->BuildLegend();
    EXPECT_EQ(graph->HasLine("Warning!"), c.outside > 0) << c.what;
    if (c.outside > 0) {
      EXPECT_TRUE(graph->HasLine("1 design point outside Y axis range")) << c.what;
    }
  }
}

TEST(Graph3DDesignPoints, OffKeepsTheGroupAndResetsAStaleCurrentPoint) {
  Prefs prefs;
  Surface s([](testsupport::DesignBuilder& b) { b.Rows({{-1, -1}, {1, 1}}).Responses(1).ResponseValues(0, {-2, 2}); });
  s.data->SetSelectedPoint(5);
  auto graph = s.Make();
  EXPECT_EQ(s.data->GetSelectedPoint(), -1);
  EXPECT_EQ(graph->GetPoints().GetPointCount(), 0);
  EXPECT_FALSE(graph->HasPointsAbove());
}

// A run the view asks to select is shown outside the axis ranges and
// becomes the current point; the request is then spent. The graph data's
// slice takes points within 0.02 of the axis ranges: the run at x = 0.01
// is in it, but outside the x range -1 .. 0.
TEST(Graph3DDesignPoints, TheRunToSelectIsShownAndBecomesCurrent) {
  Prefs prefs;
  ScopedGraphPref points(OoGraphPrefs::kShowDesignPoints, OoValue(1));
  Surface s([](testsupport::DesignBuilder& b) {
    b.Rows({{-1, -1}, {0.01, 0.5}, {1, 1}}).Responses(1).ResponseValues(0, {-2, 0.51, 2});
  });
  // The x axis shows -1 .. 0 only.
  OoAxisSettings x;
  s.data->GetAxisSettings(x, 0);
  x.range = OoFloatRange(-1.0, 0.0);
  s.data->SetAxisSettings(x, 0);
  HoldResponseAxis(*s.data, -2.0, 2.0);
  {
    auto graph = s.Make();
    EXPECT_EQ(PointIndexAt(*graph, 0.01, 0.5), -1);
  }
  s.data->SetRunToSelect(2);
  auto graph = s.Make();
  const int index = PointIndexAt(*graph, 0.01, 0.5);
  ASSERT_GE(index, 0);
  EXPECT_EQ(s.data->GetSelectedPoint(), index);
  EXPECT_EQ(s.data->GetRunToSelect(), -1);
}

// ---------------------------------------------------------------- context menu

// Two runs at (0, 0), the first highlighted; one at (1, 1).
void PairAtTheCentre(testsupport::DesignBuilder& b) {
  b.Rows({{0, 0}, {0, 0}, {1, 1}, {-1, -1}}).Responses(1).ResponseValues(0, {0, 0, 2, -2});
}

struct MenuScene {
  MenuScene() : s(PairAtTheCentre) {
    s.design.SetRunHighlighted(0, true);
    HoldResponseAxis(*s.data, -2.0, 2.0);
    graph = s.Make();
    graph->AddListener(&log);
  }
  Prefs prefs;
  ScopedGraphPref points{OoGraphPrefs::kShowDesignPoints, OoValue(1)};
  testsupport::GraphUiRecorder ui;
  Surface s;
  std::unique_ptr<Graph3D> graph;
  InfoLog log;
};

TEST(Graph3DMenu, AHighlightedAndAPlainPointOfferBothCommands) {
  MenuScene m;
  EXPECT_TRUE(m.graph->OnMouseEvent(RightPress(MarkerAt(*m.graph, 0.0, 0.0))));
  ASSERT_EQ(m.ui.menus.size(), 1u);
  EXPECT_EQ(
      Texts(m.ui.menus[0]),
      (std::vector<std::string>{"Clear Points", "Highlight Points", "Graph preferences...", "Copy",
                                "Export Graph to Word", "Export Graph to Powerpoint", "Default rotation", "Add flag"}));
  EXPECT_EQ(m.ui.menus[0][0].id, 3005);
  EXPECT_EQ(m.ui.menus[0][1].id, 3006);
  EXPECT_EQ(m.ui.menus[0][6].id, 3008);
  EXPECT_EQ(m.ui.menus[0][7].id, 3001);
  // One plain point alone.
  m.graph->OnMouseEvent(RightPress(MarkerAt(*m.graph, 1.0, 1.0)));
  ASSERT_EQ(m.ui.menus.size(), 2u);
  EXPECT_EQ(Texts(m.ui.menus[1])[0], "Highlight Point");
  EXPECT_FALSE(Has(Texts(m.ui.menus[1]), "Clear Point"));
}

TEST(Graph3DMenu, HighlightPointsMarksTheRunsUnderThePointer) {
  MenuScene m;
  m.ui.menuAnswers = {3006};
  m.graph->OnMouseEvent(RightPress(MarkerAt(*m.graph, 0.0, 0.0)));
  EXPECT_TRUE(m.s.design.IsRunHighlighted(0, -1));
  EXPECT_TRUE(m.s.design.IsRunHighlighted(1, -1));
  EXPECT_FALSE(m.s.design.IsRunHighlighted(2, -1));
  EXPECT_EQ(m.log.ids, (std::vector<int>{1001}));
  // Both highlighted now: only the clearing is offered.
  m.graph->OnMouseEvent(RightPress(MarkerAt(*m.graph, 0.0, 0.0)));
  EXPECT_EQ(Texts(m.ui.menus.back())[0], "Clear Points");
  EXPECT_FALSE(Has(Texts(m.ui.menus.back()), "Highlight Points"));
  // 3005 makes them normal again.
  m.ui.menuAnswers = {3005};
  m.graph->OnMouseEvent(RightPress(MarkerAt(*m.graph, 0.0, 0.0)));
  EXPECT_FALSE(m.s.design.IsRunHighlighted(0, -1));
  EXPECT_FALSE(m.s.design.IsRunHighlighted(1, -1));
}

TEST(Graph3DMenu, DefaultRotationRestoresTheViewAndBroadcasts) {
  MenuScene m;
  ASSERT_TRUE(m.graph->OnKey(graph3dtest::Key(39)));
  ASSERT_TRUE(m.graph->OnKey(graph3dtest::Key(33)));
  ASSERT_EQ(m.s.data->GetRotationHDegrees(), 46);
  ASSERT_EQ(m.s.data->GetRotationVDegrees(), 80);
  m.log.ids.clear();
  m.ui.menuAnswers = {3008};
  m.graph->OnMouseEvent(RightPress({9000, 9000}));
  EXPECT_EQ(m.s.data->GetRotationHDegrees(), 45);
  EXPECT_EQ(m.s.data->GetRotationVDegrees(), 70);
  EXPECT_EQ(m.log.ids, (std::vector<int>{1004, 1001}));
}

TEST(Graph3DMenu, ADismissedMenuRunsNothing) {
  MenuScene m;
  ASSERT_TRUE(m.graph->OnKey(graph3dtest::Key(39)));
  m.log.ids.clear();
  const std::size_t flags = m.s.data->GetFlags().size();
  EXPECT_TRUE(m.graph->OnMouseEvent(RightPress(MarkerAt(*m.graph, 0.0, 0.0))));
  EXPECT_EQ(m.ui.menus.size(), 1u);
  EXPECT_TRUE(m.log.ids.empty());
  EXPECT_EQ(m.s.data->GetRotationHDegrees(), 46);
  EXPECT_TRUE(m.s.design.IsRunHighlighted(0, -1));
  EXPECT_FALSE(m.s.design.IsRunHighlighted(1, -1));
  EXPECT_EQ(m.s.data->GetFlags().size(), flags);
}

TEST(Graph3DMenu, AddFlagAtTheSurfaceCentre) {
  MenuScene m;
  m.ui.menuAnswers = {3001};
  // The surface's centre node (0, 0) stands at z = 0: (5000, 5000).
  m.graph->OnMouseEvent(RightPress({5000, 5000}));
  ASSERT_EQ(m.s.data->GetFlags().size(), 1u);
  const std::shared_ptr<OoFlagInfo>& record = m.s.data->GetFlags()[0];
  EXPECT_TRUE(record->smallSize);
  EXPECT_FALSE(record->isNew);
  // Within one cell (2 / 20) of the centre.
  EXPECT_NEAR((*record)[0], 0.0, 0.1);
  EXPECT_NEAR((*record)[1], 0.0, 0.1);
  EXPECT_EQ(CountFlags(*m.graph), 1);
  EXPECT_EQ(m.graph->GetFlags().size(), 1u);
}

// A left click that turns nothing, while a design point is current, tells
// the holder with -1; a drag between press and release does not.
TEST(Graph3DMenu, ALeftClickOnACurrentPointBroadcastsMinusOne) {
  MenuScene m;
  m.s.data->SetSelectedPoint(0);
  m.graph->OnMouseEvent(Mouse(kMouseLeftPress, 9000, 9000));
  m.graph->OnMouseEvent(Mouse(kMouseLeftRelease, 9000, 9000));
  EXPECT_EQ(m.log.clicks, (std::vector<int>{-1}));
  m.log.clicks.clear();
  m.graph->OnMouseEvent(Mouse(kMouseLeftPress, 9000, 9000));
  m.graph->OnMouseEvent(Mouse(kMouseDragStart, 9000, 9000));
  m.graph->OnMouseEvent(Mouse(kMouseDragMove, 9500, 9000));
  m.graph->OnMouseEvent(Mouse(kMouseLeftRelease, 9500, 9000));
  EXPECT_TRUE(m.log.clicks.empty());
}

TEST(Graph3DMenu, TwoCategoricFactorsOfferNoFlag) {
  Prefs prefs;
  testsupport::GraphUiRecorder ui;
  Surface s([](testsupport::DesignBuilder& b) { b.Categoric(1, 3).Categoric(1, 3).Responses(1); });
  auto graph = s.Make();
  ASSERT_EQ(graph->GetAxesKind(), 10);
  graph->OnMouseEvent(RightPress({5000, 6000}));
  ASSERT_EQ(ui.menus.size(), 1u);
  const std::vector<std::string> texts = Texts(ui.menus[0]);
  EXPECT_TRUE(Has(texts, "Default rotation"));
  EXPECT_FALSE(Has(texts, "Add flag"));
}

// ---------------------------------------------------------------- read-out

TEST(Graph3DReadout, CategoricAxisValuesAreWholeLevelIndices) {
  Prefs prefs;
  Surface s([](testsupport::DesignBuilder& b) { b.Categoric(1, 3).Categoric(1, 3).Responses(1); });
  auto graph = s.Make();
  // Three levels 0, 1, 2: trunc(1.5 + 0.5) = 2, trunc(2.7 + 0.5) = 3 lowered
  // to the last level 2, trunc(0.4 + 0.5) = 0, trunc(1.49 + 0.5) = 1.
  struct Case {
    double a, b, shownA, shownB;
  };
  for (const Case& c : {Case{1.5, 2.7, 2, 2}, Case{0.4, 1.49, 0, 1}}) {
    auto record = MakeSharedFlagInfo();
    graph->AddFlagInfoLines(OoFloatArray{c.a, c.b}, record);
    EXPECT_EQ(RowLabel(*record, 12, 0), "X1");
    EXPECT_EQ(RowLabel(*record, 12, 1), "X2");
    EXPECT_EQ(RowValue(*record, 12, 0), c.shownA) << c.a;
    EXPECT_EQ(RowValue(*record, 12, 1), c.shownB) << c.b;
  }
  // Numeric axes show the values as they are.
  Surface n(graph3dtest::TwoNumeric);
  auto numeric = n.Make();
  auto record = MakeSharedFlagInfo();
  numeric->AddFlagInfoLines(OoFloatArray{0.25, -0.75}, record);
  EXPECT_EQ(RowValue(*record, 12, 0), 0.25);
  EXPECT_EQ(RowValue(*record, 12, 1), -0.75);
}

TEST(Graph3DReadout, HoverOverTheSurfaceReadsOutThePrediction) {
  Prefs prefs;
  testsupport::GraphUiRecorder ui;
  testsupport::StatusTextRecorder status;
  Surface s(graph3dtest::TwoNumeric);
  auto graph = s.Make();
  graph->LayoutAxes();
  InfoLog log;
  graph->AddListener(&log);
  EXPECT_TRUE(graph->OnMouseMove({5000, 5000}));
  ASSERT_FALSE(ui.cursors.empty());
  EXPECT_EQ(ui.cursors.back(), 4);
  ASSERT_EQ(log.records.size(), 1u);
  const OoFlagInfo& record = log.records[0];
  EXPECT_EQ(RowLabel(record, 0, 0), "Prediction");
  const double a = RowValue(record, 12, 0);
  const double b = RowValue(record, 12, 1);
  EXPECT_NEAR(a, 0.0, 0.1);
  EXPECT_NEAR(b, 0.0, 0.1);
  // The prediction is A + B at the point read out.
  EXPECT_NEAR(RowValue(record, 0, 0), a + b, 1e-12);

  // Beside the floor: the idle cursor and the view angles.
  log.records.clear();
  EXPECT_TRUE(graph->OnMouseMove({300, 300}));
  EXPECT_EQ(ui.cursors.back(), 2);
  ASSERT_FALSE(status.texts.empty());
  EXPECT_EQ(status.texts.back(), "horz: 45  vert: 70");
  EXPECT_TRUE(log.records.empty());

  // Left of the window: the arrow, the status cleared.
  EXPECT_TRUE(graph->OnMouseMove({-10, 5000}));
  EXPECT_EQ(ui.cursors.back(), 0);
  EXPECT_EQ(status.texts.back(), "For Help, press F1");
  EXPECT_TRUE(log.records.empty());
  EXPECT_EQ(log.ids.back(), kGraphMsgPointInfoCleared);
}

// The standard error is read out under the error kind's name; without an
// error model the name is "SE".
TEST(Graph3DReadout, TheStandardErrorReadsAsTheErrorKindsMean) {
  Prefs prefs;
  testsupport::GraphUiRecorder ui;
  Surface s(graph3dtest::TwoNumeric);
  s.data->SetResponseKind(kShowStdError);
  auto graph = s.Make();
  graph->LayoutAxes();
  InfoLog log;
  graph->AddListener(&log);
  graph->OnMouseMove({5000, 5000});
  ASSERT_EQ(log.records.size(), 1u);
  EXPECT_EQ(RowLabel(log.records[0], 0, 0), "SE Mean");
}

// With a constraint polygon the pointer is inside by the projected outline:
// A + B >= -1 cuts the floor's corner (-1, -1) off. The floor point
// (-0.95, -0.8, -1) (off the diagonal that splits the floor's test) turns to
// y' = -1.75 sin 45° cos 70° - sin 70° = -1.363,
// lower than any point of the surface over the region, whose height is
// (A + B) / 2: y' = (A + B) (0.2418 + 0.4698) >= -0.712. So no mesh cell
// lies under it either.
TEST(Graph3DReadout, AConstrainedFloorReadsInsideItsOutlineOnly) {
  Prefs prefs;
  testsupport::GraphUiRecorder ui;
  testsupport::StatusTextRecorder status;
  Surface s(graph3dtest::TwoNumeric);
  OoConstraint c{1.0, 1.0};
  c.constant = 1.0;
  c.sign = 1.0;
  s.data->GetFactorSettings().SetConstraints({c});
  auto graph = s.Make();
  ASSERT_FALSE(graph->GetGrid()->GetConstraintPolygon().empty());
  graph->LayoutAxes();
  InfoLog log;
  graph->AddListener(&log);
  graph->OnMouseMove(graph->ProjectPoint(0.0, 0.0, -1.0, 1.0));
  EXPECT_EQ(ui.cursors.back(), 4);
  EXPECT_EQ(log.records.size(), 1u);
  log.records.clear();
  const OoPoint cut = graph->ProjectPoint(-0.95, -0.8, -1.0, 1.0);
  ASSERT_TRUE(graph->IsInPlotArea(cut));
  graph->OnMouseMove(cut);
  EXPECT_EQ(ui.cursors.back(), 2);
  EXPECT_TRUE(log.records.empty());
  EXPECT_EQ(status.texts.back(), "horz: 45  vert: 70");
}

TEST(Graph3DReadout, HoverOverTwoCategoricFactorsReadsLevelIndices) {
  Prefs prefs;
  testsupport::GraphUiRecorder ui;
  testsupport::StatusTextRecorder status;
  Surface s([](testsupport::DesignBuilder& b) { b.Categoric(1, 3).Categoric(1, 3).Responses(1); });
  auto graph = s.Make();
  graph->LayoutAxes();
  InfoLog log;
  graph->AddListener(&log);
  // A floor point between the levels.
  graph->OnMouseMove(graph->ProjectPoint(0.3, -0.45, -1.0, 1.0));
  EXPECT_EQ(ui.cursors.back(), 4);
  ASSERT_EQ(log.records.size(), 1u);
  for (const int slot : {0, 1}) {
    const double v = RowValue(log.records[0], 12, slot);
    EXPECT_EQ(v, std::trunc(v)) << slot;
    EXPECT_GE(v, 0.0);
    EXPECT_LE(v, 2.0);
  }
}

// ---------------------------------------------------------------- flags

TEST(Graph3DFlags, SolutionFlagsOfTheSelectedSolutionAndFlagsInsideTheRanges) {
  Prefs prefs;
  Surface s(graph3dtest::TwoNumeric);
  OoOptimization& optimization = *s.design.GetOptimization();
  // Duplicates of one point are kept apart.
  for (int i = 0; i < 2; ++i) optimization.AddSolution(OoFloatArray{0.0, 0.0}, OoFloatArray{1, 1}, 0.01);
  ASSERT_EQ(optimization.GetSolutionCount(), 2);
  optimization.SetCurrentSolution(1);
  ASSERT_EQ(optimization.GetCurrentSolution(), 1);
  struct FlagCase {
    OoFloatArray point;
    bool solution;
    int solutionIndex;
    bool realContour;
    bool shown;
  };
  const FlagCase cases[] = {
      {{0.2, 0.3}, true, 1, false, true},     // the selected solution's
      {{-0.2, 0.1}, true, 0, false, false},   // another solution's
      {{1.5, 0.0}, false, -1, false, false},  // outside the x range
      {{0.5, 0.5}, false, -1, true, false},   // made on the real-contour graph
      {{0.1, -0.4}, false, -1, false, true},  // a plain flag
  };
  for (const FlagCase& c : cases) {
    auto record = MakeSharedFlagInfo();
    static_cast<OoFloatArray&>(*record) = c.point;
    record->isNew = c.solution;
    record->selectedRow = c.solutionIndex;
    record->realContour = c.realContour;
    s.data->GetWritableFlags().push_back(record);
  }
  auto graph = s.Make();
  // Every record stays in the data.
  EXPECT_EQ(s.data->GetFlags().size(), 5u);
  ASSERT_EQ(CountFlags(*graph), 2);
  std::vector<const OoFlagInfo*> shown;
  for (const auto& graphic : graph->GetGraphics())
    if (const auto* flag = dynamic_cast<const TFlag3D*>(graphic.get())) shown.push_back(flag->GetRecord().get());
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const bool drawn = std::find(shown.begin(), shown.end(), s.data->GetFlags()[k].get()) != shown.end();
    EXPECT_EQ(drawn, cases[k].shown) << k;
  }
  EXPECT_EQ(graph->GetFlags().size(), 2u);
}

}  // namespace
