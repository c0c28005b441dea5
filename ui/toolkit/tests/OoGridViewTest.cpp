// The grid window: its size from the content, scroll bars, the cursor cell's
// drawing, pixel scrolling and the current-cell keys, on a real window.
#include "ui/toolkit/grid/OoGridView.h"

#include "ui/toolkit/grid/OoExportablePrint.h"
#include "ui/toolkit/grid/OoGridPrintout.h"
#include "ui/toolkit/grid/OoTableController.h"

#include "foundation/values/OoValue.h"
#include "preferences/groups/OoFontPrefs.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/tests/WindowPixels.h"
#include "ui/toolkit/wx/WxPaint.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/settings.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kGridId = 31;

class Listener : public OoNotify {
 public:
  void Notify(const OoPropertyKey& key) override { keys.push_back(key); }
  std::vector<OoPropertyKey> keys;
};

// Records the shifts asked for and counts the paints.
class RecordingGrid : public OoGridView {
 public:
  using OoGridView::OoGridView;
  void ScrollOrInvalidate(const OoRect& rect, int dx, int dy) override {
    shifts.push_back(OoPoint{dx, dy});
    OoGridView::ScrollOrInvalidate(rect, dx, dy);
  }
  void Draw(OoDC& dc) override {
    ++paints;
    OoGridView::Draw(dc);
  }
  std::vector<OoPoint> shifts;
  int paints = 0;
};

// The page count pdfinfo reads from a PDF file; -1 when it reads none.
int PdfPageCount(const std::string& path) {
  std::string info;
  if (FILE* pipe = ::popen(("pdfinfo '" + path + "' 2>/dev/null").c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) info += buffer;
    ::pclose(pipe);
  }
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

class GridViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "grid", wxPoint(0, 0), wxDefaultSize);
    m_frame->SetClientSize(1000, 800);
    m_frame->Show();
  }
  void TearDown() override { m_frame->Destroy(); }

  RecordingGrid* Make(int columns, int rows, const OoRect& bounds) {
    auto* grid = new RecordingGrid(m_frame, kGridId, columns, rows);
    EXPECT_EQ(grid->CreateWnd(nullptr), 1);
    grid->SetBounds(bounds, true);
    PumpUntil([&] { return grid->GetClientSize().height == grid->layout->bounds.Height(); });
    return grid;
  }
  static int BarWidth(wxWindow* w) { return wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, w); }
  static int BarHeight(wxWindow* w) { return wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, w); }

  wxFrame* m_frame = nullptr;
};

}  // namespace

TEST_F(GridViewTest, WindowShrinksToContentPlusScrollBars) {
  RecordingGrid* grid = Make(3, 5, OoRect{0, 0, 1000, 1000});
  // 3 columns of 80 and 5 rows of 20, plus the bars.
  const OoRect rect = WindowRectInParent(*grid);
  EXPECT_EQ(rect.Width(), 240 + BarWidth(grid->GetPeer()));
  EXPECT_EQ(rect.Height(), 100 + BarHeight(grid->GetPeer()));
  EXPECT_EQ(grid->GetRequestedBounds(), (OoRect{0, 0, 1000, 1000}));
  // A limit smaller than the content cuts the size.
  grid->SetBounds(OoRect{10, 20, 110, 70}, true);
  EXPECT_EQ(WindowRectInParent(*grid), (OoRect{10, 20, 110, 70}));
}

TEST_F(GridViewTest, ScrollRangeOfOneHidesTheBar) {
  RecordingGrid* grid = Make(3, 50, OoRect{0, 0, 1000, 200});
  PumpUntil([&] { return grid->ScrollMax(1) > 0; });
  // All 3 columns fit: range 1, maximum 0, no bar.
  EXPECT_EQ(grid->ScrollMax(0), 0);
  // 50 rows do not fit in 200 pixels: the vertical bar stays.
  EXPECT_GT(grid->ScrollMax(1), 0);
  EXPECT_GT(grid->GetPeer()->GetScrollRange(wxVERTICAL), 1);
  // The client area takes the whole height (no horizontal bar) and all but
  // the vertical bar's width.
  const OoRect window = WindowRectInParent(*grid);
  EXPECT_EQ(window.Height(), 200);
  PumpUntil([&] { return grid->GetClientSize().height == 200; });
  EXPECT_EQ(grid->GetClientSize(), (OoSize{240, 200}));
  EXPECT_EQ(window.Width(), 240 + BarWidth(grid->GetPeer()));
}

