// The scale variants: discrete, integral, labelled, indexed, probability,
// transformed, invisible and two-component mixture scales.
#include "drawing/dc/OoDC.h"
#include "drawing/scales/TDiscreteScale.h"
#include "drawing/scales/TIntegralScale.h"
#include "drawing/scales/TInvisibleScale.h"
#include "drawing/scales/TScaleIndexed.h"
#include "drawing/scales/TScaleLabeled.h"
#include "drawing/scales/TScaleProbabilityHalf.h"
#include "drawing/scales/TScaleProbabilityNormal.h"
#include "drawing/scales/TTransformedScale.h"
#include "drawing/scales/TTwoFacMixScale.h"
#include "drawing/tests/FakeGraphicOwner.h"
#include "drawing/tests/RecordingBackEnd.h"
#include "factors/filters/OoFormatFilter.h"
#include "foundation/values/MissingValues.h"
#include "drawing/scales/OoAxisSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

using drawingtest::FakeOwner;
using drawingtest::RecordingBackEnd;

// Start 2400 (2800 with the probability scales' inset 800), length 6240
// (5440).
constexpr OoRect kHorizontal{2000, 8040, 9040, 8840};
constexpr OoRect kVertical{1200, 1000, 2000, 8040};

template <class Scale>
void SetRangeOf(Scale& scale, double low, double high) {
  OoFloatRange range(low, high);
  scale.SetRange(range);
}

// A format filter that offers a list of values.
class ChoiceFilter : public OoFormatFilter {
 public:
  bool HasChoices() const override { return true; }
};

// Drawing on a back end that writes down its calls.
class VariantDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    auto imp = std::make_unique<RecordingBackEnd>(log, deletions);
    imp->charWidth = 100;
    imp->charHeight = 150;
    backEnd = imp.get();
    dc.SetBackEnd(std::move(imp));
  }
  long Count(const std::string& call) const { return std::count(log.begin(), log.end(), call); }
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

// ---------------------------------------------------------------- discrete

TEST(DiscreteScaleTest, HiddenLevelsHaveNoPositionAndShownOnesArePacked) {
  TDiscreteScale scale(kHorizontal, false, MakeFormatFilter());
  scale.SetTickCount(5);
  SetRangeOf(scale, 1, 5);
  scale.SetLevelMask(OoZRArray<bool>{true, false, true, true, false});
  // Three levels shown: data 1..3 over the axis, 3120 apart.
  EXPECT_EQ(scale.GetDataRange(), OoFloatRange(1, 3));
  EXPECT_EQ(scale.GetDisplayRange(), OoFloatRange(1, 3));
  EXPECT_EQ(scale.GetRange(), OoFloatRange(1, 5));
  EXPECT_EQ(scale.TickPosition(0), 2400);
  EXPECT_EQ(scale.TickPosition(1), INT_MAX);
  EXPECT_EQ(scale.TickPosition(2), 5520);
  EXPECT_EQ(scale.TickPosition(3), 8640);
  EXPECT_EQ(scale.TickPosition(4), INT_MAX);
  // A value is the tick of its level: 3 is level 2.
  EXPECT_EQ(scale.ValueToPosition(3.0, true), 5520);
  EXPECT_EQ(scale.ValueToPosition(4.7, true), 8640);
  EXPECT_EQ(scale.ValueToPosition(kMissingValue, true), INT_MAX);
  EXPECT_EQ(scale.ValueToPosition(1e300, true), INT_MAX);
  EXPECT_DOUBLE_EQ(scale.TickValue(2), 3.0);
  EXPECT_DOUBLE_EQ(scale.TickValue(5), 2147483647.0);
  EXPECT_DOUBLE_EQ(scale.TickValue(-1), 2147483647.0);

  // A new tick count shows every level again.
  scale.SetTickCount(4);
  EXPECT_EQ(scale.GetLevelMask(), (OoZRArray<bool>{true, true, true, true}));
  scale.SetTickCount(0);
  EXPECT_TRUE(scale.GetLevelMask().empty());
  EXPECT_EQ(scale.GetTickCount(), 1);
}

