// The 3D surface graph: its view and projection, the rotation by keys and
// by dragging, the surface build and its legend, a drawn PNG and the export
// by name of a fitted response.
//
// The projections are worked by hand from V = Rx(-70°) · Rz(45°): a point
// (x, y, z) turns to x' = (x - y) cos 45°, y' = (x + y) sin 45° cos 70° +
// z sin 70°, z' = -(x + y) sin 45° sin 70° + z cos 70°; with d = 1.6 - 0.15 z'
// the logical point is (5000 + 4000 x'/d, 5000 - 4000 y'/d), truncated:
//   (0, 0, 1):   y' = 0.93969, z' = 0.34202, d = 1.54870 -> (5000, 2572)
//   (0, 0, -1):  y' = -0.93969, z' = -0.34202, d = 1.65130 -> (5000, 7276)
//   (1, -1, 0):  x' = 1.41421, y' = z' = 0, d = 1.6 -> (8535, 5000)
//   (-1, 1, -1): x' = -1.41421, y' = -0.93969, z' = -0.34202 -> (1574, 7276)
// The corner (1, 1, 0) turns to z' = -1.32893, the least of the four floor
// corners: it is the one farthest from the viewer.
#include "graphs/surface3d/Graph3D.h"

#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/OoLabel.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFn.h"
#include "factors/response/OoResponse.h"
#include "foundation/tables/LBroadcaster.h"
#include "foundation/values/MissingValues.h"
#include "graphs/contour/ContourGraph.h"
#include "graphs/base/GraphExportByName.h"
#include "graphs/model/ModelGraphCreation.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/contour/OoContourGrid.h"
#include "graphs/surface3d/TContourSet3D.h"
#include "graphs/surface3d/TMesh.h"
#include "graphs/surface3d/TScale3D.h"
#include "graphs/tests/Graph3DTestSupport.h"
#include "graphs/tests/GraphTestSupport.h"
#include "graphs/tests/PoeTestSupport.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoCompModel.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "numerics/FitStatistics.h"
#include "optimization/OoPoeModel.h"
#include "optimization/OoResponseModel.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "preferences/groups/OoRefLineInfo.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/GraphUiRecorder.h"
#include "testsupport/ScopedPreference.h"
#include "testsupport/StatusTextRecorder.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using graph3dtest::Key;
using graph3dtest::LinesGraph3D;
using graph3dtest::Mouse;
using graph3dtest::Prefs;
using graph3dtest::SumFn;
using graph3dtest::Surface;
using graph3dtest::TwoNumeric;
using testsupport::ScopedGraphPref;
using testsupport::ScopedMathFlag;

// A response the grid cannot evaluate.
class FailingFn : public OoFn {
 public:
  std::string GetName() const override { return "failing"; }
  double Evaluate(const OoFloatArray&) const override { throw std::runtime_error("The model cannot be evaluated."); }
  OoFn* Clone() const override { return new FailingFn(*this); }
};

bool HasLabel(const OoGraph& graph, const std::string& text) {
  for (const auto& graphic : graph.GetGraphics())
    if (const auto* label = dynamic_cast<const OoLabel*>(graphic.get());
        label && label->GetLabelText().GetString() == text)
      return true;
  return false;
}

// ---------------------------------------------------------------- view

TEST(Graph3DView, TheDefaultViewProjectsAsWorkedByHand) {
  Prefs prefs;
  testsupport::StatusTextRecorder status;
  Surface s(TwoNumeric);
  auto graph = s.Make();
  struct Case {
    double x, y, z;
    OoPoint expected;
  };
  for (const Case& c : {Case{0, 0, 1, {5000, 2572}}, Case{0, 0, -1, {5000, 7276}}, Case{1, -1, 0, {8535, 5000}},
                        Case{-1, 1, -1, {1574, 7276}}}) {
    const OoPoint p = graph->ProjectPoint(c.x, c.y, c.z, 1.0);
    EXPECT_EQ(p.x, c.expected.x) << c.x << " " << c.y << " " << c.z;
    EXPECT_EQ(p.y, c.expected.y) << c.x << " " << c.y << " " << c.z;
  }
  // The far corner (1, 1) is node (n - 1, n - 1); the near one (0, 0).
  EXPECT_EQ(graph->GetFarCornerI(), 20);
  EXPECT_EQ(graph->GetFarCornerJ(), 20);
  EXPECT_EQ(graph->GetNearCornerI(), 0);
  EXPECT_EQ(graph->GetNearCornerJ(), 0);
  // The scales run along the floor edges nearest the viewer: y = -1 and x = -1.
  EXPECT_EQ(graph->GetXAxisStart(), (Graph3D::Vector{1.0, -1.0, -1.0, 1.0}));
  EXPECT_EQ(graph->GetYAxisStart(), (Graph3D::Vector{-1.0, 1.0, -1.0, 1.0}));
  ASSERT_FALSE(status.texts.empty());
  EXPECT_EQ(status.texts.back(), "horz: 45  vert: 70");
  EXPECT_FALSE(graph->IsSeenFromBelow());
  // Grid node (i, j) at height z is the cube point (2i/20 - 1, 2j/20 - 1, z).
  EXPECT_EQ(graph->ProjectGridPoint(20, 0, 0.0), graph->ProjectPoint(1.0, -1.0, 0.0, 1.0));
  // A point given in factor units over the scales' ranges (-1 .. 1 here).
  EXPECT_EQ(graph->ProjectDataPoint(1.0, -1.0, 0.0, 1.0, 0.15), (OoPoint{8535, 5000}));
}

