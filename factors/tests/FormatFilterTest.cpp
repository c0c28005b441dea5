/*
 * Checks a filter that shows numbers through a format and otherwise leaves them unchanged. The
 * fixture takes the process-wide settings provider away for each test, so the expected strings
 * depend on the format alone. Filters are reference counted, and the last test relies on that to
 * show that a format change reaches all holders.
 */
#include "factors/filters/OoFormatFilter.h"

#include "foundation/values/MissingValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The default format settings for the length of a test.
class FormatFilterTest : public testing::Test {
 protected:
  // Setting the provider returns the one it replaces, so one call both clears and saves it.
  FormatFilterTest() : m_previous(SetFormatSettingsProvider(nullptr)) {}
  ~FormatFilterTest() override { SetFormatSettingsProvider(m_previous); }

 private:
  OoFormatSettingsProvider m_previous;
};

}  // namespace

TEST_F(FormatFilterTest, ShowsPlainNumbersInItsFormat) {
  const OoRef<OoFilter> filter = MakeFormatFilter(OoFormat(2, 0));
  ASSERT_TRUE(filter);
  EXPECT_EQ(filter->GetRefCount(), 1);
  EXPECT_EQ(filter->FormatValue(3.14159), "3.14");
  EXPECT_EQ(filter->FormatValue(kMissingValue), "");
  EXPECT_EQ(filter->ToDisplay(-7.25), -7.25);
  EXPECT_EQ(filter->FromDisplay(1e300), 1e300);
  // The pair is deliberately reversed: conversion must not sort its ends.
  const OoFloatRange pair(5.0, -2.0);
  const OoFloatRange shown = filter->ToDisplayPair(pair);
  EXPECT_EQ(shown.low, 5.0);
  EXPECT_EQ(shown.high, -2.0);
  const OoFloatRange back = filter->FromDisplayPair(OoFloatRange(kMissingValue, 1.0));
  EXPECT_TRUE(IsMissing(back.low));
  EXPECT_EQ(back.high, 1.0);
  EXPECT_FALSE(filter->HasChoices());
  OoChoiceList choices;
  choices.Add("kept", 3);
  EXPECT_FALSE(filter->GetChoices(choices));
  EXPECT_EQ(choices.Count(), 1);
}

TEST_F(FormatFilterTest, DefaultFormatIsGeneral) {
  const OoRef<OoFilter> filter = MakeFormatFilter();
  EXPECT_EQ(filter->GetFormat(), OoFormat(6, OoFormat::kGeneral));
  EXPECT_EQ(filter->FormatValue(1234567.0), "1.23457E+006");
  EXPECT_EQ(filter->FormatValue(0.25), "0.25");
}

TEST_F(FormatFilterTest, ParseText) {
  const OoRef<OoFilter> filter = MakeFormatFilter();
  // The longest leading number is read and the rest ignored; 1e400 overflows to infinity.
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"12.5", 12.5}, {"  -3e2xyz", -300.0}, {"abc", 0.0}, {" ", 0.0}, {"1e400", HUGE_VAL},
  };
  for (const Case& c : cases) EXPECT_EQ(filter->ParseText(c.text), c.value) << c.text;
  EXPECT_TRUE(IsMissing(filter->ParseText("")));
}

TEST_F(FormatFilterTest, SetFormatFilterChangesTheHeldFilterInPlace) {
  OoRef<OoFilter> empty;
  SetFormatFilter(empty, OoFormat(1, 0));
  ASSERT_TRUE(empty);
  // 2.25 is an exact tie, and it rounds to the even digit.
  EXPECT_EQ(empty->FormatValue(2.25), "2.2");

  OoRef<OoFilter> filter = MakeFormatFilter(OoFormat(3, 0));
  const OoRef<OoFilter> sharer = filter;
  OoFilter* const held = filter.Get();
  EXPECT_EQ(held->GetRefCount(), 2);
  SetFormatFilter(filter, OoFormat(2, 2));
  EXPECT_EQ(filter.Get(), held);
  EXPECT_EQ(sharer->GetFormat(), OoFormat(2, 2));
  EXPECT_EQ(sharer->FormatValue(12345.678), "1.23E+04");
}
