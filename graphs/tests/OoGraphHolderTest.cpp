// The graph holder: layout of its graphs, the pane mappings, painting through
// the double buffer, the legend panel, and the state it pushes into shared
// graph data.
#include "drawing/holder/OoGraphHolder.h"

#include "design/object/OoDesign.h"
#include "drawing/dc/OoDeviceContext.h"
#include "foundation/values/OoFontSpec.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/tests/GraphTestSupport.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoFontPrefs.h"
#include "testsupport/DesignBuilder.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using graphtest::MessageLog;
using graphtest::PlainGraph;
using graphtest::TestHolder;

namespace {

std::vector<OoGraph*> MakeGraphs(OoGraphHolder& holder, int n) {
  std::vector<OoGraph*> graphs;
  for (int i = 0; i < n; ++i) graphs.push_back(new PlainGraph(&holder));
  return graphs;
}

TEST(GraphHolder, LayoutCells) {
  struct Case {
    int graphs;
    OoRect client;
    int mode;
    bool legend;
    int index;
    OoRect cell;
  };
  // Worked by hand from the grid rule: a = usable width / height, the
  // column count of the larger square cell, ties keeping the first choice.
  const Case cases[] = {
      // a = 2: rows 1 or 2, cells 500 or 250 wide: one row, half the width.
      {1, {0, 0, 1000, 500}, 0, false, 0, {0, 0, 5000, 10000}},
      // a = 1: 2 x 3 or 3 x 2, both 333.3: two columns, three rows.
      {5, {0, 0, 1000, 1000}, 0, false, 0, {0, 0, 3333, 3333}},
      {5, {0, 0, 1000, 1000}, 0, false, 4, {0, 6667, 3333, 10000}},
      // The grid fills the extent: 3 columns (ceil sqrt 5), 2 rows.
      {5, {0, 0, 1000, 1000}, 3, false, 2, {6667, 0, 10000, 5000}},
      // Usable 900 x 600, a = 1.5: one row of two cells 450 wide.
      {2, {0, 0, 1200, 600}, 0, true, 0, {0, 0, 5000, 7500}},
      {2, {0, 0, 1200, 600}, 0, true, 1, {5000, 0, 10000, 7500}},
      // A pane of one pixel lays out nothing.
      {1, {0, 0, 1, 500}, 0, false, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    TestHolder holder(c.client);
    holder.SetLayoutMode(c.mode);
    holder.SetLegendVisible(c.legend);
    holder.SetGraphs(MakeGraphs(holder, c.graphs));
    EXPECT_EQ(holder.GetGraphRectAt(c.index), c.cell) << c.graphs << " graphs, index " << c.index;
  }
}

TEST(GraphHolder, PaneMappingsWithTheLegend) {
  TestHolder holder({0, 0, 1000, 800});
  holder.SetLegendVisible(true);
  const OoRect pane{0, 0, 1000, 800};
  OoPoint p{0, 10000};
  holder.LogicalToDevice(p, pane);
  EXPECT_EQ(p, (OoPoint{250, 800}));
  OoPoint q{10000, 5000};
  holder.LogicalToDevice(q, pane);
  EXPECT_EQ(q, (OoPoint{1000, 400}));
  holder.DeviceToLogical(p, pane);
  holder.DeviceToLogical(q, pane);
  EXPECT_EQ(p, (OoPoint{0, 10000}));
  EXPECT_EQ(q, (OoPoint{10000, 5000}));

  // Holder to graph and back for the right graph of two in 1200 x 600.
  TestHolder two({0, 0, 1200, 600});
  two.SetLegendVisible(true);
  two.SetGraphs(MakeGraphs(two, 2));
  OoGraph* right = two.GetGraphs()[1];
  OoPoint r{7500, 3750};
  two.HolderToGraph(r, right);
  EXPECT_EQ(r, (OoPoint{5000, 5000}));
  two.GraphToHolder(r, right);
  EXPECT_EQ(r, (OoPoint{7500, 3750}));
  EXPECT_EQ(two.GraphAtPoint({7500, 3750}), right);
  EXPECT_EQ(two.GraphAtPoint({7500, 7500}), nullptr);
  // Device cells (300, 0, 750, 450) and (750, 0, 1200, 450); the legend
  // widens the union of 900 to 900 / 0.75.
  EXPECT_EQ(two.GetGraphDeviceRectAt(0), (OoRect{300, 0, 750, 450}));
  EXPECT_EQ(two.GetContentSize(), (OoSize{1200, 450}));
}

TEST(GraphHolder, ServicesAndHelpId) {
  TestHolder holder({0, 0, 1000, 800});
  EXPECT_EQ(holder.GetContentSize(), (OoSize{0, 0}));
  auto* graph = new PlainGraph(&holder);
  graph->SetHelpId(7);
  holder.SetGraph(graph);
  EXPECT_EQ(holder.GetHelpId(), 7);
  EXPECT_EQ(holder.invalidations, 1);
  holder.SetGraphs(MakeGraphs(holder, 2));
  EXPECT_EQ(holder.GetHelpId(), 0);
  holder.InvalidateLegend();
  EXPECT_EQ(holder.invalidatedRects.back(), (OoRect{0, 0, 250, 800}));
  EXPECT_EQ(holder.CreatePrintout(nullptr)->title, "Untitled Graph");
  EXPECT_TRUE(holder.ReservedQuery1());
  EXPECT_FALSE(holder.ReservedQuery2());
  holder.SetPendingGraph(new PlainGraph(&holder));
  EXPECT_EQ(holder.GetPendingGraphs().size(), 1u);
  holder.DeleteGraphs();
  EXPECT_TRUE(holder.GetGraphs().empty());
  EXPECT_TRUE(holder.GetGraphRects().empty());
}

TEST(GraphHolder, PassesGraphMessagesOnOnce) {
  TestHolder holder;
  MessageLog views;
  holder.AddListener(&views);
  auto* graph = new PlainGraph(&holder);
  holder.SetGraph(graph);
  graph->Broadcast(1001, nullptr);
  EXPECT_EQ(views.ids, (std::vector<int>{1001}));
  EXPECT_TRUE(holder.IsListening());
  // A graph going away is no message for the views.
  holder.SetGraph(nullptr);
  EXPECT_EQ(views.ids, (std::vector<int>{1001}));
}

TEST(GraphHolder, PushesEachGraphsStateInSharedModes) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Responses(2).Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  const int first = design.GetResponseId(0);
  const int second = design.GetResponseId(1);
  for (int mode : {0, 1, 2}) {
    data->SetResponse(second);
    data->SetResponseKind(kShowStdError);
    TestHolder holder;
    auto* b = new PlainGraph(&holder, data);
    data->SetResponse(first);
    data->SetResponseKind(kShowPrediction);
    auto* a = new PlainGraph(&holder, data);
    EXPECT_EQ(b->GetResponseIndex(), 1);
    // What some other view left in the shared data.
    data->SetResponseKind(kShowPoe);
    holder.SetLayoutMode(mode);
    holder.SetGraphs({a, b});
    if (mode == 2) {
      // Layout pushed a then b; SetGraphs pushed the first graph again.
      EXPECT_EQ(data->GetResponseKind(), kShowPrediction);
      EXPECT_EQ(data->GetResponseId(), first);
      holder.PushStateToGraph(b);
      EXPECT_EQ(data->GetResponseKind(), kShowStdError);
      EXPECT_EQ(data->GetResponse(), 1);
    } else {
      EXPECT_EQ(data->GetResponseKind(), kShowPoe) << "mode " << mode;
      EXPECT_EQ(data->GetResponseId(), first) << "mode " << mode;
    }
  }
  data->SetResponse(-1);
  EXPECT_EQ(data->GetResponse(), -1);
  EXPECT_EQ(data->GetResponseFunction(), nullptr);
}

// The pixel at (x, y) of the client DC.
OoColor PixelAt(OoClientDC& dc, int x, int y) { return dc.GetDeviceContext().GetPixel(x, y); }

TEST(GraphHolder, EmptyGraphPaintsOnlyItsBackground) {
  TestHolder holder({0, 0, 200, 100});
  auto* graph = new PlainGraph(&holder);
  graph->SetBackgroundColor(OoColor(200, 100, 50));
  holder.SetGraph(graph);
  OoClientDC dc(OoSize{200, 100});
  EXPECT_TRUE(holder.Paint(dc, holder.client));
  EXPECT_EQ(graph->draws, 1);
  for (const OoPoint& p : {OoPoint{0, 0}, OoPoint{199, 99}, OoPoint{100, 50}, OoPoint{150, 10}})
    EXPECT_EQ(PixelAt(dc, p.x, p.y), OoColor(200, 100, 50)) << p.x << "," << p.y;
}

TEST(GraphHolder, CellsOfOnePixelAreSkipped) {
  for (const auto& [width, draws] : {std::pair{1, 0}, std::pair{2, 1}}) {
    TestHolder holder({0, 0, width, 1000});
    auto* graph = new PlainGraph(&holder);
    holder.SetGraph(graph);
    OoClientDC dc(OoSize{width, 1000});
    holder.Paint(dc, holder.client);
    EXPECT_EQ(graph->draws, draws) << "width " << width;
  }
}

TEST(GraphHolder, PaintsTwoGraphsBesideTheLegend) {
  TestHolder holder({0, 0, 400, 200});
  holder.SetLegendVisible(true);
  auto graphs = MakeGraphs(holder, 2);
  for (OoGraph* g : graphs) {
    g->SetBackgroundColor(OoColor(255, 255, 255));
    auto box = std::make_shared<graphtest::BoxGraphic>(OoRect{0, 0, 10000, 10000});
    box->SetColor(g == graphs[0] ? OoColor(255, 0, 0) : OoColor(0, 0, 255));
    g->AddGraphic(box, false);
  }
  static_cast<PlainGraph*>(graphs[0])->legend = {{"Design points", 0}};
  holder.SetGraphs(graphs);
  OoClientDC dc(OoSize{400, 200});
  EXPECT_TRUE(holder.Paint(dc, holder.client));
  // Usable 300 x 200, a = 1.5: one row of two cells 150 wide right of the
  // 100-pixel legend: (100, 0, 250, 150) and (250, 0, 400, 150).
  EXPECT_EQ(PixelAt(dc, 50, 190), OoColor(255, 255, 255));
  EXPECT_EQ(PixelAt(dc, 110, 10), OoColor(255, 0, 0));
  EXPECT_EQ(PixelAt(dc, 240, 140), OoColor(255, 0, 0));
  EXPECT_EQ(PixelAt(dc, 260, 10), OoColor(0, 0, 255));
  EXPECT_EQ(PixelAt(dc, 260, 160), OoColor(255, 255, 255));
  if (const char* out = std::getenv("VQ10_TEST_PNG_DIR"))
    cairo_surface_write_to_png(dc.GetDeviceContext().GetSurface(), (std::string(out) + "/holder.png").c_str());
}

class LegendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = GetLegendFont();
    SetLegendFont(OoFontSpec("Arial", 16, false));
  }
  void TearDown() override { SetLegendFont(saved); }

  // The width of the text in the legend's font of character height 22.
  static int TextWidth(OoDC& dc, const std::string& text) {
    dc.SetFont(OoFontSpec("Arial", 22, false));
    return dc.BackEnd().GetTextExtent(text).width;
  }

  OoFontSpec saved;
};

