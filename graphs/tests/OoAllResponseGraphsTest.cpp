// The all-responses grid: cell size and scroll geometry, the legend's gray
// lines, shared reference lines, mouse routing, drawing of the cells in view
// and of every cell in a copy. Reference values:
//   cell size: (client height - 20) / 3.5 pixels, at least 100:
//     370 -> 100, 300 -> 80 -> 100, 720 -> 200
//   4 rows x 5 columns in a 500 x 250 pane with 100-pixel cells: cell width
//     100 x 10000 / 500 = 2000, height 100 x 10000 / 250 = 4000 logical units;
//     vertical scroll maximum int(250 / 10000 x (4 x 4000 + 2000)) - 1 = 449,
//     horizontal int(500 / 10000 x (5 x 2000 + 1000)) - 1 = 549; bounding
//     size int(5.5 x 100) + 10 = 560 by int(4.5 x 100) + 10 = 460
//   fits of y1 = 20, 30, 25, 45 and y2 = 1, 2, 3, 4.5 over the 2^2 (A, B) =
//     (-1, -1), (1, -1), (-1, 1), (1, 1) by A + B (orthogonal, so each
//     coefficient is a contrast / 4): y1 = 30 + 7.5A + 5B, y2 = 2.625 +
//     0.625A + 1.125B; at A = 0.5, B = -1: 28.75 and 1.8125
#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "drawing/dc/OoClientDC.h"
#include "drawing/dc/OoDeviceContext.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/OoLegendEntryList.h"
#include "drawing/elements/OoMouseEvent.h"
#include "drawing/scales/TScale.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoValue.h"
#include "graphs/line/OoAllResponseGraphs.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/ReflineGraph.h"
#include "graphs/line/ResponseLineGraphKinds.h"
#include "graphs/tests/GraphTestSupport.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoRefLineInfo.h"
#include "preferences/groups/OoReflineRecord.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/GraphUiRecorder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ScopedPreference.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::DesignBuilder;
using testsupport::ScopedGraphPref;

// The graph window's holder: a pane of a given client size with scroll bars
// whose positions the test sets; the export is the holder's own.
class PaneHolder : public OoGraphHolder {
 public:
  explicit PaneHolder(OoRect clientRect) : client(clientRect) { SetLayoutMode(3); }
  ~PaneHolder() override { DeleteGraphs(); }
  bool Invalidate() override {
    ++invalidations;
    return true;
  }
  bool InvalidateRect(const OoRect&, bool) override { return true; }
  bool GetClientRect(OoRect& rect) const override {
    rect = client;
    return true;
  }
  std::unique_ptr<OoClientDC> CreateClientDC() override {
    auto dc = std::make_unique<OoClientDC>(OoSize{client.Width(), client.Height()});
    SetGraphsMapping(*dc, client);
    return dc;
  }
  void Redraw() override {}
  void OnCommand(int) override {}
  int GetScrollPosition(int bar) const override { return positions[bar]; }
  void SetScrollBar(int bar, int minimum, int maximum, int page) override {
    bars[bar] = Bar{minimum, maximum, page, true};
  }

  struct Bar {
    int minimum = 0;
    int maximum = 0;
    int page = 0;
    bool set = false;
  };
  OoRect client;
  int positions[2] = {0, 0};
  Bar bars[2];
  int invalidations = 0;
};

// A small graph that records the mouse events it gets and counts its draws.
class CountingGraph : public graphtest::PlainGraph {
 public:
  using PlainGraph::PlainGraph;
  bool OnMouseEvent(const OoMouseEvent& event) override {
    events.push_back(event);
    return true;
  }
  std::vector<OoMouseEvent> events;
};

// A graph UI hook whose graph preference sheet answers as told.
class SheetRecorder : public testsupport::GraphUiRecorder {
 public:
  bool ShowGraphPreferencesSheet(void*, int page) override {
    sheetPages.push_back(page);
    return sheetAnswer;
  }
  bool sheetAnswer = false;
  std::vector<int> sheetPages;
};

