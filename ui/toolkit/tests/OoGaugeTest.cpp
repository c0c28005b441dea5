// The gauge: needle position, keys through levels and "avg", the coded-range
// refusal, the end markers, dragging and the notifications, as the window
// draws and handles them.
#include "ui/toolkit/custom/OoGauge.h"

#include "foundation/values/OoValue.h"
#include "design/object/OoDesign.h"
#include "graphs/model/OoModelGraphData.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "ui/toolkit/controls/OoControlFactory.h"
#include "ui/toolkit/tests/ControlTestHost.h"
#include "ui/toolkit/tests/WindowPixels.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kGaugeId = 120;

const OoColor kRed(255, 0, 0);
const OoColor kGreen(0, 255, 0);

class OoGaugeTest : public ControlTest {
 protected:
  OoGauge* Make(const std::string& presets = {}, const OoSize& size = {230, 30}) {
    auto* gauge = new OoGauge(Host(), kGaugeId);
    EXPECT_EQ(gauge->CreateWnd(nullptr), 1);
    SizeWindowTo(*gauge, size);
    for (const OoCustomPreset& preset : ParseCustomText(presets))
      gauge->SetValue(OoPropertyKey(preset.tag, 0), OoValue(preset.value));
    m_seen.notified.clear();
    return gauge;
  }
  static bool Key(OoGauge& gauge, int key) { return gauge.HandleKey(key, OoKeyEvent::kKeyDown, false, false); }
  static double Value(OoGauge& gauge) {
    OoValue value;
    EXPECT_TRUE(gauge.GetValue(OoPropertyKey(0, 0), value));
    return value.ToDouble();
  }
  std::vector<OoPropertyKey> Notified(std::int32_t code) const { return {OoPropertyKey(kGaugeId, code)}; }
  // What the host heard, less the focus notices (whether a press's focus
  // change is reported depends on the window manager).
  std::vector<OoPropertyKey> Heard() const {
    std::vector<OoPropertyKey> heard;
    for (const OoPropertyKey& key : m_seen.notified)
      if (key.tag != PropertyTag("focu")) heard.push_back(key);
    return heard;
  }
};

}  // namespace

TEST_F(OoGaugeTest, TheNeedleOfFiftyOnZeroToHundredStandsAt115) {
  OoGauge* gauge = Make();
  // Track 15 .. 215: x = 15 + int(50 * 200 / 100 + 0.5) = 115.
  EXPECT_EQ(gauge->TrackStart(), 15);
  EXPECT_EQ(gauge->TrackEnd(), 215);
  EXPECT_EQ(gauge->XOfValue(50), 115);
  const WindowPixels pixels(*gauge, {230, 30}, "gauge-50.png");
  for (int x = 114; x <= 116; ++x) EXPECT_EQ(pixels.At(x, 15), kRed) << x;
  EXPECT_NE(pixels.At(113, 15), kRed);
  EXPECT_NE(pixels.At(117, 15), kRed);
  int code = 0;
  EXPECT_TRUE(gauge->GetDlgCode(code));
  EXPECT_EQ(code, 1);
}

TEST_F(OoGaugeTest, ArrowsStepByTheGranularityAndStopAtTheEnds) {
  OoGauge* gauge = Make(" gran=2.5");
  EXPECT_TRUE(Key(*gauge, kKeyRight));
  EXPECT_DOUBLE_EQ(Value(*gauge), 52.5);
  EXPECT_EQ(Heard(), Notified(0));
  // 99 + 2.5 is cut to the maximum; at the maximum nothing happens.
  ASSERT_TRUE(gauge->SetValue(OoPropertyKey(0, 0), OoValue(99.0)));
  EXPECT_TRUE(Key(*gauge, kKeyRight));
  EXPECT_DOUBLE_EQ(Value(*gauge), 100.0);
  m_seen.notified.clear();
  EXPECT_FALSE(Key(*gauge, kKeyRight));
  EXPECT_DOUBLE_EQ(Value(*gauge), 100.0);
  EXPECT_TRUE(Heard().empty());
  // Values set beyond the range are clamped.
  EXPECT_TRUE(gauge->SetValue(OoPropertyKey(0, 0), OoValue(-7.0)));
  EXPECT_DOUBLE_EQ(Value(*gauge), 0.0);
}

