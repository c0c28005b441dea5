// The reference-line graph: creating lines, the menu and commands, removing
// and restoring, the content build after zooms and font changes, the sheet
// and the coordinate prompt, lines shared by a holder's graphs, and the
// label geometry (measuring, placing, overlap avoidance, turning).
#include "graphs/xy/ReflineGraph.h"

#include "drawing/dc/OoClientDC.h"
#include "drawing/elements/TRefLine.h"
#include "drawing/scales/TScale.h"
#include "drawing/tests/GraphicTestOwner.h"
#include "foundation/tables/LBroadcaster.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoFormat.h"
#include "foundation/values/OoValue.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/tests/GraphTestSupport.h"
#include "foundation/values/OoFloatArray.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "testsupport/GraphUiRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

using graphtest::MessageLog;
using graphtest::TestHolder;

// The scales have no inset and span the plot area 2000, 1000 - 9040, 8040
// with the range 0 - 7040 at first: X(p) = p - 2000 and Y(p) = 8040 - p.
class LineGraph : public ReflineGraph {
 public:
  LineGraph(OoGraphHolder* holder, OoRefLineInfo& lines, bool fakeText = true)
      : ReflineGraph(holder, lines), m_fakeText(fakeText) {
    auto x = std::make_shared<TScale>(OoRect{2000, 8040, 9040, 8840}, false, OoFormat(3, 0));
    auto y = std::make_shared<TScale>(OoRect{1000, 1000, 2000, 8040}, false, OoFormat(3, 0));
    x->SetInset(0);
    y->SetInset(0);
    SetXScale(x);
    SetYScale(y);
    ResetAxisRanges();
  }
  std::string GetName() const override { return "Line Graph"; }
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return GetModelData(); }
  void ResetAxisRanges() override {
    SetXRange(0, 7040);
    SetYRange(0, 7040);
  }
  OoFloatRange GetXRange() const override { return m_x; }
  OoFloatRange GetYRange() const override { return m_y; }
  OoFloatRange GetDefaultXRange() const override { return OoFloatRange(0, 7040); }
  OoFloatRange GetDefaultYRange() const override { return OoFloatRange(0, 7040); }
  void SetXRange(double low, double high) override {
    m_x = OoFloatRange(low, high);
    GetXScale()->SetRange(m_x);
  }
  void SetYRange(double low, double high) override {
    m_y = OoFloatRange(low, high);
    GetYScale()->SetRange(m_y);
  }
  // Texts 100 units per byte and 300 high, unless the real context is asked for.
  std::unique_ptr<OoDC> CreateDragDC() override {
    if (!m_fakeText) return ReflineGraph::CreateDragDC();
    return drawingtest::MakeLoggingDC(log, deletions, 100, 300);
  }

  std::vector<std::string> log;
  int deletions = 0;

 private:
  bool m_fakeText;
  OoFloatRange m_x;
  OoFloatRange m_y;
};

// Sets a graph preference for one test and puts the old value back.
class PrefScope {
 public:
  PrefScope(OoGraphPrefs::Index index, std::int32_t value)
      : m_index(index), m_old(GetGraphPrefs().GetValue(index).ToInt()) {
    GetGraphPrefs().SetValue(index, OoValue(value));
  }
  ~PrefScope() { GetGraphPrefs().SetValue(m_index, OoValue(m_old)); }
  PrefScope(const PrefScope&) = delete;
  PrefScope& operator=(const PrefScope&) = delete;

 private:
  OoGraphPrefs::Index m_index;
  std::int32_t m_old;
};

std::vector<int> MenuIds(ReflineGraph& graph, const OoPoint& point) {
  std::vector<std::string> texts;
  std::vector<int> ids;
  graph.BuildContextMenu(texts, ids, point);
  return ids;
}

class ReflineGraphTest : public testing::Test {
 protected:
  ReflineGraphTest()
      : m_prompt(OoGraphPrefs::kPromptForReflineCoords, 0),
        m_unique(OoGraphPrefs::kUseUniqueReflineColors, 0),
        m_snap(OoGraphPrefs::kSnapReflinesToTickDivisions, 0),
        m_labels(OoGraphPrefs::kRefAlwaysShowLabels, 1),
        m_guides(OoGraphPrefs::kRefAlwaysShowGuides, 0) {}
  PrefScope m_prompt;
  PrefScope m_unique;
  PrefScope m_snap;
  PrefScope m_labels;
  PrefScope m_guides;
  testsupport::GraphUiRecorder ui;
};

// ---------------------------------------------------------------- creating

TEST_F(ReflineGraphTest, AHorizontalLineSpansThePlotWithItsLabelAbove) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  graph.CreateRefline({5000, 5000}, OoReflineRecord::kHorizontal, false);
  ASSERT_EQ(lines.GetLineCount(), 1);
  const OoReflineRecord& line = lines.GetLine(0);
  // X(2000) = 0, X(9040) = 7040, Y(5000) = 3040.
  EXPECT_DOUBLE_EQ(line.pointX1, 0.0);
  EXPECT_DOUBLE_EQ(line.pointX2, 7040.0);
  EXPECT_DOUBLE_EQ(line.pointY1, 3040.0);
  EXPECT_DOUBLE_EQ(line.pointY2, 3040.0);
  // Label point (2000 + 7040 / 2, 5000 - 250) = (5520, 4750): data (3520, 3290).
  EXPECT_DOUBLE_EQ(line.labelX, 3520.0);
  EXPECT_DOUBLE_EQ(line.labelY, 3290.0);
  // The guides start on the end points.
  EXPECT_DOUBLE_EQ(line.guideX1, 0.0);
  EXPECT_DOUBLE_EQ(line.guideY2, 3040.0);
  EXPECT_EQ(line.guideString1.rfind("Y = 3040", 0), 0u) << line.guideString1;
  EXPECT_TRUE(line.selected);
  EXPECT_EQ(lines.GetSelectedIndex(), 0);
  EXPECT_EQ(line.lineId, -1);
  EXPECT_EQ(line.fontHeight, GetReflineFont().GetCellHeight());
  EXPECT_EQ(ColorName(line.color), "blue");
  EXPECT_TRUE(graph.GetReflines().empty());
}

TEST_F(ReflineGraphTest, ASegmentReaches2500RightClampedToThePlot) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  graph.CreateRefline({8000, 3000}, OoReflineRecord::kSegment, true);
  const OoReflineRecord& line = lines.GetLine(0);
  // 8000 + 2500 = 10500, clamped to 9040: X = 7040.
  EXPECT_DOUBLE_EQ(line.pointX1, 6000.0);
  EXPECT_DOUBLE_EQ(line.pointX2, 7040.0);
  EXPECT_DOUBLE_EQ(line.pointY2, 5040.0);
  EXPECT_EQ(line.guideString1.rfind("X = 6000", 0), 0u) << line.guideString1;
  EXPECT_NE(line.guideString1.find(", Y = 5040"), std::string::npos) << line.guideString1;
  ASSERT_EQ(graph.GetReflines().size(), 1u);
  EXPECT_TRUE(graph.GetReflines()[0]->IsSelected());
}

