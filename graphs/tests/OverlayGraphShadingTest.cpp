// The overlay graph's shading: the shaded areas of whole plots worked from
// the limits (the plot is 7040 units square, 80 cells of 88 units at
// resolution 2), the pieces of one cell for every corner code, a code-6
// cell in a picture, and the overlay through the graph export by name (XML
// data, SVG and PNG pictures).
#include "analysis/response/OoAnalysisData.h"
#include "drawing/dc/CairoDC.h"
#include "drawing/dc/OoDC.h"
#include "document/files/OoFileName.h"
#include "graphs/base/GraphExportByName.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/contour/TContour.h"
#include "graphs/contour/TContourSet.h"
#include "graphs/tests/OverlayTestSupport.h"
#include "numerics/OoMatrix.h"
#include "preferences/groups/OoColorPrefs.h"
#include "testsupport/MemoryOutput.h"
#include "testsupport/ScopedPreference.h"
#include "xml/OoXmlStream.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using overlaytest::M;
using overlaytest::OverlayDesign;
using overlaytest::OverlayPrefs;

constexpr double kSide = 7040.0;

// ---------------------------------------------------------------- whole plots

// The regions of the graph: their count and the shoelace areas of all their pieces.
struct Shaded {
  std::size_t regions = 0;
  double area = 0.0;
};

Shaded ShadingOf(const OverlayGraph& graph) {
  Shaded s;
  for (const auto& region : overlaytest::GraphicsOf<TOverlayRegion>(graph)) {
    ++s.regions;
    s.area += overlaytest::ShoelaceArea(region->GetPolygons());
  }
  return s;
}

std::vector<double> ContourXs(const OverlayGraph& graph) {
  std::vector<double> xs;
  for (const auto& c : graph.GetContourSet()->GetContours()) {
    double sum = 0.0;
    std::size_t n = 0;
    for (const auto& line : c->GetPolylines())
      for (const OoPoint& p : line->GetPoints()) {
        sum += p.x;
        ++n;
      }
    if (n > 0) xs.push_back(sum / static_cast<double>(n));
  }
  std::sort(xs.begin(), xs.end());
  return xs;
}

// y = A on [0, 1] (0.5 + 0.5 A coded). Above the high limit 0.5 lies the
// right half, 7040^2 / 2 = 24,780,800; below 0.25 as well the left quarter,
// 7040^2 3 / 4 = 37,171,200. The contours stand at x = 5520 and 3760.
TEST(OverlayGraphShading, TheShadedAreaOfALinearCriterion) {
  struct Case {
    double low;
    double high;
    double area;
    std::vector<double> xs;
  };
  const Case cases[] = {{M, 0.5, kSide * kSide / 2.0, {5520.0}},
                        {0.25, 0.5, kSide * kSide * 3.0 / 4.0, {3760.0, 5520.0}}};
  for (const Case& c : cases) {
    OverlayPrefs prefs;
    auto d = overlaytest::LinearInA();
    d->SetLimits(0, c.low, c.high);
    auto graph = d->Make();
    const Shaded s = ShadingOf(*graph);
    EXPECT_EQ(s.regions, 1u) << c.low;
    EXPECT_NEAR(s.area, c.area, c.area * 0.005) << c.low;
    const std::vector<double> xs = ContourXs(*graph);
    ASSERT_EQ(xs.size(), c.xs.size()) << c.low;
    for (std::size_t k = 0; k < xs.size(); ++k) EXPECT_NEAR(xs[k], c.xs[k], 2.0) << c.low;
  }
}

// y = A^2 + B^2 on [-1, 1]: above 0.5 lies all but the disc of radius
// sqrt(0.5) (coded), 3520 sqrt(0.5) units: 7040^2 - pi 3520^2 / 2 = 30,098,805.
TEST(OverlayGraphShading, TheShadedAreaOutsideACircle) {
  OverlayPrefs prefs;
  auto d = std::make_unique<OverlayDesign>(std::vector<std::string>{"Y"}, -1.0, 1.0);
  d->Fit(0, {"", "A^2", "B^2"}, {0.0, 1.0, 1.0});
  d->Optimization().RebuildCriteria(true);
  d->SetLimits(0, M, 0.5);
  auto graph = d->Make();
  const Shaded s = ShadingOf(*graph);
  const double expected = kSide * kSide - M_PI * 3520.0 * 3520.0 / 2.0;
  EXPECT_EQ(s.regions, 1u);
  EXPECT_NEAR(s.area, expected, expected * 0.005);
}

// ---------------------------------------------------------------- one cell