TEST_F(GridViewTest, CursorCellIsTinted) {
  RecordingGrid* grid = Make(3, 5, OoRect{0, 0, 1000, 1000});
  grid->Controller().ShowCursor();
  ASSERT_TRUE(grid->Controller().IsCursorShown());
  const WindowPixels pixels(*grid, OoSize{240, 100}, "grid-cursor.png");
  // Near the corners, away from the text: a plain cell is white, the cursor
  // cell (0, 0) carries the translucent fill.
  EXPECT_EQ(pixels.At(83, 3), OoColor(255, 255, 255));
  EXPECT_NE(pixels.At(3, 3), OoColor(255, 255, 255));
  // The black outline of a plain cell.
  EXPECT_EQ(pixels.At(80, 10), OoColor(0, 0, 0));
  // "%d:%d" ink in the middle of cell (1, 2).
  EXPECT_TRUE(pixels.HoldsDark(OoRect{100, 44, 140, 56}));
}

TEST_F(GridViewTest, ScrollingOneRowShiftsPixelsAndInvalidatesTheStrip) {
  RecordingGrid* grid = Make(3, 50, OoRect{0, 0, 1000, 200});
  const int clientHeight = grid->GetClientSize().height;
  ASSERT_TRUE(grid->Controller().ScrollBy(0, 1));
  ASSERT_EQ(grid->shifts.size(), 1u);
  EXPECT_EQ(grid->shifts[0], (OoPoint{0, -20}));
  // The uncovered 20 rows and one more pixel line at the bottom.
  const OoRect strip = grid->LastScrollInvalidation();
  EXPECT_EQ(strip.Height(), 21);
  EXPECT_EQ(strip.bottom, clientHeight);

  grid->SetBlitScrolling(false);
  ASSERT_TRUE(grid->Controller().ScrollBy(0, 1));
  EXPECT_EQ(grid->LastScrollInvalidation(), (OoRect{0, 0, grid->GetClientSize().width, clientHeight}));
}

TEST_F(GridViewTest, CurrentCellKeysSetWithoutPainting) {
  RecordingGrid* grid = Make(5, 5, OoRect{0, 0, 1000, 1000});
  Listener listener;
  grid->SetListener(&listener);
  PumpUntil([] { return false; }, 100);
  const int paints = grid->paints;
  EXPECT_TRUE(grid->SetValue(OoPropertyKey("curX"), OoValue(3)));
  EXPECT_TRUE(grid->SetValue(OoPropertyKey("curY"), OoValue(2)));
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(grid->paints, paints);
  EXPECT_EQ(grid->Controller().GetCurrentCell(), (OoGridCell{3, 2}));
  OoValue value;
  ASSERT_TRUE(grid->GetValue(OoPropertyKey("curX"), value));
  EXPECT_EQ(value.ToInt(), 3);
  EXPECT_TRUE(listener.keys.empty());
  // A real move tells the owner.
  ASSERT_TRUE(grid->Controller().MoveCursorTo(OoGridCell{1, 1}));
  ASSERT_FALSE(listener.keys.empty());
  EXPECT_EQ(listener.keys.back(), OoPropertyKey(kGridId, "curs"));
}

TEST_F(GridViewTest, ScreenshotShowsCellsAndOutsideArea) {
  RecordingGrid* grid = Make(4, 6, OoRect{10, 10, 1000, 1000});
  grid->Controller().ShowCursor();
  grid->Controller().MoveCursorTo(OoGridCell{2, 3});
  const auto path = std::filesystem::temp_directory_path() / "vq10_grid_view.png";
  PumpUntil([] { return false; }, 200);
  ASSERT_TRUE(SaveWindowPng(*m_frame, path.string()));
  // Cell (0, 0) starts at the window's origin: white inside its outline.
  EXPECT_EQ(PngPixel(path.string(), 10 + 3, 10 + 3), OoColor(255, 255, 255));
  if (std::getenv("VQ10_KEEP_SCREENSHOTS") == nullptr) std::filesystem::remove(path);
}

TEST_F(GridViewTest, PrintedPdfHoldsThePagesCounted) {
  RecordingGrid* grid = Make(20, 1, OoRect{0, 0, 1000, 200});
  grid->Controller().SetDefaultColumnWidth(100);
  // Letter inside 36-point margins: 540 wide. 20 columns of 100: pages from
  // 0 (0..4 whole, 5 cut), 5, 10 and 15 (15..19 = 500 whole): 4 pages.
  OoGridPrintout counted(grid, "grid");
  EXPECT_EQ(counted.GetPageCount(OoRect{36, 36, 576, 756}), 4);
  OoGridPrintout printout(grid, "grid");
  const auto path = std::filesystem::temp_directory_path() / "vq10_grid_printout.pdf";
  std::string error;
  ASSERT_TRUE(PrintToPdfFile(printout, path.string(), OoSize{612, 792}, &error)) << error;
  EXPECT_EQ(PdfPageCount(path.string()), 4);
  if (std::getenv("VQ10_KEEP_SCREENSHOTS") == nullptr) std::filesystem::remove(path);
}