TEST_F(LegendTest, SizesSymbolsAndHitRectangles) {
  TestHolder holder({0, 0, 1000, 800});
  holder.SetLegendVisible(true);
  auto* graph = new PlainGraph(&holder);
  graph->legend = {{"Alpha", 0}, {"Range", -4}, {"Again", -4}};
  holder.SetGraph(graph);
  OoClientDC dc(OoSize{1000, 800});
  holder.DrawLegend(dc, holder.client);
  // b = 800, d = (800 / 35) * 16 / 16 = 22, m = int(26.4) = 26, o = 6;
  // x = 1000 / 50 = 20, y = 3 d = 66.
  const auto& rects = holder.GetLegend().GetEntryRects();
  ASSERT_EQ(rects.size(), 3u);
  // Marker box (x + o, y - 3o, x + 3o, y - o) = (26, 48, 38, 60).
  EXPECT_EQ(rects[0], (OoRect{26, 48, 50 + TextWidth(dc, "Alpha"), 60}));
  // The bar (x + o, y - 4o, x + 4o, y + 9o) at y = 92.
  EXPECT_EQ(rects[1], (OoRect{26, 68, 44 + 18 + TextWidth(dc, "Range"), 146}));
  // The second range entry draws no bar: an empty box.
  EXPECT_EQ(rects[2], (OoRect{0, 0, TextWidth(dc, "Again"), 0}));
  // The legend panel is 250 wide: the bar is inked, the place of a second
  // bar at y = 118 is not (text is drawn right of x + 5o = 50).
  EXPECT_NE(PixelAt(dc, 35, 100), OoColor(255, 255, 255));
  EXPECT_EQ(PixelAt(dc, 35, 155), OoColor(255, 255, 255));
  if (const char* out = std::getenv("VQ10_TEST_PNG_DIR"))
    cairo_surface_write_to_png(dc.GetDeviceContext().GetSurface(), (std::string(out) + "/legend.png").c_str());
}