TEST_F(ReflineGraphTest, UniqueColoursCycleBySix) {
  const PrefScope unique(OoGraphPrefs::kUseUniqueReflineColors, 1);
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  for (int i = 0; i < 7; ++i) graph.CreateRefline({5000, 2000 + 500 * i}, OoReflineRecord::kHorizontal, false);
  const char* expected[] = {"blue", "gray", "cyan", "magenta", "lightgreen", "red", "blue"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(ColorName(lines.GetLine(i).color), expected[i]) << i;
}

// ---------------------------------------------------------------- menu

TEST_F(ReflineGraphTest, TheMenuFollowsTheLayoutAndThePoint) {
  TestHolder holder;
  OoRefLineInfo lines;
  LineGraph graph(&holder, lines);
  holder.SetLayoutMode(0);
  EXPECT_EQ(MenuIds(graph, {5000, 5000}), (std::vector<int>{1274, 1270, 1271}));
  holder.SetLayoutMode(1);
  EXPECT_EQ(MenuIds(graph, {5000, 5000}), (std::vector<int>{1270, 1271, 1335}));
  holder.SetLayoutMode(2);
  EXPECT_EQ(MenuIds(graph, {5000, 5000}), (std::vector<int>{1270, 1271, 1340}));
  holder.SetLayoutMode(3);
  EXPECT_EQ(MenuIds(graph, {5000, 5000}), (std::vector<int>{1270, 1271, 1335, 1340}));
  holder.SetLayoutMode(0);
  ASSERT_TRUE(graph.OnCommand(kCommandDrawHorizontalRefline, {5000, 6000}));
  graph.DeselectAll();
  // On the line: only configure and remove, and the line is selected.
  EXPECT_EQ(MenuIds(graph, {4000, 6000}), (std::vector<int>{1264, 1263}));
  EXPECT_EQ(lines.GetSelectedIndex(), 0);
  // Off it: the draw items and "Remove all reference lines".
  EXPECT_EQ(MenuIds(graph, {4000, 3000}), (std::vector<int>{1274, 1270, 1271, 1265}));
  graph.SetXRange(0, 100);
  EXPECT_EQ(MenuIds(graph, {4000, 3000}), (std::vector<int>{1274, 1270, 1271, 1265, 1302}));
  ASSERT_TRUE(graph.OnCommand(kCommandDefaultViewWindow, {4000, 3000}));
  EXPECT_DOUBLE_EQ(graph.GetXRange().high, 7040.0);
}

TEST_F(ReflineGraphTest, WithoutAHolderThereAreNoDrawItems) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  EXPECT_TRUE(MenuIds(graph, {5000, 5000}).empty());
}

// ---------------------------------------------------------------- commands

TEST_F(ReflineGraphTest, EveryCommandBroadcastsViewChanged) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  MessageLog messages;
  graph.AddListener(&messages);
  EXPECT_TRUE(graph.OnCommand(kCommandDrawVerticalRefline, {5000, 5000}));
  EXPECT_TRUE(graph.OnCommand(kCommandRemoveAllReflines, {5000, 5000}));
  EXPECT_TRUE(graph.OnCommand(kCommandUndoRemoveAllReflines, {5000, 5000}));
  EXPECT_FALSE(graph.OnCommand(4242, {5000, 5000}));
  EXPECT_EQ(messages.ids, (std::vector<int>{1001, 1001, 1001}));
  graph.RemoveListener(&messages);
}

TEST_F(ReflineGraphTest, RemoveAllThenUndoAllRestoresTheOrderAndEveryLineWorks) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  const int ys[] = {2000, 3000, 4000, 5000};
  for (int y : ys) graph.OnCommand(kCommandDrawHorizontalRefline, {5000, y});
  ASSERT_EQ(graph.GetReflines().size(), 4u);
  graph.OnCommand(kCommandRemoveAllReflines, {5000, 7000});
  EXPECT_EQ(lines.GetLineCount(), 0);
  EXPECT_TRUE(graph.GetReflines().empty());
  EXPECT_TRUE(lines.GetAllRemoved());
  EXPECT_FALSE(lines.GetHasRemoved());
  graph.OnCommand(kCommandUndoRemoveAllReflines, {5000, 7000});
  ASSERT_EQ(lines.GetLineCount(), 4);
  ASSERT_EQ(graph.GetReflines().size(), 4u);
  EXPECT_FALSE(lines.GetAllRemoved());
  for (int i = 0; i < 4; ++i) {
    // Y(y) = 8040 - y, in the former order.
    EXPECT_DOUBLE_EQ(lines.GetLine(i).pointY1, 8040.0 - ys[i]) << i;
    EXPECT_EQ(graph.HitReflineGraphic({3000, ys[i]}), i) << i;
  }
  // Each restored line draws and is removed with its graphic.
  std::vector<std::string> log;
  int deletions = 0;
  auto dc = drawingtest::MakeLoggingDC(log, deletions, 100, 300);
  graph.Draw(*dc, OoRect{0, 0, 10000, 10000});
  graph.RemoveReflineAt(1);
  EXPECT_EQ(graph.GetReflines().size(), 3u);
  EXPECT_EQ(graph.HitReflineGraphic({3000, 4000}), 1);
}

TEST_F(ReflineGraphTest, CreatingALineEndsBothUndos) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  graph.OnCommand(kCommandDrawHorizontalRefline, {5000, 2000});
  graph.OnCommand(kCommandDrawHorizontalRefline, {5000, 3000});
  graph.RemoveReflineAt(0);
  EXPECT_TRUE(lines.GetHasRemoved());
  graph.OnCommand(kCommandRemoveAllReflines, {5000, 7000});
  EXPECT_TRUE(lines.GetAllRemoved());
  graph.OnCommand(kCommandDrawVerticalRefline, {5000, 5000});
  EXPECT_FALSE(lines.GetAllRemoved());
  EXPECT_FALSE(lines.GetHasRemoved());
  EXPECT_EQ(lines.GetRemovedCount(), 0);
  EXPECT_EQ(MenuIds(graph, {3000, 7500}), std::vector<int>{1265});
}

TEST_F(ReflineGraphTest, UndoRemoveAppendsAtTheEnd) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  graph.OnCommand(kCommandDrawHorizontalRefline, {5000, 2000});
  graph.OnCommand(kCommandDrawHorizontalRefline, {5000, 3000});
  graph.OnCommand(kCommandDrawHorizontalRefline, {5000, 4000});
  // 1263 on the first line's graphic removes that one.
  graph.OnCommand(kCommandRemoveRefline, {3000, 2000});
  EXPECT_EQ(lines.GetLineCount(), 2);
  EXPECT_EQ(lines.GetSelectedIndex(), -1);
  graph.OnCommand(kCommandUndoRemoveRefline, {0, 0});
  ASSERT_EQ(lines.GetLineCount(), 3);
  EXPECT_DOUBLE_EQ(lines.GetLine(2).pointY1, 6040.0);
  EXPECT_EQ(graph.GetReflines().size(), 3u);
  EXPECT_EQ(graph.HitReflineGraphic({3000, 2000}), 2);
}

