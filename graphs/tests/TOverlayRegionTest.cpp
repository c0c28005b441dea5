// The overlay region: one even-odd fill of all its polygons on the file
// back end (PNG and SVG) and the raster back end, its failure message, its
// drawing state and its export.
#include "graphs/contour/TOverlayRegion.h"

#include "document/files/OoFileName.h"
#include "drawing/dc/CairoDC.h"
#include "drawing/dc/OoClientDC.h"
#include "drawing/dc/OoDC.h"
#include "drawing/dc/OoDeviceContext.h"
#include "drawing/tests/RecordingBackEnd.h"
#include "foundation/text/MessageIds.h"
#include "graphs/xy/XYGraph.h"
#include "testsupport/FileContents.h"
#include "testsupport/MemoryOutput.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"
#include "xml/OoXmlStream.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr OoColor kRed{255, 0, 0};

// A square (2000, 2000)-(8000, 8000) with the hole (4000, 4000)-(6000, 6000).
OoPolygonList SquareWithHole() {
  OoPolygonList list;
  list.Reset();
  const OoPoint outer[] = {{2000, 2000}, {8000, 2000}, {8000, 8000}, {2000, 8000}};
  // Both outlines run in the same direction, so a winding fill would count 2 inside the inner
  // square and paint it. Under the even-odd rule two crossings cancel, which is what makes the
  // hole visible to the tests.
  const OoPoint inner[] = {{4000, 4000}, {6000, 4000}, {6000, 6000}, {4000, 6000}};
  list.AddPolygon(outer, 4);
  list.AddPolygon(inner, 4);
  list.ShrinkToFit();
  return list;
}

// Two cells' pieces overlapping in (4000, 4000)-(6000, 6000).
OoPolygonList OverlappingSquares() {
  OoPolygonList list;
  list.Reset();
  const OoPoint first[] = {{2000, 2000}, {6000, 2000}, {6000, 6000}, {2000, 6000}};
  // Again the same direction as the first square, so the common part (4000, 4000)-(6000, 6000) is
  // left out by the even-odd rule alone.
  const OoPoint second[] = {{4000, 4000}, {8000, 4000}, {8000, 8000}, {4000, 8000}};
  list.AddPolygon(first, 4);
  list.AddPolygon(second, 4);
  list.ShrinkToFit();
  return list;
}

