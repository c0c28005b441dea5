// The graph base: its graphic list, picking, mouse routing, menus, commands
// and graph messages.
#include "graphs/base/OoGraph.h"

#include "design/object/OoDesign.h"
#include "document/files/OoFileName.h"
#include "drawing/dc/CairoDC.h"
#include "drawing/dc/OoDeviceContext.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/XYGraph.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "graphs/tests/GraphTestSupport.h"
#include "foundation/text/MessageIds.h"
#include "foundation/text/StatusText.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/GraphUiRecorder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using graphtest::BoxGraphic;
using graphtest::MessageLog;
using graphtest::PlainGraph;
using graphtest::TestHolder;

namespace {

// Only kind and point are set, so the other fields of the event keep what OoMouseEvent gives them
// by default.
OoMouseEvent Event(int kind, OoPoint point) {
  OoMouseEvent event;
  event.kind = kind;
  event.point = point;
  return event;
}

TEST(Graph, WithoutDataAndItsPlotAreas) {
  PlainGraph graph(nullptr);
  EXPECT_EQ(graph.GetResponseIndex(), -1);
  EXPECT_EQ(graph.GetResponseKind(), 6);
  EXPECT_EQ(graph.GetGraphMethod(), -1);
  EXPECT_EQ(graph.GetSelectedGraphic(), -1);
  EXPECT_EQ(graph.GetHelpId(), 0);
  // Without a holder the plot area is a square of 7040 by 7040 graph units. The cube corner test
  // further down derives its step of 704 from this width.
  EXPECT_EQ(graph.GetPlotArea(), (OoRect{2000, 1000, 9040, 8040}));
  try {
    (void)graph.RequireModelData();
    // FAIL is reached only when the call returns instead of throwing, and it leaves the test at
    // once.
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    // The text is compared word for word, so rewording the error breaks this check.
    EXPECT_STREQ(error.what(), "mModelData is null and was dereferenced.");
  }
  // Without a holder every holder service does nothing.
  EXPECT_FALSE(graph.InvalidateHolder());
  EXPECT_EQ(graph.CreateDragDC(), nullptr);
  EXPECT_FALSE(graph.OnMouseEvent(Event(kMouseLeftPress, {10, 10})));

  TestHolder grid;
  // Layout mode 3 leaves a margin of 100 units on each side of the 10000 unit square, which makes
  // the plot area 9800 wide.
  grid.SetLayoutMode(3);
  PlainGraph cell(&grid);
  EXPECT_EQ(cell.GetPlotArea(), (OoRect{100, 100, 9900, 9900}));
  // The left and top edges belong to the plot area, the right edge does not: x = 100 is inside, x
  // = 9900 is outside.
  EXPECT_TRUE(cell.IsInPlotArea({100, 100}));
  EXPECT_FALSE(cell.IsInPlotArea({9900, 5000}));
}

TEST(Graph, CopiesResponseKindAndMethodFromItsData) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Responses(1).Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  // The data are filled in before the graph is built, so this covers what a new graph takes over,
  // not how it follows later changes.
  data->SetResponseKind(kShowStdError);
  data->SetGraphMethod(kGraphContour);
  PlainGraph graph(nullptr, data);
  EXPECT_EQ(graph.GetResponseKind(), 1);
  EXPECT_EQ(graph.GetGraphMethod(), kGraphContour);
  // This compares pointers: the graph shares the very data object it was given.
  EXPECT_EQ(graph.RequireModelData(), data);
}

// The two boxes overlap from 50 to 100 in both directions, so (75, 75) hits both. The graphic
// added last is the topmost and takes the first press; each further press at the same point goes
// one graphic down and then wraps round to the top.
TEST(Graph, SecondPressMovesToTheGraphicBelow) {
  PlainGraph graph(nullptr);
  auto lower = std::make_shared<BoxGraphic>(OoRect{0, 0, 100, 100}, "lower");
  auto upper = std::make_shared<BoxGraphic>(OoRect{50, 50, 150, 150}, "upper");
  graph.AddGraphic(lower, false);
  graph.AddGraphic(upper, false);
  EXPECT_EQ(lower->GetGraph(), &graph);

  std::vector<std::string> picked;
  for (int i = 0; i < 3; ++i) {
    graph.OnMouseEvent(Event(kMouseLeftPress, {75, 75}));
    // The selection is an index into the graphic list, with -1 for none, so this lookup relies on
    // the press having hit a graphic.
    picked.push_back(graph.GetGraphics()[graph.GetSelectedGraphic()] == upper ? "upper" : "lower");
  }
  EXPECT_EQ(picked, (std::vector<std::string>{"upper", "lower", "upper"}));

  // A graphic that keeps the selection takes the second press again.
  upper->SetKeepsSelection(true);
  // The loop ended with upper selected. As it now keeps the selection, neither press reaches
  // lower, whose only recorded event is the second press of the loop.
  graph.OnMouseEvent(Event(kMouseLeftPress, {75, 75}));
  graph.OnMouseEvent(Event(kMouseLeftPress, {75, 75}));
  EXPECT_EQ(graph.GetSelectedGraphic(), 1);
  EXPECT_EQ(lower->events, (std::vector<int>{kMouseLeftPress}));
}