TEST_F(ReflineGraphTest, ZoomingASegmentOutOfViewDropsItUntilUndo) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  graph.BuildContent();
  graph.OnCommand(kCommandDrawRefline, {3000, 3000});
  graph.OnCommand(kCommandDrawHorizontalRefline, {5000, 6000});
  ASSERT_EQ(lines.GetLineCount(), 2);
  // Both ends of the segment (about x 1000 - 3500, y 5040) leave x 5000 - 7040.
  graph.SetXRange(5000, 7040);
  graph.BuildContent();
  ASSERT_EQ(lines.GetLineCount(), 1);
  EXPECT_EQ(lines.GetLine(0).type, OoReflineRecord::kHorizontal);
  // The horizontal line was stretched to the new plot: X(2000) = 5000.
  EXPECT_DOUBLE_EQ(lines.GetLine(0).pointX1, 5000.0);
  EXPECT_TRUE(lines.GetHasRemoved());
  EXPECT_EQ(graph.GetReflines().size(), 1u);
  graph.OnCommand(kCommandUndoRemoveRefline, {0, 0});
  ASSERT_EQ(lines.GetLineCount(), 2);
  EXPECT_EQ(lines.GetLine(1).type, OoReflineRecord::kSegment);
  EXPECT_EQ(graph.GetReflines().size(), 2u);
}

TEST_F(ReflineGraphTest, AFontFaceChangeTakesTheNewCellHeight) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  graph.BuildContent();
  graph.OnCommand(kCommandDrawHorizontalRefline, {5000, 3000});
  graph.OnCommand(kCommandDrawVerticalRefline, {5000, 3000});
  lines.GetLine(0).fontHeight = 9;
  const OoFontSpec old = GetReflineFont();
  SetReflineFont(OoFontSpec("Courier New", 22, true));
  graph.BuildContent();
  for (int i = 0; i < 2; ++i) EXPECT_EQ(lines.GetLine(i).fontHeight, 22) << i;
  EXPECT_EQ(lines.GetLabelFont(), "Courier New");
  SetReflineFont(old);
}

TEST_F(ReflineGraphTest, TheBuildRemeasuresWhenAskedAndBuildsOneGraphicPerLine) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  graph.OnCommand(kCommandDrawHorizontalRefline, {5000, 3000});
  lines.GetLine(0).guideRect1 = OoRect{};
  lines.SetRelayoutLabels(true);
  graph.BuildContent();
  graph.BuildContent();
  EXPECT_FALSE(lines.GetRelayoutLabels());
  EXPECT_NE(lines.GetLine(0).guideRect1, OoRect{});
  EXPECT_EQ(graph.GetReflines().size(), 1u);
  EXPECT_EQ(graph.GetGraphics().size(), 1u);
}

// ---------------------------------------------------------------- sheet and prompt

TEST_F(ReflineGraphTest, ACancelledSheetChangesNothing) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  graph.OnCommand(kCommandDrawRefline, {3000, 3000});
  const OoReflineRecord before = lines.GetLine(0);
  ui.sheetEdits.push_back([](OoReflineRecord& line, OoRefLineInfo&) {
    line.pointX1 = 1.0;
    line.label = "edited";
  });
  graph.OnCommand(kCommandConfigureRefline, {0, 0});
  ASSERT_EQ(ui.sheets, std::vector<int>{5412});
  const OoReflineRecord& after = lines.GetLine(0);
  EXPECT_DOUBLE_EQ(after.pointX1, before.pointX1);
  EXPECT_DOUBLE_EQ(after.labelX, before.labelX);
  EXPECT_EQ(after.label, before.label);
  EXPECT_EQ(after.labelRect, before.labelRect);
}

TEST_F(ReflineGraphTest, AnAcceptedSheetMovesTheTextsWithTheLine) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  graph.OnCommand(kCommandDrawVerticalRefline, {4000, 3000});
  const OoReflineRecord before = lines.GetLine(0);
  ui.sheetEdits.push_back([](OoReflineRecord& line, OoRefLineInfo&) {
    line.pointX1 += 1000.0;
    line.pointX2 = line.pointX1;
    line.label = "Limit";
    line.thickness = OoReflineRecord::kThick;
  });
  ui.sheetAnswers.push_back(OoReflineSheetResult{true, false});
  graph.OnCommand(kCommandConfigureRefline, {0, 0});
  ASSERT_EQ(ui.sheets, std::vector<int>{5414});
  const OoReflineRecord& after = lines.GetLine(0);
  EXPECT_DOUBLE_EQ(after.pointX1, before.pointX1 + 1000.0);
  // The guide keeps its offset from the end point.
  EXPECT_DOUBLE_EQ(after.guideX1 - after.pointX1, before.guideX1 - before.pointX1);
  EXPECT_EQ(after.label, "Limit");
  // The unique colours were switched on: line 0 takes colour 0 of the cycle.
  EXPECT_TRUE(lines.GetUniqueColors());
  EXPECT_EQ(ColorName(after.color), "blue");
  ASSERT_EQ(graph.GetReflines().size(), 1u);
  EXPECT_EQ(graph.GetReflines()[0]->GetLineWidth(), 35);
}

TEST_F(ReflineGraphTest, ThePromptSetsTheCoordinatesAndItsCancelKeepsTheLineAsDrawn) {
  const PrefScope prompt(OoGraphPrefs::kPromptForReflineCoords, 1);
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  OoReflinePromptTexts answer;
  answer.x1 = "100";
  answer.x2 = "5000";
  answer.y1 = "1000";
  answer.y2 = "2000";
  answer.label = "Goal";
  ui.promptAnswers.push_back(answer);
  graph.OnCommand(kCommandDrawRefline, {3000, 3000});
  ASSERT_EQ(ui.prompts.size(), 1u);
  EXPECT_EQ(ui.prompts[0].first, 5408);
  EXPECT_EQ(ui.prompts[0].second.x1.rfind("1000", 0), 0u) << ui.prompts[0].second.x1;
  ASSERT_EQ(lines.GetLineCount(), 1);
  EXPECT_DOUBLE_EQ(lines.GetLine(0).pointX1, 100.0);
  EXPECT_DOUBLE_EQ(lines.GetLine(0).pointY2, 2000.0);
  EXPECT_EQ(lines.GetLine(0).label, "Goal");
  // The prompt's line has its graphic, so it can be removed.
  ASSERT_EQ(graph.GetReflines().size(), 1u);

  // A horizontal line keeps y2 = y1 whatever was typed; a cancel leaves the
  // line where it was drawn.
  graph.OnCommand(kCommandDrawHorizontalRefline, {5000, 5000});
  ASSERT_EQ(lines.GetLineCount(), 2);
  EXPECT_DOUBLE_EQ(lines.GetLine(1).pointY1, 3040.0);
  EXPECT_DOUBLE_EQ(lines.GetLine(1).pointX2, 7040.0);
  EXPECT_EQ(graph.GetReflines().size(), 2u);
  graph.RemoveReflineAt(1);
  EXPECT_EQ(graph.GetReflines().size(), 1u);
}

TEST_F(ReflineGraphTest, AnEmptyPromptCoordinateKeepsTheCoordinateAsDrawn) {
  const PrefScope prompt(OoGraphPrefs::kPromptForReflineCoords, 1);
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  OoReflinePromptTexts answer;
  answer.x1 = "";  // the axis filter reads an empty text as missing
  answer.x2 = "";
  answer.y1 = "1000";
  answer.y2 = "2000";
  ui.promptAnswers.push_back(answer);
  graph.OnCommand(kCommandDrawRefline, {3000, 3000});
  ASSERT_EQ(lines.GetLineCount(), 1);
  // Drawn at X(3000) = 1000: both X ends keep what the drawing gave them.
  const OoReflineRecord& line = lines.GetLine(0);
  EXPECT_FALSE(IsMissing(line.pointX1));
  EXPECT_FALSE(IsMissing(line.pointX2));
  EXPECT_DOUBLE_EQ(line.pointX1, 1000.0);
  EXPECT_DOUBLE_EQ(line.pointY1, 1000.0);
  EXPECT_EQ(graph.GetReflines().size(), 1u);
}