class AllResponseGraphsTest : public ::testing::Test {
 protected:
  AllResponseGraphsTest() : m_prompt(OoGraphPrefs::kPromptForReflineCoords, OoValue(0)) {}

  // A design of the factor count with two responses (no fit).
  void MakeDesign(int factors) {
    OoDesign& design = m_document->GetDesign();
    DesignBuilder(design).Numeric(factors).Responses(2).Runs(4).Build();
    m_data = std::make_shared<OoModelGraphData>(&design);
    m_data->GetFactorSettings().ClearAxes(0);
  }

  // The 2^2 with both responses fitted by A + B.
  void FitTwoResponses() {
    OoDesign& design = m_document->GetDesign();
    DesignBuilder(design)
        .Numeric(2)
        .Responses(2)
        .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
        .ResponseValues(0, {20, 30, 25, 45})
        .ResponseValues(1, {1, 2, 3, 4.5})
        .Build();
    design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindPolynomial, -1));
    for (int r = 0; r < 2; ++r) {
      OoResponse& response = *design.GetResponse(r);
      response.SetAnalysisTraits(*design.GetAnalysisTraits());
      response.SetModel(OoUserModel("Intercept A B"));
    }
    design.PrepareAllAnalyses();
    m_document->RebuildAnalyses(false, false);
    m_data = std::make_shared<OoModelGraphData>(&design);
    m_data->RefreshFromAnalysis(*m_document->GetAnalyses().at(0));
    // Each row keeps its own response's range, as the grid's rows need.
    m_data->SetRangesPerResponse(true);
    m_data->GetFactorSettings().names = {"Temperature", "Time"};
    m_data->SetDisplayName(0, 1, "A: Temperature");
    m_data->SetDisplayName(0, 2, "B: Time");
    m_data->SetDisplayName(1, 1, "Yield");
    m_data->SetDisplayName(1, 2, "Purity");
  }

  // A grid of counting graphs, rows x columns, over the factors 1..columns.
  OoAllResponseGraphs* CountingGrid(PaneHolder& pane, int rows, int columns) {
    auto* grid = new OoAllResponseGraphs(&pane, m_data);
    for (int r = 0; r < rows; ++r) {
      std::vector<OoGraph*> row;
      for (int k = 0; k < columns; ++k) row.push_back(new CountingGraph(grid, m_data));
      grid->AddRow(row);
    }
    std::vector<int> factors;
    for (int k = 1; k <= columns; ++k) factors.push_back(k);
    grid->SetColumnFactors(factors);
    return grid;
  }

  // One-factor graphs of both responses against A and B.
  OoAllResponseGraphs* OneFactorGrid(PaneHolder& pane) {
    auto* grid = new OoAllResponseGraphs(&pane, m_data);
    OoDesign& design = m_document->GetDesign();
    for (int r = 0; r < 2; ++r) {
      m_data->SetResponseKind(kShowPrediction);
      m_data->SetResponse(design.GetResponseId(r));
      std::vector<OoGraph*> row;
      for (int k = 0; k < 2; ++k) {
        OoFactorSettings& settings = m_data->GetFactorSettings();
        settings.ClearAxes(0);
        settings.SetAxisFactor(k, 0);
        m_lines.push_back(std::make_unique<OoRefLineInfo>());
        row.push_back(CreateOneFactorGraph(grid, m_data->GetPredictionModel().get(), m_data, *m_lines.back()));
      }
      grid->AddRow(row);
    }
    m_data->GetFactorSettings().ClearAxes(0);
    grid->SetColumnFactors({1, 2});
    return grid;
  }

  // The legend entries of the kind, text and whether gray.
  static std::vector<std::pair<std::string, bool>> LegendLines(const OoGraphHolder& holder, int kind) {
    std::vector<std::pair<std::string, bool>> lines;
    for (const OoLegendEntry& entry : holder.GetLegend().GetEntries())
      if (entry.kind == kind) lines.emplace_back(entry.text, entry.color == StandardColor(2));
    return lines;
  }

  testsupport::MainFrameRecorder m_frame;
  testsupport::MessageBoxRecorder m_boxes;
  ScopedGraphPref m_prompt;
  std::unique_ptr<OoDocument> m_document = std::make_unique<OoDocument>();
  std::shared_ptr<OoModelGraphData> m_data;
  std::vector<std::unique_ptr<OoRefLineInfo>> m_lines;
};