TEST(Graph3DView, ACornerTiedInDepthLosesToTheEarlierOne) {
  Prefs prefs;
  Surface s(TwoNumeric);
  auto graph = s.Make();
  // Horizontal 0: z' = -sin 70° y + cos 70° z, so A (1, 1) and B (-1, 1) tie
  // as the farthest corners; A comes first and is the far corner.
  graph->SetViewAngles(0.0, DegreesToRadians(70));
  EXPECT_EQ(graph->GetFarCornerI(), 20);
  EXPECT_EQ(graph->GetFarCornerJ(), 20);
  EXPECT_EQ(graph->GetNearCornerI(), 0);
  EXPECT_EQ(graph->GetNearCornerJ(), 0);
  // Horizontal 180: y turns over, C (1, -1) and D (-1, -1) tie and C comes
  // first.
  graph->SetViewAngles(DegreesToRadians(180), DegreesToRadians(70));
  EXPECT_EQ(graph->GetFarCornerI(), 20);
  EXPECT_EQ(graph->GetFarCornerJ(), 0);
}

TEST(Graph3DView, SeenFromBelowOnceTheViewTiltsUnderTheFloor) {
  Prefs prefs;
  Surface s(TwoNumeric);
  auto graph = s.Make();
  // Vertical -120°: V = Rx(120°), and the floor's centre (0, 0, -1) turns to
  // z' = cos 120° · -1 = 0.5, nearer the viewer than the cube's centre (0).
  graph->SetViewAngles(0.0, DegreesToRadians(-120));
  graph->LayoutAxes();
  auto image = s.holder.CreateClientDC();
  graph->Draw(*image, OoRect{0, 0, 10000, 10000});
  EXPECT_TRUE(graph->IsSeenFromBelow());
  EXPECT_EQ(graph->GetContourSet()->GetPlane(), 1.0);
}

TEST(Graph3DView, TheRotationKeys) {
  Prefs prefs;
  Surface s(TwoNumeric);
  auto graph = s.Make();
  graphtest::MessageLog log;
  graph->AddListener(&log);
  struct Case {
    int h, v;
    OoGraphKeyEvent key;
    int expectedH, expectedV;
  };
  const Case cases[] = {
      {45, 70, Key(35, true), 315, 70},  // Ctrl+End
      {355, 70, Key(35), 5, 70},         // End: 365, wrapped
      {5, 70, Key(36), 355, 70},         // Home: -5, wrapped
      {360, 70, Key(39), 1, 70},         // Right: 361, wrapped
      {359, 70, Key(39), 360, 70},       // Right: 360 stays
      {45, 70, Key(33), 45, 80},         // Page Up
      {45, 70, Key(34), 45, 60},         // Page Down
      {45, 70, Key(37), 44, 70},         // Left
      {45, 70, Key(38), 45, 71},         // Up
      {45, 5, Key(40), 45, 4},           // Down
  };
  for (const Case& c : cases) {
    s.data->SetRotation(DegreesToRadians(c.h), DegreesToRadians(c.v));
    log.ids.clear();
    EXPECT_TRUE(graph->OnKey(c.key)) << c.key.key;
    EXPECT_EQ(s.data->GetRotationHDegrees(), c.expectedH) << c.h << " key " << c.key.key;
    EXPECT_EQ(s.data->GetRotationVDegrees(), c.expectedV) << c.v << " key " << c.key.key;
    EXPECT_EQ(log.ids, std::vector<int>{kGraphMsgFactorSettings});
  }
  // Key-ups clear the quick fill; every one but Ctrl+Home's sends 1001.
  log.ids.clear();
  EXPECT_TRUE(graph->OnKey(Key(39, false, 1)));
  EXPECT_FALSE(graph->OnKey(Key(36, true, 1)));
  EXPECT_EQ(log.ids, std::vector<int>{kGraphMsgViewChanged});
  // Ctrl+Home: the default rotation, 1004 then 1001.
  log.ids.clear();
  EXPECT_TRUE(graph->OnKey(Key(36, true)));
  EXPECT_EQ(s.data->GetRotationHDegrees(), 45);
  EXPECT_EQ(s.data->GetRotationVDegrees(), 70);
  EXPECT_EQ(log.ids, (std::vector<int>{kGraphMsgFactorSettings, kGraphMsgViewChanged}));
  // Other keys are not the graph's.
  EXPECT_FALSE(graph->OnKey(Key(41)));
  EXPECT_FALSE(graph->OnKey(Key(32)));
}