TEST_F(GridViewTest, TablePrintoutAddsANotesPage) {
  // Eight columns, the last headed "Note" over "Comments", and two notes.
  class NotesTable : public OoValueTable {
   public:
    NotesTable() : OoValueTable(8, 3) { SetHeaderLines(7, "Note\nComments"); }
    OoStringArray GetRowNotes() const override { return {"Run 1: first", "", "Run 3: third"}; }
  };
  auto table = std::make_shared<NotesTable>();
  auto* grid = new RecordingGrid(m_frame, kGridId, 8, 3);
  grid->SetController(new OoTableController(grid, table, true, 20, 30, false), true);
  ASSERT_EQ(grid->CreateWnd(nullptr), 1);
  grid->Controller().SetDefaultColumnWidth(100);
  grid->SetBounds(OoRect{0, 0, 1000, 300}, true);
  PumpUntil([&] { return grid->GetClientSize().height == grid->layout->bounds.Height(); });
  ASSERT_EQ(grid->Controller().GetRowHeaderWidth(), 20);
  // Letter inside 36-point margins, 540 wide; the row headings leave 520:
  // columns 0..4 whole and 5 cut, then from the scroll limit 3 (3..7 = 500):
  // two grid pages, and the notes page.
  OoExportablePrint printout(grid, table, GetSheetFont(), true);
  const auto path = std::filesystem::temp_directory_path() / "vq10_table_printout.pdf";
  std::string error;
  ASSERT_TRUE(PrintToPdfFile(printout, path.string(), OoSize{612, 792}, &error)) << error;
  EXPECT_EQ(printout.pageCount, 2);
  EXPECT_EQ(printout.extraPageCount, 1);
  EXPECT_EQ(printout.pageTexts, (std::vector<OoStringArray>{{"Run 1: first"}, {"Run 3: third"}}));
  EXPECT_EQ(PdfPageCount(path.string()), 3);
  if (std::getenv("VQ10_KEEP_SCREENSHOTS") == nullptr) std::filesystem::remove(path);
}

TEST_F(GridViewTest, LeftPressTakesTheFocusAndMovesTheCursor) {
  auto* other = new wxWindow(m_frame, wxID_ANY, wxPoint(600, 0), wxSize(50, 50));
  other->SetFocus();
  RecordingGrid* grid = Make(5, 5, OoRect{0, 0, 1000, 1000});
  other->SetFocus();
  PumpUntil([&] { return !grid->GetPeer()->HasFocus(); }, 500);
  // Cell (2, 1) spans x 160..240, y 20..40.
  SendMouse(grid->GetPeer(), wxEVT_LEFT_DOWN, 200, 30);
  SendMouse(grid->GetPeer(), wxEVT_LEFT_UP, 200, 30);
  EXPECT_TRUE(PumpUntil([&] { return grid->GetPeer()->HasFocus(); }, 1000));
  EXPECT_EQ(grid->Controller().GetCurrentCell(), (OoGridCell{2, 1}));
}

TEST_F(GridViewTest, HiddenScrollBarsAreNotUpdated) {
  auto* grid = new RecordingGrid(m_frame, kGridId, 3, 50);
  ASSERT_EQ(grid->CreateWnd(nullptr), 1);
  grid->ShowScrollBars(false);
  grid->SetBounds(OoRect{0, 0, 1000, 200}, true);
  PumpUntil([&] { return grid->layout->bounds.Height() > 100; }, 1000);
  // 50 rows in 200 pixels would need a bar; none was set.
  EXPECT_EQ(grid->ScrollMax(1), 0);
}

TEST_F(GridViewTest, RowsThatWouldOverflowGetASmallerMinimum) {
  auto* grid = new RecordingGrid(m_frame, kGridId, 2, 200000000);
  // 200,000,000 x 20 passes 2,147,483,647: the minimum given is
  // 2147483647 / 2e8 = 10, which the axis's own overflow shrink may lower
  // further so that the total fits.
  EXPECT_LE(grid->layout->rows.minSize, 10);
  EXPECT_GT(grid->layout->rows.minSize, 0);
  EXPECT_EQ(grid->layout->columns.minSize, 20);
  EXPECT_GT(grid->layout->rows.totalSize, 0);
  delete grid;
}