TEST_F(OoGaugeTest, ASnappingGaugeRunsThroughItsLevelsAndAvg) {
  // A black needle, so that it does not split the dot it stands on.
  OoGauge* gauge = Make(" snap=1 gran=0.5 mini=0 maxi=2 neco=0");
  ASSERT_TRUE(gauge->SetValue(OoPropertyKey(0, 0), OoValue(2.0)));
  // Track 8 .. 199; n = 1 + int(1 / 0.5) = 3 dots, centres 8, 8 + int(95.5) = 103 and 199.
  const WindowPixels pixels(*gauge, {230, 30}, "gauge-snap.png");
  // Each dot covers (x - 4, 12) to (x + 5, 21), its outer ring black.
  const OoRect dots{3, 12, 205, 21};
  EXPECT_EQ(pixels.DarkColumnRuns(dots), 3);
  for (const int x : {8, 103, 199}) EXPECT_TRUE(pixels.HoldsDark(OoRect{x - 4, 12, x + 5, 21})) << x;
  EXPECT_FALSE(pixels.HoldsDark(OoRect{20, 12, 90, 21}));
  struct Step {
    int key;
    double value;
  };
  // Right from the maximum gives avg, right again the minimum; left from the
  // minimum avg, left again the maximum; the space bar toggles avg.
  const Step steps[] = {{kKeyRight, OoGauge::kAvg}, {kKeyRight, 0.0}, {kKeyLeft, OoGauge::kAvg}, {kKeyLeft, 2.0},
                        {kKeySpace, OoGauge::kAvg}, {kKeySpace, 0.0}, {kKeyRight, 1.0}};
  for (const Step& step : steps) {
    m_seen.notified.clear();
    EXPECT_TRUE(Key(*gauge, step.key));
    EXPECT_DOUBLE_EQ(gauge->GetGaugeValue(), step.value) << step.key;
    EXPECT_EQ(Heard(), Notified(0));
  }
  // At avg no level dots are drawn and the needle is gone.
  ASSERT_TRUE(Key(*gauge, kKeySpace));
  const WindowPixels avg(*gauge, {230, 30}, "gauge-avg.png");
  EXPECT_EQ(avg.DarkColumnRuns(dots), 0);
}

TEST_F(OoGaugeTest, AClickOnAvgSetsAvgAndAgainTheMinimum) {
  OoGauge* gauge = Make(" snap=1 mini=0 maxi=2");
  ASSERT_TRUE(gauge->SetValue(OoPropertyKey(0, 0), OoValue(1.0)));
  // The box runs from d + 8 = 207 to the right edge.
  gauge->HandleMouse(kMouseLeftPress, OoPoint{215, 15}, false, false);
  gauge->HandleMouse(kMouseLeftRelease, OoPoint{215, 15}, false, false);
  EXPECT_DOUBLE_EQ(gauge->GetGaugeValue(), OoGauge::kAvg);
  EXPECT_EQ(Heard(), Notified(0));
  gauge->HandleMouse(kMouseLeftPress, OoPoint{215, 15}, false, false);
  gauge->HandleMouse(kMouseLeftRelease, OoPoint{215, 15}, false, false);
  EXPECT_DOUBLE_EQ(gauge->GetGaugeValue(), 0.0);
}

TEST_F(OoGaugeTest, ACodedGaugeRefusesValuesBeyondTheCodedMaximum) {
  OoMathPrefs& math = GetMathPrefs();
  const OoValue saved = math.GetValue(OoMathPrefs::kCodedMaximum);
  math.SetValue(OoMathPrefs::kCodedMaximum, OoValue(2.0));
  testsupport::MessageBoxRecorder recorder;
  OoGauge* gauge = Make(" mini=-1 maxi=1");
  ASSERT_TRUE(gauge->SetValue(OoPropertyKey(0, 0), OoValue(0.0)));
  // 1.5 lies beyond the range but inside the coded maximum: kept, not clamped.
  EXPECT_TRUE(gauge->SetValue(OoPropertyKey(0, 0), OoValue(1.5)));
  EXPECT_DOUBLE_EQ(Value(*gauge), 1.5);
  EXPECT_TRUE(recorder.Ids().empty());
  // Shown by the green marker in (d - 10, top, d, bottom) = (205, 0, 215, 30), no needle.
  const WindowPixels pixels(*gauge, {230, 30}, "gauge-coded.png");
  EXPECT_TRUE(pixels.Holds(kGreen, OoRect{205, 0, 215, 30}));
  EXPECT_FALSE(pixels.Holds(kRed, OoRect{0, 0, 230, 30}));
  // 2.5 is refused with message 81, which shows the value and the limits.
  EXPECT_FALSE(gauge->SetValue(OoPropertyKey(0, 0), OoValue(2.5)));
  EXPECT_DOUBLE_EQ(Value(*gauge), 1.5);
  ASSERT_EQ(recorder.Ids(), std::vector<int>{81});
  EXPECT_NE(recorder.Texts()[0].find("Value [2.50] is outside valid range for coded values [-2.00 .. 2.00]"),
            std::string::npos)
      << recorder.Texts()[0];
  math.SetValue(OoMathPrefs::kCodedMaximum, saved);
}

