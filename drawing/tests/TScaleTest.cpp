// The axis scale: ranges, the mapping both ways, ticks and their labels, the
// label format, drawing (rotated and hidden labels), the mouse and export.
#include "drawing/scales/TScale.h"

#include "drawing/dc/OoDC.h"
#include "drawing/tests/FakeGraphicOwner.h"
#include "drawing/tests/RecordingBackEnd.h"
#include "factors/filters/OoFormatFilter.h"
#include "foundation/values/MissingValues.h"
#include "drawing/scales/OoAxisSettings.h"
#include "xml/OoXmlStream.h"
#include "testsupport/MemoryOutput.h"
#include "testsupport/ScopedDisplayMetrics.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

using drawingtest::FakeOwner;
using drawingtest::RecordingBackEnd;

constexpr OoRect kHorizontal{2000, 8040, 9040, 8840};
constexpr OoRect kVertical{1200, 1000, 2000, 8040};

// Shows the negative of a stored value: the display order is reversed.
class NegatingFilter : public OoFormatFilter {
 public:
  double ToDisplay(double stored) const override { return -stored; }
  double FromDisplay(double displayed) const override { return -displayed; }
};

TScale MakeScale(const OoRect& bounds, double low, double high, const OoFormat& format = OoFormat(3, 0)) {
  TScale scale(bounds, false, format);
  OoFloatRange range(low, high);
  scale.SetRange(range);
  return scale;
}

TEST(TScaleTest, ConstructionDefaults) {
  const TScale scale(kHorizontal, true, OoFormat(3, 0));
  EXPECT_FALSE(scale.IsVertical());
  EXPECT_EQ(scale.GetTickDirectionX(), 0);
  EXPECT_EQ(scale.GetTickDirectionY(), 1);
  EXPECT_EQ(scale.GetTickCount(), 5);
  EXPECT_EQ(scale.GetTickLength(), 200);
  EXPECT_EQ(scale.GetInset(), 400);
  EXPECT_EQ(scale.GetRange(), OoFloatRange(0.0, 1.0));
  EXPECT_TRUE(scale.GetKeepIncreasing());
  EXPECT_FALSE(scale.GetLabelsOnFarSide());
  EXPECT_TRUE(scale.GetConstructionFlag());
  EXPECT_EQ(scale.GetColor(), OoColor(0, 0, 0));
  EXPECT_EQ(scale.GetFilter()->GetFormat(), OoFormat(3, 0));
  EXPECT_EQ(scale.GetTypeName(), "Scale");

  const TScale vertical(kVertical, false, OoFormat(3, 0));
  EXPECT_TRUE(vertical.IsVertical());
  EXPECT_EQ(vertical.GetTickDirectionX(), -1);
  EXPECT_EQ(vertical.GetTickDirectionY(), 0);
  // A square counts as vertical.
  EXPECT_TRUE(TScale(OoRect{0, 0, 100, 100}, false, OoFormat()).IsVertical());
}

TEST(TScaleTest, LabelFontIsSizedForTheLogicalSpace) {
  // ScaleFont has character height 18 before the preferences are loaded:
  // 18 x float(10000 / 1040) = 173.08 and 18 x 12.5 = 225, truncated.
  struct Case {
    int workAreaHeight;
    int charHeight;
  };
  // A display that reports no height leaves the record's own height.
  for (const Case c : {Case{1040, 173}, Case{800, 225}, Case{1200, 150}, Case{0, 18}}) {
    OoDisplayMetrics metrics;
    metrics.workArea = OoRect{0, 0, 1920, c.workAreaHeight};
    const testsupport::ScopedDisplayMetrics display(metrics);
    const TScale scale(kHorizontal, false, OoFormat(3, 0));
    EXPECT_EQ(scale.GetLabelFont().GetCharHeight(), c.charHeight) << c.workAreaHeight;
    EXPECT_EQ(scale.GetLabelFont().GetFace(), "Arial");
  }
}