TEST_F(LegendTest, LongListEndsAtThePaneBottom) {
  TestHolder holder({0, 0, 1000, 800});
  holder.SetLegendVisible(true);
  auto* graph = new PlainGraph(&holder);
  for (int i = 0; i < 100; ++i) graph->legend.push_back({"Run " + std::to_string(i), 0});
  holder.SetGraph(graph);
  OoClientDC dc(OoSize{1000, 800});
  holder.DrawLegend(dc, holder.client);
  // K = floor(800 / (102.5 * 1.2)) = 6 leaves d = 22; entry j stands at
  // y = 66 + 26 j. Entry 28 (y = 794, 22 + 794 >= 800) carries the note
  // "Right-click to export full text of legend" and is the last one drawn.
  const auto& rects = holder.GetLegend().GetEntryRects();
  EXPECT_EQ(rects[27].top, 66 + 26 * 27 - 18);
  EXPECT_EQ(rects[28].top, 794 - 18);
  EXPECT_EQ(rects[29], (OoRect{0, 0, 0, 0}));
}

}  // namespace

namespace {

TEST_F(LegendTest, FactorAndOverlayLinesGetTextRectangles) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Responses(1).Build();
  for (const bool overlay : {false, true}) {
    auto data = std::make_shared<OoModelGraphData>(&design);
    data->SetResponseKind(overlay ? kShowOverlay : kShowPrediction);
    TestHolder holder({0, 0, 1000, 800});
    holder.SetLegendVisible(true);
    auto* graph = new PlainGraph(&holder, data);
    graph->legend = {{"Factor A", -5}, {"Response", -10}};
    holder.SetGraph(graph);
    OoClientDC dc(OoSize{1000, 800});
    holder.DrawLegend(dc, holder.client);
    const auto& rects = holder.GetLegend().GetEntryRects();
    dc.SetFont(OoFontSpec("Arial", 22, false));
    const OoSize a = dc.BackEnd().GetTextExtent("Factor A");
    const OoSize r = dc.BackEnd().GetTextExtent("Response");
    // d 22, m 26, o 6, x 20: the factor line at y 66, the rectangle taken
    // after the advance, at 92 - 4o = 68; the response line at 92, its
    // rectangle at 118 - 24 = 94.
    EXPECT_EQ(rects[0], (OoRect{26, 68, 26 + a.width, 68 + a.height}));
    if (overlay)
      EXPECT_EQ(rects[1], (OoRect{20, 94, 20 + r.width, 94 + r.height}));
    else
      EXPECT_EQ(rects[1], (OoRect{0, 0, 0, 0}));
  }
}

