/*
 * Checks how an axis record turns a data range into the range and tick count it shows, and how it
 * resets, compares and saves them. On a response axis the values go through the filter into
 * display units, are fitted to whole steps there and come back through the filter; a factor axis
 * keeps its range and only chooses a tick count, and a mixture axis keeps both. The result goes
 * into the default range and count, and the shown ones take it over on a reset. A small filter
 * that doubles values and throws on request stands in for real conversions. The records for line
 * choices and level settings are checked for the values they are built from.
 */
#include "drawing/scales/OoAxisSettings.h"

#include "factors/filters/OoFilterException.h"
#include "factors/filters/OoFormatFilter.h"
#include "foundation/values/MissingValues.h"
#include "preferences/store/OoXmlMarkup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A format filter that doubles values for display and refuses to convert
// the pair conversions it is told to fail.
class FailingFilter : public OoFormatFilter {
 public:
  // With both flags off this is a plain doubling filter, and the two conversions undo each other.
  bool failToDisplay = false;
  bool failFromDisplay = false;
  OoFloatRange ToDisplayPair(const OoFloatRange& stored) const override {
    if (failToDisplay) throw OoFilterException("Unable to convert the range.", "The values are out of range.");
    return {2 * stored.low, 2 * stored.high};
  }
  OoFloatRange FromDisplayPair(const OoFloatRange& displayed) const override {
    if (failFromDisplay) throw OoFilterException("Unable to convert the range.", "");
    return {displayed.low / 2, displayed.high / 2};
  }
};

// The kind is set directly, so no range is fitted yet and both ranges are still missing.
OoAxisSettings AxisOfKind(int kind) {
  OoAxisSettings axis;
  axis.axisKind = kind;
  return axis;
}

TEST(OoAxisSettingsTest, DefaultRecordIsUnsetWithMissingRanges) {
  const OoAxisSettings axis;
  EXPECT_TRUE(axis.IsUnset());
  EXPECT_EQ(axis.title, "UNKNOWN");
  EXPECT_TRUE(axis.HasMissingRange());
  EXPECT_TRUE(IsMissing(axis.defaultRange.low));
  // The comparison has to treat two missing values as equal, or a new record would count as
  // changed.
  EXPECT_FALSE(axis.IsChanged(false));  // missing equals missing
  EXPECT_EQ(axis.tickCount, 5);
  EXPECT_EQ(axis.defaultTickCount, 5);
  EXPECT_EQ(axis.dialogKey, OoPropertyKey(5234, 0));
  EXPECT_FALSE(axis.formatSet);
  EXPECT_FALSE(axis.allowDescending);
  // Even an unset record holds a filter, so its format can be asked for at once.
  ASSERT_TRUE(axis.filter);
}

TEST(OoAxisSettingsTest, ChooseTickCountPrefersTheStepThatEndsEarliest) {
  // Steps of 0..1 for 5 to 11 ticks: 0.25, 0.2, 0.166667, 0.142857, 0.125,
  // 0.111111, 0.1; "0.2" (6 ticks) and "0.1" (11 ticks) end earliest and the
  // smaller count stays.
  EXPECT_EQ(ChooseTickCount(0.0, 1.0, OoFormat()), 6);
  // -1..1: 0.5, 0.4, 0.333333, 0.285714, 0.25, 0.222222, 0.2: 5, 6 and 11 tie.
  EXPECT_EQ(ChooseTickCount(-1.0, 1.0, OoFormat()), 5);
}