// ---------------------------------------------------------------- shared lines

TEST_F(ReflineGraphTest, ASharedLineAppearsOnEveryGraphAndGoesFromEvery) {
  TestHolder holder;
  OoRefLineInfo lines1;
  OoRefLineInfo lines2;
  auto* graph1 = new LineGraph(&holder, lines1);
  auto* graph2 = new LineGraph(&holder, lines2);
  holder.SetLayoutMode(1);
  holder.SetGraphs({graph1, graph2});
  graph1->OnCommand(kCommandDrawHorizontalReflineAllFactors, {5000, 4000});
  ASSERT_EQ(lines1.GetLineCount(), 1);
  ASSERT_EQ(lines2.GetLineCount(), 1);
  EXPECT_EQ(lines1.GetLine(0).lineId, 0);
  EXPECT_EQ(lines2.GetLine(0).lineId, 0);
  EXPECT_DOUBLE_EQ(lines2.GetLine(0).pointY1, 4040.0);
  EXPECT_EQ(graph2->GetReflines().size(), 1u);
  // The next shared line takes the next free id.
  EXPECT_EQ(holder.NewReflineId(), 1);
  graph2->OnCommand(kCommandDrawHorizontalReflineAllFactors, {5000, 6000});
  EXPECT_EQ(lines1.GetLine(1).lineId, 1);
  // Removing it on one graph removes it on both; undo brings it back on both.
  graph2->OnCommand(kCommandRemoveRefline, {3000, 4000});
  ASSERT_EQ(lines1.GetLineCount(), 1);
  ASSERT_EQ(lines2.GetLineCount(), 1);
  EXPECT_EQ(lines1.GetLine(0).lineId, 1);
  EXPECT_EQ(graph1->GetReflines().size(), 1u);
  graph2->OnCommand(kCommandUndoRemoveRefline, {0, 0});
  EXPECT_EQ(lines1.GetLineCount(), 2);
  EXPECT_EQ(lines2.GetLineCount(), 2);
  EXPECT_EQ(graph1->GetReflines().size(), 2u);
  // Remove all on one graph takes the shared lines off both.
  graph1->OnCommand(kCommandRemoveAllReflines, {0, 0});
  EXPECT_EQ(lines1.GetLineCount(), 0);
  EXPECT_EQ(lines2.GetLineCount(), 0);
  holder.DeleteGraphs();
}

TEST_F(ReflineGraphTest, AnEditOfASharedLineReachesTheOtherGraphs) {
  TestHolder holder;
  OoRefLineInfo lines1;
  OoRefLineInfo lines2;
  auto* graph1 = new LineGraph(&holder, lines1);
  auto* graph2 = new LineGraph(&holder, lines2);
  holder.SetLayoutMode(2);
  holder.SetGraphs({graph1, graph2});
  graph1->OnCommand(kCommandDrawVerticalReflineAllResponses, {4000, 4000});
  ui.sheetEdits.push_back([](OoReflineRecord& line, OoRefLineInfo&) {
    line.pointX1 = 3000;
    line.pointX2 = 3000;
    line.label = "Shared";
  });
  ui.sheetAnswers.push_back(OoReflineSheetResult{});
  graph1->OnCommand(kCommandConfigureRefline, {0, 0});
  EXPECT_DOUBLE_EQ(lines2.GetLine(0).pointX1, 3000.0);
  EXPECT_EQ(lines2.GetLine(0).label, "Shared");
  holder.DeleteGraphs();
}

TEST_F(ReflineGraphTest, TheHolderDragsASharedLineOnEveryGraph) {
  TestHolder holder;
  OoRefLineInfo lines1;
  OoRefLineInfo lines2;
  auto* graph1 = new LineGraph(&holder, lines1);
  auto* graph2 = new LineGraph(&holder, lines2);
  holder.SetLayoutMode(1);
  holder.SetGraphs({graph1, graph2});
  graph1->OnCommand(kCommandDrawHorizontalReflineAllFactors, {5000, 4000});
  const double labelBefore = lines2.GetLine(0).labelY;
  holder.MoveRefline(0, {5000, 4000});
  EXPECT_TRUE(lines1.GetDraggingLine());
  EXPECT_EQ(lines2.GetSelectedIndex(), 0);
  // 1000 logical units up: Y grows by 1000; the ends stay on the plot's edges.
  holder.SetReflinePosition(0, {6000, 3000});
  for (OoRefLineInfo* lines : {&lines1, &lines2}) {
    const OoReflineRecord& line = lines->GetLine(0);
    EXPECT_DOUBLE_EQ(line.pointY1, 5040.0);
    EXPECT_DOUBLE_EQ(line.pointY2, 5040.0);
    EXPECT_DOUBLE_EQ(line.pointX1, 0.0);
    EXPECT_DOUBLE_EQ(line.pointX2, 7040.0);
  }
  EXPECT_DOUBLE_EQ(lines2.GetLine(0).labelY, labelBefore + 1000.0);
  EXPECT_EQ(graph2->HitReflineGraphic({3000, 3000}), 0);
  holder.EndReflineDrag(0);
  EXPECT_FALSE(lines1.GetDraggingLine());
  EXPECT_FALSE(lines2.GetDraggingLine());
  // An id no line has changes nothing.
  holder.SetReflinePosition(7, {6000, 2000});
  EXPECT_DOUBLE_EQ(lines1.GetLine(0).pointY1, 5040.0);
  holder.DeleteGraphs();
}

TEST_F(ReflineGraphTest, AGraphItsHolderDoesNotListStillRemovesItsSharedLines) {
  TestHolder holder;
  OoRefLineInfo lines;
  LineGraph graph(&holder, lines);
  graph.OnCommand(kCommandDrawHorizontalReflineAllFactors, {5000, 4000});
  ASSERT_EQ(lines.GetLineCount(), 1);
  // The holder's remove service reaches no graph; the line goes all the same.
  graph.OnCommand(kCommandRemoveAllReflines, {0, 0});
  EXPECT_EQ(lines.GetLineCount(), 0);
}

TEST_F(ReflineGraphTest, EndPointsAreHitWithinTheirTolerances) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  // A segment from logical (3000, 3000) to (5500, 3000).
  graph.CreateRefline({3000, 3000}, OoReflineRecord::kSegment, false);
  struct Case {
    OoPoint mouse;
    int end1;
    int end2;
  };
  const Case cases[] = {
      {{5530, 3000}, -1, 0},                           // 30 right of end point 2: within 50
      {{3030, 3000}, -1, -1},                          // 30 right of end point 1: beyond 20
      {{3010, 2990}, 0, -1},  {{5450, 3000}, -1, -1},  // exactly 50 left: [5400, 5500) misses 5500
      {{5550, 3000}, -1, 0},                           // exactly 50 right: [5500, 5600) holds it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(graph.HitEndPoint1(c.mouse), c.end1) << c.mouse.x;
    EXPECT_EQ(graph.HitEndPoint2(c.mouse), c.end2) << c.mouse.x;
  }
  EXPECT_EQ(graph.PickRefline({5530, 3000}), 0);
  EXPECT_TRUE(graph.HitsRefline({5530, 3000}));
  graph.DeselectAll();
  EXPECT_FALSE(graph.HitsRefline({5530, 3000}));
}