// ---------------------------------------------------------------- geometry

TEST_F(AllResponseGraphsTest, CellsFollowThePaneHeightAboveAHundredPixels) {
  MakeDesign(2);
  struct Case {
    int height;
    int cellPixels;
  };
  const Case cases[] = {{370, 100}, {300, 100}, {720, 200}};
  for (const Case& c : cases) {
    PaneHolder pane(OoRect{0, 0, 800, c.height});
    OoAllResponseGraphs* grid = CountingGrid(pane, 2, 2);
    pane.SetGraph(grid);
    const OoRect cell = grid->GetCellDeviceRect(1, 1);
    EXPECT_EQ(cell.Width(), c.cellPixels) << c.height;
    EXPECT_EQ(cell.Height(), c.cellPixels) << c.height;
    // Half a cell of margin at the left and the top.
    const OoRect first = grid->GetCellDeviceRect(0, 0);
    EXPECT_EQ(first.left, c.cellPixels / 2) << c.height;
    EXPECT_EQ(first.top, c.cellPixels / 2) << c.height;
  }
}

TEST_F(AllResponseGraphsTest, ScrollRangesPagesAndBoundingSize) {
  MakeDesign(5);
  PaneHolder pane(OoRect{0, 0, 500, 250});
  OoAllResponseGraphs* grid = CountingGrid(pane, 4, 5);
  pane.SetGraph(grid);
  EXPECT_FLOAT_EQ(grid->GetCellWidth(), 2000.0f);
  EXPECT_FLOAT_EQ(grid->GetCellHeight(), 4000.0f);
  ASSERT_TRUE(pane.bars[kScrollVertical].set);
  EXPECT_EQ(pane.bars[kScrollVertical].minimum, 0);
  EXPECT_EQ(pane.bars[kScrollVertical].maximum, 449);
  EXPECT_EQ(pane.bars[kScrollVertical].page, 250);
  EXPECT_EQ(pane.bars[kScrollHorizontal].maximum, 549);
  EXPECT_EQ(pane.bars[kScrollHorizontal].page, 500);
  EXPECT_EQ(grid->GetContentSize().width, 560);
  EXPECT_EQ(grid->GetContentSize().height, 460);
  // The export of the pane takes the grid's size.
  EXPECT_EQ(pane.GetContentSize().width, 560);
  EXPECT_EQ(pane.GetContentSize().height, 460);
}

TEST_F(AllResponseGraphsTest, ScrollingMovesTheCellsAndGraysWhatLeftTheView) {
  MakeDesign(5);
  PaneHolder pane(OoRect{0, 0, 500, 250});
  OoAllResponseGraphs* grid = CountingGrid(pane, 4, 5);
  pane.SetGraph(grid);
  const OoRect before = grid->GetCellDeviceRect(1, 2);
  ASSERT_EQ(grid->GetColumnDecorations().size(), 5u);  // the column names (counting graphs have no scales)
  ASSERT_EQ(grid->GetRowDecorations().size(), 4u);
  EXPECT_TRUE(LegendLines(pane, kLegendFactor).size() == 5u);
  for (const auto& [text, gray] : LegendLines(pane, kLegendFactor)) EXPECT_FALSE(gray) << text;

  // Two columns to the left (200 pixels) and one row up (100 pixels).
  pane.positions[kScrollHorizontal] = 200;
  pane.positions[kScrollVertical] = 100;
  EXPECT_TRUE(pane.OnScroll(0));
  EXPECT_EQ(grid->GetExtent().left, 4000);
  EXPECT_EQ(grid->GetExtent().top, 4000);
  const OoRect after = grid->GetCellDeviceRect(1, 2);
  EXPECT_EQ(after.left, before.left - 200);
  EXPECT_EQ(after.top, before.top - 100);
  EXPECT_GT(pane.invalidations, 0);

  // Columns 0 and 1 (factors A and B) are out of view, as is row 0.
  const auto factors = LegendLines(pane, kLegendFactor);
  ASSERT_EQ(factors.size(), 5u);
  for (std::size_t i = 0; i < factors.size(); ++i) EXPECT_EQ(factors[i].second, i < 2) << factors[i].first;
  const auto values = LegendLines(pane, kLegendText);
  ASSERT_GE(values.size(), 4u);
  const std::size_t first = values.size() - 4;
  // Row 0 ends where the band begins (6000), row 3 starts at the extent's
  // bottom (14000).
  for (std::size_t r = 0; r < 4; ++r) EXPECT_EQ(values[first + r].second, r == 0 || r == 3) << r;

  // A copy's legend grays nothing.
  pane.ClearLegend();
  grid->BuildExportLegend();
  for (const auto& [text, gray] : LegendLines(pane, kLegendFactor)) EXPECT_FALSE(gray) << text;
  for (const auto& [text, gray] : LegendLines(pane, kLegendText)) EXPECT_FALSE(gray) << text;
}

