// The graph holder's input: the mouse captured by the graph a left press
// lands on, the legend's clicks and menu, wheel, scroll and keys of the only
// graph, and replacements a graph asks for while it handles an event.
#include "design/object/OoDesign.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/OoMouseEvent.h"
#include "foundation/io/ClipboardStore.h"
#include "foundation/values/MissingValues.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/tests/GraphTestSupport.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/GraphUiRecorder.h"
#include "testsupport/ScopedClipboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using graphtest::MessageLog;
using graphtest::PlainGraph;
using graphtest::TestHolder;

// Records the kinds and points of the mouse events and counts the other
// input; may ask its holder for a replacement while it handles a press.
class InputGraph : public PlainGraph {
 public:
  using PlainGraph::PlainGraph;
  bool OnMouseEvent(const OoMouseEvent& event) override {
    kinds.push_back(event.kind);
    points.push_back(event.point);
    if (replacements && event.kind == kMouseLeftPress) {
      // The old graphs must still be alive when the handler returns.
      GetHolder()->SetPendingLayoutMode(1);
      GetHolder()->SetPendingGraphs(*replacements);
    }
    return true;
  }
  bool OnMouseWheel(const OoMouseEvent&, const OoPoint& point) override {
    wheelPoints.push_back(point);
    return true;
  }
  bool OnScroll(int) override {
    ++scrolls;
    return true;
  }
  bool OnKey(const OoGraphKeyEvent&) override {
    ++keys;
    return true;
  }

  std::vector<int> kinds;
  std::vector<OoPoint> points;
  std::vector<OoPoint> wheelPoints;
  int scrolls = 0;
  int keys = 0;
  const std::vector<OoGraph*>* replacements = nullptr;
};

OoMouseEvent Mouse(int kind, OoPoint point) {
  OoMouseEvent event;
  event.kind = kind;
  event.point = point;
  event.screenPoint = point;
  return event;
}

