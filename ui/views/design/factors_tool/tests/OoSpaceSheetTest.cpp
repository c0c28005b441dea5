// The factors tool's "Sheet" page and its grid, and the whole palette on the
// display: editors by cell, the grid's height, a sheet edit reaching the
// gauges, a dragged needle and Tab between gauges, and pictures of both pages.
#include "ui/views/design/factors_tool/OoSpaceSheet.h"

#include "design/object/OoDesign.h"
#include "factors/factor/FactorTypes.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/factor/OoFactorSettings.h"
#include "foundation/runtime/DisplayMetrics.h"
#include "graphs/model/OoModelGraphData.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/ScopedDisplayMetrics.h"
#include "ui/toolkit/palettes/OoFactorsToolbox.h"
#include "ui/toolkit/custom/OoGauge.h"
#include "ui/toolkit/controls/OoTabControl.h"
#include "testsupport/MessageBoxRecorder.h"
#include "ui/toolkit/grid/OoCellCursor.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/toolkit/grid/OoGridLayout.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/design/factors_tool/CreateFactorsToolbox.h"
#include "ui/views/design/factors_tool/OoSpaceDialog.h"
#include "ui/views/design/factors_tool/OoSpaceSheetDialog.h"
#include "ui/views/design/factors_tool/OoSpaceTable.h"

#include <gtest/gtest.h>
#ifdef VQ10_HAVE_GTK
#include <gtk/gtk.h>
#endif
#include <wx/frame.h>
#include <wx/minifram.h>
#include <wx/uiaction.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using testsupport::DesignBuilder;

namespace {

class Recorder : public OoNotify {
 public:
  void Notify(const OoPropertyKey& key) override { keys.push_back(key.id); }
  int Count(int id) const { return static_cast<int>(std::count(keys.begin(), keys.end(), id)); }
  std::vector<int> keys;
};

class OoSpaceSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(300, 100), wxSize(700, 700));
    m_frame->Show();
    ASSERT_TRUE(PumpUntil([this] { return m_frame->IsShownOnScreen(); }));
  }
  void TearDown() override {
    m_frame->Destroy();
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
  }
  wxFrame* m_frame = nullptr;
};

// Numeric A, B, C and a categoric D of three levels; A on X1, B on X2.
struct SheetDesign {
  explicit SheetDesign(int method) {
    DesignBuilder(design).Numeric(3).Categoric(1, 3).Responses(1).Runs(3).Build();
    data = std::make_shared<OoModelGraphData>(&design);
    data->SetGraphMethod(method);
    OoFactorSettings& s = data->GetFactorSettings();
    s.ClearAxes(0);
    s.SetAxisFactor(0, 0);
    s.SetAxisFactor(1, 1);
  }
  OoDesign design;
  std::shared_ptr<OoModelGraphData> data;
};

TEST_F(OoSpaceSheetTest, EditorsByCell) {
  SheetDesign d(kGraphContour);
  OoFactorSettings& s = d.data->GetFactorSettings();
  auto* page = new OoSpaceSheetDialog(m_frame, s, d.design, d.data);
  ASSERT_TRUE(page->CreatePage(m_frame));
  OoSpaceSheet* sheet = page->GetSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->GetControlId(), kSpaceSheetId);
  const OoSpaceTable& t = *page->GetSpaceTable();
  t.GetExtent();
  ASSERT_EQ(t.TypeColumn(), -1);
  const int factor = t.FactorColumn(), axis = t.AxisColumn(), value = t.ValueColumn();
  const int low = t.LowColumn(), high = t.HighColumn();
  // Kinds: 0 edit text, 1 read-only, 2 list.
  struct Case {
    int column, row, kind;
  };
  const Case contour[] = {
      {factor, 0, 1}, {axis, 0, 0}, {axis, 2, 0}, {value, 0, 1}, {value, 2, 0},
      {value, 3, 2},  {low, 0, 0},  {high, 1, 0}, {low, 2, 1},   {high, 3, 1},
  };
  for (const Case& c : contour)
    EXPECT_EQ(sheet->CanEditCell(OoGridCell{c.column, c.row}), c.kind) << c.column << " " << c.row;
  // The Low cell of A gets an edit, D's value a drop list of its levels.
  sheet->BeginCellEdit(OoGridCell{low, 0});
  EXPECT_EQ(sheet->GetCellCursor().GetMode(), OoCellCursor::kEditText);
  sheet->BeginCellEdit(OoGridCell{value, 3});
  EXPECT_EQ(sheet->GetCellCursor().GetMode(), OoCellCursor::kDropList);
  sheet->BeginCellEdit(OoGridCell{factor, 3});
  EXPECT_EQ(sheet->GetCellCursor().GetMode(), OoCellCursor::kStaticText);
  // On an interaction graph X2's range is not the user's; on a cube graph
  // the ranges show as static text.
  d.data->SetGraphMethod(kGraphInteraction);
  EXPECT_EQ(sheet->CanEditCell(OoGridCell{low, 1}), 1);
  EXPECT_EQ(sheet->CanEditCell(OoGridCell{low, 0}), 0);
  d.data->SetGraphMethod(kGraphCube);
  sheet->BeginCellEdit(OoGridCell{low, 0});
  EXPECT_EQ(sheet->GetCellCursor().GetMode(), OoCellCursor::kStaticText);
  // No cell of an excluded factor.
  s.SetHeldConstant(2, true);
  for (const int column : {factor, axis, value, low, high})
    EXPECT_EQ(sheet->CanEditCell(OoGridCell{column, 2}), 1) << column;
}