TEST_F(AllResponseGraphsTest, AGridUnderTwoUnitsLaysOutNothing) {
  MakeDesign(2);
  PaneHolder pane(OoRect{0, 0, 1, 1});
  OoAllResponseGraphs* grid = CountingGrid(pane, 2, 2);
  pane.SetGraph(grid);
  EXPECT_TRUE(grid->GetCellRect(0, 0).IsEmpty());
  EXPECT_TRUE(grid->GetCellRect(1, 1).IsEmpty());
  EXPECT_FALSE(pane.bars[kScrollHorizontal].set);
  EXPECT_FALSE(pane.bars[kScrollVertical].set);
  EXPECT_TRUE(grid->GetRowDecorations().empty());
  EXPECT_TRUE(grid->GetColumnDecorations().empty());
  EXPECT_EQ(grid->GetContentSize().width, 0);
}

TEST_F(AllResponseGraphsTest, AHolderPointMapsIntoTheGraphsSpaceByItsCell) {
  // (150, 150) in a graph whose cell is (100, 100, 200, 200): the middle.
  class FixedCellHolder : public graphtest::TestHolder {
   public:
    bool GetGraphRect(const OoGraph*, OoRect& rect) const override {
      rect = OoRect{100, 100, 200, 200};
      return true;
    }
  };
  FixedCellHolder holder;
  graphtest::PlainGraph graph(&holder);
  OoPoint point{150, 150};
  holder.HolderToGraph(point, &graph);
  EXPECT_EQ(point.x, 5000);
  EXPECT_EQ(point.y, 5000);
}

// ---------------------------------------------------------------- legend values

TEST_F(AllResponseGraphsTest, ValueLinesGiveEachRowsPredictionAtTheSettings) {
  EXPECT_EQ(OoAllResponseGraphs::ValueLineText("Yield", 12.34567), "Yield = 12.3457");
  FitTwoResponses();
  OoFactorSettings& settings = m_data->GetFactorSettings();
  settings.SetFactorLevel(0, 0.5);
  settings.SetFactorLevel(1, -1.0);
  PaneHolder pane(OoRect{0, 0, 800, 720});
  OoAllResponseGraphs* grid = OneFactorGrid(pane);
  // A third row of a quantity the grid has no function for, of no response.
  m_data->SetResponseKind(kShowFds);
  m_data->SetResponse(-1);
  grid->AddRow({new CountingGraph(grid, m_data)});
  pane.SetGraph(grid);
  const auto values = LegendLines(pane, kLegendText);
  ASSERT_GE(values.size(), 3u);
  const std::size_t first = values.size() - 3;
  EXPECT_EQ(values[first].first, "Yield = 28.75");
  EXPECT_EQ(values[first + 1].first, "Purity = 1.8125");
  EXPECT_EQ(values[first + 2].first, " = 0");
}

// ---------------------------------------------------------------- reference lines