TEST_F(ReflineGraphTest, SnappingGoesToTheNearestTickDivision) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  // Ticks at 0, 1 and 2 on both axes; ten divisions a tick: steps of 0.1.
  graph.SetXRange(0, 2);
  graph.SetYRange(0, 2);
  graph.GetXScale()->SetTickCount(3);
  graph.GetYScale()->SetTickCount(3);
  EXPECT_NEAR(graph.SnapX(0.26, 10), 0.3, 1e-12);
  EXPECT_NEAR(graph.SnapY(0.26, 10), 0.3, 1e-12);
  EXPECT_NEAR(graph.SnapX(1.94, 10), 1.9, 1e-12);
  EXPECT_DOUBLE_EQ(graph.SnapX(2.0, 10), 2.0);
  EXPECT_DOUBLE_EQ(graph.SnapY(2.0, 10), 2.0);
  EXPECT_DOUBLE_EQ(graph.SnapX(0.26, 0), 0.26);
  const PrefScope snap(OoGraphPrefs::kSnapReflinesToTickDivisions, 1);
  const PrefScope divisions(OoGraphPrefs::kRefSnapDivisionsPerXTick, 10);
  graph.CreateRefline({2000 + 915, 5000}, OoReflineRecord::kVertical, false);
  // X(2915) = 915 x 2 / 7040 = 0.2599...: snapped to 0.3.
  EXPECT_NEAR(lines.GetLine(0).pointX1, 0.3, 1e-12);
}

TEST_F(ReflineGraphTest, NoFreeIdLeavesMinusOne) {
  TestHolder holder;
  OoRefLineInfo lines;
  auto* graph = new LineGraph(&holder, lines);
  holder.SetGraphs({graph});
  for (int id = 0; id <= 9999; ++id) {
    OoReflineRecord line;
    line.lineId = id;
    lines.AddLine(line);
  }
  EXPECT_EQ(holder.NewReflineId(), -1);
  holder.DeleteGraphs();
}

// ---------------------------------------------------------------- without a holder

TEST_F(ReflineGraphTest, AGraphWithoutAHolderMeasuresOnAWindowlessContext) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines, false);
  graph.OnCommand(kCommandDrawHorizontalRefline, {5000, 5000});
  ASSERT_NE(graph.GetDragDC(), nullptr);
  const OoRect& rect = lines.GetLine(0).guideRect1;
  EXPECT_GT(rect.Width(), 50);
  EXPECT_GT(rect.Height(), 0);
  ui.sheetAnswers.push_back(OoReflineSheetResult{});
  EXPECT_TRUE(graph.OnCommand(kCommandConfigureRefline, {0, 0}));
  EXPECT_EQ(ui.sheets.size(), 1u);
  // A shared kind without a holder behaves as a plain line.
  graph.OnCommand(kCommandDrawHorizontalReflineAllFactors, {5000, 6000});
  EXPECT_EQ(lines.GetLine(1).lineId, -1);
  graph.OnCommand(kCommandRemoveAllReflines, {0, 0});
  EXPECT_EQ(lines.GetLineCount(), 0);
}

// ---------------------------------------------------------------- records that move

TEST_F(ReflineGraphTest, GraphicsWriteIntoTheRecordsAfterTheListGrows) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  graph.OnCommand(kCommandDrawHorizontalRefline, {5000, 2000});
  for (int i = 0; i < 40; ++i) graph.OnCommand(kCommandDrawVerticalRefline, {2100 + 150 * i, 5000});
  lines.GetLine(0).guideRect1 = OoRect{};
  std::vector<std::string> log;
  int deletions = 0;
  auto dc = drawingtest::MakeLoggingDC(log, deletions, 100, 300);
  graph.Draw(*dc, OoRect{0, 0, 10000, 10000});
  EXPECT_NE(lines.GetLine(0).guideRect1, OoRect{});
}

// ---------------------------------------------------------------- label geometry

TEST_F(ReflineGraphTest, LabelBoxesFromTheirExtent) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  OoPoint anchor{5000, 4000};
  EXPECT_EQ(graph.LabelRectForExtent(anchor, {600, 150}), (OoRect{4675, 3875, 5325, 4025}));
  EXPECT_EQ(anchor, (OoPoint{5000, 4000}));
  anchor = OoPoint{2100, 4000};
  EXPECT_EQ(graph.LabelRectForExtent(anchor, {600, 150}), (OoRect{2000, 3875, 2650, 4025}));
  EXPECT_EQ(anchor.x, 2325);
  // Larger than the 1920 x 1040 work area: the square, and a re-measure asked for.
  anchor = OoPoint{5000, 4000};
  EXPECT_EQ(graph.LabelRectForExtent(anchor, {1921, 150}), (OoRect{4950, 3950, 5050, 4050}));
  EXPECT_TRUE(lines.GetRelayoutLabels());
}

TEST_F(ReflineGraphTest, MeasuringUsesTheScaledLineFont) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  OoPoint anchor{5000, 4000};
  // "abcdef": 600 x 300 on the test context.
  EXPECT_EQ(graph.MeasureLabelRect(anchor, "abcdef", 16), (OoRect{4675, 3750, 5325, 4050}));
  // 11550 / 1040 = 11, x 16 = 176.
  EXPECT_EQ(graph.GetDragDC()->GetFont().GetCellHeight(), 176);
}

TEST_F(ReflineGraphTest, ALeftToRightSegmentPutsItsLabelAboveItsMiddle) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  graph.CreateRefline({3000, 5000}, OoReflineRecord::kSegment, false);
  OoReflineRecord& line = lines.GetLine(0);
  line.pointX2 = 5000;  // logical 7000: length 4000
  graph.PlaceMainLabel(0);
  // k = 4000 / 20 x sum(1 / w^3, w = 1..19) = 240.1486 (python3); the
  // offset (0, -240) goes up: logical (5000, 4760), data (3000, 3280).
  EXPECT_DOUBLE_EQ(line.labelX, 3000.0);
  EXPECT_DOUBLE_EQ(line.labelY, 3280.0);
}

TEST_F(ReflineGraphTest, AVerticalSegmentLabelGoesRightOfIt) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  graph.CreateRefline({4000, 2000}, OoReflineRecord::kSegment, false);
  OoReflineRecord& line = lines.GetLine(0);
  // From logical (4000, 2000) down to (4000, 6000): the angle is pi / 2, the
  // offset (cos 0, sin 0) x 240.1 = (240, 0).
  line.pointX2 = line.pointX1;
  line.pointY2 = 8040 - 6000;
  graph.PlaceMainLabel(0);
  EXPECT_DOUBLE_EQ(line.labelX, 2000.0 + 240.0);
  EXPECT_DOUBLE_EQ(line.labelY, 8040.0 - 4000.0);
}

TEST_F(ReflineGraphTest, ASegmentWithCoincidingEndsGetsFiniteGuides) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  graph.CreateRefline({4000, 4000}, OoReflineRecord::kSegment, false);
  OoReflineRecord& line = lines.GetLine(0);
  line.pointX2 = line.pointX1;
  line.pointY2 = line.pointY1;
  graph.PlaceGuides(0);
  for (double v : {line.guideX1, line.guideY1, line.guideX2, line.guideY2}) EXPECT_TRUE(std::isfinite(v));
  // s = X(900) - X(0) = 900, m = 0: the guides 900 either side, at the line's height.
  EXPECT_DOUBLE_EQ(line.guideY1, line.pointY1);
  EXPECT_DOUBLE_EQ(line.guideX2, line.pointX1 + 900.0);
}