TEST(TScaleTest, NearlyEqualEndsAreWidened) {
  struct Case {
    double low, high, widenedLow, widenedHigh;
  };
  // 1 % of the larger end about the low end; (-0.01, 0.01) about 0.
  const Case cases[] = {
      {5, 5, 4.95, 5.05}, {0, 0, -0.01, 0.01}, {-2, -2, -2.02, -1.98}, {100, 100, 99, 101}, {1, 2, 1, 2},
  };
  for (const Case& c : cases) {
    TScale scale(kHorizontal, false, OoFormat(3, 0));
    OoFloatRange range(c.low, c.high);
    scale.SetRange(range);
    EXPECT_DOUBLE_EQ(range.low, c.widenedLow) << c.low;
    EXPECT_DOUBLE_EQ(range.high, c.widenedHigh) << c.low;
    EXPECT_EQ(scale.GetRange(), range);
  }
  // Missing ends are left as they are.
  TScale scale(kHorizontal, false, OoFormat(3, 0));
  OoFloatRange missing(kMissingValue, kMissingValue);
  scale.SetRange(missing);
  EXPECT_TRUE(IsMissing(missing.low));
}

TEST(TScaleTest, KeepIncreasingTurnsAReversedDisplayRange) {
  TScale scale(kHorizontal, OoRef<OoFilter>(new NegatingFilter), false);
  OoFloatRange range(1.0, 10.0);
  scale.SetRange(range);
  EXPECT_EQ(scale.GetRange(), OoFloatRange(10.0, 1.0));
  EXPECT_EQ(scale.GetDisplayRange(), OoFloatRange(-10.0, -1.0));

  scale.SetKeepIncreasing(false);
  range = OoFloatRange(1.0, 10.0);
  scale.SetRange(range);
  EXPECT_EQ(scale.GetRange(), OoFloatRange(1.0, 10.0));
  EXPECT_EQ(scale.GetDisplayRange(), OoFloatRange(-1.0, -10.0));
}

TEST(TScaleTest, MapsValuesToPositionsAndBack) {
  // Horizontal: start 2000 + 400, length 7040 - 800 = 6240; 5 of 0..10 is
  // half of it: 2400 + 3120.
  const TScale horizontal = MakeScale(kHorizontal, 0, 10);
  EXPECT_EQ(horizontal.ValueToPosition(5, false), 5520);
  EXPECT_EQ(horizontal.ValueToPosition(5, true), 5520);
  EXPECT_DOUBLE_EQ(horizontal.PositionToValue(5520), 5.0);
  // 1/3 of 6240 is 2080 exactly; 0.1 of 624 truncates 62.4 to 62.
  EXPECT_EQ(horizontal.ValueToPosition(10.0 / 3, false), 4480);
  EXPECT_EQ(horizontal.ValueToPosition(0.1, false), 2462);
  EXPECT_EQ(horizontal.ValueToPosition(-0.1, false), 2338);  // toward zero
  EXPECT_EQ(horizontal.ValueToPosition(kMissingValue, false), INT_MAX);
  // Far off the axis the offset is held at a billion units, so positions
  // stay ints.
  EXPECT_EQ(horizontal.ValueToPosition(1e300, false), 2400 + 1000000000);
  EXPECT_EQ(horizontal.ValueToPosition(-1e300, true), 2400 - 1000000000);

  // Vertical: start 8040 - 400 = 7640 growing upwards over 6240.
  const TScale vertical = MakeScale(kVertical, 0, 1);
  EXPECT_EQ(vertical.ValueToPosition(0, false), 7640);
  EXPECT_EQ(vertical.ValueToPosition(1, false), 1400);
  EXPECT_DOUBLE_EQ(vertical.PositionToValue(1400), 1.0);
  EXPECT_DOUBLE_EQ(vertical.PositionToValue(7640), 0.0);
  EXPECT_DOUBLE_EQ(vertical.PositionToValue(4520), 0.5);

  // No length left between the insets: no value.
  const TScale flat = MakeScale(OoRect{0, 0, 800, 10}, 0, 1);
  EXPECT_TRUE(IsMissing(flat.PositionToValue(400)));
}