// Reads one pixel as 0xRRGGBB from an image with four bytes per pixel. The flush comes first
// because cairo may still hold drawing that has not reached the memory.
std::uint32_t PixelOf(cairo_surface_t* image, int x, int y) {
  cairo_surface_flush(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  // The stride is in bytes, so the row offset is added to the byte pointer before the cast; x then
  // counts whole pixels. The mask drops the top byte, which holds alpha or is undefined, depending
  // on the image format.
  return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0x00FFFFFFu;
}

constexpr std::uint32_t kRedPixel = 0xFF0000u;
constexpr std::uint32_t kWhitePixel = 0xFFFFFFu;

// The region drawn on white into a 100 x 100 PNG file (logical 10000 square).
void DrawToFile(const OoPolygonList& list, const std::string& path) {
  TOverlayRegion region(list);
  region.SetColor(kRed);
  OoDC dc;
  dc.SetCairo(kDrawingFile, OoSize{100, 100}, OoFileName(path));
  // The white ground covers the whole logical square, so a pixel the region leaves alone compares
  // equal to kWhitePixel.
  dc.BackEnd().FillRect(OoRect{0, 0, 10000, 10000}, OoColor(255, 255, 255));
  region.Draw(dc);
  // The caller reads the file as soon as this returns, so the output is completed here.
  dc.BackEnd().Finish();
}

TEST(TOverlayRegion, APngLeavesTheHoleUnshaded) {
  testsupport::TempConfigFolder folder("vq10-overlay");
  struct Case {
    OoPolygonList list;
    std::vector<std::pair<OoPoint, std::uint32_t>> pixels;
  };
  // Pixel (x, y) lies at logical (100 x, 100 y): the ring and the two
  // single pieces are red, the hole and the overlap white.
  const std::vector<Case> cases = {
      {SquareWithHole(),
       {{{30, 30}, kRedPixel}, {{70, 50}, kRedPixel}, {{50, 50}, kWhitePixel}, {{10, 10}, kWhitePixel}}},
      {OverlappingSquares(),
       {{{30, 30}, kRedPixel}, {{70, 70}, kRedPixel}, {{50, 50}, kWhitePixel}, {{70, 30}, kWhitePixel}}},
  };
  int n = 0;
  for (const Case& c : cases) {
    // The counter gives each shape its own file, region0.png and region1.png.
    const std::string path = (folder.Root() / ("region" + std::to_string(n++) + ".png")).string();
    DrawToFile(c.list, path);
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    // On a missing or broken file cairo returns an error surface, not null. The test stops here
    // because such a surface has no pixel data for PixelOf to read.
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    for (const auto& [p, expected] : c.pixels) EXPECT_EQ(PixelOf(image, p.x, p.y), expected) << p.x << "," << p.y;
    cairo_surface_destroy(image);
  }
}

TEST(TOverlayRegion, AnSvgHoldsOneEvenOddPath) {
  testsupport::TempConfigFolder folder("vq10-overlay");
  const std::string path = (folder.Root() / "region.svg").string();
  {
    TOverlayRegion region(SquareWithHole());
    region.SetColor(kRed);
    OoDC dc;
    dc.SetCairo(kDrawingFile, OoSize{100, 100}, OoFileName(path));
    // No ground is filled here, unlike in DrawToFile, so the path counted below can come from the
    // region alone.
    region.Draw(dc);
    dc.BackEnd().Finish();
  }
  const std::string text = testsupport::ReadFileBytes(path);
  std::size_t paths = 0;
  // The search resumes one character after a hit, so it moves forward and ends at npos.
  for (std::size_t at = text.find("<path"); at != std::string::npos; at = text.find("<path", at + 1)) ++paths;
  EXPECT_EQ(paths, 1u) << text;
  EXPECT_NE(text.find("evenodd"), std::string::npos) << text;
  // Both squares' outlines are closed subpaths of that one path.
  const std::size_t d = text.find(" d=\"");
  // With npos as the start, substr would throw, so the test ends here instead.
  ASSERT_NE(d, std::string::npos);
  // The searched text is four characters long, so d + 4 is the first character of the path data
  // and the next quote closes it.
  const std::string data = text.substr(d, text.find('"', d + 4) - d);
  std::size_t closed = 0;
  // In path data Z closes a subpath, so two squares give two.
  for (const char ch : data) closed += ch == 'Z' ? 1u : 0u;
  EXPECT_EQ(closed, 2u) << data;
}

TEST(TOverlayRegion, TheRasterBackEndLeavesTheHoleUnshadedToo) {
  for (const OoPolygonList& list : {SquareWithHole(), OverlappingSquares()}) {
    OoClientDC dc(OoSize{100, 100});
    DCImp& imp = dc.BackEnd();
    imp.SetMapMode(1);
    // 10000 logical units on 100 pixels is 100 units per pixel, the same scale as in the PNG test.
    // Pixel (30, 30) is therefore (3000, 3000), inside one outline of either shape, and (50, 50)
    // is inside two.
    imp.SetWindow(OoRect{0, 0, 10000, 10000});
    imp.SetViewport(OoRect{0, 0, 100, 100});
    TOverlayRegion region(list);
    region.SetColor(kRed);
    region.Draw(dc);
    // The client image starts opaque white.
    const OoDeviceContext& device = dc.GetDeviceContext();
    EXPECT_EQ(device.GetPixel(30, 30), kRed);
    EXPECT_EQ(device.GetPixel(50, 50), OoColor(255, 255, 255));
    EXPECT_EQ(device.GetPixel(10, 10), OoColor(255, 255, 255));
  }
}

// A back end that writes down the drawing state around the fill, and whose
// fill succeeds or fails as told.
class FillLog : public drawingtest::RecordingBackEnd {
 public:
  // The base class and the overrides write to the same log, so their calls stand in one sequence.
  // The log is held by reference and must outlive the back end.
  FillLog(std::vector<std::string>& log, int& deletions, bool fills)
      : RecordingBackEnd(log, deletions), m_calls(log), m_fills(fills) {}
  void SetAntialias(bool on) override { m_calls.push_back(on ? "Antialias on" : "Antialias off"); }
  void SetBrushColor(OoColor color) override { m_calls.push_back("Brush " + std::to_string(color.Value())); }
  bool PolyPolygon(std::span<const OoPoint> points, std::span<const int> counts) override {
    // The total number of points comes first, then the size of each polygon: two squares in one
    // call give "PolyPolygon 8 4 4", while two separate fills would give two entries.
    std::string call = "PolyPolygon " + std::to_string(points.size());
    for (const int count : counts) call += " " + std::to_string(count);
    m_calls.push_back(call);
    return m_fills;
  }

 private:
  std::vector<std::string>& m_calls;
  bool m_fills;
};

TEST(TOverlayRegion, OneFillWithoutPenOrAntialiasing) {
  // The expected log is the same for both outcomes: antialiasing must come back on after a failed
  // fill too.
  for (const bool fills : {true, false}) {
    testsupport::MessageBoxRecorder boxes;
    std::vector<std::string> log;
    int deletions = 0;
    OoDC dc;
    dc.SetBackEnd(std::make_unique<FillLog>(log, deletions, fills));
    TOverlayRegion region(SquareWithHole());
    region.SetColor(kRed);
    region.Draw(dc);
    const std::vector<std::string> expected = {"Pen " + std::to_string(OoColor::None().Value()),
                                               "Brush " + std::to_string(kRed.Value()), "Antialias off",
                                               "PolyPolygon 8 4 4", "Antialias on"};
    EXPECT_EQ(log, expected);
    // A failed fill tells the user once.
    EXPECT_EQ(boxes.Ids(), fills ? std::vector<int>{} : std::vector<int>{kMsgOverlaysNotDisplayed});
  }
}

class PointGraph : public XYGraph {
 public:
  PointGraph() : XYGraph(nullptr) {}
  std::string GetName() const override { return "Overlay Graph"; }
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return nullptr; }
  // x and y in thousands, as the factors A and B.
  std::vector<std::pair<double, int>> GetDataValuesAt(const OoPoint& p, int) const override {
    // Dividing by 1000.0 turns the corner (3000, 2000) into 3 and 2, the values expected in the
    // exported point.
    return {{p.x / 1000.0, 35585}, {p.y / 1000.0, 35586}};
  }
};