TEST(Graph3DView, ADragTurnsTheViewByAThousandthRadianPerUnit) {
  Prefs prefs;
  Surface s(TwoNumeric);
  auto graph = s.Make();
  graphtest::MessageLog log;
  graph->AddListener(&log);
  const double h0 = s.data->GetRotationH();
  const double v0 = s.data->GetRotationV();
  EXPECT_TRUE(graph->OnMouseEvent(Mouse(kMouseDragStart, 100, 100)));
  EXPECT_TRUE(graph->OnMouseEvent(Mouse(kMouseDragMove, 101, 100)));
  EXPECT_NEAR(s.data->GetRotationH(), h0 + 0.001, 1e-12);
  EXPECT_NEAR(s.data->GetRotationV(), v0, 1e-12);
  EXPECT_EQ(log.ids, std::vector<int>{kGraphMsgFactorSettings});
  EXPECT_TRUE(graph->IsDragged());
  // Upwards (a smaller y) tilts the view by the same amount.
  EXPECT_TRUE(graph->OnMouseEvent(Mouse(kMouseDragMove, 101, 99)));
  EXPECT_NEAR(s.data->GetRotationV(), v0 + 0.001, 1e-12);
  // No movement: not handled, the anchor stays.
  log.ids.clear();
  EXPECT_FALSE(graph->OnMouseEvent(Mouse(kMouseDragMove, 101, 99)));
  EXPECT_EQ(graph->GetDragAnchorX(), 101);
  EXPECT_EQ(graph->GetDragAnchorY(), 99);
  EXPECT_TRUE(log.ids.empty());
  // The end: 1004, 1001, no drag.
  EXPECT_TRUE(graph->OnMouseEvent(Mouse(kMouseDragEnd, 101, 99)));
  EXPECT_EQ(log.ids, (std::vector<int>{kGraphMsgFactorSettings, kGraphMsgViewChanged}));
  EXPECT_FALSE(graph->IsDragged());
  // A double click brings back the default view.
  EXPECT_TRUE(graph->OnMouseEvent(Mouse(kMouseLeftDoubleClick, 101, 99)));
  EXPECT_EQ(s.data->GetRotationHDegrees(), 45);
  EXPECT_EQ(s.data->GetRotationVDegrees(), 70);
}

TEST(Graph3DView, ADragMoveWithoutAnAnchorOnlyTakesIt) {
  Prefs prefs;
  Surface s(TwoNumeric);
  auto graph = s.Make();
  const double h0 = s.data->GetRotationH();
  EXPECT_FALSE(graph->OnMouseEvent(Mouse(kMouseDragMove, 300, 400)));
  EXPECT_EQ(graph->GetDragAnchorX(), 300);
  EXPECT_EQ(graph->GetDragAnchorY(), 400);
  EXPECT_EQ(s.data->GetRotationH(), h0);
}

TEST(Graph3DView, APointOnTheProjectedFloorsBorderIsOutside) {
  Prefs prefs;
  Surface s(TwoNumeric);
  auto graph = s.Make();
  // The floor's corners (z = -1) and the midpoint of the edge between the
  // corners (-1, 1) and (1, 1), which are (1574, 7276) and (5000, 4000.x):
  // the projected edge runs through the corners themselves.
  const OoPoint corner = graph->ProjectPoint(-1.0, 1.0, -1.0, 1.0);
  EXPECT_FALSE(graph->IsInPlotArea(corner));
  EXPECT_FALSE(graph->IsInPlotArea(graph->ProjectPoint(1.0, -1.0, -1.0, 1.0)));
  EXPECT_TRUE(graph->IsInPlotArea(graph->ProjectPoint(0.5, -0.5, -1.0, 1.0)));
  EXPECT_TRUE(graph->IsInPlotArea(graph->ProjectPoint(-0.9, 0.3, -1.0, 1.0)));
  EXPECT_FALSE(graph->IsInPlotArea({100, 100}));
}

