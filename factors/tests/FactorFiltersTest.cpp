/*
 * Checks the filters that stand between a factor's stored values and what a user sees or types. A
 * factor makes its filter with MakeFilter: numeric and mixture factors get a linear conversion
 * chosen by the display coding, categoric ones a lookup between level ids and names. The display
 * codings and the number-format provider are process-wide, so the tests run inside a fixture that
 * puts them back. The level choices and the filter that shows counts from one are checked as well.
 */
#include "factors/factor/ContrastMatrices.h"
#include "factors/filters/OoCategoryFilter.h"
#include "factors/filters/OoFactorFilter.h"
#include "factors/factor/OoFactorInfo.h"
#include "factors/filters/OoIntIncrementFilter.h"

#include "foundation/values/MissingValues.h"
#include "foundation/values/OoChoiceList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Display settings restored and the default number-format settings for the
// length of a test.
class FactorFiltersTest : public testing::Test {
 protected:
  // Setting a provider returns the one it replaces, which is kept so that the destructor can put
  // it back; nullptr selects the default settings.
  FactorFiltersTest() : m_previousProvider(SetFormatSettingsProvider(nullptr)) {}
  ~FactorFiltersTest() override { SetFormatSettingsProvider(m_previousProvider); }

 private:
  // As a member, the scope is destroyed after the body of the fixture's destructor, so the
  // provider goes back first and the display codings after it.
  OoDisplaySettingsScope m_display;
  OoFormatSettingsProvider m_previousProvider;
};

// Builds a nominal factor whose level ids equal the positions of the names. The level count and
// the two-level flag are set by hand, because adding to the list directly does not go through the
// factor.
OoFactorInfo MakeCategoric(const std::vector<std::string>& names) {
  OoFactorInfo f;
  f.kind = kFactorCategoric;
  f.subtype = kSubtypeNominal;
  for (std::size_t i = 0; i < names.size(); ++i) f.levels.Add(names[i], static_cast<int>(i));
  f.levelCount = static_cast<int>(names.size());
  f.twoLevel = names.size() == 2;
  f.SetContrastMatrix(MakeContrasts(static_cast<int>(names.size())), false);
  return f;
}

}  // namespace

TEST_F(FactorFiltersTest, FactorFilterFollowsTheDisplayCoding) {
  OoFactorInfo f;
  f.SetRange(10, 20, kFactorNumeric);
  f.SetFormat(OoFormat(1, 0));
  SetProcessDisplayCoding(kCodingCoded);
  const OoRef<OoFilter> filter = f.MakeFilter();
  ASSERT_NE(dynamic_cast<OoFactorFilter*>(filter.Get()), nullptr);
  EXPECT_EQ(filter->GetFormat(), OoFormat(1, 0));
  EXPECT_EQ(filter->ToDisplay(0.5), 0.5);
  EXPECT_EQ(filter->ParseText("0.25"), 0.25);

  // The same filter object now answers differently: the coding is looked up at each call and not
  // stored when the filter is made.
  SetProcessDisplayCoding(kCodingActual);
  // The range 10..20 has its middle at 15 and a half width of 5, so coded 0.5 shows as 15 + 0.5 *
  // 5 = 17.5.
  EXPECT_EQ(filter->ToDisplay(0.5), 17.5);
  EXPECT_EQ(filter->FormatValue(0.5), "17.5");
  EXPECT_EQ(filter->ParseText("15"), 0.0);
  EXPECT_EQ(filter->ParseText("20"), 1.0);
  EXPECT_TRUE(IsMissing(filter->ParseText("abc")));
  EXPECT_TRUE(IsMissing(filter->ParseText("")));
  EXPECT_TRUE(IsMissing(filter->ToDisplay(kMissingValue)));
  EXPECT_EQ(filter->FormatValue(kMissingValue), "");
  // A pair is converted end by end without sorting, so the reversed range 1..-1 stays reversed as
  // 20..10.
  const OoFloatRange shown = filter->ToDisplayPair(OoFloatRange(1.0, -1.0));
  EXPECT_EQ(shown.low, 20.0);
  EXPECT_EQ(shown.high, 10.0);
  const OoFloatRange back = filter->FromDisplayPair(OoFloatRange(10.0, 20.0));
  EXPECT_EQ(back.low, -1.0);
  EXPECT_EQ(back.high, 1.0);
  EXPECT_FALSE(filter->HasChoices());
  OoChoiceList choices;
  EXPECT_FALSE(filter->GetChoices(choices));

  // The mixture display coding does not apply to a numeric factor.
  SetMixtureDisplayCoding(kCodingReal);
  EXPECT_EQ(filter->ToDisplay(0.5), 17.5);
}

