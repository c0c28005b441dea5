// The surface mesh: node normals, the wire step, the mapping onto projected
// segments, facets clipped to the region, the fill colours and outlines, fast
// wire frames and picking. Grids are small and laid out by hand: node
// (row, column) is projected to (1000 + 1000 row, 1000 + 1000 column) unless
// a test says otherwise.
#include "document/files/OoFileName.h"
#include "drawing/dc/OoDC.h"
#include "drawing/tests/RecordingBackEnd.h"
#include "foundation/runtime/OoDrawingColors.h"
#include "foundation/values/OoValue.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/surface3d/OoSurfaceProjector.h"
#include "graphs/surface3d/TMesh.h"
#include "graphs/surface3d/TScale3D.h"
#include "graphs/tests/GraphTestSupport.h"
#include "graphs/tests/Surface3DTestSupport.h"
#include "testsupport/TempConfigFolder.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Sets graph preferences for one test and puts them back.
class PrefScope {
 public:
  PrefScope() = default;
  PrefScope(const PrefScope&) = delete;
  PrefScope& operator=(const PrefScope&) = delete;
  ~PrefScope() {
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) GetGraphPrefs().SetValue(it->first, it->second);
    SetGradientFillSwitches(m_display, m_export);
  }
  void Set(OoGraphPrefs::Index index, const OoValue& value) {
    m_saved.emplace_back(index, GetGraphPrefs().GetValue(index));
    GetGraphPrefs().SetValue(index, value);
  }

 private:
  std::vector<std::pair<OoGraphPrefs::Index, OoValue>> m_saved;
  bool m_display = GetGradientFillDisplay();
  bool m_export = GetGradientFillExport();
};

// Writes down polygons with their points and the brush colours.
class MeshLog : public drawingtest::RecordingBackEnd {
 public:
  MeshLog(std::vector<std::string>& log, int& deletions) : RecordingBackEnd(log, deletions), m_calls(log) {}
  bool Polygon(std::span<const OoPoint> points) override {
    std::string line = "Polygon";
    for (const OoPoint& p : points) line += " " + std::to_string(p.x) + "," + std::to_string(p.y);
    m_calls.push_back(line);
    return true;
  }
  void SetBrushColor(OoColor color) override { m_calls.push_back("Brush " + std::to_string(color.Value())); }
  void GradientPolygon(std::span<const OoPoint> points, std::span<const OoColor> colors) override {
    std::string line = "GradientPolygon " + std::to_string(points.size());
    for (const OoColor& c : colors) line += " " + std::to_string(c.Value());
    m_calls.push_back(line);
  }

 private:
  std::vector<std::string>& m_calls;
};

struct Canvas {
  std::vector<std::string> log;
  int deletions = 0;
  OoDC dc;
  Canvas() { dc.SetBackEnd(std::make_unique<MeshLog>(log, deletions)); }
  std::vector<std::string> Lines(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : log)
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
  }
};

// An n × n mesh with every node inside and the layout above, drawn rows outer
// over cells 0 to n - 2.
std::unique_ptr<TMesh> MakeMesh(int n, OoModelGraphData* data = nullptr, OoFloatRange own = {0.0, 4.0}) {
  auto mesh = std::make_unique<TMesh>(OoPoint{0, 0}, n, own, data);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      mesh->SetNodeState(r, c, kMeshNodeInside);
      mesh->SetNodePoint(r, c, {1000 + 1000 * r, 1000 + 1000 * c});
    }
  mesh->SetDrawingOrder(false, 0, n - 2, 0, n - 2);
  mesh->SetFillMode(kMeshSolid);
  return mesh;
}