// The diagonal that parts the floor into its two triangles lies over the
// floor. In the default view the floor's corners (-1, -1), (-1, 1), (1, 1)
// and (1, -1) at z = -1 project (worked as in the head of this file) to
// (5000, 8921), (1574, 7276), (5000, 5985) and (8425, 7276): the diagonal
// from (-1, -1) to (1, 1) is the line x = 5000 between y = 5985 and 8921.
TEST(Graph3DView, TheFloorsDiagonalIsInThePlotArea) {
  Prefs prefs;
  Surface s(TwoNumeric);
  auto graph = s.Make();
  ASSERT_EQ(graph->ProjectPoint(-1.0, -1.0, -1.0, 1.0), (OoPoint{5000, 8921}));
  ASSERT_EQ(graph->ProjectPoint(1.0, 1.0, -1.0, 1.0), (OoPoint{5000, 5985}));
  const struct {
    OoPoint point;
    bool inside;
  } cases[] = {
      // The centre (0, 0): y' = -0.93969, d = 1.65130, y = 5000 + 4000 * 0.93969 / 1.65130.
      {{5000, 7276}, true},
      // (0.5, 0.5): y' = -0.69785, d = 1.75097 -> y = 6594.
      {{5000, 6594}, true},
      // (-0.5, -0.5): y' = -1.18154, d = 1.55163 -> y = 8045.
      {{5000, 8045}, true},
      // Next to the diagonal's ends, still on it.
      {{5000, 5986}, true},
      {{5000, 8920}, true},
      // The diagonal's ends are corners, and past them lies no floor.
      {{5000, 5985}, false},
      {{5000, 8921}, false},
      {{5000, 5984}, false},
      {{5000, 8922}, false},
      // Either side of the diagonal, inside one triangle each.
      {{4999, 7276}, true},
      {{5001, 7276}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(graph->IsInPlotArea(c.point), c.inside) << c.point.x << "," << c.point.y;
}

// ---------------------------------------------------------------- build

TEST(Graph3DBuild, ResolutionZeroGivesTwentyOneNodesPerSide) {
  Prefs prefs;
  Surface s(TwoNumeric);
  auto graph = s.Make();
  EXPECT_EQ(graph->GetGridSize(), 21);
  ASSERT_NE(graph->GetMesh(), nullptr);
  EXPECT_EQ(graph->GetMesh()->GetNodeCount(), 21);
  ASSERT_NE(graph->GetGrid(), nullptr);
  EXPECT_EQ(graph->GetGrid()->GetNx(), 20);
  EXPECT_EQ(graph->GetGrid()->GetNy(), 20);
  // Resolution 2 gives 81; a value out of the list is held to 0 .. 3.
  {
    ScopedGraphPref fine(OoGraphPrefs::kGraphResolution, OoValue(2));
    EXPECT_EQ(s.Make()->GetGridSize(), 81);
  }
  {
    ScopedGraphPref odd(OoGraphPrefs::kGraphResolution, OoValue(-4));
    EXPECT_EQ(s.Make()->GetGridSize(), 21);
  }
  // The last graphic is the mesh; the scales come first (y, then x).
  const auto& graphics = graph->GetGraphics();
  ASSERT_GE(graphics.size(), 3u);
  EXPECT_EQ(graphics.back(), graph->GetMesh());
  EXPECT_EQ(graphics[0], graph->GetYScale());
  EXPECT_EQ(graphics[1], graph->GetXScale());
  EXPECT_EQ(graph->GetName(), "3D Surface");
  EXPECT_EQ(graph->GetHelpId(), 10805);
}

TEST(Graph3DBuild, AnOffsetOfFiftyPutsTheLowestResponseAtMidHeight) {
  Prefs prefs;
  ScopedGraphPref offset(OoGraphPrefs::kVertical3DAxisOffset, OoValue(50));
  Surface s(TwoNumeric);
  auto graph = s.Make();
  // A + B runs from -2 at node (0, 0) to 2 at node (20, 20); the surface
  // rises from the floor height (50 % of the cube: z = 0) to the top.
  EXPECT_DOUBLE_EQ(graph->GetFloorHeight(), 0.0);
  EXPECT_DOUBLE_EQ(graph->GetMesh()->GetHeight(0, 0), 0.0);
  EXPECT_DOUBLE_EQ(graph->GetMesh()->GetHeight(20, 20), 1.0);
  // Node (10, 15) holds 0 + 0.5 = 0.5: f = 2.5 / 4, height 0.625.
  EXPECT_NEAR(graph->GetMesh()->GetHeight(10, 15), 0.625, 1e-4);
  // The response scale starts there, at the leftmost floor corner (-1, 1).
  graph->LayoutAxes();
  EXPECT_EQ(graph->GetZScale()->GetStart(), graph->ProjectPoint(-1.0, 1.0, 0.0, 1.0));
  EXPECT_EQ(graph->GetZScale()->GetEnd(), graph->ProjectPoint(-1.0, 1.0, 1.0, 1.0));
}

TEST(Graph3DBuild, AUserRangeCuttingTheSurfaceWarnsAndFlattensIt) {
  Prefs prefs;
  Surface s(TwoNumeric);
  s.SetResponseAxis(-1.0, 1.0);
  auto graph = s.Make();
  EXPECT_TRUE(s.data->IsSurfaceTruncated());
  EXPECT_TRUE(HasLabel(*graph, "Warning! Surface truncated by selected response (Y) range"));
  // With the floor at -1: A + B = 1 and above at the top (z = 1), 0 at
  // mid height (z = 0), -1 and below on the floor.
  EXPECT_DOUBLE_EQ(graph->GetMesh()->GetHeight(20, 20), 1.0);
  EXPECT_DOUBLE_EQ(graph->GetMesh()->GetHeight(16, 16), 1.0);
  EXPECT_DOUBLE_EQ(graph->GetMesh()->GetHeight(19, 12), 1.0);
  EXPECT_NEAR(graph->GetMesh()->GetHeight(10, 10), 0.0, 1e-4);
  EXPECT_DOUBLE_EQ(graph->GetMesh()->GetHeight(0, 0), -1.0);
  // Without the preference the mark stays, the label does not come.
  ScopedGraphPref quiet(OoGraphPrefs::kShowGraphWarnings, OoValue(0));
  auto silent = s.Make();
  EXPECT_TRUE(s.data->IsSurfaceTruncated());
  EXPECT_FALSE(HasLabel(*silent, "Warning! Surface truncated by selected response (Y) range"));
  // A range holding the surface neither marks nor warns.
  s.SetResponseAxis(-3.0, 3.0);
  ScopedGraphPref loud(OoGraphPrefs::kShowGraphWarnings, OoValue(1));
  auto whole = s.Make();
  EXPECT_FALSE(s.data->IsSurfaceTruncated());
  EXPECT_FALSE(HasLabel(*whole, "Warning! Surface truncated by selected response (Y) range"));
}

// Four runs at the corners; the run at (1, 1) reads 5, above the grid's 2.
void CornersWithAHighRun(testsupport::DesignBuilder& b) {
  b.Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}).Responses(1).ResponseValues(0, {-2, 0, 0, 5});
}