TEST(Graph, DragGoesToTheCapturedGraphic) {
  PlainGraph graph(nullptr);
  auto box = std::make_shared<BoxGraphic>(OoRect{0, 0, 100, 100});
  graph.AddGraphic(box, false);
  // The start of a drag on the box captures it. From then on position no longer matters: (5000,
  // 5000) is far outside its 0 to 100 bounds, yet the move still arrives there. The end of the
  // drag is delivered first and then releases the capture.
  EXPECT_TRUE(graph.OnMouseEvent(Event(kMouseDragStart, {10, 10})));
  EXPECT_EQ(graph.GetCapturedGraphic(), box);
  EXPECT_TRUE(graph.OnMouseEvent(Event(kMouseDragMove, {5000, 5000})));
  EXPECT_TRUE(graph.OnMouseEvent(Event(kMouseDragEnd, {6000, 6000})));
  EXPECT_EQ(graph.GetCapturedGraphic(), nullptr);
  EXPECT_EQ(box->events, (std::vector<int>{kMouseDragStart, kMouseDragMove, kMouseDragEnd}));
  // Off the graphic and nothing captured: no target.
  EXPECT_FALSE(graph.OnMouseEvent(Event(kMouseDragMove, {5000, 5000})));
}

TEST(Graph, FrontAndBackOfTheDrawingList) {
  PlainGraph graph(nullptr);
  auto a = std::make_shared<BoxGraphic>(OoRect{0, 0, 1, 1});
  auto b = std::make_shared<BoxGraphic>(OoRect{0, 0, 1, 1});
  auto c = std::make_shared<BoxGraphic>(OoRect{0, 0, 1, 1});
  for (const auto& g : {a, b, c}) graph.AddGraphic(g, false);
  using List = std::vector<std::shared_ptr<OoGraphic>>;
  // The front of the list is the back of the drawing. Sending c to the back makes it trade places
  // with a, giving c, b, a; shifting the others up would have given c, a, b.
  graph.SendToBack(c.get());
  EXPECT_EQ(graph.GetGraphics(), (List{c, b, a}));
  // Bringing to the front works differently: c is taken out and appended, so b and a keep their
  // order.
  graph.BringToFront(c.get());
  EXPECT_EQ(graph.GetGraphics(), (List{b, a, c}));
  BoxGraphic stranger(OoRect{0, 0, 1, 1});
  // Graphics are found by address. A stranger with the same bounds as the listed ones matches none
  // of them and leaves the order alone.
  graph.SendToBack(&stranger);
  EXPECT_EQ(graph.GetGraphics(), (List{b, a, c}));
  graph.RemoveGraphicByPointer(a.get());
  EXPECT_EQ(graph.GetGraphics(), (List{b, c}));
  graph.ClearGraphics();
  EXPECT_TRUE(graph.GetGraphics().empty());
}

TEST(Graph, ContextMenuAndCommands) {
  TestHolder holder;
  PlainGraph bare(&holder);
  std::vector<std::string> texts;
  std::vector<int> ids;
  // Texts and ids are parallel lists: entry i of one belongs to entry i of the other.
  bare.BuildContextMenu(texts, ids, {0, 0});
  EXPECT_EQ(texts, (std::vector<std::string>{"Copy", "Export Graph to Word", "Export Graph to Powerpoint"}));
  EXPECT_EQ(ids, (std::vector<int>{57634, 7021, 7004}));

  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Build();
  PlainGraph withData(&holder, std::make_shared<OoModelGraphData>(&design));
  // Both lists are emptied so that the size of 4 below counts this menu alone.
  texts.clear();
  ids.clear();
  withData.BuildContextMenu(texts, ids, {0, 0});
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], "Graph preferences...");
  EXPECT_EQ(ids[0], 3003);

  // The Office export copies first, then tells that it is not available.
  testsupport::MessageBoxRecorder boxes;
  EXPECT_TRUE(bare.OnCommand(7004));
  // The copy is recorded under the id of the Copy command, 57634, and not under the export id that
  // was sent.
  EXPECT_EQ(holder.exports, (std::vector<std::pair<int, std::string>>{{57634, ""}}));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"This export is not available in this version."}));
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgOfficeExportUnavailable}));
  EXPECT_TRUE(bare.OnCommand(57634));
  EXPECT_EQ(holder.exports.size(), 2u);
  // An unknown id is reported as not handled and neither copies nor shows a message.
  EXPECT_FALSE(bare.OnCommand(4242));
  EXPECT_EQ(boxes.Texts().size(), 1u);

  // Through the window layer's hook the export goes on, nothing is shown.
  testsupport::GraphUiRecorder ui;
  EXPECT_TRUE(bare.OnCommand(7021));
  // The hook receives the id of the export command itself, so it can tell Word (7021) from
  // Powerpoint (7004).
  EXPECT_EQ(ui.officeExports, (std::vector<int>{7021}));
  EXPECT_EQ(boxes.Texts().size(), 1u);

  // A dismissed popup answers 0, which is no command.
  EXPECT_EQ(ShowGraphPopupMenu(nullptr, {{"Copy", 57634, {}}}, {0, 0}), 0);
  EXPECT_FALSE(bare.OnCommand(0));
  // The three copies come from 7004, 57634 and 7021; neither 4242 nor 0 added one.
  EXPECT_EQ(holder.exports.size(), 3u);
  // Answers are queued before the popup is shown. The first popup found the queue empty and
  // therefore returned 0.
  ui.menuAnswers.push_back(57634);
  EXPECT_EQ(ShowGraphPopupMenu(nullptr, {{"Copy", 57634, {}}}, {0, 0}), 57634);
  // The dismissed popup is recorded too, so the second one stands at index 1.
  ASSERT_EQ(ui.menus.size(), 2u);
  EXPECT_EQ(ui.menus[1][0].text, "Copy");
}