TEST(OoAxisSettingsTest, NiceRangeFitsWholeSteps) {
  struct Case {
    double low, high;
    bool inward;
    double fittedLow, fittedHigh, step;
    int ticks, decimals;
  };
  // 0..9.3: u = 1, 0 + 7 < 9.3 so the step is 1 / 0.5 = 2, 0..10 in 5 intervals.
  // 0.12..0.57: u = 0.1, g = 1.2, h = 5.7; 1.2 + 7 fails, floor(2.4) / 2 + 3 = 4 < 5.7: step 0.1.
  // Inward 0.12..0.57 keeps the multiples inside: 0.2..0.5.
  // 0..0.5: u = 0.1, g = 0, h = 5: 0 + 7 fails, 0 + 3 < 5 holds: step 0.1.
  const Case cases[] = {
      {0.0, 9.3, false, 0.0, 10.0, 2.0, 6, 0},
      {0.12, 0.57, false, 0.1, 0.6, 0.1, 6, 1},
      {0.12, 0.57, true, 0.2, 0.5, 0.1, 4, 1},
      {0.0, 0.5, false, 0.0, 0.5, 0.1, 6, 1},
  };
  // Outward, 0.12..0.57 in steps of 0.1 takes the multiples 1 and 6: 5 intervals, 6 ticks. Inward
  // it takes 2 and 5: 3 intervals, 4 ticks.
  for (const Case& c : cases) {
    // NiceRange changes the ends in place, so it works on copies and the case keeps its input for
    // the messages.
    double low = c.low, high = c.high, step = 0.0;
    // The starting values match no expected result, so a value that is not written fails the
    // check.
    int ticks = 0, decimals = -1;
    NiceRange(low, high, ticks, step, decimals, c.inward);
    // Multiples of 0.1 are not exact in binary, hence the tolerance.
    EXPECT_NEAR(low, c.fittedLow, 1e-12) << c.low << ".." << c.high;
    EXPECT_NEAR(high, c.fittedHigh, 1e-12) << c.low << ".." << c.high;
    EXPECT_NEAR(step, c.step, 1e-12) << c.low << ".." << c.high;
    EXPECT_EQ(ticks, c.ticks) << c.low << ".." << c.high;
    EXPECT_EQ(decimals, c.decimals) << c.low << ".." << c.high;
  }
}

TEST(OoAxisSettingsTest, InwardNiceRangeKeepsInsideTheSpan) {
  // 52..72: e = 1, u = 10, g = 5.2, h = 7.2; 5 + 7 and 5 + 3 fail,
  // floor(26) / 5 + 1.5 = 6.7 < 7.2 holds: step 10 / 2 = 5; ceil(10.4) = 11
  // and floor(14.4) = 14 give 55..70 in 3 intervals, 0 decimals.
  double low = 52.0, high = 72.0, step = 0.0;
  int ticks = 0, decimals = -1;
  NiceRange(low, high, ticks, step, decimals, true);
  EXPECT_DOUBLE_EQ(low, 55.0);
  EXPECT_DOUBLE_EQ(high, 70.0);
  EXPECT_DOUBLE_EQ(step, 5.0);
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(decimals, 0);
}

TEST(OoAxisSettingsTest, NiceRangeLeavesAnEmptySpan) {
  double low = 3.0, high = 3.0, step = -1.0;
  int ticks = 0, decimals = -1;
  // Equal ends leave no span to divide, so the range stays as it is.
  NiceRange(low, high, ticks, step, decimals, false);
  EXPECT_EQ(low, 3.0);
  EXPECT_EQ(high, 3.0);
  // The count is still written: 5 replaces the 0 passed in.
  EXPECT_EQ(ticks, 5);
}

TEST(OoAxisSettingsTest, SnapToInteger) {
  // Differences of 1e-13 and 2e-12 are taken for rounding noise and snapped, 1e-9 is kept as a
  // real value; the limit lies somewhere between the last two.
  EXPECT_EQ(SnapToInteger(3.0 - 1e-13), 3.0);
  EXPECT_EQ(SnapToInteger(-2.0 + 2e-12), -2.0);
  EXPECT_EQ(SnapToInteger(2.5), 2.5);
  EXPECT_EQ(SnapToInteger(1.0 + 1e-9), 1.0 + 1e-9);
}

TEST(OoAxisSettingsTest, ResponseAxisGetsAWholeStepAutomaticRange) {
  OoAxisSettings axis = AxisOfKind(kAxisResponse);
  axis.SetDefaultRange(OoFloatRange(0.12, 0.57));
  EXPECT_NEAR(axis.defaultRange.low, 0.1, 1e-12);
  EXPECT_NEAR(axis.defaultRange.high, 0.6, 1e-12);
  EXPECT_EQ(axis.defaultTickCount, 6);
  // The shown range is left as it was until the owner resets it.
  EXPECT_TRUE(axis.HasMissingRange());
  // The reset copies the default range and count to the shown ones, after which nothing counts as
  // changed, the format included.
  axis.ResetToDefaults();
  EXPECT_FALSE(axis.IsChanged(true));

  // A response range without a span is not widened: it stays 3..3, with 5 ticks.
  OoAxisSettings flat = AxisOfKind(kAxisResponse);
  flat.SetDefaultRange(OoFloatRange(3.0, 3.0));
  EXPECT_EQ(flat.defaultRange, OoFloatRange(3.0, 3.0));
  EXPECT_EQ(flat.defaultTickCount, 5);
}