TEST_F(AllResponseGraphsTest, RowAndColumnLinesReachTheirWholeRowOrColumn) {
  FitTwoResponses();
  PaneHolder pane(OoRect{0, 0, 800, 720});
  OoAllResponseGraphs* grid = OneFactorGrid(pane);
  pane.SetGraph(grid);
  const auto& rows = grid->GetRows();
  // m_lines is in row order: (0, 0), (0, 1), (1, 0), (1, 1).
  const auto count = [&](int i) { return m_lines[static_cast<std::size_t>(i)]->GetLineCount(); };

  auto* cell01 = dynamic_cast<ReflineGraph*>(rows[0][1]);
  ASSERT_NE(cell01, nullptr);
  ASSERT_TRUE(cell01->OnCommand(kCommandDrawHorizontalReflineAllFactors, OoPoint{5000, 5000}));
  EXPECT_EQ(count(0), 1);
  EXPECT_EQ(count(1), 1);
  EXPECT_EQ(count(2), 0);
  EXPECT_EQ(count(3), 0);
  EXPECT_EQ(m_lines[0]->GetLine(0).lineId, 0);
  EXPECT_EQ(m_lines[1]->GetLine(0).lineId, 0);

  auto* cell10 = dynamic_cast<ReflineGraph*>(rows[1][0]);
  ASSERT_NE(cell10, nullptr);
  ASSERT_TRUE(cell10->OnCommand(kCommandDrawVerticalReflineAllResponses, OoPoint{5000, 5000}));
  EXPECT_EQ(count(0), 2);
  EXPECT_EQ(count(2), 1);
  EXPECT_EQ(count(1), 1);
  EXPECT_EQ(count(3), 0);
  // The smallest id no graph uses.
  EXPECT_EQ(m_lines[2]->GetLine(0).lineId, 1);
  EXPECT_EQ(grid->NewReflineId(), 2);

  // Removing the row line takes it off both graphs of the row.
  grid->RemoveRefline(0);
  EXPECT_EQ(cell01->FindRefline(0), -1);
  EXPECT_EQ(dynamic_cast<ReflineGraph*>(rows[0][0])->FindRefline(0), -1);

  // Every id from 0 to 9999 in use: none is left.
  for (int id = 0; id < 10000; ++id) {
    OoReflineRecord line;
    line.lineId = id;
    m_lines[3]->AddLine(line);
  }
  EXPECT_EQ(grid->NewReflineId(), -1);
}

// ---------------------------------------------------------------- mouse and menu