TEST(TMeshTest, NormalOfARisingAndAFlatSurface) {
  auto mesh = MakeMesh(5);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) mesh->SetNodeHeight(r, c, 0.1 * r);
  // Four cross products of (0.05, 0, -0.25) each: (0.2, 0, -1) / sqrt(1.04).
  const TMesh::Vector n = mesh->GetNodeNormal(1, 1);
  EXPECT_NEAR(n[0], 0.196116, 1e-6);
  EXPECT_NEAR(n[1], 0.0, 1e-12);
  EXPECT_NEAR(n[2], -0.980581, 1e-6);
  EXPECT_EQ(n[3], 1.0);
  auto flat = MakeMesh(5);
  for (const auto& [r, c] : std::vector<std::pair<int, int>>{{0, 0}, {2, 3}, {3, 3}}) {
    const TMesh::Vector f = flat->GetNodeNormal(r, c);
    EXPECT_EQ(f[0], 0.0);
    EXPECT_EQ(f[1], 0.0);
    EXPECT_EQ(f[2], -1.0);
  }
}

TEST(TMeshTest, HalfVectorAndWireStep) {
  PrefScope prefs;
  auto mesh = MakeMesh(3);
  mesh->SetEyeVector({0.0, 0.0, -1.0, 1.0});
  mesh->SetLightVector({1.0, 0.0, 0.0, 1.0});
  mesh->UpdateHalfVector();
  // (1, 0, -1) / sqrt(2).
  EXPECT_NEAR(mesh->GetHalfVector()[0], std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(mesh->GetHalfVector()[2], -std::sqrt(0.5), 1e-15);
  EXPECT_EQ(mesh->GetWireStep(), 1);
  mesh->BeginFastDraw();
  const int steps[] = {2, 2, 2, 4};
  for (int resolution = 0; resolution <= 3; ++resolution) {
    prefs.Set(OoGraphPrefs::kGraphResolution, OoValue(resolution));
    EXPECT_EQ(mesh->GetWireStep(), steps[resolution]) << resolution;
  }
  mesh->EndFastDraw();
  EXPECT_TRUE(mesh->IsProjectionStale());
  EXPECT_FALSE(mesh->Contains({1000, 1000}));
}

TEST(MapToSegmentTest, Cases) {
  // Along x: v = 2500 of 0..10000 onto (100, 100)..(500, 900): a quarter.
  EXPECT_EQ(MapToSegment({2500, 0}, {0, 0}, {10000, 0}, {100, 100}, {500, 900}), (OoPoint{200, 300}));
  // Along y when the x ends are equal.
  EXPECT_EQ(MapToSegment({0, 5000}, {0, 10000}, {0, 0}, {0, 0}, {1000, 2000}), (OoPoint{500, 1000}));
  // At the start (b = d) and a degenerate edge (b = c): the first point.
  EXPECT_EQ(MapToSegment({0, 0}, {0, 0}, {10000, 0}, {100, 100}, {500, 900}), (OoPoint{100, 100}));
  EXPECT_EQ(MapToSegment({5, 5}, {0, 0}, {0, 0}, {100, 100}, {500, 900}), (OoPoint{100, 100}));
}

TEST(TMeshTest, ACellWithoutAnInsideCornerDrawsNothing) {
  PrefScope prefs;
  prefs.Set(OoGraphPrefs::kUseReflectionModel, OoValue(0));
  SetGradientFillSwitches(false, false);
  auto mesh = MakeMesh(3);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) mesh->SetNodeState(r, c, (r == 0 && c == 0) ? kMeshNodeInside : kMeshNodeOutside);
  // The region crosses every cell: the triangle (0, 10000), (10000, 10000), (0, 0).
  mesh->SetRegion({{0, 10000}, {10000, 10000}, {0, 0}, {0, 10000}});
  Canvas canvas;
  mesh->Draw(canvas.dc);
  EXPECT_EQ(canvas.Lines("Polygon").size(), 1u);
  EXPECT_EQ(mesh->BuildFacet(1, 1).count, 0);
  EXPECT_EQ(mesh->BuildFacet(0, 1).count, 0);
}