TEST(TOverlayRegion, ExportsItsPolygonsPointByPoint) {
  OoPolygonList list;
  list.Reset();
  const OoPoint triangle[] = {{1000, 2000}, {3000, 2000}, {1000, 4000}};
  // Two points enclose no area, yet the export must still write them as a polygon.
  const OoPoint pair[] = {{5000, 5000}, {6000, 7000}};
  list.AddPolygon(triangle, 3);
  list.AddPolygon(pair, 2);
  list.ShrinkToFit();
  // Shared, because the graph takes the region further down while the test goes on exporting it.
  auto region = std::make_shared<TOverlayRegion>(list);
  // Not on an XY graph: nothing.
  testsupport::MemoryOutput none;
  {
    OoXmlStream stream(&none.memory);
    region->Export(stream);
  }
  EXPECT_EQ(none.Text(), "");
  PointGraph graph;
  graph.AddGraphic(region, false);
  // The point lies inside the triangle, so the refusal comes from the region itself and not from a
  // miss.
  EXPECT_FALSE(region->Contains({1500, 2500}));
  testsupport::MemoryOutput out;
  {
    OoXmlStream stream(&out.memory);
    region->Export(stream);
  }
  EXPECT_EQ(out.Text(),
            "<overlayRegion>\r\n"
            "<polygon>\r\n<point x=\"1\" y=\"2\" />\r\n<point x=\"3\" y=\"2\" />\r\n<point x=\"1\" y=\"4\" />\r\n"
            "</polygon>\r\n"
            "<polygon>\r\n<point x=\"5\" y=\"5\" />\r\n<point x=\"6\" y=\"7\" />\r\n</polygon>\r\n"
            "</overlayRegion>\r\n");
}

}  // namespace