TEST(TScaleTest, TickCountIsHeldTo1To1024) {
  TScale scale(kHorizontal, false, OoFormat(3, 0));
  struct Case {
    int n, count;
  };
  for (const Case c : {Case{0, 1}, Case{-3, 1}, Case{5000, 1024}, Case{7, 7}, Case{1024, 1024}}) {
    scale.SetTickCount(c.n);
    EXPECT_EQ(scale.GetTickCount(), c.count) << c.n;
  }
}

TEST(TScaleTest, TicksAreEquallySpaced) {
  TScale scale = MakeScale(kHorizontal, 0, 10);
  scale.SetTickCount(3);
  EXPECT_EQ(scale.TickPosition(0), 2400);
  EXPECT_EQ(scale.TickPosition(1), 5520);
  EXPECT_EQ(scale.TickPosition(2), 8640);
  EXPECT_DOUBLE_EQ(scale.TickValue(1), 5.0);
  EXPECT_EQ(scale.TickLabel(2), "10.000");

  // One tick: in the middle, labelled with the middle value.
  scale.SetTickCount(1);
  EXPECT_EQ(scale.TickPosition(0), 5520);
  EXPECT_DOUBLE_EQ(scale.TickValue(0), 5.0);
  EXPECT_EQ(scale.TickLabel(0), "5.000");
}

TEST(TScaleTest, TickValuesAreEquallySpacedInDisplaySpace) {
  // Display = -stored: display range -10..-1 (data 10..1 after the swap);
  // the ticks step by 4.5 in display space and read back as stored values.
  TScale scale(kHorizontal, OoRef<OoFilter>(new NegatingFilter), false);
  OoFloatRange range(1.0, 10.0);
  scale.SetRange(range);
  scale.SetTickCount(3);
  EXPECT_DOUBLE_EQ(scale.TickValue(0), 10.0);
  EXPECT_DOUBLE_EQ(scale.TickValue(1), 5.5);
  EXPECT_DOUBLE_EQ(scale.TickValue(2), 1.0);
}

TEST(TScaleTest, AValueNearlyZeroNextToTheEndsIsLabelledZero) {
  // Range -1..1 + 2e-9 with 3 ticks: the middle tick is 1e-9, below
  // sqrt(3e-12) = 1.73e-6 of the larger end.
  TScale scale = MakeScale(kHorizontal, -1, 1 + 2e-9, OoFormat::General());
  scale.SetTickCount(3);
  EXPECT_NEAR(scale.TickValue(1), 1e-9, 1e-15);
  EXPECT_EQ(scale.TickLabel(1), "0");
  // 1e-5 of the end is kept.
  TScale kept = MakeScale(kHorizontal, -1, 1 + 2e-5, OoFormat::General());
  kept.SetTickCount(3);
  EXPECT_EQ(kept.TickLabel(1), "1E-005");
}

TEST(TScaleTest, ChooseLabelFormatWidensUntilTheLabelsDiffer) {
  struct Case {
    double low, high;
    int ticks;
    OoFormat format, chosen;
  };
  const Case cases[] = {
      // 0.1, 0.2, 0.3 in "0" all read "0": one decimal separates them.
      {0.1, 0.3, 3, OoFormat(0, 0), OoFormat(1, 0)},
      // 0.01, 0.02, 0.03 need two.
      {0.01, 0.03, 3, OoFormat(0, 0), OoFormat(2, 0)},
      // 1.0001 and 1.0002 in "0.0": neither "0.00" nor "0.000" separates them.
      {1.0001, 1.0002, 2, OoFormat(1, 0), OoFormat::General()},
      // Distinct labels keep their format.
      {0, 10, 3, OoFormat(1, 0), OoFormat(1, 0)},
      // A special style goes to General at once.
      {1.0001, 1.0002, 2, OoFormat(2, OoFormat::kAutomatic), OoFormat::General()},
  };
  for (const Case& c : cases) {
    TScale scale = MakeScale(kHorizontal, c.low, c.high, c.format);
    scale.SetTickCount(c.ticks);
    scale.ChooseLabelFormat();
    EXPECT_EQ(scale.GetFilter()->GetFormat(), c.chosen) << c.low;
  }
}

