/*
 * Draws through the raster back end into small images and checks the result pixel by pixel, or by
 * the values the calls answer. A canvas owns the client drawing context, hands out its back end
 * for drawing and reads colours back from the device context beneath, so both work on the same
 * surface. The fixture resets the drawing settings and the dotted-line phase around each test,
 * because both outlive a single canvas. Tests that measure text first set the font, then select
 * it, then measure, since the extent comes from the font last selected.
 */
#include "drawing/dc/MFCDC.h"

#include "drawing/dc/OoClientDC.h"
#include "drawing/dc/OoDeviceContext.h"
#include "foundation/runtime/OoDrawingColors.h"
#include "foundation/text/RichText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

namespace {

// A white client area of the size, drawn on through the raster back end.
struct Canvas {
  explicit Canvas(int width, int height) : dc(OoSize{width, height}) {}
  // The cast is unchecked: it holds only while a context built from a size has an MFCDC as its
  // back end. The reference ends with the canvas.
  MFCDC& Back() { return static_cast<MFCDC&>(dc.BackEnd()); }
  OoColor Pixel(int x, int y) const { return dc.GetDeviceContext().GetPixel(x, y); }
  OoClientDC dc;
};

const OoColor kWhite(255, 255, 255);
const OoColor kBlack(0, 0, 0);
const OoColor kRed(255, 0, 0);

// Gradient and translucency settings back to their start after each test.
class MFCDCTest : public ::testing::Test {
 protected:
  // Resetting before as well as after a test covers settings left by code that ran outside this
  // fixture.
  void SetUp() override {
    ResetDrawingSettings();
    MFCDC::ResetDottedLineToggle();
  }
  void TearDown() override {
    ResetDrawingSettings();
    MFCDC::ResetDottedLineToggle();
  }
};

TEST_F(MFCDCTest, SamePenColourMakesNoPenButSameWidthDoes) {
  Canvas canvas(4, 4);
  MFCDC& back = canvas.Back();
  back.SetPenColor(kRed);
  // One pen after the first colour: opening the canvas counted none.
  const int made = back.GetPensMade();
  EXPECT_EQ(made, 1);
  back.SetPenColor(kRed);
  EXPECT_EQ(back.GetPensMade(), made);
  // The width asked for and the answer are both 1, yet the count goes from 1 to 2: unlike the
  // colour, the width is not compared with the pen in use.
  EXPECT_EQ(back.SetPenWidth(1), 1);
  EXPECT_EQ(back.GetPensMade(), made + 1);
}

TEST_F(MFCDCTest, HollowBrushDrawsOnlyTheOutline) {
  Canvas canvas(10, 10);
  MFCDC& back = canvas.Back();
  // A red ground makes the inside tell: a brush that painted anything but red would show in the
  // loop below.
  back.FillRect({0, 0, 10, 10}, kRed);
  back.SetPenColor(kBlack);
  back.SetBrushColor(OoColor::None());
  back.Rectangle(1, 1, 8, 8);
  // The outline on pixels 1 and 7 (right and bottom left out), the inside
  // and outside still red.
  EXPECT_EQ(canvas.Pixel(1, 1), kBlack);
  EXPECT_EQ(canvas.Pixel(7, 4), kBlack);
  EXPECT_EQ(canvas.Pixel(4, 7), kBlack);
  // Column 8 is the right edge given to Rectangle, which is left out, so it keeps the ground.
  EXPECT_EQ(canvas.Pixel(8, 4), kRed);
  for (int y = 2; y < 7; ++y) {
    for (int x = 2; x < 7; ++x) EXPECT_EQ(canvas.Pixel(x, y), kRed) << x << "," << y;
  }
}

TEST_F(MFCDCTest, SetRopAnswersTheModeBefore) {
  Canvas canvas(2, 2);
  MFCDC& back = canvas.Back();
  // Each expected answer is the mode set by the call before, so the order of these calls matters.
  // A new back end starts with kRopCopy.
  EXPECT_EQ(back.SetRop(kRopNotXor), kRopCopy);
  EXPECT_EQ(back.SetRop(kRopCopy), kRopNotXor);
  EXPECT_EQ(back.SetRop(kRopXor), kRopCopy);
  // An unknown code changes nothing.
  EXPECT_EQ(back.SetRop(9), kRopXor);
  // The answer is still kRopXor, so the refused 9 was not stored in between.
  EXPECT_EQ(back.SetRop(kRopInvert), kRopXor);
}

// Bands k × 255 / 4 for k = 0..3, truncated: 0, 63, 127, 191.
TEST_F(MFCDCTest, GradientWithoutGradientFillsIsBandsOfWholeColours) {
  // With both switches off the gradient has to be built from plain filled bands.
  SetGradientFillSwitches(false, false);
  Canvas canvas(4, 1);
  // Four pixels across make one band a pixel, so k is the same as x. The last band stops at 191:
  // the end colour itself is not reached.
  canvas.Back().GradientRect({0, 0, 4, 1}, kBlack, kWhite, true);
  const int expected[] = {0, 63, 127, 191};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(canvas.Pixel(x, 0), OoColor(expected[x], expected[x], expected[x])) << x;
}

TEST_F(MFCDCTest, DottedLinesCarryTheAlternationOn) {
  Canvas canvas(4, 2);
  MFCDC& back = canvas.Back();
  back.SetPenColor(kBlack);
  // Three pixels are visited, 0 to 2, painted, skipped, painted. The odd length matters: the next
  // line then starts on a skipped pixel, while after an even length both lines would start alike.
  back.DottedLine(0, 0, 3, 0);
  back.DottedLine(0, 1, 3, 1);
  const bool first[] = {true, false, true, false};
  // Pixel 3 is white in both rows because it is the end point, not because of the alternation.
  const bool second[] = {false, true, false, false};
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(canvas.Pixel(x, 0) == kBlack, first[x]) << x;
    EXPECT_EQ(canvas.Pixel(x, 1) == kBlack, second[x]) << x;
  }
}