TEST(Graph3DBuild, ADesignPointAboveTheGridRaisesTheAxisTop) {
  Prefs prefs;
  Surface s(CornersWithAHighRun);
  {
    ScopedGraphPref points(OoGraphPrefs::kShowDesignPoints, OoValue(1));
    auto graph = s.Make();
    EXPECT_DOUBLE_EQ(graph->GetResponseRange().low, -2.0);
    EXPECT_DOUBLE_EQ(graph->GetResponseRange().high, 5.0);
    EXPECT_DOUBLE_EQ(graph->GetZScale()->GetRange().high, 5.0);
    EXPECT_EQ(graph->GetPointResponses().size(), 4u);
    // The run at (1, 1) lies above the surface's 2, the one at (-1, -1) on it.
    EXPECT_TRUE(graph->HasPointsAbove());
    EXPECT_FALSE(graph->HasPointsBelow());
  }
  Surface t(CornersWithAHighRun);
  auto graph = t.Make();
  EXPECT_DOUBLE_EQ(graph->GetResponseRange().high, 2.0);
  EXPECT_DOUBLE_EQ(graph->GetZScale()->GetRange().high, 2.0);
  EXPECT_TRUE(graph->GetPointResponses().empty());
}

TEST(Graph3DBuild, TheStandardErrorWithGraduatedFillIsShaded) {
  Prefs prefs;
  struct Case {
    const char* style;
    int kind;
    int fill;
  };
  for (const Case& c : {Case{"GRADUATED", kShowStdError, kMeshShaded}, Case{"BANDED", kShowStdError, kMeshShaded},
                        Case{"GRADUATED", kShowPrediction, kMeshGraduated}, Case{"SOLID", kShowStdError, kMeshSolid}}) {
    ScopedGraphPref style(OoGraphPrefs::kSurfaceType3D, OoValue(c.style));
    Surface s(TwoNumeric);
    s.data->SetResponseKind(c.kind);
    auto graph = s.Make();
    EXPECT_EQ(graph->GetMesh()->GetFillMode(), c.fill) << c.style << " " << c.kind;
  }
}

TEST(Graph3DBuild, TwoCategoricFactorsGiveBarsWithoutMeshOrContours) {
  Prefs prefs;
  ScopedGraphPref shaded(OoGraphPrefs::kSurfaceType3D, OoValue("SHADED"));
  Surface s([](testsupport::DesignBuilder& b) { b.Categoric(1, 3).Categoric(1, 4).Responses(1); });
  ASSERT_EQ(s.data->GetFactorSettings().GetAxesKind(), 10);
  auto graph = s.MakeLines();
  EXPECT_EQ(graph->GetGridSize(), 5);
  EXPECT_EQ(graph->GetMesh(), nullptr);
  EXPECT_EQ(graph->GetContourSet(), nullptr);
  EXPECT_EQ(graph->GetConstraintOutline(), nullptr);
  EXPECT_DOUBLE_EQ(graph->GetFloorHeight(), -1.0);
  // The first row of the help table: prediction, POE, standard error.
  struct Case {
    int kind;
    bool response;
    int help;
  };
  for (const Case& c : {Case{kShowPrediction, true, 10846}, Case{kShowPoe, true, 10842},
                        Case{kShowStdError, true, 10828}, Case{kShowStdError, false, 10862}}) {
    s.data->SetResponseKind(c.kind);
    s.data->SetResponse(c.response ? s.design.GetResponseId(0) : -1);
    EXPECT_EQ(graph->GetHelpId(), c.help) << c.kind << " " << c.response;
  }
  s.data->SetResponse(s.design.GetResponseId(0));
  s.data->SetResponseKind(kShowPrediction);
  graph->BuildLegend();
  EXPECT_FALSE(graph->HasKind(kLegendRangeBar));
  // Two numeric factors with the same style do list the colour key.
  Surface n(TwoNumeric);
  auto numeric = n.MakeLines();
  numeric->BuildLegend();
  EXPECT_TRUE(numeric->HasKind(kLegendRangeBar));
}

TEST(Graph3DBuild, HelpTopicsByMethodAndResponse) {
  Prefs prefs;
  Surface s(TwoNumeric);
  auto graph = s.Make();
  struct Case {
    int method;
    int kind;
    int help;
  };
  for (const Case& c : {Case{kGraph3D, kShowPoe, 10836}, Case{kGraph3D, kShowStdError, 10822},
                        Case{kGraph3D, kShowDesirability, 10805}, Case{kGraph3DMixMix, kShowPrediction, 10814},
                        Case{kGraph3DMixMix, kShowPoe, 10844}, Case{kGraph3DMixMixProc, kShowStdError, 10831},
                        Case{kGraph3DMixMixProc, kShowPrediction, 10815}, Case{kGraphContour, kShowPrediction, 0}}) {
    s.data->SetGraphMethod(c.method);
    s.data->SetResponseKind(c.kind);
    EXPECT_EQ(graph->GetHelpId(), c.help) << c.method << " " << c.kind;
  }
}

TEST(Graph3DBuild, AGridThatThrowsMakesNoGraph) {
  Prefs prefs;
  Surface s(TwoNumeric);
  FailingFn failing;
  EXPECT_THROW(CreateGraph3D(&s.holder, &failing, s.data), std::runtime_error);
  // Through the contour graphs' factory as well.
  InstallContourGraph();
  OoRefLineInfo lines;
  try {
    delete CreateModelGraph(kGraph3D, &s.holder, &failing, s.data, lines).graph;
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "The model cannot be evaluated.");
  }
}

// ---------------------------------------------------------------- graph preferences