TEST_F(FactorFiltersTest, FactorFilterMapsAreFixedAtConstruction) {
  OoFactorInfo f;
  f.SetRange(10, 20, kFactorNumeric);
  SetProcessDisplayCoding(kCodingActual);
  const OoRef<OoFilter> filter = f.MakeFilter();
  f.SetRange(0, 100, kFactorNumeric);
  // The filter keeps the scale of 10..20 it was made with. A new filter sees 0..100 and gives 50 +
  // 0.5 * 50 = 75.
  EXPECT_EQ(filter->ToDisplay(0.5), 17.5);
  EXPECT_EQ(f.MakeFilter()->ToDisplay(0.5), 75.0);
}

TEST_F(FactorFiltersTest, FactorFilterSnapsTinyDisplayValuesToZero) {
  OoFactorInfo f;
  // With the range -1..1 coded and actual values are equal, so any difference in the results comes
  // from the snapping to zero.
  f.SetRange(-1, 1, kFactorNumeric);
  SetProcessDisplayCoding(kCodingActual);
  const OoRef<OoFilter> filter = f.MakeFilter();
  EXPECT_EQ(filter->ToDisplay(1e-13), 0.0);
  EXPECT_EQ(filter->ToDisplay(-2.9e-12), 0.0);
  EXPECT_EQ(filter->ToDisplay(1e-6), 1e-6);
}

TEST_F(FactorFiltersTest, DisplayCodingOutsideTheMapsShowsValuesUnchanged) {
  OoFactorInfo f;
  f.SetRange(10, 20, kFactorNumeric);
  const OoRef<OoFilter> filter = f.MakeFilter();
  // An unknown coding must pass values through in both directions and not index outside the
  // conversion maps.
  for (int coding : {5, -1, 1000}) {
    SetProcessDisplayCoding(coding);
    EXPECT_EQ(filter->ToDisplay(0.5), 0.5) << coding;
    EXPECT_EQ(filter->FromDisplay(0.5), 0.5) << coding;
  }
}

TEST_F(FactorFiltersTest, HeldConstantFactorReadsNoInfinities) {
  OoFactorInfo f;
  // The range has no width, so every coded value shows as 5 and the way back would divide by zero.
  // Reading gives a missing value, even for "5" itself.
  f.SetRange(5, 5, kFactorNumeric);
  SetProcessDisplayCoding(kCodingActual);
  const OoRef<OoFilter> filter = f.MakeFilter();
  EXPECT_EQ(filter->ToDisplay(0.0), 5.0);
  EXPECT_TRUE(IsMissing(filter->ParseText("5")));
  EXPECT_TRUE(IsMissing(filter->ParseText("6")));
  OoFactorInfo unset;
  unset.SetRange(0, 1, kFactorMixture);
  SetMixtureDisplayCoding(kCodingActual);
  EXPECT_TRUE(IsMissing(unset.MakeFilter()->ParseText("0.5")));
}

TEST_F(FactorFiltersTest, ComponentFilterUsesTheMixtureCoding) {
  OoFactorInfo f;
  f.SetRange(0.1, 0.6, kFactorMixture2);
  f.SetMixtureScales(1.0, 0.7, 0.8);
  const OoRef<OoFilter> filter = f.MakeFilter(true);
  // The two codings are set differently on purpose of the check: the result must follow the
  // mixture coding and ignore the process one.
  SetProcessDisplayCoding(kCodingCoded);
  SetMixtureDisplayCoding(kCodingActual);
  // The lower limit 0.1 plus 0.5 times the scale 0.7 gives 0.45.
  EXPECT_DOUBLE_EQ(filter->ToDisplay(0.5), 0.45);
  SetMixtureDisplayCoding(kCodingReal);
  EXPECT_DOUBLE_EQ(filter->ToDisplay(1.0), 0.8);
  SetMixtureDisplayCoding(kCodingLPseudo);
  EXPECT_EQ(filter->ToDisplay(0.3), 0.3);
  EXPECT_EQ(filter->ParseText("0.3"), 0.3);
}