TEST(OoAxisSettingsTest, FilterExceptionStopsTheAutomaticRange) {
  struct Case {
    int kind;
    bool failTo, failFrom;
  };
  // Each kind with each conversion failing: the two ranges stay as the first
  // step set them (not even put in order) and the tick count as it was.
  const Case cases[] = {
      {kAxisResponse, true, false},
      {kAxisResponse, false, true},
      {kAxisFactor, true, false},
      {kAxisDeviation, false, true},
  };
  for (const Case& c : cases) {
    auto filter = OoRef<OoFilter>(new FailingFilter);
    // The reference reaches the same object the axis is given below, so the flags work from inside
    // SetRanges. The owning reference keeps it alive.
    auto& failing = static_cast<FailingFilter&>(*filter);
    failing.failToDisplay = c.failTo;
    failing.failFromDisplay = c.failFrom;
    OoAxisSettings axis = AxisOfKind(c.kind);
    axis.SetFilter(filter, false);
    // Neither the initial 5 nor a fitted 6, so a count that was touched would show.
    axis.defaultTickCount = 9;
    // Both ranges are passed in reverse, so that even a mere reordering would be noticed. The
    // exception is dealt with inside SetRanges: if it escaped, the test would fail here.
    axis.SetRanges(OoFloatRange(0.6, 0.1), OoFloatRange(0.57, 0.12));
    EXPECT_EQ(axis.range, OoFloatRange(0.6, 0.1)) << c.kind;
    EXPECT_EQ(axis.defaultRange, OoFloatRange(0.57, 0.12)) << c.kind;
    EXPECT_EQ(axis.defaultTickCount, 9) << c.kind;
  }
}

TEST(OoAxisSettingsTest, ResponseAxisFitsThroughTheFilter) {
  // Display values are doubled: 0.12..0.57 shows 0.24..1.14; span 0.9,
  // u = 0.1, g = 2.4, h = 11.4: 2 + 7 < 11.4, step 0.2, 0.2..1.2 in 5
  // intervals, back through the filter 0.1..0.6.
  OoAxisSettings axis = AxisOfKind(kAxisResponse);
  axis.SetFilter(OoRef<OoFilter>(new FailingFilter), false);
  axis.SetDefaultRange(OoFloatRange(0.12, 0.57));
  // Without the way back through the filter the range would still read 0.2..1.2 here.
  EXPECT_NEAR(axis.defaultRange.low, 0.1, 1e-12);
  EXPECT_NEAR(axis.defaultRange.high, 0.6, 1e-12);
  EXPECT_EQ(axis.defaultTickCount, 6);
}

TEST(OoAxisSettingsTest, FilterExceptionCarriesBothTexts) {
  const OoFilterException error("Unable to convert the range.", "The values are out of range.");
  EXPECT_EQ(error.GetMessage(), "Unable to convert the range.");
  EXPECT_EQ(error.GetExplanation(), "The values are out of range.");
  EXPECT_STREQ(error.what(), "Unable to convert the range.\nThe values are out of range.");
  // With an empty explanation the line break is left out too.
  EXPECT_STREQ(OoFilterException("A.", "").what(), "A.");
}

TEST(OoAxisSettingsTest, MixtureAxisKeepsTheDataRangeAndTicks) {
  OoAxisSettings axis = AxisOfKind(kAxisMixtureComponent);
  axis.defaultTickCount = 7;
  // Both ranges come in reversed and are only swapped into order: no end moves to a whole step,
  // and the count set above stays.
  axis.SetRanges(OoFloatRange(0.3, 0.1), OoFloatRange(0.9, 0.2));
  EXPECT_EQ(axis.defaultRange, OoFloatRange(0.2, 0.9));  // put in order
  EXPECT_EQ(axis.range, OoFloatRange(0.1, 0.3));
  EXPECT_EQ(axis.defaultTickCount, 7);
}

TEST(OoAxisSettingsTest, FactorAxisChoosesItsTickCount) {
  OoAxisSettings axis = AxisOfKind(kAxisFactor);
  // The range is left as given; only the tick count is worked out.
  axis.SetRanges(OoFloatRange(0.0, 1.0), OoFloatRange(0.0, 1.0));
  EXPECT_EQ(axis.defaultTickCount, 6);  // as ChooseTickCount(0, 1) above
  EXPECT_EQ(axis.defaultRange, OoFloatRange(0.0, 1.0));
}