TEST(DiscreteScaleTest, ASingleShownLevelStandsInTheMiddle) {
  TDiscreteScale scale(kHorizontal, false, MakeFormatFilter());
  scale.SetTickCount(3);
  SetRangeOf(scale, 1, 3);
  scale.SetLevelMask(OoZRArray<bool>{false, true, false});
  EXPECT_EQ(scale.TickPosition(1), 5520);
  EXPECT_EQ(scale.TickPosition(0), INT_MAX);
}

TEST_F(VariantDrawing, DiscreteScaleDrawsOnlyTheShownLevels) {
  TDiscreteScale scale(kHorizontal, false, MakeFormatFilter(OoFormat(0, 0)));
  scale.SetTickCount(5);
  SetRangeOf(scale, 1, 5);
  scale.SetLevelMask(OoZRArray<bool>{false, true, true, false, true});
  scale.Draw(dc);
  const std::vector<std::string> expected = {"TextOut 2 (2400,8306)", "TextOut 3 (5520,8306)", "TextOut 5 (8640,8306)"};
  EXPECT_EQ(Calls("TextOut"), expected);
}

// ---------------------------------------------------------------- integral

TEST(IntegralScaleTest, ChooseTickCount) {
  struct Case {
    double low, high;
    int ticks;
  };
  // Up to a span of 9 one tick per whole number. Beyond it, for 4..9 ticks
  // the whole step int(span) / (n - 1) puts the last tick at: (0, 100):
  // 99, 100, 100, 96, 98, 96, so 6 (the larger of the ties 5 and 6);
  // (0, 12): 12, 12, 10, 12, 7, 8, so 7.
  const Case cases[] = {{0, 7, 8}, {0, 9, 10}, {0, 100, 6}, {0, 12, 7}, {0.2, 0.7, 1}};
  for (const Case& c : cases) {
    TIntegralScale scale(kHorizontal, false);
    SetRangeOf(scale, c.low, c.high);
    scale.ChooseTickCount();
    EXPECT_EQ(scale.GetTickCount(), c.ticks) << c.low << ".." << c.high;
  }
}

TEST(IntegralScaleTest, TicksStepByWholeNumbers) {
  TIntegralScale scale(kHorizontal, false);
  SetRangeOf(scale, 0, 10);
  scale.SetTickCount(4);
  // Step int(10) / 3 = 3; tick 3 at 9 of 10: 2400 + 5616.
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(scale.TickValue(i), 3.0 * i);
  EXPECT_EQ(scale.TickPosition(1), 4272);
  EXPECT_EQ(scale.TickPosition(3), 8016);
  EXPECT_EQ(scale.TickLabel(3), "9");
}

TEST(IntegralScaleTest, ASingleTickStandsInTheMiddleAndIsLabelled) {
  TIntegralScale scale(kHorizontal, OoRef<OoFilter>(MakeFormatFilter(OoFormat(2, 0))), false);
  SetRangeOf(scale, 0.2, 0.7);
  scale.ChooseTickCount();
  ASSERT_EQ(scale.GetTickCount(), 1);
  // The middle, 3120 along the axis less a hair: 0.7 - 0.2 is
  // 0.49999999999999994 in doubles and positions truncate.
  EXPECT_EQ(scale.TickPosition(0), 5519);
  EXPECT_DOUBLE_EQ(scale.TickValue(0), 0.45);
  EXPECT_EQ(scale.TickLabel(0), "0.45");
}