TEST_F(FactorFiltersTest, CategoryFilterOfATwoLevelFactor) {
  const OoFactorInfo f = MakeCategoric({"Low", "High"});
  const OoRef<OoFilter> filter = f.MakeFilter();
  const auto* category = dynamic_cast<OoCategoryFilter*>(filter.Get());
  ASSERT_NE(category, nullptr);
  EXPECT_TRUE(category->HasTwoLevelCodes());
  EXPECT_EQ(filter->FormatValue(-1), "Low");
  // A two-level factor may hold the coded settings -1 and 1 or the ids 0 and 1, so both -1 and 0
  // mean the first level.
  EXPECT_EQ(filter->FormatValue(0), "Low");
  EXPECT_EQ(filter->FormatValue(1), "High");
  // A fractional value is cut to its whole part, so 1.7 reads as id 1.
  EXPECT_EQ(filter->FormatValue(1.7), "High");
  EXPECT_EQ(filter->FormatValue(-2), "Average over");
  EXPECT_EQ(filter->FormatValue(5), "Modified");
  EXPECT_EQ(filter->FormatValue(kMissingValue), "");
  EXPECT_EQ(filter->ParseText("High"), 1.0);
  EXPECT_EQ(filter->ParseText("Low"), 0.0);
  // Names are compared exactly, case included. An unknown name gives the "no choice" id and not a
  // missing value.
  EXPECT_EQ(filter->ParseText("high"), -2147483647.0);
  EXPECT_EQ(filter->ParseText("medium"), -2147483647.0);
  EXPECT_EQ(filter->ParseText("Average over"), -2.0);
  EXPECT_EQ(filter->ToDisplay(1.0), 1.0);
  EXPECT_EQ(filter->FromDisplay(-1.0), -1.0);
  EXPECT_TRUE(filter->HasChoices());

  OoChoiceList choices;
  ASSERT_TRUE(filter->GetChoices(choices));
  // The two levels are followed by the extra entry "Average over" with id -2.
  ASSERT_EQ(choices.Count(), 3);
  EXPECT_EQ(choices.LabelAt(0), "Low");
  EXPECT_EQ(choices.LabelAt(2), "Average over");
  EXPECT_EQ(choices.IdAt(2), -2);

  // Passing true leaves out "Average over". The count of 2 also shows that GetChoices replaces the
  // old contents of the list.
  const OoRef<OoFilter> plain = f.MakeFilter(true);
  ASSERT_TRUE(plain->GetChoices(choices));
  EXPECT_EQ(choices.Count(), 2);
}

TEST_F(FactorFiltersTest, CategoryFilterOfAThreeLevelFactorShowsNoTwoLevelCodes) {
  const OoFactorInfo f = MakeCategoric({"A", "B", "C"});
  const OoRef<OoFilter> filter = f.MakeFilter();
  EXPECT_EQ(filter->FormatValue(-1), "");  // absent id below the number of choices
  EXPECT_EQ(filter->FormatValue(2), "C");
}

TEST_F(FactorFiltersTest, LevelChoicesAreSortedAndCut) {
  OoFactorInfo f = MakeCategoric({"a", "b"});
  f.levels.Clear();
  // The list now holds five levels while levelCount is still 2. The choices are sorted by id
  // before they are cut to that count, which leaves ids 0 and 1 and not 4 and 1.
  for (int id : {4, 1, 0, 3, 2}) f.levels.Add("L" + std::to_string(id), id);
  OoChoiceList choices;
  f.MakeLevelChoices(choices);
  ASSERT_EQ(choices.Count(), 2);
  EXPECT_EQ(choices.IdAt(0), 0);
  EXPECT_EQ(choices.LabelAt(0), "L0");
  EXPECT_EQ(choices.IdAt(1), 1);

  OoFactorInfo four = MakeCategoric({"a", "b", "c", "d"});
  four.levels.Add("unused", 9);
  four.MakeLevelChoices(choices);
  EXPECT_EQ(choices.Count(), 4);

  OoFactorInfo discrete = MakeCategoric({"1", "2", "3"});
  discrete.kind = kFactorNumeric;
  discrete.subtype = kSubtypeDiscrete;
  discrete.MakeLevelChoices(choices);
  EXPECT_EQ(choices.Count(), 2);

  OoFactorInfo single = MakeCategoric({"only"});
  single.MakeLevelChoices(choices);
  EXPECT_EQ(choices.Count(), 1);
}

// Formatting adds one, so the stored index 4 shows as "5", but parsing does not take it off again:
// "5" reads as 5. ToDisplay leaves the value as it is too.
TEST_F(FactorFiltersTest, IntIncrementFilter) {
  const OoRef<OoFilter> filter = MakeIntIncrementFilter(OoFormat::General());
  EXPECT_EQ(filter->FormatValue(0), "1");
  EXPECT_EQ(filter->FormatValue(4), "5");
  EXPECT_EQ(filter->FormatValue(kMissingValue), "");
  EXPECT_EQ(filter->ParseText("5"), 5.0);
  EXPECT_EQ(filter->ToDisplay(4), 4.0);
  EXPECT_FALSE(filter->HasChoices());
  EXPECT_EQ(MakeIntIncrementFilter()->FormatValue(9), "10");
}