TEST_F(ReflineGraphTest, AnUnobstructedLabelStays) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  double x = 1234.0, y = 2345.0;
  graph.AvoidLabelOverlap(OoRect{3000, 3000, 3500, 3300}, x, y, x, y);
  EXPECT_DOUBLE_EQ(x, 1234.0);
  EXPECT_DOUBLE_EQ(y, 2345.0);
}

TEST_F(ReflineGraphTest, ALabelBoxedInForAThousandRingsStays) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  // Another line's label covers the whole plot: every place inside it collides.
  OoReflineRecord wall;
  wall.label = "wall";
  wall.labelRect = OoRect{2000, 1000, 9040, 8040};
  lines.AddLine(wall);
  double x = 3000.0, y = 3000.0;
  const OoRect box{4000, 4000, 4600, 4150};
  ASSERT_TRUE(graph.FindLabelCollision(box, nullptr));
  graph.AvoidLabelOverlap(box, x, y, x, y);
  EXPECT_DOUBLE_EQ(x, 3000.0);
  EXPECT_DOUBLE_EQ(y, 3000.0);
}

TEST_F(ReflineGraphTest, ACoveredLabelMovesToTheNearestFreePlace) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  // An obstacle over the box's top half: the box (4000, 4000, 4600, 4150)
  // must move down by 76 to clear it (tops are exclusive).
  OoReflineRecord obstacle;
  obstacle.label = "top";
  obstacle.labelRect = OoRect{3800, 3800, 4800, 4075};
  lines.AddLine(obstacle);
  const OoRect box{4000, 4000, 4600, 4150};
  double x = 2300.0, y = 8040.0 - 4150.0;
  graph.AvoidLabelOverlap(box, x, y, x, y);
  const int dx = static_cast<int>(x - 2300.0);
  const int dy = static_cast<int>((8040.0 - 4150.0) - y);
  const OoRect moved{box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
  EXPECT_FALSE(graph.FindLabelCollision(moved, &box));
  // The first free coarse ring is r = 80 straight down (j = 0); the fine
  // search from r = 70 finds r = 75 down free: 4000 + 75 = 4075.
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 75);
}

TEST_F(ReflineGraphTest, PointsAndGraphicsOtherThanLinesAreObstacles) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  // A line graphic across the candidate never counts.
  graph.AddGraphic(std::make_shared<TLine>(OoPoint{3000, 3000}, OoPoint{4000, 3000}, OoColor(0, 0, 0)), false);
  EXPECT_FALSE(graph.FindLabelCollision(OoRect{3400, 2900, 3600, 3100}, nullptr));
  // A box inside the plot does, unless it is the own box.
  graph.AddGraphic(std::make_shared<OoGraphic>(OoRect{6000, 6000, 6500, 6500}), false);
  OoRect hit;
  EXPECT_TRUE(graph.FindLabelCollision(OoRect{6400, 6400, 6800, 6600}, nullptr, &hit));
  EXPECT_EQ(hit, (OoRect{6000, 6000, 6500, 6500}));
  const OoRect own{6000, 6000, 6500, 6500};
  EXPECT_FALSE(graph.FindLabelCollision(OoRect{6400, 6400, 6800, 6600}, &own));
  // A point at data (3000, 3040), logical (5000, 5000): its marker box
  // (4925, 4925, 5075, 5075) is met by a candidate holding its corner.
  auto group = std::make_shared<OoPointGroup>(graph.GetPlotArea());
  group->SetXScale(graph.GetXScale());
  group->SetYScale(graph.GetYScale());
  OoFloatArray x;
  OoFloatArray y;
  x.push_back(3000.0);
  y.push_back(3040.0);
  group->SetPoints(x, &y, 0);
  graph.AddGraphic(group, false);
  EXPECT_TRUE(graph.FindLabelCollision(OoRect{4800, 4800, 4930, 4930}, nullptr, &hit));
  EXPECT_EQ(hit, (OoRect{4925, 4925, 5075, 5075}));
  // Corners count half-open: a right edge at 4925 would put the corner
  // (4925, 4925) in the box; at 4924 no corner of either lies in the other.
  EXPECT_FALSE(graph.FindLabelCollision(OoRect{4800, 4800, 4924, 4924}, nullptr));
}

TEST_F(ReflineGraphTest, TurningTheSegmentTurnsItsLabel) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  // Fixed end F logical (4000, 5000); the moving end goes from (6000, 5000)
  // to (4000, 3000), a turn of -90 degrees on the screen. The label at
  // (5000, 4500) is (1000, -500) from F; turned: (-500, -1000), (3500, 4000).
  const auto dx = [](int p) { return p - 2000.0; };
  const auto dy = [](int p) { return 8040.0 - p; };
  double x = dx(5000), y = dy(4500);
  graph.TurnLabelWithSegment(x, y, dx(4000), dy(5000), dx(6000), dy(5000), dx(4000), dy(3000));
  EXPECT_NEAR(x, dx(3500), 1.0);
  EXPECT_NEAR(y, dy(4000), 1.0);
  const double before = std::atan2(-500.0, 1000.0);
  // Screen angles, y pointing down: data y grows upwards.
  const double after = std::atan2(dy(5000) - y, x - dx(4000));
  EXPECT_NEAR(after - before, -std::numbers::pi / 2, 1e-3);
}

TEST_F(ReflineGraphTest, TurningTheSegmentCarriesItsGuide) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  const auto dx = [](int p) { return p - 2000.0; };
  const auto dy = [](int p) { return 8040.0 - p; };
  // The guide at logical (6400, 5100) with its box (6075, 4975, 6725, 5125)
  // beside the moving end (6000, 5000), 79.06 from its nearest anchor (the
  // top-left corner). The end moves to (4000, 3000) about (4000, 5000): the
  // guide shifts by (-2000, -2000) and turns -90 degrees about the new end
  // to (4100, 2600); its box's nearest anchor to the end, (4100, 2625), is
  // drawn to 79.06 along the ray: (4020.37, 2923.61), truncated. The guide
  // follows to (4020, 2898) (python3, the same steps).
  double x = dx(6400), y = dy(5100);
  graph.TurnGuideWithSegment(x, y, OoRect{6075, 4975, 6725, 5125}, dx(4000), dy(5000), dx(6000), dy(5000), dx(4000),
                             dy(3000));
  EXPECT_NEAR(x, dx(4020), 1.0);
  EXPECT_NEAR(y, dy(2898), 1.0);
}

// ---------------------------------------------------------------- the mouse

OoMouseEvent Mouse(int kind, OoPoint point, bool shift = false, bool control = false) {
  OoMouseEvent event;
  event.kind = kind;
  event.shift = shift ? 1 : 0;
  event.control = control ? 1 : 0;
  event.point = point;
  return event;
}

