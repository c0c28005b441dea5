// The floor contours and the region of a 3D surface graph: cube coordinates,
// the fast vertex step, the ramp colours of graduated and banded surfaces and
// the region's outline and fill.
#include "drawing/dc/OoDC.h"
#include "drawing/tests/RecordingBackEnd.h"
#include "factors/filters/OoFormatFilter.h"
#include "foundation/values/OoValue.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/contour/TContour.h"
#include "graphs/contour/TContourSet.h"
#include "graphs/surface3d/OoSurfaceProjector.h"
#include "graphs/surface3d/TContourSet3D.h"
#include "graphs/tests/GraphTestSupport.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A side of 10000 spans cube coordinates -1 to 1, so 5000 plot units make one cube unit and the
// expected places can be worked by hand.
constexpr OoRect kSquare{0, 0, 10000, 10000};

// Projects cube (x, y, z) to (1000 (x + 5), 1000 (y + 5) + 100 z): the plane
// shows in the last digits.
class CubeGraph : public graphtest::PlainGraph, public OoSurfaceProjector {
 public:
  explicit CubeGraph(std::shared_ptr<OoModelGraphData> data) : PlainGraph(nullptr, std::move(data)) {}
  // The shift by 5 keeps the projected values positive for cube coordinates, and the cast drops
  // any fraction. Cube (0.4, 0, -1) gives x = 1000 * 5.4 = 5400 and y = 5000 - 100 = 4900.
  OoPoint ProjectPoint(double x, double y, double z, double) const override {
    return OoPoint{static_cast<int>(1000 * (x + 5)), static_cast<int>(1000 * (y + 5) + 100 * z)};
  }
  // The interface demands this, but the contour and region tests expect places from ProjectPoint;
  // a point at the origin in a log would mean that the wrong projection was used.
  OoPoint ProjectDataPoint(double, double, double, double, double) const override { return {0, 0}; }
  void RebuildFlags() override {}
};

// Keeps SurfaceType3D for one test.
class SurfaceTypeScope {
 public:
  // The old value is read in the initialiser list, before the body overwrites it, so the
  // destructor can put it back even when a test leaves early.
  explicit SurfaceTypeScope(const std::string& type) : m_saved(GetGraphPrefs().GetValue(OoGraphPrefs::kSurfaceType3D)) {
    GetGraphPrefs().SetValue(OoGraphPrefs::kSurfaceType3D, OoValue(type));
  }
  ~SurfaceTypeScope() { GetGraphPrefs().SetValue(OoGraphPrefs::kSurfaceType3D, m_saved); }

 private:
  OoValue m_saved;
};

std::shared_ptr<TContour> MakeContour(double level, const OoZRArray<OoPoint>& points) {
  auto contour = std::make_shared<TContour>(kSquare, level);
  contour->AddPolyline(points);
  return contour;
}

// Keeps the lines that begin with the prefix, in the order they were logged; rfind with position 0
// looks at the start of the line alone.
std::vector<std::string> Lines(const std::vector<std::string>& log, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& line : log)
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

TEST(TContourSet3DTest, CubeCoordinatesOfThePlotSquare) {
  // Plot y runs down while cube y runs up: x' = x / 5000 - 1 and y' = 1 - y / 5000. So (7500,
  // 2500) gives 1.5 - 1 = 0.5 and 1 - 0.5 = 0.5. These values are exact in binary, which allows
  // EXPECT_EQ.
  const OoVertex3D corner = CubeVertex({0, 10000}, -1.0);
  EXPECT_EQ(corner.x, -1.0);
  EXPECT_EQ(corner.y, -1.0);
  const OoVertex3D other = CubeVertex({7500, 2500}, -1.0);
  EXPECT_EQ(other.x, 0.5);
  EXPECT_EQ(other.y, 0.5);
}

TEST(TContourSet3DTest, FastDrawingUsesEveryFourthVertexAndTheLast) {
  CubeGraph graph(nullptr);
  TContourSet set(kSquare, MakeFormatFilter());
  OoZRArray<OoPoint> points;
  // Ten vertices from x = 5000 to 9500 on the middle row, which is cube x 0 to 0.9 at cube y 0.
  for (int i = 0; i < 10; ++i) points.push_back({5000 + 500 * i, 5000});
  set.AddContour(MakeContour(1.0, points));
  TContourSet3D floor;
  floor.SetGraph(&graph);
  floor.SetContours(set);
  EXPECT_TRUE(floor.IsVisible());
  EXPECT_EQ(floor.GetColor(), GetColorPrefs().GetColor(OoColorPrefs::kContourColor));
  // With ten vertices the fast step takes 0, 4 and 8 and then adds 9, so the shortened line still
  // ends where the full one does.
  floor.BeginFastDraw();
  floor.Project();
  // The back end writes through references to log and deletions. Both are declared before the DC
  // so that they outlive it, since locals are destroyed in reverse order.
  std::vector<std::string> log;
  int deletions = 0;
  OoDC dc;
  dc.SetBackEnd(std::make_unique<drawingtest::RecordingBackEnd>(log, deletions));
  floor.Draw(dc);
  // Vertex i at x' = 0.1 i: x = 1000 (0.1 i + 5); y = 5000 + 100 * -1 on the floor.
  const std::vector<std::string> expected{"MoveTo (5000,4900)", "LineTo (5400,4900)", "LineTo (5800,4900)",
                                          "LineTo (5900,4900)"};
  // Moves are gathered before lines, which equals the drawing order here because one polyline has
  // a single move at its start.
  std::vector<std::string> drawn = Lines(log, "MoveTo");
  for (const std::string& line : Lines(log, "LineTo")) drawn.push_back(line);
  EXPECT_EQ(drawn, expected);

  // On the top plane after a refresh, every vertex.
  floor.SetPlane(1.0);
  // Project is not called again by the test, yet the new plane must show: y = 5000 + 100 * 1 =
  // 5100 instead of 4900.
  floor.EndFastDraw();
  // The back end still refers to this vector, so it is emptied, not replaced; otherwise the fast
  // lines would be counted too.
  log.clear();
  floor.Draw(dc);
  EXPECT_EQ(Lines(log, "LineTo").size(), 10u);
  EXPECT_EQ(Lines(log, "MoveTo")[0], "MoveTo (5000,5100)");
}

