// The frame of the 3D graph: the back walls and their grid lines, the
// filled floor, the prism of three components with its corner labels, and
// the bars of two categoric factors; PNGs through the cairo back end and the
// bars' calls on a recording back end.
//
// The projections are those of Graph3DTest.cpp, V = Rx(-70°) · Rz(45°) by
// default; the floor corner (1, 1) lies farthest from the viewer.
#include "document/files/OoFileName.h"
#include "drawing/dc/OoDC.h"
#include "drawing/elements/GraphColors.h"
#include "drawing/tests/RecordingBackEnd.h"
#include "factors/filters/OoFormatFilter.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/surface3d/Graph3D.h"
#include "graphs/surface3d/TContourSet3D.h"
#include "graphs/surface3d/TScale3D.h"
#include "graphs/tests/Graph3DTestSupport.h"
#include "numerics/FitStatistics.h"
#include "preferences/groups/OoColorPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/ScopedPreference.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using graph3dtest::Prefs;
using graph3dtest::Surface;
using testsupport::ScopedGraphPref;
using testsupport::ScopedPreference;

constexpr std::uint32_t kGreen = 0x00FF00;

void TwoCategoric(testsupport::DesignBuilder& b) { b.Categoric(1, 3).Categoric(1, 3).Responses(1); }
void ThreeComponents(testsupport::DesignBuilder& b) { b.Mixture(3).Responses(1); }

// A PNG of 1000 × 1000 pixels (10 logical units a pixel) on white, in a
// folder of its own that goes with it; kept when VQ10_KEEP_PICTURES names a
// folder, to look at it.
class Picture {
 public:
  explicit Picture(const std::string& name)
      : folder(std::filesystem::temp_directory_path() / ("vq10-frame3d-" + std::to_string(::getpid()) + "-" + name)),
        path(folder / name) {
    std::filesystem::create_directories(folder);
  }
  ~Picture() {
    std::error_code ignored;
    if (const char* keep = std::getenv("VQ10_KEEP_PICTURES"); keep != nullptr && *keep != '\0')
      std::filesystem::copy_file(path, std::filesystem::path(keep) / path.filename(),
                                 std::filesystem::copy_options::overwrite_existing, ignored);
    std::filesystem::remove_all(folder, ignored);
  }
  void Draw(const std::function<void(OoDC&)>& draw) {
    OoDC dc;
    dc.SetCairo(kDrawingFile, OoSize{1000, 1000}, OoFileName(path.string()));
    dc.BackEnd().FillRect(OoRect{0, 0, 10000, 10000}, OoColor(255, 255, 255));
    draw(dc);
    dc.BackEnd().Finish();
  }
  // Pixels of exactly this colour, and pixels that are not white.
  int Count(std::uint32_t rgb) const {
    return Scan([rgb](std::uint32_t p) { return p == rgb; });
  }
  int Inked() const {
    return Scan([](std::uint32_t p) { return p != 0xFFFFFF; });
  }
  bool InkedNear(const OoPoint& logical) const {
    const int cx = logical.x / 10;
    const int cy = logical.y / 10;
    return Scan([](std::uint32_t p) { return p != 0xFFFFFF; }, OoRect{cx - 2, cy - 2, cx + 3, cy + 3}) > 0;
  }

  std::filesystem::path folder;
  std::filesystem::path path;

 private:
  int Scan(const std::function<bool(std::uint32_t)>& test, OoRect box = {0, 0, 1000, 1000}) const {
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    int count = -1;
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
      count = 0;
      cairo_surface_flush(image);
      const unsigned char* data = cairo_image_surface_get_data(image);
      const int stride = cairo_image_surface_get_stride(image);
      for (int y = std::max(box.top, 0); y < std::min(box.bottom, 1000); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = std::max(box.left, 0); x < std::min(box.right, 1000); ++x)
          if (test(row[x] & 0xFFFFFF)) ++count;
      }
    }
    cairo_surface_destroy(image);
    return count;
  }
};

// The floor colour as a colour no other part of these pictures uses.
struct GreenFloor {
  ScopedPreference floor{GetColorPrefs(), OoColorPrefs::k3DContourBackgroundColor, OoValue(OoColor(0, 255, 0).ToInt())};
};

// ---------------------------------------------------------------- floor