TEST_F(OoSpaceSheetTest, AcceptedCellsReportAndTheTraceReferenceFollows) {
  SheetDesign d(kGraphTrace);
  OoFactorSettings& s = d.data->GetFactorSettings();
  s.ClearAxes(0);
  auto* page = new OoSpaceSheetDialog(m_frame, s, d.design, d.data);
  Recorder view;
  page->SetListener(&view);
  ASSERT_TRUE(page->CreatePage(m_frame));
  OoSpaceTable& t = *page->GetSpaceTable();
  t.GetExtent();
  ASSERT_TRUE(t.SetCell(t.ValueColumn(), 1, OoValue("0.25")));
  EXPECT_DOUBLE_EQ(s.GetFactorLevel(1), 0.25);
  EXPECT_EQ(view.keys, (std::vector<int>{kSpaceToolChangedKey}));
  ASSERT_EQ(d.data->GetTraceReference().size(), 4u);
  EXPECT_DOUBLE_EQ(d.data->GetTraceReference()[1], 0.25);
  // The tab selection and the preferences command redraw without a report.
  view.keys.clear();
  page->Notify(OoPropertyKey(kPaletteTabStripId, 0));
  page->Notify(OoPropertyKey(kPreferencesCommand, 0));
  EXPECT_TRUE(view.keys.empty());
  EXPECT_TRUE(page->CanAcceptOK());
}

TEST_F(OoSpaceSheetTest, ALongSheetIsAQuarterOfTheWorkAreaHigh) {
  const testsupport::ScopedDisplayMetrics display(OoDisplayMetrics{});
  ASSERT_EQ(GetDesktopWorkAreaSize(), (OoSize{1920, 1040}));
  OoDesign design;
  DesignBuilder(design).Numeric(75).Runs(2).Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  auto* page = new OoSpaceSheetDialog(m_frame, data->GetFactorSettings(), design, data);
  ASSERT_TRUE(page->CreatePage(m_frame));
  // 1040 / 4.
  EXPECT_EQ(page->GetSheet()->GetPreferredSize().height, 260);
  EXPECT_EQ(page->GetPageSize().height, 26 + 260 + 6);
  // A short sheet keeps its own height.
  OoDesign small;
  DesignBuilder(small).Numeric(2).Runs(2).Build();
  auto smallData = std::make_shared<OoModelGraphData>(&small);
  auto* shortPage = new OoSpaceSheetDialog(m_frame, smallData->GetFactorSettings(), small, smallData);
  ASSERT_TRUE(shortPage->CreatePage(m_frame));
  EXPECT_LT(shortPage->GetSheet()->GetPreferredSize().height, 260);
}