TEST(Graph, EditPreferencesEndsTheRunSelection) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  data->GetFactorSettings().SetSelectedRun(3);
  data->SetSelectedPoint(5);
  PlainGraph graph(nullptr, data);
  // The preferences command is handled without a holder, and it resets both the selected run and
  // the selected point to -1.
  EXPECT_TRUE(graph.OnCommand(3003));
  EXPECT_EQ(data->GetFactorSettings().GetSelectedRun(), -1);
  EXPECT_EQ(data->GetSelectedPoint(), -1);
}

TEST(Graph, PointerOffEveryGraphicClearsThePointInformation) {
  testsupport::GraphUiRecorder ui;
  std::vector<std::string> status;
  // The hook captures the local status list by reference, so the previous hook has to be put back
  // before the test returns.
  const auto previous = SetStatusTextHook([&](const std::string& text) { status.push_back(text); });
  PlainGraph graph(nullptr);
  MessageLog log;
  graph.AddListener(&log);
  EXPECT_FALSE(graph.OnMouseMove({5000, 5000}));
  EXPECT_EQ(log.ids, (std::vector<int>{1015}));
  EXPECT_EQ(status, (std::vector<std::string>{GetResourceString(kIdleStatusTextId)}));
  EXPECT_EQ(ui.cursors, (std::vector<int>{0}));
  // With Ctrl down the copy cursor shows.
  ui.keysDown.push_back(kKeyControl);
  EXPECT_TRUE(graph.OnMouseMove({5000, 5000}));
  // The list adds up over both moves: the first move set 0, the second set 0 again and then 2.
  EXPECT_EQ(ui.cursors, (std::vector<int>{0, 0, 2}));
  SetStatusTextHook(previous);
}

TEST(Graph, CubeCornersAndClamping) {
  PlainGraph graph(nullptr);
  int xs[8];
  int ys[8];
  // The corners checked here follow the bits of their index: 4 moves x by six steps, 2 moves y up
  // by six steps, and 1 moves by three steps in both directions for the depth. A step is a tenth
  // of the plot area, 7040 / 10 = 704.
  GetCubeCornerPositions(graph, xs, ys);
  // step 704: corner 7 = (2000 + 6*704 + 3*704, 8040 - 6*704 - 3*704).
  EXPECT_EQ(xs[0], 2000);
  EXPECT_EQ(ys[0], 8040);
  EXPECT_EQ(xs[7], 8336);
  EXPECT_EQ(ys[7], 1704);
  EXPECT_EQ(xs[4], 6224);
  EXPECT_EQ(ys[2], 3816);
  TestHolder grid;
  grid.SetLayoutMode(3);
  PlainGraph cell(&grid);
  GetCubeCornerPositions(cell, xs, ys);
  // step 980: corner 5 = (100 + 6*980 + 3*980, 9900 - 3*980).
  EXPECT_EQ(xs[5], 8920);
  EXPECT_EQ(ys[5], 6960);

  OoPoint p{-5, 20000};
  // The point is changed in place and each coordinate is clamped on its own: -5 becomes 0 and
  // 20000 becomes 100.
  OoGraph::ClampPointToRect(OoRect{0, 0, 100, 100}, p);
  EXPECT_EQ(p, (OoPoint{0, 100}));
}