TEST(Graph3DFrame, TwoCategoricFactorsSeenFromBelowHaveNoFloor) {
  Prefs prefs;
  GreenFloor green;
  Surface s(TwoCategoric);
  auto graph = s.Make();
  ASSERT_EQ(graph->GetAxesKind(), 10);
  Picture above("categoric-above.png");
  above.Draw([&](OoDC& dc) { graph->Draw(dc, OoRect{0, 0, 10000, 10000}); });
  EXPECT_GT(above.Count(kGreen), 5000);
  // Tilted to 120°: cos 120° < 0 puts the floor nearer than the centre.
  graph->SetViewAngles(DegreesToRadians(45), DegreesToRadians(120));
  Picture below("categoric-below.png");
  below.Draw([&](OoDC& dc) { graph->Draw(dc, OoRect{0, 0, 10000, 10000}); });
  ASSERT_TRUE(graph->IsSeenFromBelow());
  EXPECT_EQ(below.Count(kGreen), 0);
  EXPECT_GT(below.Inked(), 5000);
  // Two numeric factors seen from below fill the floor at the top.
  Surface n(graph3dtest::TwoNumeric);
  auto numeric = n.Make();
  numeric->SetViewAngles(DegreesToRadians(45), DegreesToRadians(120));
  numeric->LayoutAxes();
  Picture top("numeric-below.png");
  top.Draw([&](OoDC& dc) { numeric->DrawBack(dc); });
  EXPECT_GT(top.Count(kGreen), 5000);
}

TEST(Graph3DFrame, WithoutGridLinesTheBoxStays) {
  Prefs prefs;
  ScopedPreference white{GetColorPrefs(), OoColorPrefs::k3DContourBackgroundColor,
                         OoValue(OoColor(255, 255, 255).ToInt())};
  Surface s(graph3dtest::TwoNumeric);
  auto graph = s.Make();
  graph->LayoutAxes();
  int inked[2] = {0, 0};
  for (const int on : {0, 1}) {
    ScopedGraphPref grid(OoGraphPrefs::kShow3DGridLines, OoValue(on));
    Picture picture(on ? "walls-grid.png" : "walls.png");
    picture.Draw([&](OoDC& dc) { graph->DrawBack(dc); });
    inked[on] = picture.Inked();
    // The far corner's vertical edge, F = (1, 1), at mid-height.
    EXPECT_TRUE(picture.InkedNear(graph->ProjectPoint(1.0, 1.0, 0.0, 1.0))) << on;
    // The middle of the wall x = 1 between F and B = (1, -1), which projects
    // further right than A = (-1, 1): the middle z tick's line crosses it
    // there when the z scale has an odd tick count. The lines are divided
    // on the projected edges: the middle is the mean of the wall's corners.
    ASSERT_EQ(graph->GetZScale()->GetTickCount() % 2, 1);
    OoPoint middle{0, 0};
    for (const double y : {1.0, -1.0})
      for (const double z : {-1.0, 1.0}) {
        const OoPoint p = graph->ProjectPoint(1.0, y, z, 1.0);
        middle = {middle.x + p.x / 4, middle.y + p.y / 4};
      }
    EXPECT_EQ(picture.InkedNear(middle), on == 1) << on;
  }
  EXPECT_GT(inked[0], 500);
  EXPECT_GT(inked[1], inked[0] + 1000);
}

TEST(Graph3DFrame, AnUnzoomedMixtureWithHiddenContoursHasNoFilledTriangle) {
  Prefs prefs;
  GreenFloor green;
  Surface s(ThreeComponents, {0, 1, 2});
  auto graph = s.Make();
  ASSERT_TRUE(graph->IsPrism());
  graph->LayoutAxes();
  Picture shown("prism-floor.png");
  shown.Draw([&](OoDC& dc) { graph->DrawBack(dc); });
  EXPECT_GT(shown.Count(kGreen), 5000);
  graph->GetContourSet()->SetVisible(false);
  Picture hidden("prism-hidden.png");
  hidden.Draw([&](OoDC& dc) { graph->DrawBack(dc); });
  EXPECT_EQ(hidden.Count(kGreen), 0);
  EXPECT_GT(hidden.Inked(), 500);
}

// ---------------------------------------------------------------- corner labels