TEST_F(VariantDrawing, IntegralMinorTicksMarkEveryWholeNumber) {
  // 0..4 with 5 ticks: ticks run 200 down from the top (8240), minor ticks
  // 100 (8140): at 0..3, and at 4 too on a graph without a graph method.
  FakeOwner owner;
  TIntegralScale scale(kHorizontal, false);
  SetRangeOf(scale, 0, 4);
  scale.SetGraph(&owner);
  scale.Draw(dc);
  EXPECT_EQ(Count("LineTo (2400,8140)"), 1);
  EXPECT_EQ(Calls("LineTo (").size(), 1u + 5u + 4u);
  EXPECT_EQ(Count("LineTo (8640,8140)"), 0);

  owner.graphMethod = -1;
  log.clear();
  scale.Draw(dc);
  EXPECT_EQ(Count("LineTo (8640,8140)"), 1);

  // Vertical: every whole number from low to high, 100 to the left.
  TIntegralScale vertical(kVertical, false);
  SetRangeOf(vertical, 0, 4);
  log.clear();
  vertical.Draw(dc);
  EXPECT_EQ(Count("LineTo (1900,7640)"), 1);
  EXPECT_EQ(Count("LineTo (1900,1400)"), 1);
}

TEST_F(VariantDrawing, IntegralMinorTicksStopWhenTheyWouldCrowd) {
  TIntegralScale scale(kHorizontal, false);
  SetRangeOf(scale, 0, 1e9);
  scale.Draw(dc);
  EXPECT_EQ(Calls("LineTo (").size(), 1u + 5u);
}

TEST_F(VariantDrawing, MinorTicksBeyondTheBoundsAreLeftOut) {
  // On a probability scale 0 % maps far below the axis (qnorm(0) is -36)
  // and 100 % onto the data high end: only 1..100 get minor ticks, and the
  // ticks of the values.
  TScaleProbabilityNormal scale(kVertical, 1, 99, OoFloatArray{50});
  SetRangeOf(scale, 0, 100);
  scale.Draw(dc);
  for (const auto& call : Calls("LineTo (1900,")) {
    const int y = std::stoi(call.substr(call.find(',') + 1));
    EXPECT_GE(y, 1000) << call;
    EXPECT_LE(y, 8040) << call;
  }
  EXPECT_EQ(Calls("LineTo (1900,").size(), 100u);
}

// ---------------------------------------------------------------- labelled and indexed

TEST(LabeledScaleTest, TicksShowTheirOwnValues) {
  TScaleLabeled scale(kHorizontal, 3, OoFloatArray{10, 20, 30});
  SetRangeOf(scale, 0, 2);
  EXPECT_EQ(scale.GetTickCount(), 3);
  EXPECT_DOUBLE_EQ(scale.TickValue(1), 20);
  EXPECT_EQ(scale.TickLabel(2), "30");
  EXPECT_TRUE(IsMissing(scale.TickValue(3)));
  // The positions stay the whole steps of the range.
  EXPECT_EQ(scale.TickPosition(1), 5520);
  EXPECT_EQ(TScaleLabeled(kHorizontal, 5000, OoFloatArray{}).GetTickCount(), 1024);
}

TEST(IndexedScaleTest, EveryTickStandsAtItsValue) {
  TScaleIndexed scale(kHorizontal, 3, OoFloatArray{0, 2.5, 10});
  SetRangeOf(scale, 0, 10);
  // 2.5 of 10: a quarter of 6240.
  EXPECT_EQ(scale.TickPosition(1), 3960);
  EXPECT_EQ(scale.TickPosition(2), 8640);
  EXPECT_EQ(scale.TickPosition(3), INT_MAX);
}

// ---------------------------------------------------------------- probability