TEST_F(OoGaugeTest, AValueBeyondTheEndsShowsAGreenMarkerInsteadOfTheNeedle) {
  // 120 set while the maximum was 200, then the maximum becomes 100.
  OoGauge* gauge = Make(" maxi=200");
  ASSERT_TRUE(gauge->SetValue(OoPropertyKey(0, 0), OoValue(120.0)));
  ASSERT_TRUE(gauge->SetValue(OoPropertyKey("maxi"), OoValue(100.0)));
  const WindowPixels above(*gauge, {230, 30}, "gauge-120.png");
  EXPECT_TRUE(above.Holds(kGreen, OoRect{205, 0, 215, 30}));
  EXPECT_FALSE(above.Holds(kRed, OoRect{0, 0, 230, 30}));
  // Below the minimum: the marker at the left end (c, top, c + 10, bottom).
  ASSERT_TRUE(gauge->SetValue(OoPropertyKey("mini"), OoValue(130.0)));
  ASSERT_TRUE(gauge->SetValue(OoPropertyKey("maxi"), OoValue(200.0)));
  const WindowPixels below(*gauge, {230, 30});
  EXPECT_TRUE(below.Holds(kGreen, OoRect{15, 0, 25, 30}));
  EXPECT_FALSE(below.Holds(kGreen, OoRect{205, 0, 215, 30}));
  EXPECT_FALSE(below.Holds(kRed, OoRect{0, 0, 230, 30}));
}

TEST_F(OoGaugeTest, WithoutLiveUpdateADragChangesTheValueOnlyAtTheRelease) {
  OoGauge* gauge = Make();
  gauge->HandleMouse(kMouseLeftPress, OoPoint{116, 15}, false, false);
  gauge->HandleMouseMove(OoPoint{140, 15}, false, false);
  gauge->HandleMouseMove(OoPoint{165, 15}, false, false);
  EXPECT_DOUBLE_EQ(Value(*gauge), 50.0);
  EXPECT_TRUE(Heard().empty());
  // The needle follows the pointer while the value waits.
  const WindowPixels dragged(*gauge, {230, 30}, "gauge-drag.png");
  EXPECT_EQ(dragged.At(165, 15), kRed);
  EXPECT_NE(dragged.At(115, 15), kRed);
  // (165 - 15) * 100 / 200 = 75.
  gauge->HandleMouse(kMouseLeftRelease, OoPoint{165, 15}, false, false);
  EXPECT_DOUBLE_EQ(Value(*gauge), 75.0);
  EXPECT_EQ(Heard(), Notified(0));
}

TEST_F(OoGaugeTest, WithLiveUpdateEveryMoveSetsTheValueAndNotifies) {
  OoGauge* gauge = Make(" anim=1");
  gauge->HandleMouse(kMouseLeftPress, OoPoint{115, 15}, false, false);
  gauge->HandleMouseMove(OoPoint{65, 15}, false, false);
  // (65 - 15) * 100 / 200 = 25.
  EXPECT_DOUBLE_EQ(Value(*gauge), 25.0);
  EXPECT_FALSE(Heard().empty());
  EXPECT_EQ(Heard().back(), OoPropertyKey(kGaugeId, 0));
  gauge->HandleMouse(kMouseLeftRelease, OoPoint{65, 15}, false, false);
  EXPECT_DOUBLE_EQ(Value(*gauge), 25.0);
}

TEST_F(OoGaugeTest, TheApplicationKeyAndTheRightButtonNotify) {
  OoGauge* gauge = Make();
  EXPECT_TRUE(Key(*gauge, kKeyApps));
  EXPECT_EQ(Heard(), Notified(1000));
  EXPECT_DOUBLE_EQ(Value(*gauge), 50.0);
  m_seen.notified.clear();
  gauge->HandleMouse(kMouseRightPress, OoPoint{30, 15}, false, false);
  ASSERT_FALSE(Heard().empty());
  EXPECT_EQ(Heard().back(), OoPropertyKey(kGaugeId, 1441));
  // Other keys are not the gauge's.
  EXPECT_FALSE(Key(*gauge, kKeyUp));
  // Taking the focus is reported with the tag "focu".
  m_seen.notified.clear();
  gauge->OnSetFocus(nullptr);
  EXPECT_EQ(m_seen.notified, Notified(PropertyTag("focu")));
}

TEST_F(OoGaugeTest, AnAxisModeShowsTheAxisAndNoNeedle) {
  OoGauge* gauge = Make(" mode=2 titl=Time");
  const WindowPixels pixels(*gauge, {230, 30}, "gauge-axis.png");
  EXPECT_FALSE(pixels.Holds(kRed, OoRect{0, 0, 230, 30}));
  // The axis name left of the separator line at x = 18.
  EXPECT_TRUE(pixels.HoldsDark(OoRect{3, 2, 17, 28}));
}