TEST(TScaleTest, LabelsAreDistinctComparesSortedTexts) {
  EXPECT_TRUE(LabelsAreDistinct({}, OoFormat(0, 0)));
  EXPECT_TRUE(LabelsAreDistinct({0.4}, OoFormat(0, 0)));
  // Sorted: 0.1, 0.3, 0.32: "0.3" twice.
  EXPECT_FALSE(LabelsAreDistinct({0.3, 0.1, 0.32}, OoFormat(1, 0)));
  EXPECT_TRUE(LabelsAreDistinct({0.3, 0.1, 0.32}, OoFormat(2, 0)));
  // Equal texts that are not neighbours before sorting.
  EXPECT_FALSE(LabelsAreDistinct({1.0, 2.0, 1.01}, OoFormat(0, 0)));

  const TScale scale = MakeScale(kHorizontal, 0, 1, OoFormat(0, 0));
  EXPECT_FALSE(scale.LabelsAreDistinct());  // 0, 0.25, 0.5, 0.75, 1 in "0"
}

TEST(TScaleTest, ApplyAxisSettingsTakesTicksFilterDirectionAndRange) {
  OoAxisSettings axis;
  axis.SetFilter(MakeFormatFilter(OoFormat(2, 0)), false);
  axis.tickCount = 7;
  axis.range = OoFloatRange(10.0, 2.0);
  axis.allowDescending = true;
  TScale scale(kHorizontal, false, OoFormat(3, 0));
  scale.ApplyAxisSettings(axis);
  EXPECT_EQ(scale.GetTickCount(), 7);
  EXPECT_EQ(scale.GetFilter().Get(), axis.filter.Get());  // shared, not copied
  EXPECT_FALSE(scale.GetKeepIncreasing());
  EXPECT_EQ(scale.GetRange(), OoFloatRange(10.0, 2.0));

  axis.allowDescending = false;
  scale.ApplyAxisSettings(axis);
  EXPECT_TRUE(scale.GetKeepIncreasing());
  EXPECT_EQ(scale.GetRange(), OoFloatRange(2.0, 10.0));
}

TEST(TScaleTest, RightPressGoesToTheGraph) {
  FakeOwner owner;
  TScale scale(kHorizontal, false, OoFormat(3, 0));
  OoMouseEvent event;
  event.kind = kMouseLeftPress;
  EXPECT_FALSE(scale.OnMouse(event));
  event.kind = kMouseRightPress;
  EXPECT_TRUE(scale.OnMouse(event));  // taken without a graph too
  scale.SetGraph(&owner);
  EXPECT_TRUE(scale.OnMouse(event));
  EXPECT_EQ(owner.scaleClicks, std::vector<int>{kMouseRightPress});
}

TEST(TScaleTest, ExportWritesAnAxisElementWithItsTicks) {
  TScale scale = MakeScale(kVertical, 0, 0.1 + 0.2);
  scale.SetTickCount(3);
  testsupport::MemoryOutput out;
  {
    OoXmlStream stream(&out.memory);
    scale.Export(stream);
    EXPECT_TRUE(stream.GetAttributes().empty());
  }
  // 0.1 + 0.2 is 0.30000000000000004 to 17 digits; the middle tick is half
  // of it, written with the stream's own digits. The data item "value" is
  // the element's content.
  EXPECT_EQ(out.Text(),
            "<axis label=\"y\" high=\"0.30000000000000004\" low=\"0\" ticks=\"3\">\r\n"
            "<tick>0</tick>\r\n<tick>0.15</tick>\r\n<tick>0.3</tick>\r\n</axis>\r\n");
}

// A horizontal scale drawn on a back end that measures each character
// charWidth wide and charHeight high.
class ScaleDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    auto imp = std::make_unique<RecordingBackEnd>(log, deletions);
    backEnd = imp.get();
    dc.SetBackEnd(std::move(imp));
  }

  std::vector<std::string> Calls(const std::string& prefix) const {
    std::vector<std::string> calls;
    for (const auto& call : log)
      if (call.rfind(prefix, 0) == 0) calls.push_back(call);
    return calls;
  }

  std::vector<std::string> log;
  int deletions = 0;
  RecordingBackEnd* backEnd = nullptr;
  OoDC dc;
};