TEST_F(AllResponseGraphsTest, TheGraphAPressLandsOnHoldsTheMouseUntilItsRelease) {
  MakeDesign(2);
  PaneHolder pane(OoRect{0, 0, 800, 370});
  OoAllResponseGraphs* grid = CountingGrid(pane, 2, 2);
  pane.SetGraph(grid);
  auto* first = dynamic_cast<CountingGraph*>(grid->GetRows()[0][0]);
  auto* second = dynamic_cast<CountingGraph*>(grid->GetRows()[0][1]);
  const OoRect a = grid->GetCellDeviceRect(0, 0);
  const OoRect b = grid->GetCellDeviceRect(0, 1);
  OoMouseEvent press;
  press.kind = kMouseLeftPress;
  press.point = OoPoint{(a.left + a.right) / 2, (a.top + a.bottom) / 2};
  EXPECT_TRUE(pane.OnMouse(press));
  OoMouseEvent release;
  release.kind = kMouseLeftRelease;
  release.point = OoPoint{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
  EXPECT_TRUE(pane.OnMouse(release));
  ASSERT_EQ(first->events.size(), 2u);
  EXPECT_EQ(first->events[0].kind, kMouseLeftPress);
  EXPECT_EQ(first->events[1].kind, kMouseLeftRelease);
  // The middle of the cell is the middle of the graph's own space.
  EXPECT_NEAR(first->events[0].point.x, 5000, 100);
  EXPECT_NEAR(first->events[0].point.y, 5000, 100);
  EXPECT_TRUE(second->events.empty());
  // Free again: the next press goes to the graph under it.
  press.point = release.point;
  pane.OnMouse(press);
  EXPECT_EQ(second->events.size(), 1u);
}

TEST_F(AllResponseGraphsTest, TheMenuAddsTheReferenceLineItemsOfTheCellUnderThePointer) {
  FitTwoResponses();
  SheetRecorder hook;
  PaneHolder pane(OoRect{0, 0, 800, 720});
  OoAllResponseGraphs* grid = OneFactorGrid(pane);
  pane.SetGraph(grid);
  graphtest::MessageLog log;
  pane.AddListener(&log);
  const OoRect cell = grid->GetCellDeviceRect(1, 1);
  OoMouseEvent right;
  right.kind = kMouseRightPress;
  right.point = OoPoint{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};

  // Dismissed: nothing runs.
  EXPECT_TRUE(pane.OnMouse(right));
  ASSERT_EQ(hook.menus.size(), 1u);
  std::vector<std::string> texts;
  for (const OoMenuItem& item : hook.menus[0]) texts.push_back(item.text);
  ASSERT_GE(texts.size(), 4u);
  EXPECT_EQ(texts[0], "Graph preferences...");
  EXPECT_EQ(texts[1], "Copy");
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Draw horizontal reference (All Factors)"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Draw vertical reference (All Responses)"), texts.end());
  EXPECT_TRUE(log.ids.empty());

  // A row line from the menu reaches the cell's row.
  hook.menuAnswers.push_back(kCommandDrawHorizontalReflineAllFactors);
  pane.OnMouse(right);
  EXPECT_EQ(m_lines[2]->GetLineCount(), 1);
  EXPECT_EQ(m_lines[3]->GetLineCount(), 1);
  EXPECT_EQ(m_lines[0]->GetLineCount(), 0);

  // Graph preferences: the sheet without axis pages; 1001 once accepted.
  log.ids.clear();
  hook.menuAnswers.push_back(kCommandGraphPreferences);
  pane.OnMouse(right);
  ASSERT_EQ(hook.sheetPages.size(), 1u);
  EXPECT_EQ(hook.sheetPages[0], -1);
  EXPECT_TRUE(log.ids.empty());
  hook.sheetAnswer = true;
  hook.menuAnswers.push_back(kCommandGraphPreferences);
  pane.OnMouse(right);
  EXPECT_EQ(log.ids, (std::vector<int>{kGraphMsgViewChanged}));
}

// ---------------------------------------------------------------- drawing

TEST_F(AllResponseGraphsTest, TheScreenDrawsTheCellsInViewACopyDrawsThemAll) {
  MakeDesign(3);
  PaneHolder pane(OoRect{0, 0, 250, 250});
  OoAllResponseGraphs* grid = CountingGrid(pane, 3, 3);
  pane.SetGraph(grid);
  // Scrolled to the last cell: int(250 / 10000 x (3 x 4000 + 2000)) - 1 = 349,
  // less the page.
  ASSERT_EQ(pane.bars[kScrollHorizontal].maximum, 349);
  pane.positions[kScrollHorizontal] = 100;
  pane.positions[kScrollVertical] = 100;
  pane.OnScroll(0);
  const auto draws = [&](std::size_t r, std::size_t k) {
    return dynamic_cast<CountingGraph*>(grid->GetRows()[r][k])->draws;
  };
  {
    OoClientDC dc(OoSize{250, 250});
    pane.Paint(dc, pane.client);
  }
  for (std::size_t r = 0; r < 3; ++r)
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(draws(r, k), r >= 1 && k >= 1 ? 1 : 0) << r << "," << k;

  const char* kept = std::getenv("VQ10_TEST_PNG_DIR");
  const fs::path folder = kept ? fs::path(kept) : fs::temp_directory_path();
  const fs::path file = folder / "all-responses-counting.png";
  pane.Export(kExportGraphCommand, file.string());
  EXPECT_TRUE(fs::exists(file));
  for (std::size_t r = 0; r < 3; ++r)
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(draws(r, k), r >= 1 && k >= 1 ? 2 : 1) << r << "," << k;
  // The scroll position is the pane's again after the copy.
  EXPECT_EQ(grid->GetExtent().left, 4000);
  if (!kept) fs::remove(file);
}