TEST_F(OoGaugeTest, TooSmallAGaugeDrawsNothing) {
  OoGauge* gauge = Make({}, {20, 8});
  EXPECT_TRUE(WindowPixels(*gauge, {20, 8}).AllOneColor());
}

TEST_F(OoGaugeTest, TheTemplateTagMakesAGaugeWithItsPresets) {
  EXPECT_TRUE(OoControlFactory::HasCustomTag("gage"));
  wxWindow* placeholder = Native("XCUSTOM", 105, 0, "gage mini=0 maxi=10 titl=Rate", OoRect{10, 10, 240, 40});
  auto* gauge = dynamic_cast<OoGauge*>(OoControlFactory::Instance().CreateControlFromWindow(Host(), placeholder));
  ASSERT_NE(gauge, nullptr);
  EXPECT_EQ(gauge->GetControlId(), 105);
  EXPECT_EQ(gauge->GetTitle(), "Rate");
  OoValue maximum;
  ASSERT_TRUE(gauge->GetValue(OoPropertyKey("maxi"), maximum));
  EXPECT_DOUBLE_EQ(maximum.ToDouble(), 10.0);
}

TEST_F(OoGaugeTest, GraphDataSuppliesTheFactorAndTheLiveUpdate) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(1).Categoric(1, 3).Responses(1).Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  // Control 102 is factor 102 - 101 = 1, the categoric one of three levels.
  auto* gauge = dynamic_cast<OoGauge*>(OoControlFactory::Instance().CreateGauge(Host(), 102, data));
  ASSERT_NE(gauge, nullptr);
  EXPECT_EQ(gauge->GetFactor().GetLevelCount(), 3);
  // An id that names no factor copies none.
  auto* stray = dynamic_cast<OoGauge*>(OoControlFactory::Instance().CreateGauge(Host(), 160, data));
  ASSERT_NE(stray, nullptr);
  EXPECT_EQ(stray->GetFactor().GetLevelCount(), OoFactorInfo().GetLevelCount());
  delete stray;
  // With graph data the graph preference decides, not "anim".
  ASSERT_EQ(gauge->CreateWnd(nullptr), 1);
  SizeWindowTo(*gauge, OoSize{230, 30});
  ASSERT_TRUE(gauge->SetValue(OoPropertyKey("anim"), OoValue(1)));
  OoGraphPrefs& prefs = GetGraphPrefs();
  const OoValue saved = prefs.GetValue(OoGraphPrefs::kAnimateGraph);
  for (const int animate : {0, 1}) {
    prefs.SetValue(OoGraphPrefs::kAnimateGraph, OoValue(animate));
    // An unchanged value answers false.
    EXPECT_EQ(gauge->SetValue(OoPropertyKey(0, 0), OoValue(50.0)), animate != 0);
    gauge->HandleMouse(kMouseLeftPress, OoPoint{115, 15}, false, false);
    gauge->HandleMouseMove(OoPoint{65, 15}, false, false);
    // (65 - 15) * 100 / 200 = 25 while moving only when the graph animates.
    EXPECT_DOUBLE_EQ(gauge->GetGaugeValue(), animate != 0 ? 25.0 : 50.0) << animate;
    gauge->HandleMouse(kMouseLeftRelease, OoPoint{65, 15}, false, false);
    EXPECT_DOUBLE_EQ(gauge->GetGaugeValue(), 25.0);
  }
  prefs.SetValue(OoGraphPrefs::kAnimateGraph, saved);
  // The gauge goes before the design its graph data points to.
  gauge->GetPeer()->Destroy();
}

TEST_F(OoGaugeTest, AGaugeDestroyedDuringItsDragLeavesNoDragBehind) {
  OoGauge* first = Make();
  first->HandleMouse(kMouseLeftPress, OoPoint{115, 15}, false, false);
  first->HandleMouseMove(OoPoint{140, 15}, false, false);
  first->GetPeer()->Destroy();
  // The next gauge drags as usual: (165 - 15) * 100 / 200 = 75.
  OoGauge* second = Make();
  second->HandleMouse(kMouseLeftPress, OoPoint{115, 15}, false, false);
  second->HandleMouseMove(OoPoint{165, 15}, false, false);
  second->HandleMouse(kMouseLeftRelease, OoPoint{165, 15}, false, false);
  EXPECT_DOUBLE_EQ(second->GetGaugeValue(), 75.0);
  EXPECT_EQ(Heard(), Notified(0));
}