// The centre of graph i's cell in client units.
OoPoint CellCentre(const OoGraphHolder& holder, int index) {
  const OoRect cell = holder.GetGraphDeviceRectAt(index);
  return {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
}

class TwoGraphs : public testing::Test {
 protected:
  TwoGraphs() {
    holder.SetLayoutMode(1);
    holder.SetGraphs({a, b});
  }
  TestHolder holder;
  InputGraph* a = new InputGraph(&holder);
  InputGraph* b = new InputGraph(&holder);
};

TEST_F(TwoGraphs, ALeftPressCapturesTheMouseUntilItsRelease) {
  ASSERT_NE(CellCentre(holder, 0), CellCentre(holder, 1));
  EXPECT_TRUE(holder.OnMouse(Mouse(kMouseLeftPress, CellCentre(holder, 0))));
  EXPECT_EQ(holder.GetActiveGraph(), a);
  holder.OnMouse(Mouse(kMouseDragMove, CellCentre(holder, 1)));
  holder.OnMouse(Mouse(kMouseLeftRelease, CellCentre(holder, 1)));
  EXPECT_EQ(a->kinds, (std::vector<int>{kMouseLeftPress, kMouseDragMove, kMouseLeftRelease}));
  EXPECT_TRUE(b->kinds.empty());
  EXPECT_EQ(holder.GetActiveGraph(), nullptr);
  // The centre of a cell is the centre of the graph's own square.
  EXPECT_EQ(a->points.front(), (OoPoint{5000, 5000}));
  // Without a capture the event goes to the graph under the point.
  holder.OnMouse(Mouse(kMouseRightPress, CellCentre(holder, 1)));
  EXPECT_EQ(b->kinds, (std::vector<int>{kMouseRightPress}));
}

TEST_F(TwoGraphs, ARightPressDuringACaptureFirstReleasesTheLeftButton) {
  holder.OnMouse(Mouse(kMouseLeftPress, CellCentre(holder, 0)));
  holder.OnMouse(Mouse(kMouseRightPress, CellCentre(holder, 1)));
  EXPECT_EQ(a->kinds, (std::vector<int>{kMouseLeftPress, kMouseLeftRelease, kMouseRightPress}));
  EXPECT_TRUE(b->kinds.empty());
  EXPECT_EQ(holder.GetActiveGraph(), nullptr);
}

TEST_F(TwoGraphs, KeysWheelAndScrollNeedExactlyOneGraph) {
  EXPECT_FALSE(holder.OnKey(OoGraphKeyEvent{38, 0, false, false}));
  EXPECT_FALSE(holder.OnScroll(1));
  EXPECT_FALSE(holder.OnMouseWheel(Mouse(kWheelAway, {}), CellCentre(holder, 0)));
  EXPECT_EQ(a->keys + b->keys + a->scrolls + b->scrolls, 0);
  EXPECT_TRUE(a->wheelPoints.empty());

  TestHolder single;
  auto* only = new InputGraph(&single);
  single.SetGraph(only);
  EXPECT_TRUE(single.OnKey(OoGraphKeyEvent{38, 0, false, false}));
  EXPECT_TRUE(single.OnScroll(1));
  EXPECT_TRUE(single.OnMouseWheel(Mouse(kWheelAway, {}), CellCentre(single, 0)));
  EXPECT_EQ(only->keys, 1);
  EXPECT_EQ(only->scrolls, 1);
  ASSERT_EQ(only->wheelPoints.size(), 1u);
  EXPECT_EQ(only->wheelPoints[0], (OoPoint{5000, 5000}));
  // Off every graph the wheel does nothing.
  single.SetLegendVisible(true);
  single.Layout();
  EXPECT_FALSE(single.OnMouseWheel(Mouse(kWheelAway, {}), {10, 10}));
}

TEST_F(TwoGraphs, AReplacementAskedForInAHandlerComesAfterItAndKeepsTheActiveIndex) {
  const std::vector<OoGraph*> replacements{new InputGraph(&holder), new InputGraph(&holder)};
  b->replacements = &replacements;
  EXPECT_TRUE(holder.OnMouse(Mouse(kMouseLeftPress, CellCentre(holder, 1))));
  // b returned from its handler before it was deleted; the new graphs show.
  EXPECT_EQ(holder.GetGraphs(), replacements);
  EXPECT_TRUE(holder.GetPendingGraphs().empty());
  EXPECT_EQ(holder.GetLayoutMode(), 1);
  EXPECT_EQ(holder.GetActiveGraph(), replacements[1]);
}

TEST(GraphHolderInput, AReplacementOfAnotherCountDropsTheActiveGraph) {
  TestHolder holder;
  auto* a = new InputGraph(&holder);
  holder.SetGraph(a);
  const std::vector<OoGraph*> replacements{new InputGraph(&holder), new InputGraph(&holder)};
  a->replacements = &replacements;
  holder.OnMouse(Mouse(kMouseLeftPress, CellCentre(holder, 0)));
  EXPECT_EQ(holder.GetGraphs(), replacements);
  EXPECT_EQ(holder.GetActiveGraph(), nullptr);
  // Nothing pending: nothing changes.
  holder.ApplyPendingGraphs();
  EXPECT_EQ(holder.GetGraphs(), replacements);
}

// ---------------------------------------------------------------- the legend

// A holder with its legend panel showing and one graph over model graph
// data of an eight-run design; the entries are given their rectangles by
// hand, one 20 pixels high per line.
class LegendInput : public testing::Test {
 protected:
  LegendInput() {
    testsupport::DesignBuilder(design).Numeric(2).Responses(2).Runs(8).Build();
    data = std::make_shared<OoModelGraphData>(&design);
    holder.SetLegendVisible(true);
    holder.SetGraph(new PlainGraph(&holder, data));
    holder.AddListener(&log);
  }
  // Entry i at (10, 20 i) - (200, 20 i + 20); the panel is 250 wide.
  void AddEntry(const std::string& text, int kind, std::int32_t extra) {
    OoLegendEntryList& legend = holder.GetLegend();
    const int i = static_cast<int>(legend.GetEntries().size());
    legend.AddEntry(text, OoColor(0, 0, 0), kind, extra);
    legend.GetEntryRects().back() = OoRect{10, 20 * i, 200, 20 * i + 20};
  }
  bool Click(int entry) { return holder.OnMouse(Mouse(kMouseLeftPress, {100, 20 * entry + 10})); }

  OoDesign design;
  std::shared_ptr<OoModelGraphData> data;
  TestHolder holder;
  MessageLog log;
  testsupport::GraphUiRecorder ui;
};

TEST_F(LegendInput, AClickOnTheSecondFactorLineHighlightsFactorOne) {
  AddEntry("Factors", kLegendText, 0);
  AddEntry("A", kLegendFactor, 0);
  AddEntry("B", kLegendFactor, 0);
  EXPECT_TRUE(Click(2));
  EXPECT_EQ(data->GetHighlight().factor, 1);
  EXPECT_EQ(log.ids, (std::vector<int>{1001}));
  // Text lines and the space below the entries do nothing.
  EXPECT_FALSE(Click(0));
  EXPECT_FALSE(Click(5));
  EXPECT_EQ(log.ids.size(), 1u);
}

TEST_F(LegendInput, TheSameOverlayResponseTwiceSetsTheRepeatFlag) {
  data->SetResponseKind(kShowOverlay);
  AddEntry("R1", kLegendOverlayResponse, 0);
  AddEntry("R2", kLegendOverlayResponse, 1);
  data->GetHighlight().value = 3.5;
  EXPECT_TRUE(Click(1));
  EXPECT_EQ(data->GetHighlight().response, 1);
  EXPECT_EQ(data->GetHighlight().repeat, 0);
  EXPECT_TRUE(IsMissing(data->GetHighlight().value));
  EXPECT_TRUE(Click(1));
  EXPECT_EQ(data->GetHighlight().repeat, 1);
  EXPECT_TRUE(Click(0));
  EXPECT_EQ(data->GetHighlight().response, 0);
  EXPECT_EQ(data->GetHighlight().repeat, 0);
  // Not showing the overlay, a response line does nothing.
  data->SetResponseKind(kShowPrediction);
  EXPECT_FALSE(Click(1));
  EXPECT_EQ(data->GetHighlight().response, 0);
}

TEST_F(LegendInput, ARunCommentIsEditedOnlyForARunOfTheDesign) {
  AddEntry("Run 3", kLegendRunComment, 2);
  AddEntry("Run 9", kLegendRunComment, 8);
  design.SetRunComment(2, "before");
  // Run 9 of eight: no dialog, nothing broadcast.
  EXPECT_FALSE(Click(1));
  EXPECT_TRUE(ui.plainTextEdits.empty());
  // Cancelled: the comment stays.
  EXPECT_FALSE(Click(0));
  EXPECT_EQ(ui.plainTextEdits, (std::vector<std::string>{"before"}));
  EXPECT_EQ(design.GetRunComment(2), "before");
  EXPECT_TRUE(log.ids.empty());
  ui.textAnswers.push_back(std::string("after"));
  EXPECT_TRUE(Click(0));
  EXPECT_EQ(design.GetRunComment(2), "after");
  EXPECT_EQ(log.ids, (std::vector<int>{1001}));
}

TEST_F(LegendInput, TheColourBarOpensTheRangeDialog) {
  AddEntry("High", kLegendRangeBar, 0);
  const OoFloatRange before = data->GetResponseRange();
  // Cancelled: nothing changes and nothing is announced.
  EXPECT_FALSE(Click(0));
  ASSERT_EQ(ui.legendDialogs.size(), 1u);
  // A prediction legend: no standard errors beside the range.
  EXPECT_TRUE(IsMissing(ui.legendDialogs[0].lowExtra));
  EXPECT_TRUE(IsMissing(ui.legendDialogs[0].highExtra));
  EXPECT_EQ(data->GetResponseRange().low, before.low);
  EXPECT_TRUE(log.ids.empty());
  ui.rangeAnswers.push_back(OoFloatRange(1.0, 5.0));
  EXPECT_TRUE(Click(0));
  EXPECT_DOUBLE_EQ(data->GetResponseRange().low, 1.0);
  EXPECT_DOUBLE_EQ(data->GetResponseRange().high, 5.0);
  EXPECT_EQ(log.ids, (std::vector<int>{1001}));
}

TEST_F(LegendInput, TheProgramNameGoesToTheTitledEditor) {
  AddEntry("Program", kLegendProgramName, 0);
  const std::string shown = data->GetText(15);
  EXPECT_FALSE(Click(0));
  ASSERT_EQ(ui.textEdits.size(), 1u);
  EXPECT_EQ(ui.textEdits[0].first, shown);
  EXPECT_EQ(ui.textEdits[0].second, data->GetDefaultText(15));
  EXPECT_TRUE(log.ids.empty());
  ui.textAnswers.push_back(std::string("Our lab"));
  // Stored and announced, though the click reports nothing it counts.
  EXPECT_FALSE(Click(0));
  EXPECT_EQ(data->GetText(15), "Our lab");
  EXPECT_EQ(log.ids, (std::vector<int>{1001}));
}

TEST_F(LegendInput, CopyLegendTextJoinsTheLinesWithCrLf) {
  const testsupport::ScopedClipboard clipboard;
  AddEntry("A", kLegendText, 0);
  AddEntry("B", kLegendText, 0);
  // Dismissed: nothing is copied, the menu still counts as used.
  EXPECT_TRUE(holder.OnMouse(Mouse(kMouseRightPress, {100, 10})));
  ASSERT_EQ(ui.menus.size(), 1u);
  ASSERT_EQ(ui.menus[0].size(), 1u);
  EXPECT_EQ(ui.menus[0][0].text, "Copy Legend Text");
  EXPECT_EQ(ui.menus[0][0].id, 101);
  EXPECT_FALSE(GetClipboardText().has_value());
  ui.menuAnswers.push_back(101);
  EXPECT_TRUE(holder.OnMouse(Mouse(kMouseRightPress, {100, 10})));
  EXPECT_EQ(GetClipboardText(), std::optional<std::string>("A\r\nB"));
}

TEST_F(LegendInput, OutsideThePanelOrWithItHiddenTheLegendIsNotAsked) {
  AddEntry("A", kLegendFactor, 0);
  holder.SetLegendVisible(false);
  holder.Layout();
  // The graph now fills the pane: the press goes to it, not to the legend.
  holder.OnMouse(Mouse(kMouseLeftPress, {100, 10}));
  holder.OnMouse(Mouse(kMouseLeftRelease, {100, 10}));
  EXPECT_EQ(data->GetHighlight().factor, -1);
}

}  // namespace