TEST(ProbabilityScaleTest, NormalScaleExtentAndMapping) {
  // a = 1, b = 99: qnorm(0.99) = 2.3263 is below 2.6, the extent stays 2.6.
  TScaleProbabilityNormal scale(kHorizontal, 1, 99, OoFloatArray{1, 50, 99});
  EXPECT_DOUBLE_EQ(scale.GetExtent(), 2.6);
  EXPECT_EQ(scale.GetInset(), 800);
  EXPECT_EQ(scale.GetTickCount(), 3);
  SetRangeOf(scale, 0, 100);
  // 50 % is the middle: 2800 + 2720.
  EXPECT_EQ(scale.ValueToPosition(50, false), 5520);
  EXPECT_EQ(scale.TickPosition(1), 5520);
  // 99 %: d = 2.3263478740 / 5.2 + 0.5 = 0.9473746, 5440 x d = 5153.7.
  EXPECT_EQ(scale.ValueToPosition(99, false), 7953);
  EXPECT_EQ(scale.ValueToPosition(kMissingValue, false), INT_MAX);

  // Beyond the extent the quantiles are squeezed between the data high end
  // and 100: 99.9 % gives z = 3.0902323, d = 1.0942754, v = 100 - 5 / d
  // = 95.4308 on the range 0..95, 5440 x v / 95 = 5464.7.
  SetRangeOf(scale, 0, 95);
  EXPECT_EQ(scale.ValueToPosition(99.9, false), 8264);

  // a = 0.1: qnorm(0.999) = 3.0902323 exceeds 2.6: extent 3.1902323.
  const TScaleProbabilityNormal wide(kHorizontal, 0.1, 99, OoFloatArray{50});
  EXPECT_NEAR(wide.GetExtent(), 3.1902323061678133, 1e-9);
}

TEST(ProbabilityScaleTest, HalfNormalScaleExtentAndMapping) {
  // Last value 99: qnorm((0.99 + 1) / 2) + 0.1 = 2.5758293 + 0.1.
  TScaleProbabilityHalf scale(kHorizontal, OoFloatArray{10, 50, 99});
  EXPECT_NEAR(scale.GetExtent(), 2.6758293035489, 1e-9);
  EXPECT_EQ(scale.GetInset(), 800);
  SetRangeOf(scale, 0, 100);
  // 50 % converted: qnorm(0.75) = 0.6744898, v = 25.2068, 5440 x 0.252068
  // = 1371.2; without conversion the number is already the quantile.
  EXPECT_EQ(scale.ValueToPosition(50, false, true), 4171);
  EXPECT_EQ(scale.ValueToPosition(0.6744897501960817, false, false), 4171);
  EXPECT_EQ(scale.TickPosition(1), 4171);
}

// ---------------------------------------------------------------- transformed and invisible

TEST(TransformedScaleTest, ASingleTickShowsOneOrZero) {
  TTransformedScale scale(kHorizontal);
  SetRangeOf(scale, 2, 4);
  EXPECT_DOUBLE_EQ(scale.TickValue(1), 2.5);  // 5 ticks: the scale's
  scale.SetTickCount(1);
  EXPECT_DOUBLE_EQ(scale.TickValue(0), 1.0);
  EXPECT_EQ(scale.TickLabel(0), "1.000");
  scale.SetFilter(OoRef<OoFilter>(new ChoiceFilter));
  EXPECT_DOUBLE_EQ(scale.TickValue(0), 0.0);
}

TEST_F(VariantDrawing, InvisibleScaleMapsButNeitherDrawsNorIsHit) {
  TInvisibleScale scale(kHorizontal);
  SetRangeOf(scale, 0, 10);
  scale.Draw(dc);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(scale.Contains(OoPoint{5000, 8100}));
  EXPECT_EQ(scale.ValueToPosition(5, true), 5520);
  EXPECT_DOUBLE_EQ(scale.PositionToValue(5520), 5.0);
}

// ---------------------------------------------------------------- two-component mixture