// Alpha floor(12.5 × 255 / 100) = 31 of (0, 0, 160) over white:
// red and green 255 × 224 / 255 = 224, blue (160 × 31 + 255 × 224) / 255
// = 243.45.
TEST_F(MFCDCTest, TranslucentRectBlendsTheHighlightColour) {
  EXPECT_EQ(MFCDC::TranslucentAlpha(12.5), 31);
  // Percentages outside 0 to 100 are not clamped: 150 and -1 both give 51, the alpha of 20
  // percent, while 100 itself is still taken as it is.
  EXPECT_EQ(MFCDC::TranslucentAlpha(150), 51);
  EXPECT_EQ(MFCDC::TranslucentAlpha(-1), 51);
  EXPECT_EQ(MFCDC::TranslucentAlpha(100), 255);
  OoDrawingColors colors;
  EXPECT_EQ(colors.highlightedCell, OoColor(0, 0, 255));
  // With the default blue of 255 the blue channel would stay 255 over white and show nothing of
  // the blend; 160 makes it move.
  colors.highlightedCell = OoColor(0, 0, 160);
  SetDrawingColors(colors);
  Canvas canvas(4, 4);
  canvas.Back().TranslucentRect({0, 0, 2, 2});
  const OoColor blended = canvas.Pixel(1, 1);
  // One step of tolerance allows for rounding in the blend, as the exact blue is a fraction.
  EXPECT_NEAR(blended.Red(), 224, 1);
  EXPECT_NEAR(blended.Green(), 224, 1);
  EXPECT_NEAR(blended.Blue(), 243, 1);
  EXPECT_EQ(canvas.Pixel(2, 2), kWhite);
}

TEST_F(MFCDCTest, RadialPointsAndScaleRatio) {
  // The centre is (50, 25) and the half sizes are 50 and 25. Angle 0 points right to (100, 25); a
  // quarter turn points up, and as y grows downwards that is 25 - 25 = 0.
  EXPECT_EQ(MFCDC::RadialPoint({0, 0, 100, 50}, 0), (OoPoint{100, 25}));
  EXPECT_EQ(MFCDC::RadialPoint({0, 0, 100, 50}, std::numbers::pi / 2), (OoPoint{50, 0}));
  Canvas canvas(4, 4);
  MFCDC& back = canvas.Back();
  EXPECT_DOUBLE_EQ(back.GetScaleRatio(), 1.0);
  back.SetMapMode(1);
  back.SetWindow({0, 0, 10000, 10000});
  back.SetViewport({0, 0, 2000, 1000});
  // (2000 / 1000) × (10000 / 10000).
  EXPECT_DOUBLE_EQ(back.GetScaleRatio(), 2.0);
  EXPECT_EQ(back.GetWindow(), (OoRect{0, 0, 10000, 10000}));
  EXPECT_EQ(back.GetViewport(), (OoRect{0, 0, 2000, 1000}));
  // The ratio is 1 again although no call here puts the window and viewport back: they count only
  // in the mapped mode.
  back.SetMapMode(0);
  EXPECT_DOUBLE_EQ(back.GetScaleRatio(), 1.0);
}