// A back end that keeps the texts written.
class TextLog : public drawingtest::RecordingBackEnd {
 public:
  TextLog(std::vector<std::string>& log, int& deletions) : RecordingBackEnd(log, deletions), m_log(log) {}
  bool Polygon(std::span<const OoPoint> points) override {
    std::string line = "Polygon";
    for (const OoPoint& p : points) line += " (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    m_log.push_back(line);
    return true;
  }
  void SetBrushColor(OoColor color) override { m_log.push_back("Brush " + std::to_string(color.Value())); }

 private:
  std::vector<std::string>& m_log;
};

TEST(Graph3DFrame, TheSimplexCornersReadLetterAndTheirEnds) {
  Prefs prefs;
  Surface s(ThreeComponents, {0, 1, 2});
  auto graph = s.Make();
  // Each component of the whole simplex runs from 0 to 1; the values in
  // each axis' number format.
  std::vector<std::string> expected;
  for (const auto& [letter, factor] : {std::pair{"A", 0}, {"B", 1}, {"C", 2}}) {
    OoAxisSettings axis;
    s.data->GetAxisSettings(axis, factor);
    std::string one;
    std::string zero;
    FormatByFilter(MakeFormatFilter(axis.GetFilterFormat()), one, 1.0);
    FormatByFilter(MakeFormatFilter(axis.GetFilterFormat()), zero, 0.0);
    expected.push_back(std::string(letter) + " (" + one + ")");
    expected.push_back(std::string(letter) + " (" + zero + ")");
  }
  EXPECT_EQ(std::vector<std::string>(graph->GetVertexLabelTexts().begin(), graph->GetVertexLabelTexts().end()),
            expected);
  EXPECT_EQ(expected[0], "A (1)");
  EXPECT_EQ(expected[1], "A (0)");
  // Every label is written once, in the back or the front pass.
  std::vector<std::string> log;
  int deletions = 0;
  {
    OoDC dc;
    dc.SetBackEnd(std::make_unique<TextLog>(log, deletions));
    graph->DrawVertexLabels(dc, true);
    graph->DrawVertexLabels(dc, false);
  }
  int written = 0;
  for (const std::string& text : expected)
    for (const std::string& line : log)
      if (line.rfind("TextOut " + text + " ", 0) == 0) ++written;
  EXPECT_EQ(written, 6);
  // And on a picture.
  Picture picture("prism.png");
  picture.Draw([&](OoDC& dc) { graph->Draw(dc, OoRect{0, 0, 10000, 10000}); });
  EXPECT_GT(picture.Inked(), 5000);
}

// ---------------------------------------------------------------- bars

struct BarCall {
  std::vector<std::string> lines;
};

// The calls of DrawBars cut into bars: each bar starts at its brush.
std::vector<BarCall> BarCalls(const std::vector<std::string>& log) {
  std::vector<BarCall> bars;
  for (const std::string& line : log) {
    if (line.rfind("Brush ", 0) == 0) bars.emplace_back();
    if (!bars.empty()) bars.back().lines.push_back(line);
  }
  return bars;
}

// The bar calls of the graph's bars drawn on a text log.
std::vector<BarCall> DrawnBars(Graph3D& graph) {
  std::vector<std::string> log;
  int deletions = 0;
  {
    OoDC dc;
    dc.SetBackEnd(std::make_unique<TextLog>(log, deletions));
    graph.DrawBars(dc);
  }
  return BarCalls(log);
}