// A sheet that records what it was given and edits the records as told.
class SheetHook : public testsupport::GraphUiRecorder {
 public:
  bool EditGraphPreferenceRecords(void*, int, OoLevelSettings*, std::vector<OoAxisSettings>& axes) override {
    std::vector<std::string> titles;
    for (const auto& axis : axes) titles.push_back(axis.title);
    offered.push_back(titles);
    if (edit) edit(axes);
    return accept;
  }
  std::function<void(std::vector<OoAxisSettings>&)> edit;
  bool accept = true;
  std::vector<std::vector<std::string>> offered;
};

TEST(Graph3DPreferences, TwoNumericFactorsOpenTheContourAxesSheet) {
  Prefs prefs;
  SheetHook hook;
  Surface s(TwoNumeric);
  auto graph = s.Make();
  graphtest::MessageLog log;
  graph->AddListener(&log);
  // A new range for the first factor: both marks, 1004 then 1001.
  hook.edit = [](std::vector<OoAxisSettings>& axes) { axes[0].range = OoFloatRange(-0.5, 0.5); };
  graph->EditGraphPreferences();
  ASSERT_EQ(hook.offered.size(), 1u);
  EXPECT_EQ(hook.offered[0][0], "X1 Axis");
  EXPECT_EQ(log.ids, (std::vector<int>{kGraphMsgFactorSettings, kGraphMsgViewChanged}));
  // Cancelled: nothing.
  log.ids.clear();
  hook.accept = false;
  hook.edit = nullptr;
  graph->EditGraphPreferences();
  EXPECT_TRUE(log.ids.empty());
}

TEST(Graph3DPreferences, TwoCategoricFactorsEditTheResponseAxisAlone) {
  Prefs prefs;
  SheetHook hook;
  Surface s([](testsupport::DesignBuilder& b) { b.Categoric(1, 3).Categoric(1, 4).Responses(1); });
  auto graph = s.Make();
  graphtest::MessageLog log;
  graph->AddListener(&log);
  hook.edit = [](std::vector<OoAxisSettings>& axes) {
    axes.back().label = "Height";
    axes.back().tickCount = 3;
  };
  graph->EditGraphPreferences();
  ASSERT_EQ(hook.offered.size(), 1u);
  EXPECT_EQ(hook.offered[0].size(), 1u);
  EXPECT_EQ(s.data->GetText(kTextZAxis), "Height");
  OoAxisSettings stored;
  s.data->GetResponseAxisSettings(stored, graph->GetResponseRange(), -1);
  EXPECT_EQ(stored.tickCount, 3);
  EXPECT_EQ(log.ids, std::vector<int>{kGraphMsgViewChanged});
}

// ---------------------------------------------------------------- legend

// Runs at the corners (A + B: -2, 0, 0, 2) with the responses given, and
// the response axis set to -3 .. 3.
struct OutsideCase {
  std::vector<double> responses;
  std::string warning;
};

TEST(Graph3DLegend, DesignPointsOutsideTheResponseAxis) {
  Prefs prefs;
  ScopedGraphPref points(OoGraphPrefs::kShowDesignPoints, OoValue(1));
  for (const OutsideCase& c : {OutsideCase{{-2, 0, 0, 5}, "1 design point outside Y axis range"},
                               OutsideCase{{-7, 0, 0, 5}, "2 design points outside Y axis range"}}) {
    Surface s([&c](testsupport::DesignBuilder& b) {
      b.Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}).Responses(1).ResponseValues(0, c.responses);
    });
    s.SetResponseAxis(-3.0, 3.0);
    auto graph = s.MakeLines();
    graph->BuildLegend();
    EXPECT_TRUE(graph->HasLine("Warning!")) << c.warning;
    EXPECT_TRUE(graph->HasLine(c.warning));
    // The shown runs equal their predictions: neither above nor below.
    EXPECT_FALSE(graph->HasPointsAbove());
    EXPECT_FALSE(graph->HasPointsBelow());
    EXPECT_EQ(graph->GetOutsideCount(), c.responses[0] == -7 ? 2 : 1);
    EXPECT_EQ(graph->GetPoints().GetPointCount(), c.responses[0] == -7 ? 2 : 3);
  }
}

TEST(Graph3DLegend, PointsBelowTheSurfaceAndTheirLine) {
  Prefs prefs;
  ScopedGraphPref points(OoGraphPrefs::kShowDesignPoints, OoValue(1));
  // The run at (1, 1) reads 1 under the surface's 2.
  Surface s([](testsupport::DesignBuilder& b) {
    b.Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}).Responses(1).ResponseValues(0, {-2, 0, 0, 1});
  });
  auto graph = s.MakeLines();
  EXPECT_TRUE(graph->HasPointsBelow());
  EXPECT_FALSE(graph->HasPointsAbove());
  graph->BuildLegend();
  EXPECT_TRUE(graph->HasLine("Design points below predicted value"));
  EXPECT_FALSE(graph->HasLine("Design points above predicted value"));
  EXPECT_FALSE(graph->HasLine("Warning!"));
}