TEST_F(OoSpaceSheetTest, RefreshRefitsThePageToTheGrid) {
  SheetDesign d(kGraphContour);
  OoFactorSettings& s = d.data->GetFactorSettings();
  auto* page = new OoSpaceSheetDialog(m_frame, s, d.design, d.data);
  ASSERT_TRUE(page->CreatePage(m_frame));
  const OoSize grid = page->GetSheet()->GetPreferredSize();
  EXPECT_EQ(page->GetPageSize(), (OoSize{grid.width, 26 + grid.height + 6}));
  // Every factor off the axes: the Axis column goes, the page narrows by it.
  s.ClearAxes(0);
  page->Notify(OoPropertyKey(kSpaceToolRefreshKey, 0));
  const OoSize narrower = page->GetSheet()->GetPreferredSize();
  EXPECT_LT(narrower.width, grid.width);
  EXPECT_EQ(page->GetPageSize(), (OoSize{narrower.width, 26 + narrower.height + 6}));
  const wxSize window = page->GetWindow()->GetSize();
  EXPECT_EQ(window.GetWidth(), narrower.width);
  EXPECT_EQ(window.GetHeight(), 26 + narrower.height + 6);
}

// ---------------------------------------------------------------- the palette

struct PaletteDesign {
  PaletteDesign() {
    DesignBuilder(design).Numeric(3).Responses(1).Runs(4).Build();
    const char* names[] = {"Temperature", "Pressure", "Time"};
    for (int i = 0; i < 3; ++i) design.GetFactor(i)->name = names[i];
    data = std::make_shared<OoModelGraphData>(&design);
    data->SetResponse(design.GetResponseId(0));
    data->SetGraphMethod(kGraphTrace);
    OoFactorSettings& s = data->GetFactorSettings();
    s.ClearAxes(0);
    s.SetLevels(OoFloatArray{0.0, 0.0, 0.0});
  }
  OoDesign design;
  std::shared_ptr<OoModelGraphData> data;
};

class FactorsPaletteTest : public OoSpaceSheetTest {
 protected:
  void Open(PaletteDesign& d) {
    m_palette.reset(CreateFactorsToolbox(m_frame, m_view, d.design, d.data->GetFactorSettings(), d.data));
    ASSERT_EQ(m_palette->GetPageTitles(), (std::vector<std::string>{"Gauges", "Sheet"}));
    ASSERT_TRUE(m_palette->Place());
    m_palette->Show();
    ASSERT_TRUE(PumpUntil([&] { return m_palette->GetFrame()->IsShownOnScreen(); }));
    m_gauges = dynamic_cast<OoSpaceDialog*>(m_palette->GetPage(0));
    m_sheet = dynamic_cast<OoSpaceSheetDialog*>(m_palette->GetPage(1));
    ASSERT_NE(m_gauges, nullptr);
    ASSERT_NE(m_sheet, nullptr);
    m_gauges->SetListener(&m_keys);
    m_sheet->SetListener(&m_keys);
    PumpUntil([] { return false; }, 100);
  }
  void TearDown() override {
    m_palette.reset();
    OoSpaceSheetTest::TearDown();
  }
  LBroadcaster m_view;
  Recorder m_keys;
  std::unique_ptr<OoFactorsToolbox> m_palette;
  OoSpaceDialog* m_gauges = nullptr;
  OoSpaceSheetDialog* m_sheet = nullptr;
};

TEST_F(FactorsPaletteTest, ASheetEditReachesTheGaugesAtTheNextRefresh) {
  PaletteDesign d;
  Open(d);
  OoSpaceTable& t = *m_sheet->GetSpaceTable();
  t.GetExtent();
  ASSERT_TRUE(t.SetCell(t.ValueColumn(), 0, OoValue("0.5")));
  EXPECT_DOUBLE_EQ(d.data->GetFactorSettings().GetFactorLevel(0), 0.5);
  EXPECT_DOUBLE_EQ(m_gauges->GetGauge(0)->GetGaugeValue(), 0.0);
  m_view.Broadcast(1001, nullptr);
  EXPECT_DOUBLE_EQ(m_gauges->GetGauge(0)->GetGaugeValue(), 0.5);
  t.SetCell(t.ValueColumn(), 0, OoValue("-0.5"));
  m_view.Broadcast(1004, nullptr);
  EXPECT_DOUBLE_EQ(m_gauges->GetGauge(0)->GetGaugeValue(), -0.5);
}

