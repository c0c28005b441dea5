// The drawing export stream on an image: backgrounds, grid lines and frames
// on screen and on paper, comparison signs, skipped cells, completed rows and
// spanning lines.
#include "ui/toolkit/grid/OoGraphicStream.h"

#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoDC.h"
#include "drawing/dc/OoDeviceContext.h"
#include "foundation/values/OoFontSpec.h"
#include "ui/toolkit/grid/OoGridLayout.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

const OoColor kWhite(255, 255, 255);
const OoColor kYellow(255, 255, 0);
const OoColor kGrid(0xC0, 0xC0, 0xC0);
const OoColor kBlack(0, 0, 0);

// A white image of 500 x 60 drawn as a screen or as a printer page, over a
// grid of columns of 100 and rows of 20 filling it.
class GraphicStreamTest : public ::testing::Test {
 protected:
  void Make(bool printer, int columnCount = 5) {
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 500, 60);
    cairo_t* cr = cairo_create(m_surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    m_device = OoDeviceContext::CreateOverSurface(m_surface);
    m_dc.SetHdc(m_device.get(), printer ? kDrawingPrinter : kDrawingMemory);
    const OoRect bounds{0, 0, 500, 60};
    m_layout.ResetLayout(OoSize{columnCount, 3}, OoSize{100, 20}, OoSize{20, 20}, bounds);
    m_layout.SetLayout(bounds, bounds, 0, 0, true, 0);
  }
  void TearDown() override {
    m_dc.SetBackEnd(nullptr);
    m_device.reset();
    if (m_surface != nullptr) cairo_surface_destroy(m_surface);
  }
  std::unique_ptr<OoGraphicStream> Stream(const OoRect& range, const OoRect& selection = {}) {
    return std::make_unique<OoGraphicStream>(m_dc, m_layout, range, selection, m_font);
  }
  OoColor At(int x, int y) {
    cairo_surface_flush(m_surface);
    const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(m_surface) +
                                                             y * cairo_image_surface_get_stride(m_surface));
    const std::uint32_t p = row[x];
    return OoColor((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  bool Dark(int x, int y) {
    const OoColor c = At(x, y);
    return c.Red() + c.Green() + c.Blue() < 300;
  }
  bool AnyDark(const OoRect& r) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (Dark(x, y)) return true;
    return false;
  }
  bool AnyOf(const OoColor& color, const OoRect& r) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (At(x, y) == color) return true;
    return false;
  }
  // The longest run of dark pixels along one row of the rectangle.
  int LongestDarkRun(const OoRect& r) {
    int best = 0;
    for (int y = r.top; y < r.bottom; ++y) {
      int run = 0;
      for (int x = r.left; x < r.right; ++x) {
        run = Dark(x, y) ? run + 1 : 0;
        best = std::max(best, run);
      }
    }
    return best;
  }

  cairo_surface_t* m_surface = nullptr;
  std::unique_ptr<OoDeviceContext> m_device;
  OoDC m_dc;
  OoGridLayout m_layout;
  OoFontSpec m_font;
};

}  // namespace

TEST_F(GraphicStreamTest, ScreenCellIsFilledWithGreyGridLines) {
  Make(false);
  auto stream = Stream(OoRect{0, 0, 5, 3});
  stream->SetBackColor(kYellow);
  stream->WriteText("", -1, -1);
  EXPECT_EQ(At(50, 5), kYellow);
  // The right edge x = 100 - 1 and the bottom edge y = 20 - 1.
  EXPECT_EQ(At(99, 10), kGrid);
  EXPECT_EQ(At(50, 19), kGrid);
}

TEST_F(GraphicStreamTest, PrinterKeepsThePageAndClipsText) {
  Make(true);
  auto stream = Stream(OoRect{0, 0, 5, 3});
  stream->SetBackColor(kYellow);
  stream->WriteText(std::string(40, 'W'), -1, -1);
  EXPECT_EQ(At(50, 5), kWhite);
  EXPECT_EQ(At(99, 10), kBlack);
  EXPECT_TRUE(AnyDark(OoRect{0, 0, 98, 19}));
  // Nothing right of the cell's last pixel column 99.
  EXPECT_FALSE(AnyDark(OoRect{100, 0, 500, 60}));
}

TEST_F(GraphicStreamTest, ScreenTextIsNotClipped) {
  Make(false);
  auto stream = Stream(OoRect{0, 0, 5, 3});
  stream->SetBackColor(kWhite);
  stream->WriteText(std::string(40, 'W'), -1, -1);
  EXPECT_TRUE(AnyDark(OoRect{100, 0, 500, 19}));
}

TEST_F(GraphicStreamTest, ComparisonSignsSitInTheirBoxes) {
  Make(false);
  m_dc.SetFont(m_font);
  const int w = m_dc.BackEnd().GetTextExtent("<").width;
  const int box = 2 * w + 2;
  ASSERT_GT(w, 0);
  auto stream = Stream(OoRect{0, 0, 5, 3});
  stream->SetBackColor(kWhite);
  // Low limit: an underlined "<" in the box at the right edge of cell (0, 0).
  stream->WriteText("", 1088, -1);
  const OoRect rightBox{100 - box, 0, 98, 19};
  EXPECT_TRUE(AnyDark(rightBox));
  EXPECT_FALSE(AnyDark(OoRect{1, 0, 100 - box - 1, 18}));
  // The underline: a horizontal run at least as long as the sign is wide
  // (a bare "<" has none).
  EXPECT_GE(LongestDarkRun(rightBox), w - 1);
  // Total: "=" in the box at the left edge of cell (1, 0).
  stream->SkipCell();
  stream->WriteText("", 1091, -1);
  const OoRect leftBox{100, 0, 100 + box, 18};
  EXPECT_TRUE(AnyDark(leftBox));
  EXPECT_FALSE(AnyDark(OoRect{100 + box + 1, 0, 198, 18}));
}