TEST(TMeshTest, AnEmptyRegionClipsNothing) {
  auto mesh = MakeMesh(2);
  mesh->SetNodeState(1, 1, kMeshNodeOutside);
  const OoMeshFacet facet = mesh->BuildFacet(0, 0);
  // Each edge whole, against the polygon order: A D, D C, C B, B A.
  ASSERT_EQ(facet.count, 8);
  const OoPoint a{1000, 1000}, b{1000, 2000}, c{2000, 2000}, d{2000, 1000};
  const std::vector<OoPoint> expected{a, d, d, c, c, b, b, a};
  for (int k = 0; k < 8; ++k)
    EXPECT_EQ(facet.points[static_cast<std::size_t>(k)], expected[static_cast<std::size_t>(k)]) << k;
  // A vertex takes its own corner when inside, else the edge's other one:
  // node C (index 3) is outside, so its ends take D (2) and B (1).
  const std::vector<int> nodes{0, 2, 2, 2, 1, 1, 1, 0};
  for (int k = 0; k < 8; ++k)
    EXPECT_EQ(facet.nodes[static_cast<std::size_t>(k)], nodes[static_cast<std::size_t>(k)]) << k;

  // All four corners inside: the four projected corners whatever the region.
  auto full = MakeMesh(2);
  full->SetRegion({{9000, 9000}, {9500, 9000}, {9500, 9500}, {9000, 9000}});
  const OoMeshFacet whole = full->BuildFacet(0, 0);
  ASSERT_EQ(whole.count, 4);
  EXPECT_EQ(whole.points[2], c);
}

TEST(TMeshTest, ClippedEdgeValuesAreInterpolated) {
  auto mesh = MakeMesh(2);
  mesh->SetNodeState(1, 0, kMeshNodeOutside);
  mesh->SetNodeState(1, 1, kMeshNodeOutside);
  mesh->SetNodeValue(0, 0, 0.0);
  mesh->SetNodeValue(1, 0, 10.0);
  // Region x <= 5000 (parameter x = row × 10000).
  mesh->SetRegion({{0, 0}, {0, 10000}, {5000, 10000}, {5000, 0}, {0, 0}});
  const OoMeshFacet facet = mesh->BuildFacet(0, 0);
  ASSERT_GE(facet.count, 2);
  // First edge (0, 0) -> (1, 0) cut at x = 5000: projected halfway, value 5.
  EXPECT_EQ(facet.points[0], (OoPoint{1000, 1000}));
  EXPECT_EQ(facet.points[1], (OoPoint{1500, 1000}));
  EXPECT_DOUBLE_EQ(facet.values[1], 5.0);
}

TEST(TMeshTest, BandedColoursByFirstCorner) {
  PrefScope prefs;
  prefs.Set(OoGraphPrefs::kUseReflectionModel, OoValue(0));
  SetGradientFillSwitches(false, false);
  auto data = std::make_shared<OoModelGraphData>(nullptr);
  data->SetResponseKind(kShowFds);  // kinds from 4 on colour by the mesh's own range
  OoContourLevels& levels = data->GetContourLevels();
  levels.clear();
  for (const double level : {3.0, 1.0, 2.0}) levels.push_back(level);
  graphtest::PlainGraph graph(nullptr, data);
  auto mesh = MakeMesh(2, data.get(), {0.0, 4.0});
  mesh->SetGraph(&graph);
  mesh->SetFillMode(kMeshBanded);
  struct Case {
    double value;
    double fraction;  // of the band level in 0..4
  } cases[] = {
      {0.5, 0.25},   // below the first level: level 1
      {1.0, 0.25},   // at it
      {1.5, 0.375},  // in (1, 2]: 1.5
      {2.5, 0.625},  // in (2, 3]: 2.5
      {3.5, 0.75},   // above the last: 3
  };
  for (const Case& c : cases) {
    mesh->SetNodeValue(0, 0, c.value);
    Canvas canvas;
    mesh->Draw(canvas.dc);
    EXPECT_EQ(canvas.Lines("Brush"),
              (std::vector<std::string>{"Brush " + std::to_string(RampColor(c.fraction).Value())}))
        << c.value;
  }
  // Without levels, the value's own colour.
  levels.clear();
  mesh->SetNodeValue(0, 0, 1.0);
  Canvas canvas;
  mesh->Draw(canvas.dc);
  EXPECT_EQ(canvas.Lines("Brush"), (std::vector<std::string>{"Brush " + std::to_string(RampColor(0.25).Value())}));
}