TEST_F(FactorsPaletteTest, DraggingANeedleAndTabbingToTheNextGauge) {
  PaletteDesign d;
  Open(d);
  OoGauge* a = m_gauges->GetGauge(0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetTitle(), "A:Temperature");
  EXPECT_EQ(m_gauges->GetGauge(1)->GetTitle(), "B:Pressure");
  wxWindow* peer = a->GetPeer();
  const int h = peer->GetClientSize().GetHeight();
  // A 104-wide gauge has its track from 15 to 89: 74 pixels for 2 coded units.
  const int start = a->TrackStart();
  const int end = a->TrackEnd();
  ASSERT_EQ(end - start, 74);
  const int target = start + (end - start) * 3 / 4;
  wxUIActionSimulator input;
  m_palette->GetFrame()->Raise();
  input.MouseMove(peer->ClientToScreen(wxPoint(a->XOfValue(0.0), h / 2)));
  PumpUntil([] { return false; }, 50);
  input.MouseDown();
  PumpUntil([] { return false; }, 50);
  input.MouseMove(peer->ClientToScreen(wxPoint(target, h / 2)));
  PumpUntil([] { return false; }, 50);
  input.MouseUp();
  const OoFactorSettings& s = d.data->GetFactorSettings();
  ASSERT_TRUE(PumpUntil([&] { return s.GetFactorLevel(0) != 0.0 && m_keys.Count(kSpaceToolChangedKey) > 0; }));
  PumpUntil([] { return false; }, 50);
  EXPECT_NEAR(s.GetFactorLevel(0), 0.5, 2.0 / 74.0);
  EXPECT_EQ(s.GetFactorLevel(1), 0.0);
  EXPECT_EQ(s.GetFactorLevel(2), 0.0);
  EXPECT_EQ(m_gauges->GetSelectedGauge(), 0);
  // Tab: the focus goes on to B's gauge, which becomes the selected one.
  ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == peer; }));
  input.Char(WXK_TAB);
  EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == m_gauges->GetGauge(1)->GetPeer(); }));
  EXPECT_TRUE(PumpUntil([&] { return m_gauges->GetSelectedGauge() == 1; }));
}

// The tab strip is as high as its tabs need, the page lies below it, and the
// frame fits the current page: after switching to the shorter "Sheet" the
// frame shrinks to it.
TEST_F(FactorsPaletteTest, TheFrameFitsEachPageBelowAWholeTabStrip) {
  PaletteDesign d;
  Open(d);
  PumpUntil([] { return false; }, 200);
  OoToolboxClient* client = m_palette->GetClient();
  ASSERT_NE(client, nullptr);
  ASSERT_NE(client->GetTabControl(), nullptr);
  wxWindow* strip = client->GetTabControl()->GetPeer();
  const int tab = client->GetTabSize().height;
  EXPECT_EQ(strip->GetSize().y, tab);
#ifdef VQ10_HAVE_GTK
  int needed = 0;
  gtk_widget_get_preferred_height(strip->GetHandle(), &needed, nullptr);
  EXPECT_GE(tab, needed);
  int neededWidth = 0;
  gtk_widget_get_preferred_width(strip->GetHandle(), &neededWidth, nullptr);
  EXPECT_GE(strip->GetSize().x, neededWidth);
#endif
  const wxSize gauges = m_gauges->GetWindow()->GetSize();
  EXPECT_EQ(m_gauges->GetWindow()->GetPosition().y, tab);
  EXPECT_EQ(client->GetPeer()->GetSize().y, gauges.y + tab);
  m_palette->SelectPage(1);
  PumpUntil([] { return false; }, 300);
  const OoSize sheet = m_sheet->GetPageSize();
  ASSERT_LT(sheet.height, gauges.y);
  EXPECT_EQ(m_sheet->GetWindow()->GetSize().y, sheet.height);
  EXPECT_EQ(client->GetPeer()->GetSize().y, sheet.height + tab);
  EXPECT_EQ(m_palette->GetFrame()->GetClientSize().y, sheet.height + tab);
}