TEST_F(GraphicStreamTest, ScrolledOutFrozenColumnIsSkipped) {
  Make(false, 6);
  m_layout.columns.SetFrozen(true, 1);
  m_layout.columns.SetScrollPos(1);
  ASSERT_TRUE(m_layout.columns.IsScrolledOut(1));
  auto stream = Stream(OoRect{1, 0, 2, 1});
  stream->SetBackColor(kYellow);
  stream->WriteText("x", -1, -1);
  stream->WriteEmptyCell(false);
  EXPECT_FALSE(AnyOf(kYellow, OoRect{0, 0, 500, 60}));
  EXPECT_FALSE(AnyOf(kGrid, OoRect{0, 0, 500, 60}));
}

TEST_F(GraphicStreamTest, OptionFlagWithoutGridLinesDrawsBottomEdgesOnly) {
  Make(false);
  auto stream = Stream(OoRect{0, 0, 5, 3});
  stream->SetGridLines(false);
  stream->SetOptionFlag(true);
  stream->WriteEmptyCell(false);
  EXPECT_EQ(At(50, 19), kGrid);
  EXPECT_EQ(At(99, 10), kWhite);
}

TEST_F(GraphicStreamTest, ShortRowIsCompletedWithFramedEmptyCells) {
  Make(false);
  auto stream = Stream(OoRect{0, 0, 5, 1});
  stream->SetBackColor(kWhite);
  stream->BeginRow();
  stream->WriteTextCell("a", -1, -1);
  stream->WriteTextCell("b", -1, -1);
  stream->EndRow();
  // Cells 2, 3 and 4 (up to the last visible column) got their right edges.
  for (int x : {299, 399, 499}) EXPECT_EQ(At(x, 10), kGrid) << x;
}

TEST_F(GraphicStreamTest, SpanningLineStartsAtColumnZero) {
  // Not scrolled: the left-aligned title's ink is at the left of the window.
  Make(false, 10);
  {
    auto stream = Stream(OoRect{0, 0, 10, 3});
    stream->SetBackColor(kYellow);
    stream->SetAlignment(OoCellFormat::kAlignLeft);
    stream->WriteSpanText("WWWW", -1, -1);
  }
  EXPECT_TRUE(AnyDark(OoRect{0, 0, 60, 20}));
  EXPECT_EQ(At(450, 5), kYellow);
}

TEST_F(GraphicStreamTest, SpanningLineOnAGridScrolledRightStartsLeftOfTheWindow) {
  Make(false, 10);
  m_layout.columns.SetFirst(2);
  m_layout.SetLayout(m_layout.bounds, m_layout.bounds, 0, 0, true, 0);
  ASSERT_EQ(m_layout.columns.first, 2);
  auto stream = Stream(OoRect{0, 0, 10, 3});
  stream->SetBackColor(kYellow);
  stream->SetAlignment(OoCellFormat::kAlignLeft);
  // The title row: pending line text drawn when the row ends.
  stream->BeginRow();
  stream->SetLineText(true, "WWWW", -1, -1);
  stream->EndRow();
  // It starts at x = -200, so its ink is out of view, while the fill still
  // reaches the last visible column.
  EXPECT_FALSE(AnyDark(OoRect{0, 0, 60, 19}));
  EXPECT_EQ(At(5, 5), kYellow);
  EXPECT_EQ(At(495, 5), kYellow);
}

TEST_F(GraphicStreamTest, SpanningLineIsNotPrintedOnPagesWithoutColumnZero) {
  Make(true, 10);
  m_layout.columns.SetFirst(2);
  m_layout.SetLayout(m_layout.bounds, m_layout.bounds, 0, 0, true, 0);
  auto stream = Stream(OoRect{0, 0, 10, 3});
  stream->SetBackColor(kYellow);
  stream->WriteSpanText("WWWW", -1, -1);
  EXPECT_FALSE(AnyOf(kYellow, OoRect{0, 0, 500, 60}));
  EXPECT_FALSE(AnyDark(OoRect{0, 0, 500, 20}));
}

TEST_F(GraphicStreamTest, SelectedCellsAreShaded) {
  Make(false);
  auto stream = Stream(OoRect{0, 0, 5, 3}, OoRect{1, 0, 2, 1});
  stream->SetBackColor(kYellow);
  stream->WriteTextCell("", -1, -1);
  stream->WriteTextCell("", -1, -1);
  // Cell (0, 0) is plain, cell (1, 0) lies in the selection.
  EXPECT_EQ(At(50, 5), kYellow);
  EXPECT_NE(At(150, 5), kYellow);
  EXPECT_NE(At(150, 5), kWhite);
}
