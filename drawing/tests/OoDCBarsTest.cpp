// The bar panel and the bars on the drawing facade: what they ask of the
// back end, and the pixels the raster back end paints.
#include "drawing/dc/OoClientDC.h"
#include "drawing/dc/OoDC.h"
#include "drawing/dc/OoDeviceContext.h"
#include "drawing/tests/GraphicTestOwner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const OoColor kGrey(200, 200, 200);
const OoColor kRed(255, 0, 0);
const OoColor kBlue(0, 0, 255);

std::string Fill(const char* rect, OoColor color) {
  return std::string("Fill ") + rect + " " + std::to_string(color.Value());
}

TEST(OoDCBars, GridPanelDrawsALineAtEachInnerDivision) {
  struct Case {
    OoRect rect;
    int divisions;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // 2000 + k * 7040 / 4: 3760, 5520, 7280.
      {{2000, 2005, 9040, 7035},
       4,
       {"MoveTo (3760,2005)", "LineTo (3760,7035)", "MoveTo (5520,2005)", "LineTo (5520,7035)", "MoveTo (7280,2005)",
        "LineTo (7280,7035)"}},
      // 10 * 1 / 3 = 3.33 and 10 * 2 / 3 = 6.67, both truncated.
      {{0, 0, 10, 5}, 3, {"MoveTo (3,0)", "LineTo (3,5)", "MoveTo (6,0)", "LineTo (6,5)"}},
      {{0, 0, 10, 5}, 2, {}},  // fewer than three divisions: the fill alone
  };
  for (const Case& c : cases) {
    std::vector<std::string> log;
    int deletions = 0;
    auto dc = drawingtest::MakeLoggingDC(log, deletions);
    dc->FillGridPanel(c.rect, kGrey, c.divisions);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "Fill (" + std::to_string(c.rect.left) + "," + std::to_string(c.rect.top) + "," +
                          std::to_string(c.rect.right) + "," + std::to_string(c.rect.bottom) + ") " +
                          std::to_string(kGrey.Value()));
    EXPECT_EQ(std::vector<std::string>(log.begin() + 1, log.end()), c.lines) << c.divisions;
  }
}

TEST(OoDCBars, OnlyASelectedVerticalBarIsMarked) {
  struct Case {
    OoRect rect;
    bool horizontal;
    bool selected;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      // A quarter of 40 in at the sides; min(10, 100 / 4) at top and bottom.
      {{0, 0, 40, 100}, false, true, {Fill("(0,0,40,100)", kRed), Fill("(10,10,30,90)", kBlue)}},
      // Wider than high: min(25, 20 / 4 = 5) at top and bottom.
      {{0, 0, 100, 20}, false, true, {Fill("(0,0,100,20)", kRed), Fill("(25,5,75,15)", kBlue)}},
      {{0, 0, 40, 100}, false, false, {Fill("(0,0,40,100)", kRed)}},
      {{0, 0, 40, 100}, true, true, {Fill("(0,0,40,100)", kRed)}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> log;
    int deletions = 0;
    auto dc = drawingtest::MakeLoggingDC(log, deletions);
    dc->DrawBar(c.rect, kRed, kBlue, c.horizontal, c.selected);
    EXPECT_EQ(log, c.log);
  }
}

TEST(OoDCBars, RasterBackEndPaintsThePanelTheBarAndItsMark) {
  OoClientDC dc(OoSize{100, 100});
  dc.BackEnd().SetPenColor(OoColor(0, 0, 0));
  dc.FillGridPanel({0, 0, 100, 50}, kGrey, 4);
  dc.DrawBar({40, 60, 80, 100}, kRed, kBlue, false, true);
  const auto pixel = [&](int x, int y) { return dc.GetDeviceContext().GetPixel(x, y); };
  EXPECT_EQ(pixel(10, 10), kGrey);             // the panel
  EXPECT_EQ(pixel(25, 10), OoColor(0, 0, 0));  // the first grid line, at 100 / 4
  EXPECT_EQ(pixel(42, 62), kRed);              // the bar outside its mark
  EXPECT_EQ(pixel(60, 80), kBlue);             // the mark, (50, 70) to (70, 90)
}

}  // namespace