TEST(TMeshTest, SolidWithoutGraphDataAndAZeroWidthRange) {
  PrefScope prefs;
  prefs.Set(OoGraphPrefs::kUseReflectionModel, OoValue(0));
  SetGradientFillSwitches(false, false);
  auto mesh = MakeMesh(2);
  mesh->SetFillMode(kMeshGraduated);
  Canvas canvas;
  mesh->Draw(canvas.dc);
  const std::string solid =
      "Brush " + std::to_string(GetColorPrefs().GetColor(OoColorPrefs::kSolidShadingColor).Value());
  EXPECT_EQ(canvas.Lines("Brush"), (std::vector<std::string>{solid}));

  auto data = std::make_shared<OoModelGraphData>(nullptr);
  data->SetResponseKind(kShowFds);
  graphtest::PlainGraph graph(nullptr, data);
  auto flat = MakeMesh(2, data.get(), {2.0, 2.0});
  flat->SetGraph(&graph);
  flat->SetFillMode(kMeshGraduated);
  flat->SetNodeValue(0, 0, 2.0);
  Canvas second;
  flat->Draw(second.dc);
  EXPECT_EQ(second.Lines("Brush"), (std::vector<std::string>{"Brush " + std::to_string(RampColor(0.0).Value())}));
}

TEST(TMeshTest, OutlinesAndTheReflectionModel) {
  struct Case {
    int reflection;
    int showMesh;
    std::size_t outlines;
  } cases[] = {{1, 0, 0}, {1, 1, 4}, {0, 0, 4}, {0, 1, 4}};
  for (const Case& c : cases) {
    PrefScope prefs;
    prefs.Set(OoGraphPrefs::kUseReflectionModel, OoValue(c.reflection));
    prefs.Set(OoGraphPrefs::kShow3DMesh, OoValue(c.showMesh));
    SetGradientFillSwitches(false, false);
    auto mesh = MakeMesh(2);
    Canvas canvas;
    mesh->Draw(canvas.dc);
    EXPECT_EQ(canvas.Lines("Polygon").size(), 1u);
    EXPECT_EQ(canvas.Lines("MoveTo").size(), c.outlines) << c.reflection << c.showMesh;
  }
}

TEST(TMeshTest, FastDrawingIsAWireFrame) {
  struct Case {
    int resolution;
    std::size_t segments;
  } cases[] = {
      // Step 2 over 5 nodes: rows 0, 2 by columns 0, 2, 4, and the same across.
      {2, 12},
      // Step 4: rows 0 by columns 0, 4, and the same across.
      {3, 4},
  };
  for (const Case& c : cases) {
    PrefScope prefs;
    prefs.Set(OoGraphPrefs::kGraphResolution, OoValue(c.resolution));
    auto mesh = MakeMesh(5);
    mesh->BeginFastDraw();
    Canvas canvas;
    mesh->Draw(canvas.dc);
    EXPECT_TRUE(canvas.Lines("Polygon").empty());
    EXPECT_EQ(canvas.Lines("MoveTo").size(), c.segments) << c.resolution;
  }
  // A segment with one inside end is cut at the region's edge.
  PrefScope prefs;
  prefs.Set(OoGraphPrefs::kGraphResolution, OoValue(0));
  auto mesh = MakeMesh(2);
  mesh->SetNodeState(1, 0, kMeshNodeOutside);
  mesh->SetNodeState(1, 1, kMeshNodeOutside);
  mesh->SetRegion({{0, 0}, {0, 10000}, {5000, 10000}, {5000, 0}, {0, 0}});
  mesh->SetFillMode(kMeshWireFrame);
  Canvas canvas;
  mesh->Draw(canvas.dc);
  EXPECT_EQ(canvas.Lines("LineTo"),
            (std::vector<std::string>{"LineTo (1500,1000)", "LineTo (1500,2000)", "LineTo (1000,2000)"}));
}