// Logical 0..10000 over 100 pixels: logical 2500 is pixel 25.
TEST_F(MFCDCTest, MappedDrawingLandsOnScaledPixels) {
  Canvas canvas(100, 100);
  MFCDC& back = canvas.Back();
  back.SetMapMode(1);
  back.SetWindow({0, 0, 10000, 10000});
  back.SetViewport({0, 0, 100, 100});
  // One pixel is 100 logical units, so the right and bottom edges at 5000 fall on pixel 50, which
  // is left out; 49 is the last one painted.
  back.FillRect({2500, 2500, 5000, 5000}, kRed);
  EXPECT_EQ(canvas.Pixel(25, 25), kRed);
  EXPECT_EQ(canvas.Pixel(49, 49), kRed);
  EXPECT_EQ(canvas.Pixel(50, 50), kWhite);
  EXPECT_EQ(canvas.Pixel(24, 30), kWhite);
}

TEST_F(MFCDCTest, XorLineTwiceRestoresEveryPixel) {
  Canvas canvas(20, 20);
  MFCDC& back = canvas.Back();
  for (int y = 0; y < 20; ++y) {
    // Each row gets its own colour, so a pixel restored from the wrong row would show. The largest
    // red is 19 × 12 = 228, which still fits a byte.
    back.FillRect({0, y, 20, y + 1},
                  OoColor(static_cast<std::uint8_t>(y * 12), 40, static_cast<std::uint8_t>(200 - y)));
  }
  std::vector<OoColor> before;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) before.push_back(canvas.Pixel(x, y));
  }
  back.SetPenColor(kBlack);
  back.SetRop(kRopXor);
  // The second pass must hit exactly the pixels of the first to cancel it. The check after the
  // first pass keeps the test from succeeding when nothing is drawn at all.
  for (int pass = 0; pass < 2; ++pass) {
    back.MoveTo(1, 2);
    back.LineTo(18, 15);
    back.MoveTo(3, 10);
    back.LineTo(3, 19);
    if (pass == 0) {
      // Drawn: the first point is inverted.
      EXPECT_NE(canvas.Pixel(1, 2), before[2 * 20 + 1]);
    }
  }
  for (int y = 0; y < 20; ++y) {
    // The index follows the order in which the pixels were pushed, row after row.
    for (int x = 0; x < 20; ++x) EXPECT_EQ(canvas.Pixel(x, y), before[static_cast<std::size_t>(y * 20 + x)]);
  }
}

TEST_F(MFCDCTest, LinesLeaveOutTheirEndPoint) {
  Canvas canvas(6, 3);
  MFCDC& back = canvas.Back();
  back.SetPenColor(kBlack);
  back.MoveTo(0, 1);
  back.LineTo(4, 1);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(canvas.Pixel(x, 1), kBlack) << x;
  EXPECT_EQ(canvas.Pixel(4, 1), kWhite);
  // The rows above and below stay white, so the line is one pixel thick and not smeared over its
  // neighbours.
  EXPECT_EQ(canvas.Pixel(2, 0), kWhite);
  EXPECT_EQ(canvas.Pixel(2, 2), kWhite);
}