TEST_F(AllResponseGraphsTest, TheCopiedScalesSitInTheBandsOfTheirRowAndColumn) {
  FitTwoResponses();
  PaneHolder pane(OoRect{0, 0, 800, 720});
  OoAllResponseGraphs* grid = OneFactorGrid(pane);
  pane.SetLegendVisible(true);
  pane.SetGraph(grid);
  // Two x scales and two factor names above the cells, two y scales and two
  // response names at their left.
  std::vector<std::shared_ptr<TScale>> xScales;
  for (const auto& decoration : grid->GetColumnDecorations())
    if (auto scale = std::dynamic_pointer_cast<TScale>(decoration)) xScales.push_back(scale);
  std::vector<std::shared_ptr<TScale>> yScales;
  for (const auto& decoration : grid->GetRowDecorations())
    if (auto scale = std::dynamic_pointer_cast<TScale>(decoration)) yScales.push_back(scale);
  ASSERT_EQ(xScales.size(), 2u);
  ASSERT_EQ(yScales.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    const OoRect cell = grid->GetCellRect(0, static_cast<int>(k));
    const OoRect bounds = xScales[k]->GetBounds();
    EXPECT_FALSE(xScales[k]->IsVertical());
    EXPECT_TRUE(xScales[k]->GetLabelsOnFarSide());
    EXPECT_LE(bounds.bottom, cell.top + cell.Height() / 100 + 1) << k;
    EXPECT_GE(bounds.left, cell.left) << k;
    EXPECT_LE(bounds.right, cell.right) << k;
    EXPECT_EQ(xScales[k]->GetInset(), cell.Width() / 10);
    EXPECT_EQ(xScales[k]->GetGraph(), static_cast<OoGraphicOwner*>(grid));
    const OoRect row = grid->GetCellRect(static_cast<int>(k), 0);
    const OoRect yBounds = yScales[k]->GetBounds();
    EXPECT_TRUE(yScales[k]->IsVertical());
    EXPECT_LE(yBounds.right, row.left + row.Width() / 100 + 1) << k;
    EXPECT_GE(yBounds.top, row.top) << k;
    EXPECT_LE(yBounds.bottom, row.bottom) << k;
  }
  // The copies keep the small graphs' ranges.
  const auto* small = dynamic_cast<const XYGraph*>(grid->GetRows()[1][0]);
  ASSERT_NE(small, nullptr);
  EXPECT_DOUBLE_EQ(yScales[1]->GetRange().low, small->GetYScale()->GetRange().low);
  EXPECT_DOUBLE_EQ(yScales[1]->GetRange().high, small->GetYScale()->GetRange().high);

  const char* kept = std::getenv("VQ10_TEST_PNG_DIR");
  const fs::path folder = kept ? fs::path(kept) : fs::temp_directory_path();
  const fs::path file = folder / "all-responses.png";
  pane.Export(kExportGraphCommand, file.string());
  EXPECT_TRUE(fs::exists(file));
  EXPECT_GT(fs::file_size(file), 1000u);
  if (!kept) fs::remove(file);

  // Scrolled by 100 pixels each way on the screen: the corner above the y
  // band and left of the x band stays empty, the bands stay in place and the
  // cells slide under them.
  pane.positions[kScrollHorizontal] = 100;
  pane.positions[kScrollVertical] = 100;
  pane.OnScroll(0);
  OoClientDC dc(OoSize{pane.client.Width(), pane.client.Height()});
  ASSERT_TRUE(pane.Paint(dc, pane.client));
  const OoRect grid0 = grid->GetCellDeviceRect(0, 0);
  EXPECT_EQ(grid0.left, 200 + 100 - 100);  // legend 200, half a cell 100, scrolled 100
  const OoColor white(255, 255, 255);
  for (const OoPoint& p : {OoPoint{205, 5}, OoPoint{290, 90}})
    EXPECT_EQ(dc.GetDeviceContext().GetPixel(p.x, p.y), white) << p.x << "," << p.y;
  if (kept)
    cairo_surface_write_to_png(dc.GetDeviceContext().GetSurface(), (folder / "all-responses-scrolled.png").c_str());
}

}  // namespace