TEST(TMeshTest, PickingInDrawingOrder) {
  auto mesh = MakeMesh(3);
  std::pair<int, int> cell{-1, -1};
  EXPECT_FALSE(mesh->FindCellAt({-1, 1500}, cell));
  EXPECT_EQ(cell, (std::pair<int, int>{-1, -1}));
  EXPECT_TRUE(mesh->FindCellAt({2500, 1500}, cell));
  EXPECT_EQ(cell, (std::pair<int, int>{1, 0}));
  // Cell (1, 1) with every corner outside is never found.
  for (const auto& [r, c] : std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 1}, {2, 2}})
    mesh->SetNodeState(r, c, kMeshNodeOutside);
  EXPECT_FALSE(mesh->FindCellAt({2600, 2600}, cell));
  EXPECT_EQ(cell, (std::pair<int, int>{1, 1}));  // the last one tried
  // Drawn from the far corner, the walk meets (1, 0) before (0, 0).
  auto reversed = MakeMesh(3);
  reversed->SetDrawingOrder(false, 1, 0, 1, 0);
  EXPECT_TRUE(reversed->FindCellAt({2500, 2500}, cell));
  EXPECT_EQ(cell, (std::pair<int, int>{1, 1}));
}

class FlatProjector : public graphtest::PlainGraph, public OoSurfaceProjector {
 public:
  FlatProjector() : PlainGraph(nullptr) {}
  OoPoint ProjectPoint(double, double, double, double) const override { return {0, 0}; }
  OoPoint ProjectDataPoint(double, double, double, double, double) const override { return {0, 0}; }
  void RebuildFlags() override {}
};

TEST(TMeshTest, FactorValuesInACell) {
  auto mesh = MakeMesh(3);
  // Rows to the right, columns upwards: node (r, c) at (2000 + 1000 r, 5000 - 1000 c).
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) mesh->SetNodePoint(r, c, {2000 + 1000 * r, 5000 - 1000 * c});
  auto x = std::make_shared<TScale3D>(0.0, 2.0, false);
  auto y = std::make_shared<TScale3D>(10.0, 20.0, false);
  EXPECT_EQ(mesh->GetFactorValuesAt({2500, 4750}, {0, 0}, x, y), (std::pair<double, double>{0.0, 0.0}));
  FlatProjector graph;
  mesh->SetGraph(&graph);
  // Cell (0, 0) spans x 0..1 and y 10..15; the point is halfway across and a
  // quarter up.
  const auto [fx, fy] = mesh->GetFactorValuesAt({2500, 4750}, {0, 0}, x, y);
  EXPECT_NEAR(fx, 0.5, 1e-12);
  EXPECT_NEAR(fy, 11.25, 1e-12);
}

// Lighting of a flat mesh with intensity 1, ambient 0.2, diffuse 0.3 and
// specular 0.1; its normal is (0, 0, -1).
struct LightCase {
  TMesh::Vector light;
  double exponent;
  double l;  // 2t - 1
};

TEST(TMeshTest, LightingOfAFlatSurface) {
  const LightCase cases[] = {
      // Light and eye from the viewer: d = 1, s = 1, t = 0.2 + 0.3 + 0.1 = 0.6.
      {{0.0, 0.0, -1.0, 1.0}, 2.0, 0.2},
      // From behind: d = 0, N · half = -1; (-1)^2 = 1 gives t = 0.3.
      {{0.0, 0.0, 1.0, 1.0}, 2.0, -0.4},
      // (-1)^2.5 is undefined: counted negative, t = ambient 0.2.
      {{0.0, 0.0, 1.0, 1.0}, 2.5, -0.6},
  };
  for (const LightCase& c : cases) {
    PrefScope prefs;
    prefs.Set(OoGraphPrefs::kUseReflectionModel, OoValue(1));
    prefs.Set(OoGraphPrefs::kLightIntensity, OoValue(1.0));
    prefs.Set(OoGraphPrefs::kAmbientConstant, OoValue(0.2));
    prefs.Set(OoGraphPrefs::kDiffuseConstant, OoValue(0.3));
    prefs.Set(OoGraphPrefs::kSpecularConstant, OoValue(0.1));
    prefs.Set(OoGraphPrefs::kSpecularExponent, OoValue(c.exponent));
    SetGradientFillSwitches(true, true);
    auto mesh = MakeMesh(2);
    mesh->SetEyeVector(c.light);
    mesh->SetLightVector(c.light);
    mesh->UpdateHalfVector();
    Canvas canvas;
    mesh->Draw(canvas.dc);
    OoColor expected = GetColorPrefs().GetColor(OoColorPrefs::kSolidShadingColor);
    expected.Blend(c.l >= 0 ? OoColor(255, 255, 255) : OoColor(0, 0, 0), std::fabs(c.l));
    const std::string v = std::to_string(expected.Value());
    EXPECT_EQ(canvas.Lines("GradientPolygon"),
              (std::vector<std::string>{"GradientPolygon 4 " + v + " " + v + " " + v + " " + v}))
        << c.exponent << " " << c.light[2];
  }
}