TEST(Graph3DLegend, ThePoeAdjustedPredictionsNote) {
  Prefs prefs;
  ScopedMathFlag poe(OoMathPrefs::kUsePOEAdjustment, true);
  ScopedMathFlag second(OoMathPrefs::kUse2ndOrderPOE, true);
  Surface s(TwoNumeric);
  // y = A^2 with a variance of A: the second-order shift 0.5 f_AA var(A) is not 0.
  const auto shifted = graphtest::MakePoeShiftedSquare();
  ASSERT_TRUE(shifted->prediction->HasPoeMeanShift());
  s.data->SetPredictionModel(shifted->prediction);

  auto graph = s.MakeLines();
  EXPECT_TRUE(graph->IsPoeAdjusted());
  graph->BuildLegend();
  const std::string title = s.data->BuildTitle(0, s.data->GetOptions().titleTransformed);
  ASSERT_GE(graph->lines.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(graph->lines.end() - 3, graph->lines.end()),
            (std::vector<std::string>{"", "** Predictions adjusted for", "   variation in the factors"}));
  EXPECT_TRUE(graph->HasLine(title + "**"));
  // POE: neither the mark nor the note.
  s.data->SetResponseKind(kShowPoe);
  graph->lines.clear();
  graph->BuildLegend();
  EXPECT_FALSE(graph->HasLine("** Predictions adjusted for"));
  EXPECT_FALSE(graph->HasLine("   variation in the factors"));
  for (const std::string& line : graph->lines) EXPECT_EQ(line.find("**"), std::string::npos) << line;
}

// ---------------------------------------------------------------- pictures

class Graph3DPicture : public ::testing::Test {
 protected:
  Graph3DPicture() : folder(fs::temp_directory_path() / ("vq10-graph3d-" + std::to_string(::getpid()))) {
    fs::create_directories(folder);
  }
  ~Graph3DPicture() override { fs::remove_all(folder); }
  std::string Path(const std::string& name) const { return (folder / name).string(); }

  fs::path folder;
  Prefs prefs;
  ScopedGraphPref custom{OoGraphPrefs::kCustomScreenSize, OoValue(0)};
  ScopedGraphPref opaque{OoGraphPrefs::kTransparentBackground, OoValue(0)};
};

std::uint32_t PixelAt(cairo_surface_t* image, int x, int y) {
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  return *(reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride) + x) & 0xFFFFFF;
}

TEST_F(Graph3DPicture, TheSolidSurfaceCoversTheCentreNode) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Responses(1).Build();
  auto analysis = std::make_shared<OoAnalysisData>(&design, 0);
  SumFn sum;
  std::uint32_t background = 0;
  OoPoint centreNode;
  const ModelGraphBuilder previous = SetModelGraphBuilder(kGraph3D, [&](const OoModelGraphRequest& r) -> OoGraph* {
    auto* graph = new Graph3D(r.holder, &sum, r.data);
    background = static_cast<std::uint32_t>(graph->GetBackgroundColor().ToInt());
    centreNode = graph->GetMesh()->GetNodePoint(10, 10);
    return graph;
  });
  const bool written = ExportGraphImageByName(Path("surface.png"), "3D", kGraphViewModel, analysis);
  SetModelGraphBuilder(kGraph3D, previous);
  ASSERT_TRUE(written);
  cairo_surface_t* image = cairo_image_surface_create_from_png(Path("surface.png").c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  cairo_surface_flush(image);
  ASSERT_EQ(cairo_image_surface_get_width(image), 1000);
  // The centre node (10, 10) holds A + B = 0, the middle of the response
  // axis -2 .. 2: with the floor at -1 it sits at z = 0, the cube's centre,
  // which projects to (5000, 5000), pixel (500, 500) of 1000.
  EXPECT_EQ(centreNode, (OoPoint{5000, 5000}));
  const std::uint32_t centre = PixelAt(image, centreNode.x / 10, centreNode.y / 10);
  const std::uint32_t corner = PixelAt(image, 20, 20);
  const std::uint32_t rgb = ((background & 0xFF) << 16) | (background & 0xFF00) | ((background >> 16) & 0xFF);
  EXPECT_EQ(corner, rgb);
  EXPECT_NE(centre, corner);
  cairo_surface_destroy(image);
}