TEST(Graph, DrawsItsGraphicsInOrder) {
  TestHolder holder({0, 0, 100, 100});
  PlainGraph graph(&holder);
  auto red = std::make_shared<BoxGraphic>(OoRect{0, 0, 5000, 5000});
  red->SetColor(OoColor(255, 0, 0));
  auto blue = std::make_shared<BoxGraphic>(OoRect{2500, 2500, 7500, 7500});
  blue->SetColor(OoColor(0, 0, 255));
  graph.AddGraphic(red, false);
  graph.AddGraphic(blue, false);
  OoClientDC dc(OoSize{100, 100});
  dc.BackEnd().SetMapMode(1);
  // The window of 10000 units falls on 100 pixels, 100 units to a pixel. Red covers pixels 0 to 50
  // and blue 25 to 75, so pixel 40 lies in both, pixel 10 in red only and pixel 90 in neither.
  dc.BackEnd().SetWindow({0, 0, 10000, 10000});
  dc.BackEnd().SetViewport({0, 0, 100, 100});
  graph.Draw(dc, {0, 0, 100, 100});
  const OoDeviceContext& pixels = dc.GetDeviceContext();
  EXPECT_EQ(pixels.GetPixel(10, 10), OoColor(255, 0, 0));
  EXPECT_EQ(pixels.GetPixel(40, 40), OoColor(0, 0, 255));  // blue drawn last, on top
  EXPECT_EQ(pixels.GetPixel(90, 90), OoColor(255, 255, 255));
}

// A small concrete XYGraph: it inherits the constructors and overrides only the name and the data
// accessor.
class PlainXYGraph : public XYGraph {
 public:
  using XYGraph::XYGraph;
  std::string GetName() const override { return "XY"; }
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return GetModelData(); }
};

TEST(XYGraphBase, InvalidatesItsAreaThroughTheHolder) {
  TestHolder holder({0, 0, 1000, 500});
  auto* graph = new PlainXYGraph(&holder, nullptr);
  holder.SetGraph(graph);
  // The graph's cell is (0, 0, 5000, 10000): graph x 10000 -> holder 5000 -> client 500.
  graph->InvalidateArea(OoRect{10000, 10000, 0, 0});
  ASSERT_EQ(holder.invalidatedRects.size(), 1u);
  // The rectangle was passed with its corners swapped and comes out in order. Its far edges are
  // 500 + 1, one pixel beyond the cell.
  EXPECT_EQ(holder.invalidatedRects[0], (OoRect{0, 0, 501, 501}));
  EXPECT_TRUE(holder.erased[0]);
  auto dc = graph->CreateDragDC();
  ASSERT_NE(dc, nullptr);
  // The drag DC covers the cell exactly, without the extra pixel of the invalidated area.
  EXPECT_EQ(dc->BackEnd().GetViewport(), (OoRect{0, 0, 500, 500}));
  EXPECT_TRUE(graph->IsXYGraph());
}

}  // namespace

namespace {

// Into a file the graph paints its background, except for the 3D methods.
TEST(Graph, FileBackgroundExceptFor3DMethods) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Build();
  OoGraphPrefs& prefs = GetGraphPrefs();
  const OoValue transparent = prefs.GetValue(OoGraphPrefs::kTransparentBackground);
  // With the transparent background on, a missing fill would say nothing about the graph method,
  // so the preference is turned off first.
  prefs.SetValue(OoGraphPrefs::kTransparentBackground, OoValue(0));
  // Method -1 stands for a graph without data; 6 is filled, while 8 is one of the 3D methods and
  // is not.
  for (const auto& [method, filled] : {std::pair{-1, true}, std::pair{6, true}, std::pair{8, false}}) {
    std::shared_ptr<OoModelGraphData> data;
    if (method != -1) {
      data = std::make_shared<OoModelGraphData>(&design);
      data->SetGraphMethod(method);
    }
    PlainGraph graph(nullptr, data);
    graph.SetBackgroundColor(OoColor(200, 100, 50));
    OoDC dc;
    // A name that only begins with a file extension keeps the image in memory.
    dc.SetBackEnd(std::make_unique<CairoDC>(kDrawingFile, OoSize{100, 100}, OoFileName("/nonexistent/x.pdfx")));
    graph.Draw(dc, {0, 0, 100, 100});
    const OoPixelRows rows = dc.BackEnd().GetPixels();
    ASSERT_EQ(rows.size(), 100u);
    // The mask drops the top byte of the pixel. The colour (200, 100, 50) is C8, 64, 32 in
    // hexadecimal, with red in the highest of the three bytes.
    EXPECT_EQ((rows[50][50] & 0xFFFFFFu) == 0xC86432u, filled) << "method " << method;
  }
  prefs.SetValue(OoGraphPrefs::kTransparentBackground, transparent);
}

}  // namespace