std::string At(const OoPoint& p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

// The sum of the X of a logged four-point polygon.
long long SumOfX(const std::string& polygon) {
  long long sum = 0;
  std::size_t at = 0;
  while ((at = polygon.find('(', at)) != std::string::npos) {
    sum += std::stoll(polygon.substr(at + 1));
    ++at;
  }
  return sum;
}

TEST(Graph3DFrame, BarsOfTwoByThreeLevels) {
  Prefs prefs;
  Surface s([](testsupport::DesignBuilder& b) { b.Categoric(1, 2).Categoric(1, 3).Responses(1); });
  auto graph = s.Make();
  ASSERT_EQ(graph->GetFarCornerI(), graph->GetGridSize() - 1);
  ASSERT_EQ(graph->GetFarCornerJ(), graph->GetGridSize() - 1);
  const std::vector<BarCall> bars = DrawnBars(*graph);
  ASSERT_EQ(bars.size(), 6u);
  // From the far corner (1, 1): i from 1 down, j from 2 down.
  const int order[6][2] = {{1, 2}, {1, 1}, {1, 0}, {0, 2}, {0, 1}, {0, 0}};
  // Half widths min(1/4, 0.15) = 0.15 and min(1/6, 0.15) = 0.15: bar (i, j)
  // spans x0 = 1.6 i - 0.95 .. x0 + 0.3 and y0 = 0.8 j - 0.95 .. y0 + 0.3.
  for (std::size_t k = 0; k < bars.size(); ++k) {
    const int i = order[k][0];
    const int j = order[k][1];
    const std::vector<std::string>& calls = bars[k].lines;
    EXPECT_EQ(calls[0], "Brush " + std::to_string(GetGraphColor(j, true).Value())) << k;
    std::vector<std::string> polygons;
    std::vector<std::string> lines;
    for (const std::string& line : calls) {
      if (line.rfind("Polygon", 0) == 0) polygons.push_back(line);
      if (line.rfind("LineTo", 0) == 0 || line.rfind("MoveTo", 0) == 0) lines.push_back(line);
    }
    // Four sides by ascending mean X, then the top, then the twelve edges.
    ASSERT_EQ(polygons.size(), 5u) << k;
    for (std::size_t p = 0; p + 2 < polygons.size(); ++p) EXPECT_LE(SumOfX(polygons[p]), SumOfX(polygons[p + 1])) << k;
    std::size_t lastPolygon = 0;
    std::size_t firstLine = calls.size();
    for (std::size_t c = 0; c < calls.size(); ++c) {
      if (calls[c].rfind("Polygon", 0) == 0) lastPolygon = c;
      if (calls[c].rfind("MoveTo", 0) == 0 && firstLine == calls.size()) firstLine = c;
    }
    EXPECT_LT(lastPolygon, firstLine) << k;
    ASSERT_EQ(lines.size(), 24u) << k;
    const double x0 = 1.6 * i - 0.95;
    const double y0 = 0.8 * j - 0.95;
    // Edge 0-4 runs down to the bottom corner (x0, y0); edge 4-5 to (x1, y0);
    // edge 5-6 to (x1, y1).
    EXPECT_EQ(lines[9], "LineTo " + At(graph->ProjectPoint(x0, y0, -1.0, 1.0))) << k;
    EXPECT_EQ(lines[11], "LineTo " + At(graph->ProjectPoint(x0 + 0.3, y0, -1.0, 1.0))) << k;
    EXPECT_EQ(lines[13], "LineTo " + At(graph->ProjectPoint(x0 + 0.3, y0 + 0.3, -1.0, 1.0))) << k;
    // Every edge in black.
    std::string pen;
    int black = 0;
    for (const std::string& line : calls) {
      if (line.rfind("Pen ", 0) == 0) pen = line;
      if (line.rfind("MoveTo", 0) == 0 && pen == "Pen " + std::to_string(OoColor(0, 0, 0).Value())) ++black;
    }
    EXPECT_EQ(black, 12) << k;
  }
}

TEST(Graph3DFrame, ASingleLevelAxisHasItsBarsCentred) {
  Prefs prefs;
  Surface s([](testsupport::DesignBuilder& b) { b.Categoric(1, 1).Categoric(1, 2).Responses(1); });
  auto graph = s.Make();
  ASSERT_EQ(graph->GetAxesKind(), 10);
  const std::vector<BarCall> bars = DrawnBars(*graph);
  ASSERT_EQ(bars.size(), 2u);
  // x: one level, g = min(1/2, 0.15) = 0.15, centred: -0.15 .. 0.15; y: two
  // levels at -0.8 and 0.8, h = 0.15; from the far corner j = 1 first.
  for (std::size_t k = 0; k < 2; ++k) {
    const double y0 = k == 0 ? 0.65 : -0.95;
    std::vector<std::string> lines;
    for (const std::string& line : bars[k].lines)
      if (line.rfind("LineTo", 0) == 0 || line.rfind("MoveTo", 0) == 0) lines.push_back(line);
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[9], "LineTo " + At(graph->ProjectPoint(-0.15, y0, -1.0, 1.0))) << k;
    EXPECT_EQ(lines[11], "LineTo " + At(graph->ProjectPoint(0.15, y0, -1.0, 1.0))) << k;
  }
}

}  // namespace
