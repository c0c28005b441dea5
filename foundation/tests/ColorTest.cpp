/*
 * Checks the colour value type, the standard palette and the ramps that turn a number from 0 to 1
 * into a colour. Blends and ramps work channel by channel and drop fractions toward zero, which is
 * why many expected channels are 127 or 128. Several functions read drawing settings and a system
 * colour provider that are shared by the whole program. The fixture puts these back around each
 * test, so a test that uses them has to go through it.
 */
#include "foundation/values/OoColor.h"
#include "foundation/runtime/OoDrawingColors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const OoColor kBlack(0, 0, 0);
const OoColor kWhite(255, 255, 255);
const OoColor kRed(255, 0, 0);
const OoColor kGreen(0, 255, 0);
const OoColor kBlue(0, 0, 255);

// Every test starts and ends with the drawing settings as before any load.
class ColorTest : public testing::Test {
 protected:
  ColorTest() { ResetDrawingSettings(); }
  // Runs even when a test body ends early, so changed settings or an installed provider do not
  // reach the next test.
  ~ColorTest() override {
    ResetDrawingSettings();
    SetSystemColorProvider(nullptr);
  }
};

TEST_F(ColorTest, LayoutAndChannels) {
  EXPECT_EQ(OoColor().Value(), 0u);
  // Red is the lowest byte and blue the highest of the three, so a value written in hex reads
  // blue, green, red.
  EXPECT_EQ(OoColor(0x56, 0x34, 0x12).Value(), 0x123456u);
  const OoColor c(0x123456u);
  EXPECT_EQ(c.Red(), 86);
  EXPECT_EQ(c.Green(), 52);
  EXPECT_EQ(c.Blue(), 18);
  EXPECT_EQ(OoColor::None().ToInt(), -1);
  EXPECT_TRUE(OoColor::FromInt(-1).IsNone());
  EXPECT_EQ(OoColor::None().Blue(), 65535);  // bits 16-31
}