TEST_F(ReflineGraphTest, SnappingCasesOnBothAxes) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  graph.SetXRange(0, 2);
  graph.SetYRange(0, 2);
  graph.GetXScale()->SetTickCount(3);
  graph.GetYScale()->SetTickCount(3);
  struct Case {
    double value;
    int divisions;
    double snapped;
  };
  // Ticks at 0, 1, 2, steps of 0.1; 1.97 is nearest the tick at 2, the
  // axis ends answer themselves, no divisions leave the value.
  const Case cases[] = {{0.26, 10, 0.3}, {1.97, 10, 2.0}, {0.0, 10, 0.0},   {2.0, 10, 2.0},
                        {1.04, 10, 1.0}, {0.26, 0, 0.26}, {0.26, -3, 0.26}, {0.74, 2, 0.5}};
  for (const Case& c : cases) {
    EXPECT_NEAR(graph.SnapX(c.value, c.divisions), c.snapped, 1e-9) << c.value << " / " << c.divisions;
    EXPECT_NEAR(graph.SnapY(c.value, c.divisions), c.snapped, 1e-9) << c.value << " / " << c.divisions;
  }
  // A y axis running down the screen: its bounds are sorted first.
  graph.GetYScale()->SetKeepIncreasing(false);
  graph.SetYRange(2, 0);
  EXPECT_NEAR(graph.Y(1000), 0.0, 1e-9);
  for (const Case& c : cases) {
    EXPECT_NEAR(graph.SnapY(c.value, c.divisions), c.snapped, 1e-9) << "reversed " << c.value;
  }
}

TEST_F(ReflineGraphTest, ThePartOfTheSelectedLineBeatsAnotherLinesLabel) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  graph.CreateRefline({5000, 6000}, OoReflineRecord::kHorizontal, true);
  graph.CreateRefline({5000, 5000}, OoReflineRecord::kHorizontal, true);
  // Line 0's label lies over line 1 at (3000, 5000), away from line 1's
  // own label and guides.
  const OoRect over{2500, 4800, 3500, 5200};
  lines.GetLine(0).labelRect = over;
  ASSERT_EQ(graph.HitMainLabel({3000, 5000}), 0);
  ASSERT_EQ(lines.GetSelectedIndex(), 1);
  EXPECT_EQ(graph.PickRefline({3000, 5000}), 1);
  EXPECT_TRUE(graph.OnMouseEvent(Mouse(kMouseLeftPress, {3000, 5000})));
  EXPECT_EQ(lines.GetSelectedIndex(), 1);
  EXPECT_TRUE(lines.GetDraggingLine());
  EXPECT_FALSE(lines.GetDraggingLabel());
  graph.OnMouseEvent(Mouse(kMouseLeftRelease, {3000, 5000}));
  // With nothing selected the label is taken.
  graph.DeselectAll();
  lines.GetLine(0).labelRect = over;
  EXPECT_TRUE(graph.OnMouseEvent(Mouse(kMouseLeftPress, {3000, 5000})));
  EXPECT_EQ(lines.GetSelectedIndex(), 0);
  EXPECT_TRUE(lines.GetDraggingLabel());
  EXPECT_FALSE(lines.GetDraggingLine());
  EXPECT_EQ(lines.GetDragLine().labelRect, over);
}

TEST_F(ReflineGraphTest, AShiftDragPansByTheMousesTravel) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  MessageLog log;
  graph.AddListener(&log);
  EXPECT_TRUE(graph.OnMouseEvent(Mouse(kMouseLeftPress, {5000, 5000}, true)));
  EXPECT_TRUE(graph.IsPanning());
  // A tenth of the plot's width (704 logical units, 704 in data) to the
  // right: the range moves 704 to the left.
  EXPECT_TRUE(graph.OnMouseEvent(Mouse(kMouseDragMove, {5704, 5000})));
  EXPECT_DOUBLE_EQ(graph.GetXRange().low, -704.0);
  EXPECT_DOUBLE_EQ(graph.GetXRange().high, 6336.0);
  EXPECT_DOUBLE_EQ(graph.GetYRange().low, 0.0);
  // The next step goes from the last point: another 352 and 100 up.
  EXPECT_TRUE(graph.OnMouseEvent(Mouse(kMouseDragMove, {6056, 4900})));
  EXPECT_DOUBLE_EQ(graph.GetXRange().low, -1056.0);
  EXPECT_DOUBLE_EQ(graph.GetYRange().low, -100.0);
  EXPECT_EQ(log.ids, (std::vector<int>{1001, 1001, 1001}));
  // The line graph shows no reference point: the cursor stays.
  EXPECT_TRUE(ui.cursors.empty());
  EXPECT_FALSE(graph.OnMouseEvent(Mouse(kMouseLeftRelease, {6056, 4900})));
  EXPECT_FALSE(graph.IsPanning());
  EXPECT_FALSE(graph.OnMouseEvent(Mouse(kMouseDragMove, {7000, 4900})));
  EXPECT_DOUBLE_EQ(graph.GetXRange().low, -1056.0);
}

TEST_F(ReflineGraphTest, AGraphShowingTheReferencePointPansUnderThePanCursor) {
  class ReferenceGraph : public LineGraph {
   public:
    using LineGraph::LineGraph;
    bool ShowsReferencePoint() const override { return true; }
  };
  OoRefLineInfo lines;
  ReferenceGraph graph(nullptr, lines);
  graph.OnMouseEvent(Mouse(kMouseLeftPress, {5000, 5000}, true));
  graph.OnMouseEvent(Mouse(kMouseDragMove, {5100, 5000}));
  EXPECT_EQ(ui.cursors, (std::vector<int>{kCursorPan, kCursorPan}));
}

TEST_F(ReflineGraphTest, DoubleClicksZoomInsideThePlotOnly) {
  struct Case {
    int kind;
    OoPoint point;
    bool shift;
    bool control;
    bool used;
    double low;
    double high;
  };
  // ZoomAt at the plot's centre (5520, 4520): in to half the width about
  // the middle (1760 - 5280), out by a quarter of it at each end.
  const Case cases[] = {
      {kMouseLeftDoubleClick, {5520, 4520}, true, false, true, 1760.0, 5280.0},
      {kMouseLeftDoubleClick, {5520, 4520}, true, true, true, -1760.0, 8800.0},
      {kMouseRightDoubleClick, {5520, 4520}, false, false, true, -1760.0, 8800.0},
      {kMouseLeftDoubleClick, {5520, 4520}, false, false, false, 0.0, 7040.0},
      {kMouseLeftDoubleClick, {1000, 4520}, true, false, false, 0.0, 7040.0},
      {kMouseRightDoubleClick, {9040, 4520}, false, false, false, 0.0, 7040.0},
  };
  for (const Case& c : cases) {
    OoRefLineInfo lines;
    LineGraph graph(nullptr, lines);
    EXPECT_EQ(graph.OnMouseEvent(Mouse(c.kind, c.point, c.shift, c.control)), c.used) << c.kind << " " << c.point.x;
    EXPECT_DOUBLE_EQ(graph.GetXRange().low, c.low) << c.kind << " " << c.point.x;
    EXPECT_DOUBLE_EQ(graph.GetXRange().high, c.high) << c.kind << " " << c.point.x;
  }
}

