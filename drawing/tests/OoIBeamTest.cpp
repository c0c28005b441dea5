// Error bars: extents and caps, clamping to the plot, drawing by colour and
// interval kind, picking on the caps, export and the information text.
#include "drawing/elements/OoIBeam.h"
#include "drawing/elements/GraphColors.h"
#include "drawing/scales/TScale.h"
#include "drawing/tests/GraphicTestOwner.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "testsupport/GraphUiRecorder.h"
#include "testsupport/MemoryOutput.h"
#include "xml/OoXmlStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using drawingtest::GraphicTestOwner;

const OoRect kPlot{2000, 1000, 9040, 8040};

// The values 3.0, 2.0 and 1.0 are the high, centre and low ends that the information text prints,
// and -1.0 is its x2. The extents are distances from the anchor, with y growing downwards.
OoIBeam MakeBeam(OoPoint anchor, int first, int second, int colorId = 0, int kind = 0, const OoRect& plot = kPlot) {
  return OoIBeam(anchor, first, second, 3.0, 2.0, 1.0, plot, colorId, -1.0, kind, false, 10);
}

TEST(OoIBeamTest, ExtentsAndCaps) {
  // The second extent smaller: the first goes up.
  const OoIBeam both = MakeBeam({5000, 5000}, 500, 300);
  EXPECT_EQ(both.GetTopY(), 4500);
  EXPECT_EQ(both.GetBottomY(), 5300);
  EXPECT_TRUE(both.HasTopCap());
  EXPECT_TRUE(both.HasBottomCap());
  // The bounds are wider than the bar: 150 to each side for the caps, and 800, the sum of both
  // extents, above and below the anchor.
  EXPECT_EQ(both.GetBounds(), (OoRect{4850, 4200, 5150, 5800}));
  // A zero first extent: the second goes up and there is no bottom cap.
  const OoIBeam upOnly = MakeBeam({5000, 5000}, 0, 300);
  EXPECT_EQ(upOnly.GetTopY(), 4700);
  EXPECT_EQ(upOnly.GetBottomY(), 5000);
  EXPECT_TRUE(upOnly.HasTopCap());
  EXPECT_FALSE(upOnly.HasBottomCap());
  // The second the larger: it goes up.
  const OoIBeam larger = MakeBeam({5000, 5000}, 200, 400);
  EXPECT_EQ(larger.GetTopY(), 4600);
  EXPECT_EQ(larger.GetBottomY(), 5200);
  // A zero second extent costs the top cap, where a zero first one cost the bottom cap.
  const OoIBeam downOnly = MakeBeam({5000, 5000}, 300, 0);
  EXPECT_FALSE(downOnly.HasTopCap());
  EXPECT_TRUE(downOnly.HasBottomCap());
}

TEST(OoIBeamTest, EndsOutsideThePlotAreHeldAtItsEdge) {
  // 9000 up to -7000 and 9000 down to 11000.
  const OoIBeam tall = MakeBeam({5000, 2000}, 9000, 9000);
  EXPECT_EQ(tall.GetTopY(), 1000);
  EXPECT_EQ(tall.GetBottomY(), 8040);
  // An end moved to the plot's edge is not a real end of the interval, so it gets no cap.
  EXPECT_FALSE(tall.HasTopCap());
  EXPECT_FALSE(tall.HasBottomCap());
  EXPECT_FALSE(tall.IsHidden());
  // Hiding goes by the anchor's x in these cases, and the right edge counts as inside: 1999 and
  // 9041 are one unit out, 9040 is still shown.
  EXPECT_TRUE(MakeBeam({1999, 5000}, 100, 100).IsHidden());
  EXPECT_TRUE(MakeBeam({9041, 5000}, 100, 100).IsHidden());
  EXPECT_FALSE(MakeBeam({9040, 5000}, 100, 100).IsHidden());
  // An empty plot rectangle keeps everything.
  const OoIBeam free = MakeBeam({0, 500}, 9000, 2000, 0, 0, OoRect{});
  EXPECT_FALSE(free.IsHidden());
  EXPECT_EQ(free.GetTopY(), -8500);
  EXPECT_TRUE(free.HasTopCap());
}

// A beam on the owner in a holder whose client is 1000 × 1000 pixels.
class IBeamDrawing : public testing::Test {
 protected:
  IBeamDrawing() { owner.holder = &holder; }
  std::vector<std::string> Draw(OoIBeam& beam) {
    std::vector<std::string> log;
    int deletions = 0;
    // The context is handed log and deletions, so it is declared after them and destroyed before
    // them.
    auto dc = drawingtest::MakeLoggingDC(log, deletions);
    beam.SetGraph(&owner);
    beam.Draw(*dc);
    return log;
  }
  static bool Has(const std::vector<std::string>& log, const std::string& call) {
    return std::find(log.begin(), log.end(), call) != log.end();
  }

  GraphicTestOwner owner;
  drawingtest::WindowlessHolder holder;
};

TEST_F(IBeamDrawing, APlainBarDrawsItsStemAndCaps) {
  OoIBeam beam = MakeBeam({5000, 5000}, 500, 300, 1);
  const std::vector<std::string> log = Draw(beam);
  // The order counts: style, width and pen come before the lines, the stem before the caps, and
  // style and pen are set again after the last line. Each cap runs 150 to either side of x 5000.
  const std::vector<std::string> expected{"Style 0",
                                          "Width 10",
                                          "Pen 255",
                                          "MoveTo (5000,4500)",
                                          "LineTo (5000,5300)",
                                          "MoveTo (4850,4500)",
                                          "LineTo (5150,4500)",
                                          "MoveTo (4850,5300)",
                                          "LineTo (5150,5300)",
                                          "Style 0",
                                          "Pen 0"};
  EXPECT_EQ(log, expected);  // series 1 is red
}