// The corner values of cell (i, j) into the graph's node matrix: corner
// k = 0 (i + 1, j + 1), 1 (i, j + 1), 2 (i + 1, j), 3 (i, j). The matrix
// holds node (x, y) at (rows - y, x).
void SetCorners(OverlayGraph& graph, int i, int j, const std::array<double, 4>& values) {
  const int n = graph.GetGridColumns();
  OoMatrix& nodes = graph.GetNodeValues();
  nodes.Clear();
  nodes.Resize(static_cast<std::uint64_t>(n) + 1, static_cast<std::uint64_t>(n) + 1);
  const OoPoint corners[4] = {{i + 1, j + 1}, {i, j + 1}, {i + 1, j}, {i, j}};
  for (int k = 0; k < 4; ++k)
    nodes.Set(static_cast<std::uint64_t>(n - corners[k].y), static_cast<std::uint64_t>(corners[k].x),
              values[static_cast<std::size_t>(k)]);
}

// Limits (0.25, 0.5): 1 lies above (threshold 0.5), 0 below (threshold
// 0.25), 0.375 inside. With every outside corner above, the thresholds are
// equal; one corner below makes them differ.
TEST(OverlayGraphShading, EveryCornerCodeShadesItsPieces) {
  OverlayPrefs prefs;
  auto d = overlaytest::LinearInA();
  d->SetLimits(0, M, 0.5);
  auto graph = d->Make();
  constexpr double H = 1.0;
  constexpr double L = 0.0;
  constexpr double I = 0.375;
  struct Case {
    std::array<double, 4> corners;
    int code;
    std::size_t pieces;
  };
  const Case cases[] = {
      {{I, I, I, I}, 0, 0},  {{H, I, I, I}, 1, 1},  {{I, H, I, I}, 2, 1},  {{H, H, I, I}, 3, 1},  {{I, I, H, I}, 4, 1},
      {{H, I, H, I}, 5, 1},  {{I, H, H, I}, 6, 2},  {{H, H, H, I}, 7, 1},  {{H, L, H, I}, 7, 2},  {{I, I, I, H}, 8, 1},
      {{H, I, I, H}, 9, 2},  {{I, H, I, H}, 10, 1}, {{H, H, I, H}, 11, 1}, {{L, H, I, H}, 11, 2}, {{I, I, H, H}, 12, 1},
      {{H, I, H, H}, 13, 1}, {{L, I, H, H}, 13, 2}, {{I, H, H, H}, 14, 1}, {{I, H, L, H}, 14, 2}, {{H, H, H, H}, 15, 1},
  };
  const OoFloatRange limits(0.25, 0.5);
  for (const Case& c : cases) {
    SetCorners(*graph, 40, 40, c.corners);
    graph->GetBandRegion().Reset();
    EXPECT_EQ(graph->ShadeCell(limits, 40, 40), c.code) << c.code;
    EXPECT_EQ(graph->GetBandRegion().GetPolygonCount(), c.pieces) << c.code;
  }
  // Equal thresholds on all four corners: the whole cell, 88 x 88.
  SetCorners(*graph, 40, 40, {H, H, H, H});
  graph->GetBandRegion().Reset();
  graph->ShadeCell(limits, 40, 40);
  EXPECT_DOUBLE_EQ(overlaytest::ShoelaceArea(graph->GetBandRegion()), 88.0 * 88.0);
  // A missing value is never outside.
  SetCorners(*graph, 40, 40, {M, M, M, M});
  graph->GetBandRegion().Reset();
  EXPECT_EQ(graph->ShadeCell(limits, 40, 40), 0);
}

// ---------------------------------------------------------------- pictures

class TempFolder {
 public:
  TempFolder() : path(fs::temp_directory_path() / ("vq10-overlay-" + std::to_string(::getpid()))) {
    fs::create_directories(path);
  }
  ~TempFolder() { fs::remove_all(path); }
  std::string File(const std::string& name) const { return (path / name).string(); }
  fs::path path;
};

// The colour of a PNG's pixels.
class Png {
 public:
  explicit Png(const std::string& file) : m_image(cairo_image_surface_create_from_png(file.c_str())) {
    cairo_surface_flush(m_image);
  }
  ~Png() { cairo_surface_destroy(m_image); }
  Png(const Png&) = delete;
  Png& operator=(const Png&) = delete;
  bool Ok() const { return cairo_surface_status(m_image) == CAIRO_STATUS_SUCCESS; }
  OoColor At(int x, int y) const {
    const unsigned char* data = cairo_image_surface_get_data(m_image);
    const int stride = cairo_image_surface_get_stride(m_image);
    const auto px = *(reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride) + x);
    return OoColor(static_cast<int>((px >> 16) & 0xFF), static_cast<int>((px >> 8) & 0xFF),
                   static_cast<int>(px & 0xFF));
  }

 private:
  cairo_surface_t* m_image;
};

void DrawToPng(OoGraph& graph, const std::string& file) {
  OoDC dc;
  dc.SetCairo(3, OoSize{1000, 1000}, OoFileName(file));
  graph.Draw(dc, OoRect{});
  auto& cairo = static_cast<CairoDC&>(dc.BackEnd());
  cairo.Finish();
  ASSERT_EQ(cairo.GetStatus(), "");
}