TEST(TMeshTest, ShadedVertexColours) {
  PrefScope prefs;
  prefs.Set(OoGraphPrefs::kUseReflectionModel, OoValue(0));
  SetGradientFillSwitches(true, true);
  auto data = std::make_shared<OoModelGraphData>(nullptr);
  data->SetResponseKind(kShowFds);
  graphtest::PlainGraph graph(nullptr, data);
  auto mesh = MakeMesh(2, data.get(), {0.0, 1.0});
  mesh->SetGraph(&graph);
  mesh->SetFillMode(kMeshShaded);
  // Errors 0 and 1 map to 255 and the darkest grey; (v - 127) / 128 blends
  // the solid colour to white by 1 at 255 and to black at the darkest.
  mesh->SetNodeError(0, 1, 1.0);
  Canvas canvas;
  mesh->Draw(canvas.dc);
  const OoColor solid = GetColorPrefs().GetColor(OoColorPrefs::kSolidShadingColor);
  OoColor light = solid;
  light.Blend(OoColor(255, 255, 255), 1.0);
  const double darkest = GetColorPrefs().GetDarkestSE();
  OoColor dark = solid;
  const double t = (darkest - 127.0) / 128.0;
  dark.Blend(t >= 0 ? OoColor(255, 255, 255) : OoColor(0, 0, 0), std::fabs(t));
  const std::string l = std::to_string(light.Value());
  EXPECT_EQ(
      canvas.Lines("GradientPolygon"),
      (std::vector<std::string>{"GradientPolygon 4 " + l + " " + std::to_string(dark.Value()) + " " + l + " " + l}));
}

// Whether the log shows a marker drawn in the box of a point at (x, 9000).
bool MarkerDrawn(const std::vector<std::string>& log, int x) {
  const std::string left = std::to_string(x - Oo3DPointGroup::kMarkerHalfSize);
  for (const std::string& line : log)
    if (line.find(left) != std::string::npos) return true;
  return false;
}

TEST(TMeshTest, DesignPointsByCellAboveAndFacing) {
  PrefScope prefs;
  prefs.Set(OoGraphPrefs::kUseReflectionModel, OoValue(0));
  prefs.Set(OoGraphPrefs::k3DGraphProjectionLines, OoValue(0));
  SetGradientFillSwitches(false, false);
  auto mesh = MakeMesh(3);
  // A flat mesh faces the eye (0, 0, -1): N · eye = 1.
  auto x = std::make_shared<TScale3D>(0.0, 1.0, false);
  auto y = std::make_shared<TScale3D>(0.0, 1.0, false);
  Oo3DPointGroup group(OoRect{0, 0, 10000, 10000}, x, y, nullptr);
  // Cells (x - 0) × 1 / 1 with m1 = m2 = 1 (the largest cell indices).
  group.AddPoint({0, 0}, -2, OoColor(), {6101, 9000}, 0.2, 0.2, 0.0, 0.2, 0.2, false, true);   // above, facing
  group.AddPoint({0, 0}, -2, OoColor(), {6303, 9000}, 0.2, 0.2, 0.0, 0.2, 0.2, false, false);  // below, facing
  group.AddPoint({0, 0}, -2, OoColor(), {6505, 9000}, 1.0, 1.0, 0.0, 1.0, 1.0, false, true);   // cell (1, 1)
  group.AddPoint({0, 0}, -2, OoColor(), {6707, 9000}, 2.0, 0.2, 0.0, 2.0, 0.2, false, true);   // cell (2, 0)
  mesh->SetPointGroup(group);
  Canvas canvas;
  mesh->Draw(canvas.dc);
  EXPECT_TRUE(MarkerDrawn(canvas.log, 6101));
  EXPECT_FALSE(MarkerDrawn(canvas.log, 6303));
  EXPECT_TRUE(MarkerDrawn(canvas.log, 6505));
  EXPECT_FALSE(MarkerDrawn(canvas.log, 6707));  // outside 0 .. n - 2
  // Facing away (eye from below), only the point not above is drawn.
  mesh->SetEyeVector({0.0, 0.0, 1.0, 1.0});
  Canvas below;
  mesh->Draw(below.dc);
  EXPECT_FALSE(MarkerDrawn(below.log, 6101));
  EXPECT_TRUE(MarkerDrawn(below.log, 6303));
}