TEST_F(MFCDCTest, ClientDCOverAHandedInContextLeavesItAlive) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  cairo_t* context = cairo_create(surface);
  cairo_set_source_rgb(context, 1, 1, 1);
  cairo_paint(context);
  {
    // The context is only borrowed here: the test made it and destroys it at the end. The inner
    // block ends the client context first, so that what follows sees the state it leaves behind.
    OoClientDC dc(context, OoSize{8, 8});
    EXPECT_EQ(dc.BackEnd().GetKind(), kDrawingClient);
    dc.BackEnd().FillRect({2, 2, 4, 4}, kRed);
  }
  EXPECT_EQ(cairo_status(context), CAIRO_STATUS_SUCCESS);
  // Still usable: its own drawing goes on.
  cairo_set_source_rgb(context, 0, 0, 1);
  cairo_rectangle(context, 6, 6, 1, 1);
  cairo_fill(context);
  // Cairo may hold drawing back, so the surface must be flushed before its bytes are read
  // directly.
  cairo_surface_flush(surface);
  const auto* data = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface));
  // The stride is in bytes and a pixel takes 4, so the division gives the step from row to row in
  // pixels. Each word has alpha in its top byte, then red, green and blue.
  const int stride = cairo_image_surface_get_stride(surface) / 4;
  EXPECT_EQ(data[3 * stride + 3], 0xFFFF0000u);
  EXPECT_EQ(data[6 * stride + 6], 0xFF0000FFu);
  EXPECT_EQ(data[0], 0xFFFFFFFFu);
  cairo_destroy(context);
  cairo_surface_destroy(surface);
}

// The window layer's hook hands out a window's context; its release runs
// when the drawing context ends.
TEST_F(MFCDCTest, ClientDCFindsAWindowThroughTheHook) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 5, 5);
  cairo_t* context = cairo_create(surface);
  int released = 0;
  int window = 0;
  // The hook captures locals of this test by reference, so the former hook must be back in place
  // before they go out of scope.
  const ClientContextHook previous = SetClientContextHook([&](void* asked) {
    EXPECT_EQ(asked, &window);
    // The release only counts. It does not destroy the context, which stays with the test.
    return OoWindowPaintContext{context, {5, 5}, [&released] { ++released; }};
  });
  {
    // The pointer serves only as an identity: the hook compares it and does not look behind it.
    OoClientDC dc(static_cast<void*>(&window));
    EXPECT_EQ(dc.GetDeviceContext().GetContext(), context);
  }
  EXPECT_EQ(released, 1);
  SetClientContextHook(previous);
  {
    // Without the test's hook the same window yields no context of its own, and a 1 × 1 one takes
    // its place.
    OoClientDC headless(static_cast<void*>(&window));
    EXPECT_EQ(headless.GetDeviceContext().GetDeviceSize(), (OoSize{1, 1}));
  }
  cairo_destroy(context);
  cairo_surface_destroy(surface);
}

TEST_F(MFCDCTest, TextIsMeasuredInLogicalUnits) {
  Canvas canvas(200, 100);
  MFCDC& back = canvas.Back();
  back.GetFont() = OoFontSpec("Arial", 20, false);
  back.SelectFont(true);
  const OoSize device = back.GetTextExtent("Average Width");
  // Liberation Sans line height 2355 / 2048 em: 22.998 at 20.
  EXPECT_EQ(device.height, 22);
  EXPECT_GT(device.width, 100);
  // Half the pixels per logical unit: twice the logical size.
  back.SetMapMode(1);
  back.SetWindow({0, 0, 400, 200});
  back.SetViewport({0, 0, 200, 100});
  // Height 40 at half a pixel a unit is again 20 pixels, so the same glyphs are measured and only
  // the unit of the answer differs.
  back.GetFont() = OoFontSpec("Arial", 40, false);
  back.SelectFont(true);
  const OoSize logical = back.GetTextExtent("Average Width");
  // A rounding difference of one pixel is worth two logical units.
  EXPECT_NEAR(logical.width, 2 * device.width, 2);
  EXPECT_NEAR(logical.height, 2 * device.height, 2);
}

// TextOut and GetTextExtent use the font selected; DrawText selects the
// current font itself.
TEST_F(MFCDCTest, DrawTextSelectsTheFontTextOutDoesNot) {
  Canvas canvas(200, 60);
  MFCDC& back = canvas.Back();
  back.GetFont() = OoFontSpec("Arial", 10, false);
  back.SelectFont(true);
  const int small = back.GetTextExtent("Wide text").width;
  // The height changes in the current font only; the one selected stays at 10 until something
  // selects again.
  back.GetFont().SetCharHeight(30);
  EXPECT_EQ(back.GetTextExtent("Wide text").width, small);
  back.DrawText("Wide text", {0, 0, 200, 60}, false);
  // The font is three times as high, so asking for more than twice the width leaves room for
  // rounding.
  EXPECT_GT(back.GetTextExtent("Wide text").width, 2 * small);
}