TEST_F(ColorTest, StandardPaletteAndNames) {
  struct Row {
    int index;
    std::uint32_t value;
    const char* name;
  };
  // The values are in blue, green, red order: 0x0000FF is red and 0xFF0000 is blue.
  const Row rows[] = {
      {1, 0x000000, "black"}, {2, 0x808080, "gray"},       {3, 0xC0C0C0, "lightgray"}, {4, 0xFFFFFF, "white"},
      {5, 0x0000FF, "red"},   {6, 0x8080FF, "lightred"},   {7, 0x00FF00, "green"},     {8, 0x80FF80, "lightgreen"},
      {9, 0xFF0000, "blue"},  {10, 0xFF8080, "lightblue"}, {11, 0x00FFFF, "yellow"},   {12, 0xFF00FF, "magenta"},
      {13, 0xFFFF00, "cyan"}, {14, 0x000080, "maroon"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(StandardColor(row.index).Value(), row.value) << row.index;
    EXPECT_EQ(ColorName(StandardColor(row.index)), row.name) << row.index;
  }
  // Index 0 means no colour, while an index outside the table gives black.
  EXPECT_TRUE(StandardColor(0).IsNone());
  EXPECT_EQ(StandardColor(15), kBlack);
  EXPECT_EQ(StandardColor(-1), kBlack);
  EXPECT_EQ(ColorName(OoColor(0x123456u)), "R: 86 G: 52 B: 18");
  EXPECT_EQ(ColorName(OoColor(10, 20, 30)), "R: 10 G: 20 B: 30");
  // With no colour all bits are set, and blue is read from the upper 16 bits without being cut to
  // a byte, so the name shows 65535.
  EXPECT_EQ(ColorName(OoColor::None()), "R: 255 G: 255 B: 65535");
}

TEST_F(ColorTest, AverageRoundsDown) {
  OoColor c(10, 20, 30);
  c.Average(OoColor(21, 41, 255));
  // The exact means are 15.5, 30.5 and 142.5; the halves are dropped.
  EXPECT_EQ(c, OoColor(15, 30, 142));
}

TEST_F(ColorTest, BlendTruncatesTowardZero) {
  struct Case {
    OoColor from, to;
    double t;
    OoColor expected;
  };
  // Each channel moves by the truncated step: from 200 toward 100 by a third is 200 + trunc(-33.3)
  // = 167, where rounding down would give 166. With t = 2, red would reach 310 and is held at 255,
  // and green would reach -100 and is held at 0. A t that is not a number leaves the colour alone.
  const Case cases[] = {
      {kBlack, kWhite, 0.5, OoColor(127, 127, 127)},
      {OoColor(200, 200, 200), OoColor(100, 100, 100), 1.0 / 3.0, OoColor(167, 167, 167)},
      {OoColor(100, 0, 0), OoColor(200, 0, 0), -0.5, OoColor(50, 0, 0)},  // t not clamped
      {OoColor(10, 20, 30), OoColor(50, 60, 70), 0.0, OoColor(10, 20, 30)},
      {OoColor(10, 20, 30), OoColor(50, 60, 70), 1.0, OoColor(50, 60, 70)},
      // Extrapolation stops at the end of a channel instead of wrapping round.
      {OoColor(200, 100, 0), OoColor(255, 0, 0), 2.0, OoColor(255, 0, 0)},
      {OoColor(10, 20, 30), kWhite, std::numeric_limits<double>::quiet_NaN(), OoColor(10, 20, 30)},
  };
  for (const Case& c : cases) {
    OoColor color = c.from;
    // Blend changes the colour in place and also returns the result, so both are compared.
    EXPECT_EQ(color.Blend(c.to, c.t), c.expected) << c.t;
    EXPECT_EQ(color, c.expected);
  }
}

TEST_F(ColorTest, UnitVectorIsBlueFirst) {
  // Channels are divided by 255, so the blue 51 becomes 0.2.
  const std::array<double, 3> v = ColorToUnitVector(OoColor(255, 0, 51));
  EXPECT_DOUBLE_EQ(v[0], 0.2);
  EXPECT_DOUBLE_EQ(v[1], 0.0);
  EXPECT_DOUBLE_EQ(v[2], 1.0);
}

TEST_F(ColorTest, InterfaceElementColors) {
  // Element 3 and numbers outside 0 to 13 are black when no provider is installed.
  EXPECT_EQ(UiElementColor(3), kBlack);
  EXPECT_EQ(UiElementColor(14), kBlack);
  EXPECT_EQ(UiElementColor(-1), kBlack);
  EXPECT_EQ(UiElementColor(5), WindowColor());
  EXPECT_EQ(UiElementColor(8), WindowTextColor());
  EXPECT_EQ(WindowColor(), kWhite);
  EXPECT_EQ(WindowTextColor(), kBlack);

  // With a provider installed, each element asks for its system colour.
  SetSystemColorProvider([](int id) { return OoColor(static_cast<std::uint8_t>(id), 1, 2); });
  // The provider puts the id it was asked for into the red channel, so the result shows which
  // system colour each element uses. -1 marks the element that stays black even with a provider.
  const int expectedIds[] = {20, 15, 16, -1, 18, 5, 5, 6, 8, 15, 18, 13, 14, 17};
  for (int i = 0; i < 14; ++i) {
    const OoColor expected = expectedIds[i] < 0 ? kBlack : OoColor(static_cast<std::uint8_t>(expectedIds[i]), 1, 2);
    EXPECT_EQ(UiElementColor(i), expected) << i;
  }
  SetSystemColorProvider(nullptr);
  // Removing the provider brings the built-in colours back.
  EXPECT_EQ(UiElementColor(0), kWhite);
}

TEST_F(ColorTest, LinearRamp) {
  EXPECT_EQ(LinearColorRamp(0.5, kBlack, kWhite).Value(), 0x7F7F7Fu);
  // Positions outside 0 to 1 take the nearer end colour and are not extrapolated, unlike in Blend.
  EXPECT_EQ(LinearColorRamp(-0.1, kRed, kBlue), kRed);
  EXPECT_EQ(LinearColorRamp(0.0, kRed, kBlue), kRed);
  EXPECT_EQ(LinearColorRamp(1.0, kRed, kBlue), kBlue);
  EXPECT_EQ(LinearColorRamp(1.5, kRed, kBlue), kBlue);
  // Red falls 255 -> 128 (255 + trunc(-127.5)), blue rises to 127.
  EXPECT_EQ(LinearColorRamp(0.5, kRed, kBlue), OoColor(128, 0, 127));
}

TEST_F(ColorTest, PeakRampPassesThroughTheChannelMaximum) {
  // Each channel climbs to the larger of its two end values by the middle and only then falls. At
  // 0.5 red and blue are both 255, where the linear ramp has about half of each. At 0.25 red is
  // still full and blue is at trunc(127.5) = 127.
  EXPECT_EQ(PeakColorRamp(0.5, kRed, kBlue).Value(), 0xFF00FFu);
  EXPECT_EQ(PeakColorRamp(0.25, kRed, kBlue), OoColor(255, 0, 127));
  EXPECT_EQ(PeakColorRamp(0.75, kRed, kBlue), OoColor(128, 0, 255));
  EXPECT_EQ(PeakColorRamp(0.0, kRed, kBlue), kRed);
  EXPECT_EQ(PeakColorRamp(1.0, kRed, kBlue), kBlue);
  EXPECT_EQ(PeakColorRamp(-2.0, kRed, kBlue), kRed);
  EXPECT_EQ(PeakColorRamp(3.0, kRed, kBlue), kBlue);
}

TEST_F(ColorTest, ThreeColorRamp) {
  EXPECT_EQ(ThreeColorRamp(0.0, kBlue, kGreen, kRed), kBlue);
  EXPECT_EQ(ThreeColorRamp(-1.0, kBlue, kGreen, kRed), kBlue);
  // Each half runs like a peak ramp between its two colours, so a quarter of the way gives full
  // blue and full green, not half of each.
  EXPECT_EQ(ThreeColorRamp(0.25, kBlue, kGreen, kRed).Value(), 0xFFFF00u);  // cyan
  EXPECT_EQ(ThreeColorRamp(0.5, kBlue, kGreen, kRed), kGreen);
  EXPECT_EQ(ThreeColorRamp(0.75, kBlue, kGreen, kRed).Value(), 0x00FFFFu);  // yellow
  EXPECT_EQ(ThreeColorRamp(1.0, kBlue, kGreen, kRed), kRed);
  EXPECT_EQ(ThreeColorRamp(1.01, kBlue, kGreen, kRed), kRed);
}

TEST_F(ColorTest, RampColorFollowsTheRampMode) {
  // Before any load: low blue, middle green, high red, three colours.
  EXPECT_EQ(GetColorRampMode(), 3);
  EXPECT_EQ(RampColor(0.0), kBlue);
  EXPECT_EQ(RampColor(0.5), kGreen);
  EXPECT_EQ(RampColor(1.0), kRed);

  SetColorRampMode(1);
  // Mode 1 is the linear ramp from the low to the high colour: red rises to 127 and blue falls to
  // 255 - 127 = 128. Mode 2 is the peak ramp and mode 3 the three-colour one.
  EXPECT_EQ(RampColor(0.5), OoColor(127, 0, 128));
  SetColorRampMode(2);
  EXPECT_EQ(RampColor(0.5).Value(), 0xFF00FFu);
  // A mode outside 1 to 3 gives white for each position, even beyond the ends.
  for (int mode : {0, 4, 7, -1}) {
    SetColorRampMode(mode);
    for (double x : {-1.0, 0.0, 0.3, 0.5, 1.0, 2.0}) EXPECT_EQ(RampColor(x), kWhite) << mode;
  }

  // SetDrawingColors takes the whole set, so the current one is read first and just the changed
  // members are overwritten.
  OoDrawingColors colors = GetDrawingColors();
  colors.lowShading = kBlack;
  colors.highShading = kWhite;
  SetDrawingColors(colors);
  SetColorRampMode(1);
  EXPECT_EQ(RampColor(0.5).Value(), 0x7F7F7Fu);
}

TEST_F(ColorTest, SolidShadingRamp) {
  const OoColor solid(128, 128, 128);
  EXPECT_EQ(GetSolidShadingColor(), solid);
  // Two linear halves meet at the solid colour: white to solid below 0.5, solid to black above it.
  EXPECT_EQ(SolidShadingRamp(0.0), kWhite);
  EXPECT_EQ(SolidShadingRamp(0.5), solid);
  EXPECT_EQ(SolidShadingRamp(1.0), kBlack);
  EXPECT_EQ(SolidShadingRamp(0.25), OoColor(191, 191, 191));  // 128 + trunc(127 * 0.5)
  EXPECT_EQ(SolidShadingRamp(0.75), OoColor(64, 64, 64));     // 128 + trunc(-128 * 0.5)
  EXPECT_EQ(SolidShadingRamp(-3.0), kWhite);
  EXPECT_EQ(SolidShadingRamp(7.0), kBlack);

  OoDrawingColors colors = GetDrawingColors();
  colors.solidShading = OoColor(10, 200, 40);
  SetDrawingColors(colors);
  EXPECT_EQ(SolidShadingRamp(0.5), OoColor(10, 200, 40));
}

TEST_F(ColorTest, DrawingColorsBeforeAnyLoad) {
  const OoDrawingColors c = GetDrawingColors();
  EXPECT_EQ(c.lowShading, kBlue);
  EXPECT_EQ(c.midShading, kGreen);
  EXPECT_EQ(c.highShading, kRed);
  EXPECT_EQ(c.lowGridShading, kBlue);
  EXPECT_EQ(c.highGridShading, kRed);
  EXPECT_EQ(c.designPoint, kRed);
  EXPECT_EQ(c.missingPoint, OoColor(128, 128, 128));
  EXPECT_EQ(c.ignoredPoint, OoColor(180, 0, 0));
  EXPECT_EQ(c.verificationPoint, OoColor(128, 128, 128));
  EXPECT_EQ(c.subsurfaceTint, OoColor(255, 184, 184));
  EXPECT_EQ(c.highlightedCell, kBlue);
  EXPECT_EQ(c.solidShading, OoColor(128, 128, 128));
  EXPECT_EQ(c.transparencyPercent, 12.5);
  EXPECT_TRUE(GetGradientFillDisplay());
  EXPECT_FALSE(GetGradientFillExport());
}

TEST_F(ColorTest, DrawingSettingsRoundTrip) {
  OoDrawingColors c;
  c.designPoint = OoColor(1, 2, 3);
  // No colour is a value of its own and has to come back as such, not as black.
  c.highlightedCell = OoColor::None();
  c.transparencyPercent = 40.0;
  SetDrawingColors(c);
  EXPECT_EQ(GetDrawingColors(), c);
  // The first switch is for display and the second for export. They are set apart from the
  // colours, but ResetDrawingSettings restores both groups.
  SetGradientFillSwitches(false, true);
  EXPECT_FALSE(GetGradientFillDisplay());
  EXPECT_TRUE(GetGradientFillExport());
  ResetDrawingSettings();
  EXPECT_EQ(GetDrawingColors(), OoDrawingColors{});
  EXPECT_TRUE(GetGradientFillDisplay());
}

}  // namespace