TEST_F(IBeamDrawing, AnIntervalBarDrawsItsCapsInTheBandColour) {
  GetColorPrefs().ResetToDefaults();
  const OoColor bands = GetColorPrefs().GetColor(OoColorPrefs::kPredictionBands);
  OoIBeam beam = MakeBeam({5000, 5000}, 500, 300, -1, kIntervalPrediction);
  EXPECT_EQ(beam.GetDrawColor(), bands);
  const std::vector<std::string> log = Draw(beam);
  EXPECT_TRUE(Has(log, "Pen " + std::to_string(bands.Value())));
  // This is the stem's line; an interval bar draws its two caps and leaves the stem out.
  EXPECT_FALSE(Has(log, "LineTo (5000,5300)"));
  EXPECT_TRUE(Has(log, "LineTo (5150,4500)"));
  EXPECT_TRUE(Has(log, "LineTo (5150,5300)"));
}

TEST_F(IBeamDrawing, NothingWhenHiddenOrOnOneDeviceRow) {
  OoIBeam outside = MakeBeam({1000, 5000}, 500, 300);
  EXPECT_TRUE(Draw(outside).empty());
  // 4 units of 10000 on 1000 pixels: both ends on row 500.
  OoIBeam flat = MakeBeam({5000, 5000}, 2, 2);
  // The ends 4998 and 5002 fall on pixels 499.8 and 500.2, which both round to 500. Cutting off
  // the fraction would give 499 and 500, and the bar would be drawn.
  EXPECT_TRUE(Draw(flat).empty());
  // Without a holder.
  owner.holder = nullptr;
  OoIBeam beam = MakeBeam({5000, 5000}, 500, 300);
  EXPECT_TRUE(Draw(beam).empty());
}

TEST(OoIBeamTest, PicksOnTheCapsOnly) {
  const OoIBeam beam = MakeBeam({5000, 5000}, 500, 300, 0, kIntervalConfidence);
  // The point is 40 below the cap at 4500 and within its 4850 to 5150; the next is 50 above the
  // cap at 5300. The stem point lies 400 from either, too far to pick.
  EXPECT_TRUE(beam.Contains({5100, 4540}));
  EXPECT_TRUE(beam.Contains({4900, 5250}));
  EXPECT_FALSE(beam.Contains({5000, 4900}));  // the stem
  // A dropped cap still picks.
  const OoIBeam upOnly = MakeBeam({5000, 5000}, 0, 300);
  EXPECT_TRUE(upOnly.Contains({5000, 5010}));
}

TEST(OoIBeamTest, HoverShowsTheCrossCursor) {
  testsupport::GraphUiRecorder ui;
  OoIBeam beam = MakeBeam({5000, 5000}, 500, 300);
  EXPECT_TRUE(beam.OnHover({5000, 5000}));
  EXPECT_EQ(ui.cursors, std::vector<int>{kCursorCross});
  EXPECT_EQ(beam.GetTypeName(), "I-Beam");
}

TEST(OoIBeamTest, TheNearestEndsValue) {
  const OoIBeam beam = MakeBeam({5000, 5000}, 500, 300);
  // 4400 is 100 from the top end and 900 from the bottom, so the high value wins; on a tie, as
  // below, the low one does.
  EXPECT_EQ(beam.ValueNearestEnd(4400), 3.0);
  EXPECT_EQ(beam.ValueNearestEnd(5200), 1.0);
  EXPECT_EQ(beam.ValueNearestEnd(4900), 1.0);  // 400 from the top, 400 from the bottom
}

TEST(OoIBeamTest, InfoTextWithoutAGraph) {
  const OoIBeam beam(OoPoint{5, 5000}, 500, 300, 3.0, 2.0, 1.0, OoRect{}, 0, -1.0, 0, false, 10);
  // Without a graph there is no scale to convert by, so the anchor's x of 5 is printed as it
  // stands.
  EXPECT_EQ(beam.GetInfoText(), "low: (5, 1) center: (5, 2) high: (5, 3) x2: -1 color: black");
}

TEST(OoIBeamTest, ExportAndInfoTextThroughTheHorizontalScale) {
  // Bounds 2000..9040, inset 400, range 0..10: position 5520 is 5.
  TScale scale(OoRect{2000, 8040, 9040, 8840}, false, OoFormat(2, 0));
  OoFloatRange range(0.0, 10.0);
  // The usable length is 2400 to 8640, so 5520 lies 3120 of 6240 units along, half of the range 0
  // to 10.
  scale.SetRange(range);
  GraphicTestOwner owner;
  owner.scale = &scale;
  OoIBeam beam(OoPoint{5520, 5000}, 500, 300, 3.5, 2.25, 1.0, kPlot, 2, 0.5, 0, false, 10);
  beam.SetGraph(&owner);
  testsupport::MemoryOutput out;
  {
    OoXmlStream stream(&out.memory);
    beam.Export(stream);
  }
  // The export leaves out x2 and the colour, which the information text below does carry.
  EXPECT_EQ(out.Text(), "<iBeam x=\"5\" low=\"1\" y=\"2.25\" high=\"3.5\" />\r\n");
  // Series 2 is (0, 160, 0), outside the named palette.
  EXPECT_EQ(beam.GetInfoText(), "low: (5, 1) center: (5, 2.25) high: (5, 3.5) x2: 0.5 color: R: 0 G: 160 B: 0");
  // Outside an XY graph nothing is written.
  owner.xy = false;
  testsupport::MemoryOutput none;
  {
    OoXmlStream stream(&none.memory);
    beam.Export(stream);
  }
  EXPECT_EQ(none.Text(), "");
}

}  // namespace