TEST(GraphHolder, DrawAllLaysOutForTheTarget) {
  // The window is square (one column of two rows); the target is 400 x 200,
  // where a = 2 gives one row of two 200-pixel cells.
  TestHolder holder({0, 0, 1000, 1000});
  auto graphs = MakeGraphs(holder, 2);
  for (OoGraph* g : graphs) {
    auto box = std::make_shared<graphtest::BoxGraphic>(OoRect{0, 0, 10000, 10000});
    box->SetColor(g == graphs[0] ? OoColor(255, 0, 0) : OoColor(0, 0, 255));
    g->AddGraphic(box, false);
  }
  holder.SetGraphs(graphs);
  EXPECT_EQ(holder.GetGraphRectAt(1), (OoRect{0, 5000, 5000, 10000}));
  OoClientDC dc(OoSize{400, 200});
  dc.BackEnd().SetMapMode(1);
  dc.BackEnd().SetWindow({0, 0, 10000, 10000});
  dc.BackEnd().SetViewport({0, 0, 400, 200});
  holder.DrawAll(dc);
  EXPECT_EQ(PixelAt(dc, 100, 100), OoColor(255, 0, 0));
  EXPECT_EQ(PixelAt(dc, 300, 100), OoColor(0, 0, 255));
  EXPECT_EQ(static_cast<PlainGraph*>(graphs[0])->draws, 1);

  // Fitted: content 400 x 200 into 200 x 200 halves the picture.
  OoClientDC half(OoSize{400, 200});
  holder.DrawFitted(half, OoSize{400, 200}, OoSize{200, 200});
  EXPECT_EQ(PixelAt(half, 50, 50), OoColor(255, 0, 0));
  EXPECT_EQ(PixelAt(half, 150, 50), OoColor(0, 0, 255));
  EXPECT_EQ(PixelAt(half, 300, 50), OoColor(255, 255, 255));
}