TEST_F(FactorsPaletteTest, PicturesOfBothPages) {
  PaletteDesign d;
  Open(d);
  const ScratchFolder pictures("factors-tool");
  const std::string gauges = (pictures.Path() / "gauges.png").string();
  const std::string sheet = (pictures.Path() / "sheet.png").string();
  PumpUntil([] { return false; }, 200);
  EXPECT_TRUE(SaveWindowPng(*m_palette->GetFrame(), gauges));
  m_palette->SelectPage(1);
  PumpUntil([] { return false; }, 200);
  EXPECT_EQ(m_palette->GetCurrentPage(), 1);
  EXPECT_TRUE(SaveWindowPng(*m_palette->GetFrame(), sheet));
  for (const std::string& png : {gauges, sheet}) {
    EXPECT_TRUE(std::filesystem::exists(png)) << png;
    EXPECT_GT(std::filesystem::file_size(png), 0u) << png;
  }
}

}  // namespace

namespace {

// A left click on a cell of the sheet by the pointer, until it is current
// and its editor has the keyboard.
void ClickSheetCell(OoSpaceSheet& sheet, int column, int row) {
  const OoRect rect = sheet.layout->GetCellRect(column, row);
  wxGetTopLevelParent(sheet.GetPeer())->Raise();
  wxUIActionSimulator input;
  MovePointer(input, sheet.GetPeer()->ClientToScreen(wxPoint(rect.left + 5, (rect.top + rect.bottom) / 2)));
  DispatchedEvents released(wxEVT_LEFT_UP);
  input.MouseClick();
  PumpUntil([&released] { return released.count > 0; });
  FinishQueuedWork();
  ASSERT_TRUE(PumpUntil([&] {
    return sheet.Controller().GetCurrentCell() == (OoGridCell{column, row});
  })) << column
      << "," << row;
  ASSERT_TRUE(PumpUntil([&] { return sheet.GetCellCursor().CurrentEditorWindow()->HasFocus(); }, 2000));
}

}  // namespace

// The Factors Tool's sheet typed by real keys and pointer clicks as a person
// types a column: A's value, Enter, a click on the cell Enter made current
// (B's value) and its value; C's value begun, taken back by Escape, clicked
// and typed. Each cell holds the number typed (never the old text joined to
// it), Enter leaves the palette on its sheet, and the settings take the
// values.
TEST_F(FactorsPaletteTest, ValuesTypedAfterEnterOrEscapeReplaceTheSheetsCells) {
  testsupport::MessageBoxRecorder boxes;
  PaletteDesign d;
  Open(d);
  m_palette->SelectPage(1);
  OoSpaceSheet* sheet = m_sheet->GetSheet();
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(PumpUntil([sheet] { return sheet->GetPeer()->IsShownOnScreen(); }));
  FinishQueuedWork();
  OoSpaceTable& t = *m_sheet->GetSpaceTable();
  t.GetExtent();
  const int value = t.ValueColumn();
  const OoFactorSettings& s = d.data->GetFactorSettings();
  const auto enter = [](const char* text) {
    TypeText(text);
    PressKey(WXK_RETURN);
    FinishQueuedWork();
  };
  ASSERT_NO_FATAL_FAILURE(ClickSheetCell(*sheet, value, 0));
  enter("0.5");
  EXPECT_EQ(sheet->Controller().GetCurrentCell(), (OoGridCell{value, 1}));
  ASSERT_NO_FATAL_FAILURE(ClickSheetCell(*sheet, value, 1));
  enter("-0.25");
  ASSERT_NO_FATAL_FAILURE(ClickSheetCell(*sheet, value, 2));
  TypeText("9");
  PressKey(WXK_ESCAPE);
  FinishQueuedWork();
  ASSERT_TRUE(sheet->GetPeer()->IsShownOnScreen());
  ASSERT_NO_FATAL_FAILURE(ClickSheetCell(*sheet, value, 2));
  enter("0.3");
  EXPECT_TRUE(sheet->GetPeer()->IsShownOnScreen());
  EXPECT_DOUBLE_EQ(s.GetFactorLevel(0), 0.5);
  EXPECT_DOUBLE_EQ(s.GetFactorLevel(1), -0.25);
  EXPECT_DOUBLE_EQ(s.GetFactorLevel(2), 0.3);
  EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front();
  // The palette goes before the design it shows, as in the program: its
  // sheet's editor is still open and reads the design as it closes.
  m_palette.reset();
}