TEST_F(ReflineGraphTest, DraggingEndPointOneTurnsTheSegmentAboutEndPointTwo) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  MessageLog log;
  graph.AddListener(&log);
  // The segment from logical (3000, 5000) to (5500, 5000): data (1000,
  // 3040) to (3500, 3040).
  graph.CreateRefline({3000, 5000}, OoReflineRecord::kSegment, true);
  lines.GetLine(0).showGuides = false;
  const OoReflineRecord before = lines.GetLine(0);
  ASSERT_TRUE(graph.OnMouseEvent(Mouse(kMouseLeftPress, {3000, 5000})));
  EXPECT_TRUE(lines.GetDraggingPoint1());
  EXPECT_EQ(log.ids, (std::vector<int>{1001}));
  // End point 1 goes 1000 up the screen.
  ASSERT_TRUE(graph.OnMouseEvent(Mouse(kMouseDragMove, {3000, 4000})));
  const OoReflineRecord& line = lines.GetLine(0);
  EXPECT_DOUBLE_EQ(line.pointX1, 1000.0);
  EXPECT_DOUBLE_EQ(line.pointY1, 4040.0);
  EXPECT_DOUBLE_EQ(line.pointX2, 3500.0);
  EXPECT_DOUBLE_EQ(line.pointY2, 3040.0);
  // The view did not pan, and the step broadcast nothing.
  EXPECT_DOUBLE_EQ(graph.GetXRange().low, 0.0);
  EXPECT_EQ(log.ids.size(), 1u);
  // The segment turned about end point 2 by atan2(1000, -2500) - pi; the
  // label turned with it about the same point (its angle there, in data
  // values, whose axes run as the logical ones, y flipped).
  const double turn = std::atan2(1000.0, -2500.0) - std::atan2(0.0, -2500.0);
  const double labelBefore = std::atan2(before.labelY - 3040.0, before.labelX - 3500.0);
  const double labelAfter = std::atan2(line.labelY - 3040.0, line.labelX - 3500.0);
  EXPECT_NEAR(labelAfter - labelBefore, turn, 0.01);
  // Guide 1 followed the moving end; guide 2 stayed.
  EXPECT_NE(line.guideY1, before.guideY1);
  EXPECT_DOUBLE_EQ(line.guideX2, before.guideX2);
  EXPECT_DOUBLE_EQ(line.guideY2, before.guideY2);
  EXPECT_FALSE(graph.OnMouseEvent(Mouse(kMouseLeftRelease, {3000, 4000})));
  EXPECT_FALSE(lines.GetDraggingPoint1());
}

TEST_F(ReflineGraphTest, AReleasedHorizontalLineSpansThePlot) {
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  graph.CreateRefline({5000, 5000}, OoReflineRecord::kHorizontal, true);
  graph.DeselectAll();
  const double labelY = lines.GetLine(0).labelY;
  // On the line away from its ends and label: the whole line moves.
  ASSERT_TRUE(graph.OnMouseEvent(Mouse(kMouseLeftPress, {3000, 5000})));
  EXPECT_TRUE(lines.GetDraggingLine());
  ASSERT_TRUE(graph.OnMouseEvent(Mouse(kMouseDragMove, {3600, 4000})));
  EXPECT_FALSE(graph.OnMouseEvent(Mouse(kMouseLeftRelease, {3600, 4000})));
  const OoReflineRecord& line = lines.GetLine(0);
  // Y(4000) = 4040; the ends on the plot's left and right edges.
  EXPECT_DOUBLE_EQ(line.pointY1, 4040.0);
  EXPECT_DOUBLE_EQ(line.pointY2, 4040.0);
  EXPECT_DOUBLE_EQ(line.pointX1, 0.0);
  EXPECT_DOUBLE_EQ(line.pointX2, 7040.0);
  EXPECT_DOUBLE_EQ(line.labelY, labelY + 1000.0);
  EXPECT_FALSE(lines.GetDraggingLine());
  EXPECT_EQ(graph.HitReflineGraphic({5000, 4000}), 0);
  // A press off every line clears the selection and is not used.
  EXPECT_FALSE(graph.OnMouseEvent(Mouse(kMouseLeftPress, {5000, 2000})));
  EXPECT_EQ(lines.GetSelectedIndex(), -1);
  EXPECT_FALSE(graph.OnMouseEvent(Mouse(kMouseDragMove, {5000, 2500})));
}

TEST_F(ReflineGraphTest, ASnappedDragCarriesTheLabel) {
  const PrefScope snap(OoGraphPrefs::kSnapReflinesToTickDivisions, 1);
  const PrefScope divisions(OoGraphPrefs::kRefSnapDivisionsPerXTick, 10);
  OoRefLineInfo lines;
  LineGraph graph(nullptr, lines);
  graph.SetXRange(0, 2);
  graph.GetXScale()->SetTickCount(3);
  // A vertical line at logical 5520: x = 1.
  graph.CreateRefline({5520, 5000}, OoReflineRecord::kVertical, true);
  graph.DeselectAll();
  const double offset = lines.GetLine(0).labelX - lines.GetLine(0).pointX1;
  ASSERT_TRUE(graph.OnMouseEvent(Mouse(kMouseLeftPress, {5520, 6000})));
  // To logical 2915: X = 915 x 2 / 7040 = 0.2599..., snapped to 0.3; the
  // label moves with the line and then by the same 0.04 as its end.
  ASSERT_TRUE(graph.OnMouseEvent(Mouse(kMouseDragMove, {2915, 6000})));
  const OoReflineRecord& line = lines.GetLine(0);
  EXPECT_NEAR(line.pointX1, 0.3, 1e-12);
  EXPECT_NEAR(line.pointX2, 0.3, 1e-12);
  EXPECT_NEAR(line.labelX - line.pointX1, offset, 1e-9);
}

TEST_F(ReflineGraphTest, ASharedLineDraggedWithTheMouseMovesOnEveryGraph) {
  TestHolder holder;
  OoRefLineInfo lines1;
  OoRefLineInfo lines2;
  auto* graph1 = new LineGraph(&holder, lines1);
  auto* graph2 = new LineGraph(&holder, lines2);
  holder.SetLayoutMode(1);
  holder.SetGraphs({graph1, graph2});
  graph1->OnCommand(kCommandDrawHorizontalReflineAllFactors, {5000, 4000});
  graph1->DeselectAll();
  graph2->DeselectAll();
  ASSERT_TRUE(graph1->OnMouseEvent(Mouse(kMouseLeftPress, {3000, 4000})));
  EXPECT_TRUE(lines2.GetDraggingLine());
  EXPECT_EQ(lines2.GetSelectedIndex(), 0);
  ASSERT_TRUE(graph1->OnMouseEvent(Mouse(kMouseDragMove, {3000, 3000})));
  for (OoRefLineInfo* lines : {&lines1, &lines2}) EXPECT_DOUBLE_EQ(lines->GetLine(0).pointY1, 5040.0);
  EXPECT_FALSE(graph1->OnMouseEvent(Mouse(kMouseLeftRelease, {3000, 3000})));
  EXPECT_FALSE(lines1.GetDraggingLine());
  EXPECT_FALSE(lines2.GetDraggingLine());
  // A position step moves the whole line whatever mode the list is in:
  // from the drag's start (3000, 4000) 500 further up than the last step.
  lines2.SetDraggingLabel(true);
  graph2->SetReflinePosition(lines2.GetLine(0).lineId, {3000, 2500});
  EXPECT_DOUBLE_EQ(lines2.GetLine(0).pointY1, 5540.0);
  EXPECT_DOUBLE_EQ(lines2.GetLine(0).pointX2, 7040.0);
  holder.DeleteGraphs();
}

}  // namespace