TEST_F(LegendTest, ExportDrawsTheExportLegendAndRestoresTheScreenOne) {
  TestHolder holder({0, 0, 1000, 800});
  holder.SetLegendVisible(true);
  auto* graph = new PlainGraph(&holder);
  graph->legend = {{"Alpha", 0}};
  graph->exportOnly = {"Exported note"};
  holder.SetGraph(graph);
  ASSERT_EQ(holder.GetLegend().GetEntries().size(), 1u);
  OoClientDC dc(OoSize{1000, 800});
  dc.BackEnd().SetMapMode(1);
  dc.BackEnd().SetWindow({0, 0, 10000, 10000});
  dc.BackEnd().SetViewport({0, 0, 1000, 800});
  holder.DrawAll(dc);
  // The exported legend had two lines: the note, without a symbol, stood at
  // (20, 66 + 26); left of x 46 and below y 74 only its first letters ink
  // (the marker of "Alpha" ends at 38, 60 and its text begins at x 50).
  bool inked = false;
  for (int y = 74; y < 92 && !inked; ++y)
    for (int x = 20; x < 46 && !inked; ++x) inked = PixelAt(dc, x, y) != OoColor(255, 255, 255);
  EXPECT_TRUE(inked);
  ASSERT_EQ(holder.GetLegend().GetEntries().size(), 1u);
  EXPECT_EQ(holder.GetLegend().GetEntries()[0].text, "Alpha");
}

}  // namespace

namespace {

// The all-responses grid: a graph that holds graphs of its own.
class GridGraph : public PlainGraph, public TestHolder {
 public:
  GridGraph(OoGraphHolder* outer, OoRect client) : PlainGraph(outer), TestHolder(client) {}
  void OnMessage(std::uint16_t id, void* parameter) override { TestHolder::OnMessage(id, parameter); }
  bool Invalidate() override { return TestHolder::Invalidate(); }
};

TEST(GraphHolder, GridModeTakesTheGridGraphsContentSize) {
  TestHolder outer({0, 0, 1000, 1000});
  outer.SetLayoutMode(3);
  auto* grid = new GridGraph(&outer, {0, 0, 640, 480});
  // One graph in 640 x 480: a square cell of 480, device (0, 0, 480, 480).
  grid->SetGraph(new PlainGraph(grid));
  EXPECT_EQ(grid->GetContentSize(), (OoSize{480, 480}));
  outer.SetGraph(grid);
  EXPECT_EQ(outer.GetContentSize(), (OoSize{480, 480}));
  EXPECT_EQ(grid->GetPlotArea(), (OoRect{100, 100, 9900, 9900}));
}

}  // namespace