TEST(OoAxisSettingsTest, ConstructorFromValuesShowsTheAutomaticRange) {
  // The constructor takes the format from the filter, fits the range outward and shows it at once,
  // where SetDefaultRange alone leaves the shown range untouched.
  const OoAxisSettings axis("Y Axis", OoFloatRange(0.12, 0.57), MakeFormatFilter(OoFormat(3, 0)), kAxisResponse, false);
  EXPECT_EQ(axis.title, "Y Axis");
  EXPECT_TRUE(axis.formatSet);
  EXPECT_EQ(axis.format, OoFormat(3, 0));
  EXPECT_NEAR(axis.range.low, 0.1, 1e-12);
  EXPECT_NEAR(axis.range.high, 0.6, 1e-12);
  EXPECT_EQ(axis.tickCount, 6);
  EXPECT_FALSE(axis.IsChanged(true));
}

TEST(OoAxisSettingsTest, ChangedFormatCountsOnlyWhenAsked) {
  OoAxisSettings axis = AxisOfKind(kAxisResponse);
  axis.SetFilter(MakeFormatFilter(OoFormat(3, 0)), false);
  axis.SetRanges(OoFloatRange(0.0, 1.0), OoFloatRange(0.0, 1.0));
  axis.ResetToDefaults();
  EXPECT_FALSE(axis.IsChanged(true));
  // Only the filter's format moves; the one the axis has recorded stays, and IsChanged sees the
  // difference when asked to look at formats.
  axis.filter->SetFormat(OoFormat(1, 0));
  EXPECT_TRUE(axis.IsChanged(true));
  EXPECT_FALSE(axis.IsChanged(false));
  axis.tickCount = 3;
  EXPECT_TRUE(axis.IsChanged(false));
}

TEST(OoAxisSettingsTest, SetFilterCanKeepTheFormerFormat) {
  OoAxisSettings axis;
  axis.SetFilter(MakeFormatFilter(OoFormat(2, 0)), false);
  // The new filter ends up with the former format of 2 decimals, while the axis records the 4 it
  // came with. The incoming format therefore has to be read before it is replaced.
  axis.SetFilter(MakeFormatFilter(OoFormat(4, 0)), true);
  EXPECT_EQ(axis.GetFilterFormat(), OoFormat(2, 0));
  EXPECT_EQ(axis.format, OoFormat(4, 0));
  EXPECT_TRUE(axis.formatSet);
}

TEST(OoAxisSettingsTest, ResetKeepsLabelsAndCoding) {
  OoAxisSettings axis;
  axis.label = "A";
  axis.coding = 2;
  axis.title = "X Axis";
  axis.SetFilter(MakeFormatFilter(OoFormat(2, 0)), false);
  // With true the filter format survives the reset; with false, below, it falls back to the
  // default one and counts as not set.
  axis.Reset(true);
  EXPECT_TRUE(axis.IsUnset());
  EXPECT_EQ(axis.label, "A");
  EXPECT_EQ(axis.coding, 2);
  EXPECT_EQ(axis.GetFilterFormat(), OoFormat(2, 0));
  axis.Reset(false);
  EXPECT_FALSE(axis.formatSet);
  EXPECT_EQ(axis.GetFilterFormat(), OoFormat());
}

}  // namespace