// One cell over the whole plot (200..904 by 100..804 pixels) with its
// corners (i, j + 1) and (i + 1, j), the bottom left and the top right, above
// the limit 0.5 and the other two at 0: every edge is cut at its middle.
// The two pieces (the cell without either outside corner's triangle)
// overlap in the middle band, which the even-odd fill leaves empty; only
// the two outside corners' triangles are shaded.
TEST(OverlayGraphShading, ACodeSixCellIsShadedAtItsOutsideCornersOnly) {
  OverlayPrefs prefs;
  testsupport::ScopedPreference red(GetColorPrefs(), OoColorPrefs::kOutsideLimitsColor,
                                    OoValue(OoColor(255, 0, 0).ToInt()));
  auto d = overlaytest::LinearInA();
  d->SetLimits(0, M, 0.5);
  auto graph = d->Make();
  graph->SetGridSize(1, 1);
  SetCorners(*graph, 0, 0, {0.0, 1.0, 1.0, 0.0});
  graph->GetBandRegion().Reset();
  ASSERT_EQ(graph->ShadeCell(OoFloatRange(M, 0.5), 0, 0), 6);
  auto region = std::make_shared<TOverlayRegion>(graph->GetBandRegion());
  region->SetColor(graph->GetOutsideLimitsColor());
  graph->ClearGraphics();
  graph->AddGraphic(region, false);
  TempFolder folder;
  DrawToPng(*graph, folder.File("cell.png"));
  Png png(folder.File("cell.png"));
  ASSERT_TRUE(png.Ok());
  const OoColor shade(255, 0, 0);
  EXPECT_EQ(png.At(880, 124), shade);  // top right, outside
  EXPECT_EQ(png.At(224, 780), shade);  // bottom left, outside
  EXPECT_NE(png.At(552, 452), shade);  // centre
  EXPECT_NE(png.At(224, 124), shade);  // top left, inside
  EXPECT_NE(png.At(880, 780), shade);  // bottom right, inside
}

// ---------------------------------------------------------------- the graph export by name

class OverlayExport : public ::testing::Test {
 protected:
  OverlayExport() : red(GetColorPrefs(), OoColorPrefs::kOutsideLimitsColor, OoValue(OoColor(255, 0, 0).ToInt())) {
    d = overlaytest::LinearInA();
    d->SetLimits(0, M, 0.5);
    analysis = std::make_shared<OoAnalysisData>(&d->design, 0);
  }
  OverlayPrefs prefs;
  testsupport::ScopedPreference red;
  std::unique_ptr<OverlayDesign> d;
  std::shared_ptr<OoAnalysisData> analysis;
  TempFolder folder;
};

// The data export holds the region's polygons point by point, as the axis
// factors' values in coded units: every point of the shaded right half has
// A >= 0.5, coded 0 (within a cell, 2 / 80 coded).
TEST_F(OverlayExport, TheXmlHoldsTheRegionPointByPoint) {
  testsupport::MemoryOutput output;
  {
    OoXmlStream stream(&output.memory);
    ASSERT_TRUE(ExportOverlayGraphByName("Overlay", GetGraphViewKind("Overlay", ""), analysis, stream,
                                         d->design.GetOptimization()));
  }
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(output.Text().c_str()));
  const pugi::xpath_node_set points = document.select_nodes("//overlayRegion/polygon/point");
  ASSERT_FALSE(points.empty());
  for (const pugi::xpath_node& p : points) {
    const pugi::xml_attribute first = p.node().first_attribute();
    ASSERT_TRUE(first);
    EXPECT_GE(first.as_double(), -2.0 / 80.0) << first.name();
  }
}

// The SVG fills the region as one even-odd path in the outside-limits colour.
TEST_F(OverlayExport, TheSvgFillsTheRegionEvenOdd) {
  ASSERT_TRUE(ExportGraphImageByName(folder.File("overlay.svg"), "Overlay", kGraphViewGraphicalOptimization, analysis));
  pugi::xml_document svg;
  ASSERT_TRUE(svg.load_file(folder.File("overlay.svg").c_str()));
  int filled = 0;
  for (const pugi::xpath_node& node : svg.select_nodes("//path")) {
    const std::string style = node.node().attribute("style").value();
    if (style.find("fill-rule:evenodd") != std::string::npos && style.find("fill:rgb(100%,0%,0%)") != std::string::npos)
      ++filled;
  }
  EXPECT_EQ(filled, 1);
}

// The PNG: red right of A = 0.5 (x = 200 + 704 / 2 = 552 pixels), not left of it.
TEST_F(OverlayExport, ThePngIsShadedRightOfTheLimit) {
  ASSERT_TRUE(ExportGraphImageByName(folder.File("overlay.png"), "Overlay", kGraphViewGraphicalOptimization, analysis));
  Png png(folder.File("overlay.png"));
  ASSERT_TRUE(png.Ok());
  const OoColor shade(255, 0, 0);
  for (const int y : {200, 450, 700}) {
    EXPECT_EQ(png.At(700, y), shade) << y;
    EXPECT_EQ(png.At(850, y), shade) << y;
    EXPECT_NE(png.At(300, y), shade) << y;
    EXPECT_NE(png.At(450, y), shade) << y;
  }
}

}  // namespace