TEST(Oo3DPointGroupTest, ProjectionLinesOnlyWithThePreferenceAndABasePoint) {
  PrefScope prefs;
  auto x = std::make_shared<TScale3D>(0.0, 1.0, false);
  Oo3DPointGroup group(OoRect{0, 0, 10000, 10000}, x, x, nullptr);
  group.AddPoint({4000, 8000}, -2, OoColor(), {4000, 3000}, 0.5, 0.5, 0.0, 0.5, 0.5, false, true);
  for (const int on : {0, 1}) {
    prefs.Set(OoGraphPrefs::k3DGraphProjectionLines, OoValue(on));
    Canvas canvas;
    group.DrawProjectionLine(canvas.dc, 0);
    group.DrawProjectionLine(canvas.dc, 1);  // no base point
    if (on)
      EXPECT_EQ(canvas.log, (std::vector<std::string>{"MoveTo (4000,3000)", "LineTo (4000,8000)"}));
    else
      EXPECT_TRUE(canvas.log.empty());
  }
}

TEST(TMeshTest, FlagsAfterTheirCell) {
  PrefScope prefs;
  prefs.Set(OoGraphPrefs::kUseReflectionModel, OoValue(0));
  SetGradientFillSwitches(false, false);
  auto mesh = MakeMesh(3);
  TFlag3D flag(MakeSharedFlagInfo());
  flag.SetCell(1, 0);
  mesh->SetFlags({flag});
  Canvas canvas;
  mesh->Draw(canvas.dc);
  // Outside a 3D graph the flag's pole runs from (0, 0) to (0, 0): after the
  // second polygon of the walk (0, 0), (0, 1), (1, 0), (1, 1).
  std::vector<std::string> order;
  for (const std::string& line : canvas.log)
    if (line.rfind("Polygon", 0) == 0 || line == "MoveTo (0,0)") order.push_back(line.substr(0, 7));
  EXPECT_EQ(order, (std::vector<std::string>{"Polygon", "Polygon", "Polygon", "MoveTo ", "Polygon"}));
}

TEST(TMeshTest, OnACairoImage) {
  PrefScope prefs;
  prefs.Set(OoGraphPrefs::kUseReflectionModel, OoValue(1));
  prefs.Set(OoGraphPrefs::kShow3DMesh, OoValue(0));
  SetGradientFillSwitches(true, true);
  testsupport::TempConfigFolder folder;
  const std::filesystem::path path = std::filesystem::path(folder.Root().string()) / "mesh.png";
  // Cells of 3000 units from (1000, 1000); only the nodes of row 0 and
  // column 0 are inside, so cell (1, 1) has no inside corner.
  auto mesh = std::make_unique<TMesh>(OoPoint{0, 0}, 3, OoFloatRange{0.0, 1.0}, nullptr);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      mesh->SetNodeState(r, c, (r == 0 || c == 0) ? kMeshNodeInside : kMeshNodeOutside);
      mesh->SetNodePoint(r, c, {1000 + 3000 * r, 1000 + 3000 * c});
    }
  mesh->SetDrawingOrder(false, 0, 1, 0, 1);
  mesh->SetFillMode(kMeshSolid);
  {
    OoDC dc;
    dc.SetCairo(kDrawingFile, OoSize{1000, 1000}, OoFileName(path.string()));
    dc.BackEnd().FillRect(OoRect{0, 0, 10000, 10000}, OoColor(255, 255, 255));
    mesh->Draw(dc);
    dc.BackEnd().Finish();
  }
  // 10 units a pixel: cell (0, 0) covers pixels 100..400 both ways.
  EXPECT_EQ(surface3dtest::InkedPixels(path, OoRect{150, 150, 350, 350}), 200 * 200);
  EXPECT_EQ(surface3dtest::InkedPixels(path, OoRect{450, 450, 650, 650}), 0);
}