// A text narrower than the rectangle, left-aligned: the rectangle of its
// width, evened by the half widths, about the rectangle's centre.
TEST_F(MFCDCTest, DrawTextCalcRectCentresTheTextsWidth) {
  Canvas canvas(200, 40);
  MFCDC& back = canvas.Back();
  back.GetFont() = OoFontSpec("Arial", 12, false);
  back.SelectFont(true);
  const OoSize text = back.GetTextExtent("Label");
  // A text wider than the rectangle would make the expected rectangle below meaningless, so the
  // test stops here.
  ASSERT_LT(text.width, 200);
  back.SetTextAlign(kAlignLeft, kAlignMiddle);
  // This call both draws the text and answers its rectangle, so the pixels can be held against the
  // answer.
  const OoRect used = back.DrawTextCalcRect("Label", {0, 0, 200, 40});
  // The halves are rounded up: a width of 31 gives 16, and a rectangle 32 wide.
  const int halfWidth = (text.width + 1) / 2;
  const int halfHeight = (text.height + 1) / 2;
  EXPECT_EQ(used, (OoRect{100 - halfWidth, 20 - halfHeight, 100 + halfWidth, 20 + halfHeight}));
  // Drawn inside it.
  int inside = 0;
  int outside = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 200; ++x) {
      const bool dark = canvas.Pixel(x, y).Red() < 128;
      const bool in = x >= used.left && x < used.right && y >= used.top && y < used.bottom;
      (in ? inside : outside) += dark ? 1 : 0;
    }
  }
  EXPECT_GT(inside, 10);
  EXPECT_EQ(outside, 0);
}

// Vertical text answers its extent turned: the width is the line height.
TEST_F(MFCDCTest, VerticalTextExtentIsTurned) {
  Canvas canvas(50, 50);
  MFCDC& back = canvas.Back();
  back.GetFont() = OoFontSpec("Arial", 20, false);
  back.SelectFont(true);
  const OoSize across = back.GetTextExtent("Up");
  // The escapement is in tenths of a degree, so 900 is a quarter turn. It takes effect in the
  // extent only after the font is selected again.
  back.GetFont().SetEscapement(900);
  back.SelectFont(true);
  EXPECT_EQ(back.GetTextExtent("Up"), (OoSize{across.height, across.width}));
}

TEST_F(MFCDCTest, RichTextExtentAddsItsRunsAtTheCellHeight) {
  Canvas canvas(300, 50);
  MFCDC& back = canvas.Back();
  // With the last argument true the size is the whole line height, hence the extent of 16 below;
  // with false a size of 20 measures 22.
  back.GetFont() = OoFontSpec("Arial", 16, true);
  back.SelectFont(true);
  const int plain = back.GetTextExtent("ab").width + back.GetTextExtent("cd").width;
  // The code turns bold on between the runs, so "cd" comes out wider than in the plain sum.
  const OoSize rich = back.GetRichTextExtent("ab" + MakeRichCode(kRichBold, true) + "cd");
  EXPECT_EQ(rich.height, 16);
  EXPECT_GT(rich.width, plain);
  // The style from before is back and selected.
  EXPECT_EQ(back.GetFont().GetStyleBits(), 0);
  // The style bits show only the stored font; measuring again shows that the plain font is
  // selected too.
  EXPECT_EQ(back.GetTextExtent("ab").width + back.GetTextExtent("cd").width, plain);
  back.SetTextColor(kBlack);
  back.SetTextAlign(kAlignLeft, kAlignTop);
  back.DrawRichText("x" + MakeRichCode(kRichSubscript, true) + "2", {0, 0, 300, 50});
  int dark = 0;
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 300; ++x) dark += canvas.Pixel(x, y).Red() < 128 ? 1 : 0;
  }
  EXPECT_GT(dark, 10);
}