TEST_F(ScaleDrawing, CentredLabelsWhileTheyFit) {
  // 11 ticks 624 apart; "0.000" is 500 wide and a space 100: each label
  // needs (500 + 100) / 2 either side, 600 < 624.
  backEnd->charWidth = 100;
  backEnd->charHeight = 150;
  TScale scale = MakeScale(kHorizontal, 0, 1);
  scale.SetTickCount(11);
  scale.Draw(dc);
  const auto texts = Calls("TextOut");
  ASSERT_EQ(texts.size(), 11u);
  // Anchor: the tick's end 200 below the top, and a third of it more.
  EXPECT_EQ(texts[0], "TextOut 0.000 (2400,8306)");
  EXPECT_EQ(texts[10], "TextOut 1.000 (8640,8306)");
  EXPECT_TRUE(Calls("DrawText").empty());
  EXPECT_EQ(dc.GetFont().GetEscapement(), 0);
}

TEST_F(ScaleDrawing, OverlappingLabelsAreTurnedAndThoseStillOverlappingLeftOut) {
  // 120 a character: 720 > 624, so the labels turn to 2700; turned, a label
  // is 400 wide: 200 either side. Ticks 312 apart: every other one fits.
  backEnd->charWidth = 120;
  backEnd->charHeight = 400;
  TScale scale = MakeScale(kHorizontal, 0, 1);
  scale.SetTickCount(21);
  scale.Draw(dc);
  EXPECT_TRUE(Calls("TextOut").empty());
  const auto turned = Calls("DrawText");
  ASSERT_EQ(turned.size(), 11u);
  // Anchored 200 left of the tick, the box from there.
  EXPECT_EQ(turned[0], "DrawText 0.000 (2200,8306) 2700");
  EXPECT_EQ(turned[1], "DrawText 0.100 (2824,8306) 2700");
  EXPECT_EQ(turned[10], "DrawText 1.000 (8440,8306) 2700");
  // The font is turned back for whatever draws next.
  EXPECT_EQ(dc.GetFont().GetEscapement(), 0);
}

TEST_F(ScaleDrawing, TurnedLabelsThatAllFitStillRestoreTheFont) {
  backEnd->charWidth = 120;
  backEnd->charHeight = 150;
  TScale scale = MakeScale(kHorizontal, 0, 1);
  scale.SetTickCount(11);
  scale.Draw(dc);
  EXPECT_EQ(Calls("DrawText").size(), 11u);
  EXPECT_EQ(dc.GetFont().GetEscapement(), 0);
}

TEST_F(ScaleDrawing, FullAreaGraphsTurnEndLabelsWiderThanTheInset) {
  // Three ticks 3120 apart fit centred, but in a full-area graph the first
  // label "0.0000000" reaches (900 + 100) / 2 = 500 beyond its tick, more
  // than the inset 400.
  backEnd->charWidth = 100;
  backEnd->charHeight = 150;
  FakeOwner owner;
  owner.fullArea = 1;
  TScale scale = MakeScale(kHorizontal, 0, 10, OoFormat(7, 0));
  scale.SetTickCount(3);
  scale.SetGraph(&owner);
  scale.Draw(dc);
  EXPECT_EQ(Calls("DrawText").size(), 3u);
  owner.fullArea = 0;
  log.clear();
  scale.Draw(dc);
  EXPECT_EQ(Calls("TextOut").size(), 3u);
}

TEST_F(ScaleDrawing, VerticalLabelsStandRightAlignedAtTheirTicks) {
  // Tick 0 at 7640; the label's bottom right corner 200 + 66 left of the
  // line and half the character height (173 / 2) below the tick.
  const testsupport::ScopedDisplayMetrics display(OoDisplayMetrics{});
  TScale scale = MakeScale(kVertical, 0, 1);
  scale.Draw(dc);
  const auto texts = Calls("TextOut");
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[0], "TextOut 0.000 (1734,7726)");
  EXPECT_EQ(texts[4], "TextOut 1.000 (1734,1486)");
  EXPECT_EQ(Calls("LineTo").front(), "LineTo (2000,8040)");  // the axis line down the right edge
}

}  // namespace