TEST(TMeshTest, QuickFillWhileTheViewTurnsByKeyboard) {
  PrefScope prefs;
  prefs.Set(OoGraphPrefs::kUseReflectionModel, OoValue(1));
  prefs.Set(OoGraphPrefs::kShow3DMesh, OoValue(0));
  prefs.Set(OoGraphPrefs::kGraphResolution, OoValue(2));
  SetGradientFillSwitches(true, true);
  auto data = std::make_shared<OoModelGraphData>(nullptr);
  data->SetResponseKind(kShowFds);
  graphtest::PlainGraph graph(nullptr, data);
  auto mesh = MakeMesh(3, data.get(), {0.0, 4.0});
  mesh->SetGraph(&graph);
  mesh->SetFillMode(kMeshGraduated);
  mesh->SetQuickFill(true);
  mesh->SetNodeValue(1, 1, 2.0);
  Canvas canvas;
  mesh->Draw(canvas.dc);
  // One brush per cell from its first corner, the pen in the brush colour
  // (no outlines), black again at the end; no gradient.
  const std::string low = std::to_string(RampColor(0.0).Value());
  const std::string mid = std::to_string(RampColor(0.5).Value());
  const std::string black = std::to_string(OoColor(0, 0, 0).Value());
  EXPECT_EQ(canvas.Lines("Brush"),
            (std::vector<std::string>{"Brush " + low, "Brush " + low, "Brush " + low, "Brush " + mid}));
  EXPECT_EQ(canvas.Lines("Pen"), (std::vector<std::string>{"Pen " + black, "Pen " + low, "Pen " + low, "Pen " + low,
                                                           "Pen " + mid, "Pen " + black}));
  EXPECT_TRUE(canvas.Lines("GradientPolygon").empty());
  EXPECT_EQ(canvas.Lines("Polygon").size(), 4u);
  // Below GraphResolution 2 the full fill is drawn instead.
  prefs.Set(OoGraphPrefs::kGraphResolution, OoValue(1));
  Canvas full;
  mesh->Draw(full.dc);
  EXPECT_EQ(full.Lines("GradientPolygon").size(), 4u);
}

TEST(TMeshTest, TheConstructedOrderNamesCellsBeyondTheLast) {
  PrefScope prefs;
  prefs.Set(OoGraphPrefs::kUseReflectionModel, OoValue(1));
  SetGradientFillSwitches(true, true);
  // Both ranges start as 0 to n - 1: the cells of row or column n - 1 have no
  // polygon and are skipped, in the lighting as in the walk and the picking.
  auto mesh = std::make_unique<TMesh>(OoPoint{0, 0}, 3, OoFloatRange{0.0, 1.0}, nullptr);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) mesh->SetNodeState(r, c, kMeshNodeInside);
  mesh->SetFillMode(kMeshSolid);
  Canvas canvas;
  mesh->Draw(canvas.dc);
  EXPECT_EQ(canvas.Lines("GradientPolygon").size(), 4u);
  std::pair<int, int> cell;
  EXPECT_FALSE(mesh->FindCellAt({5000, 5000}, cell));
  EXPECT_EQ(cell, (std::pair<int, int>{2, 2}));
}

}  // namespace