TEST_F(MFCDCTest, TextOutDrawsInTheTextColour) {
  Canvas canvas(120, 40);
  MFCDC& back = canvas.Back();
  back.GetFont() = OoFontSpec("Arial", 24, false);
  back.SelectFont(true);
  back.SetTextColor(kBlack);
  back.SetTextAlign(kAlignLeft, kAlignTop);
  // With left and top alignment the text grows right and down from the anchor, which keeps row 0
  // free.
  back.TextOut("HHHH", {2, 2});
  int dark = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 120; ++x) dark += canvas.Pixel(x, y).Red() < 128 ? 1 : 0;
  }
  EXPECT_GT(dark, 50);
  // Nothing above the anchor's row.
  for (int x = 0; x < 120; ++x) EXPECT_EQ(canvas.Pixel(x, 0), kWhite);
}

TEST_F(MFCDCTest, FinishSelectsTheStockObjectsAndForgetsTheTarget) {
  Canvas canvas(4, 4);
  MFCDC& back = canvas.Back();
  back.SetPenColor(kRed);
  back.SetBrushColor(OoColor::None());
  // The device context is held by reference because the back end lets go of it in Finish, and its
  // state is read afterwards.
  OoDeviceContext& device = canvas.dc.GetDeviceContext();
  EXPECT_TRUE(device.State().nullBrush);
  // Finish puts back the black pen and the white brush, which also clears the null brush chosen
  // above.
  back.Finish();
  EXPECT_EQ(back.GetKind(), kDrawingFinished);
  EXPECT_EQ(back.GetHandle(), nullptr);
  EXPECT_FALSE(device.State().nullBrush);
  EXPECT_EQ(device.State().penColor, kBlack);
  EXPECT_EQ(device.State().brushColor, kWhite);
  // Drawing after the end changes nothing.
  back.FillRect({0, 0, 4, 4}, kRed);
  EXPECT_EQ(canvas.Pixel(1, 1), kWhite);
}

// A scene to look at: VQ10_DRAWING_PNG names the file it is written to.
TEST_F(MFCDCTest, DrawsAScene) {
  Canvas canvas(320, 200);
  MFCDC& back = canvas.Back();
  back.SetMapMode(1);
  back.SetWindow({0, 0, 10000, 10000});
  back.SetViewport({0, 0, 320, 200});
  back.GradientRect({0, 0, 10000, 2000}, OoColor(255, 255, 255), OoColor(0, 0, 160), true);
  back.SetPenColor(kBlack);
  back.SetBrushColor(OoColor(255, 200, 0));
  back.Rectangle(500, 2500, 4500, 6000);
  back.SetBrushColor(OoColor(0, 160, 0));
  back.Ellipse(5000, 2500, 9500, 6000);
  back.PieByAngles(500, 6500, 3000, 9800, 0, std::numbers::pi / 2);
  const OoPoint triangle[] = {{4000, 9500}, {6000, 6500}, {8000, 9500}};
  const OoColor corners[] = {kRed, OoColor(0, 255, 0), OoColor(0, 0, 255)};
  // The corners pair with the points by position, so both arrays need the same length.
  back.GradientPolygon(triangle, corners);
  back.SetPenColor(kRed);
  back.DottedLine(0, 6200, 10000, 6200);
  back.GetFont() = OoFontSpec("Arial", 1000, false);
  back.SetTextAlign(kAlignCenter, kAlignMiddle);
  back.DrawText("Tessaryn", {0, 0, 10000, 2000}, false);
  // Drawn last, because it tints what is already there, here part of the triangle.
  back.TranslucentRect({6000, 6500, 9900, 9900});
  if (const char* path = std::getenv("VQ10_DRAWING_PNG")) {
    cairo_surface_write_to_png(canvas.dc.GetDeviceContext().GetSurface(), path);
  }
  // The gradient's white end at the left.
  EXPECT_GE(canvas.Pixel(3, 3).Red(), 245);
  // Three of 320 pixels into the gradient, red has dropped by about 255 × 3 / 320 = 2.4 and blue
  // by less, so 245 leaves a margin.
  EXPECT_GE(canvas.Pixel(3, 3).Blue(), 245);
  // Logical (500, 2500) is pixel 500 × 320 / 10000 = 16 and 2500 × 200 / 10000 = 50, the upper
  // left corner of the rectangle's outline.
  EXPECT_EQ(canvas.Pixel(16, 50), kBlack);
}

}  // namespace