TEST(TContourSet3DTest, RampColoursByMode) {
  auto data = std::make_shared<OoModelGraphData>(nullptr);
  data->SetResponseKind(kShowDesirability);  // default response range 0..1
  CubeGraph graph(data);
  TContourSet set(kSquare, MakeFormatFilter());
  // The levels -1 and 2 lie outside the response range on purpose, to show the limiting at both
  // ends; 0.2 and 0.6 lie inside it.
  set.AddContour(MakeContour(-1.0, {{5000, 5000}, {6000, 5000}}));
  set.AddContour(MakeContour(0.2, {{5000, 5000}, {6000, 5000}}));
  set.AddContour(MakeContour(0.6, {{5000, 5000}, {6000, 5000}}));
  set.AddContour(MakeContour(2.0, {{5000, 5000}, {6000, 5000}}));
  TContourSet3D floor;
  floor.SetGraph(&graph);
  floor.SetContours(set);
  const auto pen = [](OoColor c) { return "Pen " + std::to_string(c.Value()); };
  const std::string contour = pen(floor.GetColor());
  struct Case {
    const char* type;
    // The expected lists start and end with the contour colour. Ramp pens stand between them, one
    // for each of the four levels; with a single colour for all lines, as for SHADED, nothing
    // stands between. Banded: -1 is limited to 0, (0.2 + 0.6) / 2 = 0.4, (0.6 + 2.0) / 2 = 1.3 is
    // limited to 1, and 2 is limited to 1.
    std::vector<std::string> pens;
  } cases[] = {
      // Graduated: ramp of each level limited to 0..1.
      {"GRADUATED",
       {contour, pen(RampColor(0.0)), pen(RampColor(0.2)), pen(RampColor(0.6)), pen(RampColor(1.0)), contour}},
      // Banded: first and last their own value, the others the middle to the next.
      {"BANDED",
       {contour, pen(RampColor(0.0)), pen(RampColor(0.4)), pen(RampColor(1.0)), pen(RampColor(1.0)), contour}},
      {"SHADED", {contour, contour}},
  };
  for (const Case& c : cases) {
    // Living inside the loop body, the scope restores the preference at the end of a pass, before
    // the next case saves and sets it.
    SurfaceTypeScope scope(c.type);
    std::vector<std::string> log;
    int deletions = 0;
    OoDC dc;
    dc.SetBackEnd(std::make_unique<drawingtest::RecordingBackEnd>(log, deletions));
    floor.Draw(dc);
    EXPECT_EQ(Lines(log, "Pen"), c.pens) << c.type;
  }
  // Without graph data every line has the contour colour.
  CubeGraph bare(nullptr);
  floor.SetGraph(&bare);
  // GRADUATED is set again so that the plain colour can come from nothing but the absent graph
  // data.
  SurfaceTypeScope scope("GRADUATED");
  std::vector<std::string> log;
  int deletions = 0;
  OoDC dc;
  dc.SetBackEnd(std::make_unique<drawingtest::RecordingBackEnd>(log, deletions));
  floor.Draw(dc);
  EXPECT_EQ(Lines(log, "Pen"), (std::vector<std::string>{contour, contour}));
}

// Also writes down the polygons.
class PolygonLog : public drawingtest::RecordingBackEnd {
 public:
  PolygonLog(std::vector<std::string>& log, int& deletions) : RecordingBackEnd(log, deletions), m_calls(log) {}
  // Notes the number of vertices, not their places. The entry goes into the same vector as the
  // base class's calls, so the log keeps one common order.
  bool Polygon(std::span<const OoPoint> points) override {
    m_calls.push_back("Polygon " + std::to_string(points.size()));
    return true;
  }

 private:
  std::vector<std::string>& m_calls;
};

TEST(TConstraintPoly3DTest, OpenOutlineThenFilledPolygon) {
  CubeGraph graph(nullptr);
  TConstraintPoly3D region;
  region.SetGraph(&graph);
  std::vector<std::string> log;
  int deletions = 0;
  OoDC dc;
  dc.SetBackEnd(std::make_unique<PolygonLog>(log, deletions));
  // A region without a polygon draws nothing at all, neither outline nor fill.
  region.Draw(dc);
  EXPECT_TRUE(log.empty());
  region.SetPolygon({{0, 0}, {10000, 0}, {0, 10000}});
  region.Draw(dc);
  // (0, 0) is cube (-1, 1): (4000, 6000 - 100).
  EXPECT_EQ(Lines(log, "MoveTo"), (std::vector<std::string>{"MoveTo (4000,5900)"}));
  // (10000, 0) is cube (1, 1), hence (6000, 5900), and (0, 10000) is cube (-1, -1), hence (4000,
  // 3900). Two lines for three corners: the outline does not return to its start, while the fill
  // gets all three corners.
  EXPECT_EQ(Lines(log, "LineTo"), (std::vector<std::string>{"LineTo (6000,5900)", "LineTo (4000,3900)"}));
  EXPECT_EQ(Lines(log, "Polygon"), (std::vector<std::string>{"Polygon 3"}));
}

}  // namespace