TEST(TwoFacMixScaleTest, RangesFiltersAndTheSecondComponent) {
  FakeOwner owner;
  TTwoFacMixScale scale(kHorizontal);
  EXPECT_EQ(scale.GetTickCount(), 6);
  EXPECT_EQ(scale.GetRange(), OoFloatRange(0, 1));
  EXPECT_TRUE(IsMissing(scale.GetSecondRange().low));
  scale.SetComponentRanges(OoFloatRange(0.1, 0.6), OoFloatRange(0.2, 0.7));
  EXPECT_EQ(scale.GetRange(), OoFloatRange(0.1, 0.6));
  // The second component runs from its high end at the start.
  EXPECT_DOUBLE_EQ(scale.PositionToSecondValue(2400), 0.7);
  EXPECT_DOUBLE_EQ(scale.PositionToSecondValue(8640), 0.2);
  EXPECT_DOUBLE_EQ(scale.PositionToSecondValue(5520), 0.45);
  EXPECT_DOUBLE_EQ(scale.PositionToValue(5520), 0.35);
  TTwoFacMixScale flat(OoRect{0, 0, 800, 10});
  EXPECT_TRUE(IsMissing(flat.PositionToSecondValue(5)));

  // Hit box and repaint area reach the graph's left edge.
  EXPECT_TRUE(scale.Contains(OoPoint{0, 8040}));
  EXPECT_FALSE(scale.Contains(OoPoint{9040, 8040}));
  EXPECT_FALSE(scale.Contains(OoPoint{100, 8840}));
  EXPECT_FALSE(scale.Invalidate());
  scale.SetGraph(&owner);
  EXPECT_TRUE(scale.Invalidate());
  EXPECT_EQ(owner.invalidated, std::vector<OoRect>{(OoRect{0, 8040, 9040, 8840})});

  OoAxisSettings first;
  first.SetFilter(MakeFormatFilter(OoFormat(1, 0)), false);
  first.range = OoFloatRange(0, 0.5);
  first.tickCount = 3;
  OoAxisSettings second;
  second.SetFilter(MakeFormatFilter(OoFormat(2, 0)), false);
  scale.ApplyAxisSettings(first, second);
  EXPECT_EQ(scale.GetTickCount(), 3);
  EXPECT_EQ(scale.GetRange(), OoFloatRange(0, 0.5));
  EXPECT_EQ(scale.GetFirstFilter().Get(), first.filter.Get());
  EXPECT_EQ(scale.GetSecondFilter().Get(), second.filter.Get());
}

TEST_F(VariantDrawing, TwoFacMixLabelsReadInOppositeDirections) {
  // Each component's filter starts in the General format.
  TTwoFacMixScale scale(kHorizontal);
  scale.SetTickCount(3);
  scale.SetComponentRanges(OoFloatRange(0, 1), OoFloatRange(0, 0.5));
  scale.SetComponentNames("A", "B");
  scale.Draw(dc);
  const std::vector<std::string> expected = {
      "TextOut 0 (2400,8306)", "TextOut 0.5 (2400,8706)", "TextOut 0.5 (5520,8306)", "TextOut 0.25 (5520,8706)",
      "TextOut 1 (8640,8306)", "TextOut 0 (8640,8706)",   "TextOut A (1700,8306)",   "TextOut B (1700,8706)"};
  EXPECT_EQ(Calls("TextOut"), expected);
}

TEST_F(VariantDrawing, TwoFacMixWithOneTickLabelsTheMiddles) {
  TTwoFacMixScale scale(kHorizontal);
  scale.SetTickCount(1);
  scale.SetComponentRanges(OoFloatRange(0, 1), OoFloatRange(0, 0.5));
  scale.Draw(dc);
  const std::vector<std::string> expected = {"TextOut 0.5 (5520,8306)", "TextOut 0.25 (5520,8706)",
                                             "TextOut  (1700,8306)", "TextOut  (1700,8706)"};
  EXPECT_EQ(Calls("TextOut"), expected);
}

TEST_F(VariantDrawing, ShortenTextCutsToTheOverflow) {
  // 100 a character, "..." 300: "ABCDEFGH" with an overflow of 250 needs a
  // tail of 550: "CDEFGH" (600) from character 2, so one character is kept.
  EXPECT_EQ(ShortenText(*backEnd, "ABCDEFGH", 250), "A...");
  EXPECT_EQ(ShortenText(*backEnd, "ABCDEFGH", 0), "ABCDEFGH");
  EXPECT_EQ(ShortenText(*backEnd, "ABCDEFGH", 5000), "...");
  // "é" is two bytes: the cut never splits it.
  EXPECT_EQ(ShortenText(*backEnd,
                        "\xC3\xA9"
                        "BCDEFGH",
                        250),
            "\xC3\xA9...");
}

}  // namespace