// The bars of two categoric factors and the prism of three components
// drawn as the export by name draws them; the graph over the whole picture.
TEST_F(Graph3DPicture, TheBarsAndThePrismAreDrawn) {
  ScopedGraphPref grid(OoGraphPrefs::kShow3DGridLines, OoValue(1));
  struct Case {
    std::function<void(testsupport::DesignBuilder&)> make;
    int kind;
    const char* file;
  };
  const Case cases[] = {
      {[](testsupport::DesignBuilder& b) { b.Categoric(1, 3).Categoric(1, 4).Responses(1); }, 10, "bars.png"},
      {[](testsupport::DesignBuilder& b) { b.Mixture(3).Responses(1); }, 7, "prism.png"},
  };
  for (const Case& c : cases) {
    OoDesign design;
    testsupport::DesignBuilder builder(design);
    c.make(builder);
    builder.Build();
    auto analysis = std::make_shared<OoAnalysisData>(&design, 0);
    SumFn sum;
    int kind = -1;
    std::size_t labels = 0;
    const ModelGraphBuilder previous = SetModelGraphBuilder(kGraph3D, [&](const OoModelGraphRequest& r) -> OoGraph* {
      auto* graph = new Graph3D(r.holder, &sum, r.data);
      kind = graph->GetAxesKind();
      labels = graph->GetVertexLabelTexts().size();
      return graph;
    });
    const bool written = ExportGraphImageByName(Path(c.file), "3D", kGraphViewModel, analysis);
    SetModelGraphBuilder(kGraph3D, previous);
    ASSERT_TRUE(written) << c.file;
    EXPECT_EQ(kind, c.kind);
    // The prism has its six corner labels.
    EXPECT_EQ(labels, c.kind == 7 ? 6u : 0u);
    cairo_surface_t* image = cairo_image_surface_create_from_png(Path(c.file).c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    cairo_surface_flush(image);
    int inked = 0;
    for (int y = 300; y < 700; y += 4)
      for (int x = 300; x < 700; x += 4)
        if (PixelAt(image, x, y) != 0xFFFFFF) ++inked;
    EXPECT_GT(inked, 1000) << c.file;
    cairo_surface_destroy(image);
  }
}

// The quick-start example: a 2^3 factorial of y = 64.25 + 11.5A - 2.5B +
// 0.75C + 0.75AB + 5AC + 0.25ABC, fitted by A + B + C + AC.
std::shared_ptr<OoAnalysisData> QuickStartFit(OoDesign& design) {
  std::vector<std::vector<double>> rows;
  std::vector<double> ys;
  for (const double c : {-1.0, 1.0})
    for (const double b : {-1.0, 1.0})
      for (const double a : {-1.0, 1.0}) {
        rows.push_back({a, b, c});
        ys.push_back(64.25 + 11.5 * a - 2.5 * b + 0.75 * c + 0.75 * a * b + 5 * a * c + 0.25 * a * b * c);
      }
  testsupport::DesignBuilder(design).Rows(rows).Responses(1).ResponseValues(0, ys).Build();
  OoResponse& r = *design.GetResponse(0);
  r.SetAnalysisTraits(*design.MakeAnalysisTraits(kModelKindPolynomial, -1));
  r.SetModel(OoUserModel("Intercept A B C AC"));
  design.PrepareAllAnalyses();
  auto analysis = std::make_shared<OoAnalysisData>(&design, 0);
  analysis->Analyze(true);
  return analysis;
}

// A 2^2 factorial with two centre points, y = 10 + 2A + 3B + AB, fitted by
// A + B: the AB term is the residual, +1 at (-1, -1) and (1, 1) (above the
// surface), -1 at (1, -1) and (-1, 1) (below); the centre runs read 10, the
// prediction there: equal, neither mark. Exported by name as a user does.
TEST_F(Graph3DPicture, TheRunsOfAFitStandAboveAndBelowItsSurface) {
  ScopedGraphPref points(OoGraphPrefs::kShowDesignPoints, OoValue(1));
  ScopedGraphPref lines(OoGraphPrefs::k3DGraphProjectionLines, OoValue(1));
  OoDesign design;
  std::vector<std::vector<double>> rows{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 0}, {0, 0}};
  std::vector<double> ys;
  for (const auto& r : rows) ys.push_back(10 + 2 * r[0] + 3 * r[1] + r[0] * r[1]);
  testsupport::DesignBuilder(design).Rows(rows).Responses(1).ResponseValues(0, ys).Build();
  OoResponse& response = *design.GetResponse(0);
  response.SetAnalysisTraits(*design.MakeAnalysisTraits(kModelKindPolynomial, -1));
  response.SetModel(OoUserModel("Intercept A B"));
  design.PrepareAllAnalyses();
  auto analysis = std::make_shared<OoAnalysisData>(&design, 0);
  analysis->Analyze(true);
  int shown = -1;
  bool above = false;
  bool below = false;
  std::vector<bool> marks;
  const ModelGraphBuilder previous = SetModelGraphBuilder(kGraph3D, [&](const OoModelGraphRequest& r) -> OoGraph* {
    auto* graph = new Graph3D(r.holder, r.model, r.data);
    shown = graph->GetPoints().GetPointCount();
    above = graph->HasPointsAbove();
    below = graph->HasPointsBelow();
    for (int i = 0; i < shown; ++i) marks.push_back(graph->GetPoints().IsAbove(i));
    return graph;
  });
  const bool written = ExportGraphImageByName(Path("runs.png"), "3D", kGraphViewModel, analysis);
  SetModelGraphBuilder(kGraph3D, previous);
  ASSERT_TRUE(written);
  EXPECT_EQ(shown, 6);
  EXPECT_TRUE(above);
  EXPECT_TRUE(below);
  EXPECT_EQ(std::count(marks.begin(), marks.end(), true), 4);
  if (const char* keep = std::getenv("VQ10_KEEP_PICTURES"); keep != nullptr && *keep != '\0')
    fs::copy_file(Path("runs.png"), fs::path(keep) / "runs.png", fs::copy_options::overwrite_existing);
}

TEST_F(Graph3DPicture, TheQuickStartFitExportedByNameAsPngAndSvg) {
  InstallContourGraph();
  OoDesign design;
  auto analysis = QuickStartFit(design);
  ASSERT_TRUE(ExportGraphImageByName(Path("surface.png"), "3D", kGraphViewModel, analysis));
  cairo_surface_t* image = cairo_image_surface_create_from_png(Path("surface.png").c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(image), 1000);
  EXPECT_EQ(cairo_image_surface_get_height(image), 1000);
  cairo_surface_destroy(image);

  ASSERT_TRUE(ExportGraphImageByName(Path("surface.svg"), "3D", kGraphViewModel, analysis));
  pugi::xml_document svg;
  ASSERT_TRUE(svg.load_file(Path("surface.svg").c_str()));
  EXPECT_STREQ(svg.document_element().name(), "svg");
  EXPECT_FALSE(svg.select_nodes("//path").empty());
}

}  // namespace