namespace {

// Channels within the tolerance (the gradient has moved a little by the
// pixel row looked at).
bool Near(OoColor a, OoColor b, int tolerance) {
  return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance &&
         std::abs(a.Blue() - b.Blue()) <= tolerance;
}

TEST_F(LegendTest, RangeBarShowsTheRampOrTheShading) {
  for (const bool shading : {false, true}) {
    TestHolder holder({0, 0, 1000, 800});
    holder.SetLegendVisible(true);
    auto* graph = new PlainGraph(&holder);
    graph->SetShadingLegend(shading);
    graph->legend = {{"Range", -4}};
    holder.SetGraph(graph);
    OoClientDC dc(OoSize{1000, 800});
    holder.DrawLegend(dc, holder.client);
    // The bar (x + o, y - 4o, x + 4o, y + 9o) = (26, 42, 44, 120) at y 66.
    EXPECT_EQ(holder.GetLegend().GetEntryRects()[0].top, 42);
    const OoColor top = PixelAt(dc, 35, 43);
    const OoColor bottom = PixelAt(dc, 35, 118);
    if (shading) {
      // DarkestSE 120 moves the solid shading colour 7/128 of the way to
      // black: c - trunc(c * 7 / 128); the bottom is white.
      OoColor solid = GetColorPrefs().GetColor(OoColorPrefs::kSolidShadingColor);
      const OoColor expected(static_cast<std::uint8_t>(solid.Red() - solid.Red() * 7 / 128),
                             static_cast<std::uint8_t>(solid.Green() - solid.Green() * 7 / 128),
                             static_cast<std::uint8_t>(solid.Blue() - solid.Blue() * 7 / 128));
      EXPECT_TRUE(Near(top, expected, 8)) << top.Red() << "," << top.Green() << "," << top.Blue();
      EXPECT_TRUE(Near(bottom, OoColor(255, 255, 255), 8));
    } else {
      EXPECT_TRUE(Near(top, RampColor(1.0), 12)) << top.Red() << "," << top.Green() << "," << top.Blue();
      EXPECT_TRUE(Near(bottom, RampColor(0.0), 12)) << bottom.Red() << "," << bottom.Green() << "," << bottom.Blue();
    }
  }
}

}  // namespace

namespace {

TEST_F(LegendTest, RunCommentsAdvanceByTheirTextHeight) {
  TestHolder holder({0, 0, 1000, 800});
  holder.SetLegendVisible(true);
  auto* graph = new PlainGraph(&holder);
  const std::string comment = "Run 3\tfirst line\nsecond line";
  graph->legend = {{comment, -9}, {"Next", 0}, {"Program", -14}};
  holder.SetGraph(graph);
  OoClientDC dc(OoSize{1000, 800});
  holder.DrawLegend(dc, holder.client);
  dc.SetFont(OoFontSpec("Arial", 22, false));
  dc.SetTabExpansion(4);
  const OoSize c = dc.BackEnd().GetTextExtent(comment);
  dc.SetTabExpansion(0);
  const OoSize p = dc.BackEnd().GetTextExtent("Program");
  const auto& rects = holder.GetLegend().GetEntryRects();
  // The comment's box (x, y - th, x, y + th) at x 20, y 66 has no width.
  EXPECT_EQ(rects[0], (OoRect{20, 66 - c.height, 20 + c.width, 66 + c.height}));
  // The next line stands one text height lower, then one line (26) more.
  const int next = 66 + c.height;
  EXPECT_EQ(rects[1], (OoRect{26, next - 18, 50 + TextWidth(dc, "Next"), next - 6}));
  EXPECT_EQ(rects[2], (OoRect{20, next + 26 - p.height, 20 + p.width, next + 26 + p.height}));
}

}  // namespace