namespace {

TEST(OoAxisSettingsTest, XmlFormOfAFactorAxisReadsBackEqual) {
  auto xml = std::make_shared<OoXmlMarkup>();
  OoAxisSettings axis;
  axis.SetFilter(MakeFormatFilter(OoFormat(3, 0)), false);
  // Assigned directly, so no fitting alters the values that are to be written.
  axis.range = OoFloatRange(-1.0, 1.0);
  axis.tickCount = 5;
  axis.SaveXml(*xml, "factor", 0, false);
  EXPECT_EQ(xml->GetDoc(),
            "<axis type=\"factor\" index=\"0\">\n  <low>-1</low>\n  <high>1</high>\n  <format>0.000</format>\n"
            "  <ticks>5</ticks>\n</axis>\n");

  // Saving appends to the markup, so the second form needs an empty one to be read back alone.
  auto precise = std::make_shared<OoXmlMarkup>();
  // The exact comparison below holds only if the writer keeps all 13 decimals.
  axis.range = OoFloatRange(0.1234567891234, 1.0);
  axis.SaveXml(*precise, "factor", 0, false);
  OoXmlMarkup read(precise->GetDoc());
  // LoadXml reads from the current element, so the axis has to be found first.
  ASSERT_TRUE(read.FindElem("axis"));
  OoAxisSettings loaded;
  loaded.LoadXml(read);
  EXPECT_EQ(loaded.range.low, 0.1234567891234);
  EXPECT_EQ(loaded.range.high, 1.0);
}

TEST(OoAxisSettingsTest, InterLineChoicesCopyTheirValues) {
  const OoZRArray<bool> x{true, false, true};
  const OoZRArray<bool> y{false, true};
  // The two arrays differ in length, so an exchange of x and y would show.
  const OoInterLineChoices choices(x, y, "L1|L2|L3", "M1|M2", "X Axis Lines", 1);
  EXPECT_EQ(choices.xLevels, x);
  EXPECT_EQ(choices.yLevels, y);
  EXPECT_EQ(choices.xNames, "L1|L2|L3");
  EXPECT_EQ(choices.yNames, "M1|M2");
  EXPECT_EQ(choices.title, "X Axis Lines");
  EXPECT_EQ(choices.showUnselectedXLabels, 1);
}

TEST(OoAxisSettingsTest, LevelSettingsCountTheirLevels) {
  // The seventh argument is 5 but the array holds three levels: the count follows the array.
  const OoLevelSettings settings(OoFloatArray{1.0, 2.0, 4.0}, 0.5, 5.0, 103, 1.0, 1.5, 5, OoFormat(2, 0));
  EXPECT_EQ(settings.count, 3);
  EXPECT_EQ(settings.levels.size(), 3u);
  EXPECT_EQ(settings.minimum, 0.5);
  EXPECT_EQ(settings.maximum, 5.0);
  EXPECT_EQ(settings.mode, 103);
  EXPECT_EQ(settings.start, 1.0);
  EXPECT_EQ(settings.step, 1.5);
  EXPECT_EQ(settings.format, OoFormat(2, 0));
  EXPECT_EQ(OoLevelSettings(OoFloatArray{1.0, 2.0}, 0, 1, 102, 0, 0, 2, OoFormat()).count, 2);

  const OoLevelSettings empty;
  EXPECT_TRUE(empty.levels.empty());
  EXPECT_EQ(empty.format, OoFormat());
  EXPECT_EQ(empty.mode, 0);
}

TEST(OoAxisSettingsTest, XmlFormWritesTheShownRangeFormatAndTicks) {
  auto xml = std::make_shared<OoXmlMarkup>();
  OoAxisSettings axis;
  // A missing end is written as the word "Missing", not as a number.
  axis.range = OoFloatRange(kMissingValue, 2.5);
  axis.tickCount = 7;
  axis.SetFilter(MakeFormatFilter(OoFormat(3, 0)), false);
  // An index of -1 leaves the attribute out, while 0 is written as an index like any other.
  axis.SaveXml(*xml, "stdError", -1, false);
  axis.SaveXml(*xml, "factor", 2, true);
  EXPECT_EQ(xml->GetDoc(),
            "<axis type=\"stdError\">\n  <low>Missing</low>\n  <high>2.5</high>\n  <format>0.000</format>\n"
            "  <ticks>7</ticks>\n</axis>\n"
            "<axis type=\"factor\" index=\"2\" transformed=\"true\">\n  <low>Missing</low>\n  <high>2.5</high>\n"
            "  <format>0.000</format>\n  <ticks>7</ticks>\n</axis>\n");

  // The text "0.00" stands for the format with 2 decimals. The element for the high end is left
  // out on purpose, to show that a field without an element keeps its value.
  OoXmlMarkup read("<axis type=\"factor\"><low>-0.5</low><format>0.00</format><ticks>4</ticks></axis>");
  ASSERT_TRUE(read.FindElem("axis"));
  OoAxisSettings loaded;
  loaded.range = OoFloatRange(-1.0, 1.0);
  loaded.LoadXml(read);
  EXPECT_EQ(loaded.range, OoFloatRange(-0.5, 1.0));  // no "high": kept
  EXPECT_EQ(loaded.GetFilterFormat(), OoFormat(2, 0));
  EXPECT_TRUE(loaded.formatSet);
  EXPECT_EQ(loaded.tickCount, 4);
}

}  // namespace
