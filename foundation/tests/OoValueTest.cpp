#include "foundation/values/OoValue.h"

#include "foundation/tests/CommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>

namespace {

constexpr std::int16_t S(int x) { return static_cast<std::int16_t>(x); }

}  // namespace

TEST(OoValue, TextToNumbers) {
  struct Case {
    const char* text;
    int kind;  // target kind
    double expected;
    bool fails;
  };
  const Case cases[] = {
      {"12", kValueInt, 12, false},
      {" 12", kValueInt, kMissingInt, true},  // the whole untrimmed text must read
      {"12 ", kValueInt, kMissingInt, true},
      {"", kValueDouble, kMissingValue, false},  // blank text is the marker, no error
      {" \t\n", kValueInt, kMissingInt, false},
      {"abc", kValueShort, kMissingShort, true},
      {"-32768", kValueShort, -32768, false},
      {"40000", kValueShort, kMissingShort, true},  // out of the target's range
      {"12.5", kValueInt, kMissingInt, true},
      {"1e3", kValueInt, kMissingInt, true},
      {"1e3", kValueDouble, 1000, false},
      {"-2.25", kValueDouble, -2.25, false},
      {"+7", kValueInt, 7, false},
      {"2x", kValueDouble, kMissingValue, true},
      {"inf", kValueDouble, std::numeric_limits<double>::infinity(), false},
  };
  for (const auto& c : cases) {
    const OoValue v(c.text);
    double got = 0;
    bool converts = false;
    if (c.kind == kValueShort) {
      got = v.ToShort();
      converts = v.ConvertsToShort();
    } else if (c.kind == kValueInt) {
      got = v.ToInt();
      converts = v.ConvertsToInt();
    } else {
      got = v.ToDouble();
      converts = v.ConvertsToDouble();
    }
    EXPECT_EQ(got, c.expected) << '"' << c.text << '"';
    EXPECT_EQ(converts, !c.fails) << '"' << c.text << '"';
  }
  EXPECT_TRUE(std::isnan(OoValue("NaN").ToDouble()));
  EXPECT_TRUE(OoValue("-nan").ConvertsToDouble());
}

TEST(OoValue, NumbersToText) {
  EXPECT_EQ(OoValue(2.5).ToString(), "2.5");
  EXPECT_EQ(OoValue(123456789.0).ToString(), "1.23457E+08");
  EXPECT_EQ(OoValue(0.00001).ToString(), "1E-05");
  EXPECT_EQ(OoValue(1.7976929e308).ToString(), "1.79769E+308");
  EXPECT_EQ(OoValue(-0.5).ToString(), "-0.5");
  EXPECT_EQ(OoValue(100000.0).ToString(), "100000");
  EXPECT_EQ(OoValue(1000000.0).ToString(), "1E+06");
  EXPECT_EQ(OoValue(kMissingValue).ToString(), "");
  EXPECT_EQ(OoValue(std::int32_t{-42}).ToString(), "-42");
  EXPECT_EQ(OoValue(kMissingInt).ToString(), "");
  EXPECT_EQ(OoValue(S(7)).ToString(), "7");
  EXPECT_EQ(OoValue(kMissingShort).ToString(), "");
}

TEST(OoValue, DoubleTextAlwaysUsesAPoint) {
  ScopedGlobalNumpunct comma(new CommaNumpunct);
  EXPECT_EQ(OoValue(2.5).ToString(), "2.5");
  // Reading follows the global locale's decimal point.
  EXPECT_EQ(OoValue("1,5").ToDouble(), 1.5);
}

TEST(OoValue, MissingRoundTripsWithoutFlag) {
  const OoValue text(OoValue(kMissingValue).ToString());
  EXPECT_TRUE(text.IsMissing());
  EXPECT_EQ(text.ToDouble(), kMissingValue);
  EXPECT_TRUE(text.ConvertsToDouble());
  EXPECT_FALSE(ConversionFailed());
  // Missing markers map onto each other with the flag clear.
  const OoValue d(kMissingValue);
  EXPECT_EQ(d.ToInt(), kMissingInt);
  EXPECT_TRUE(d.ConvertsToInt());
  EXPECT_EQ(d.ToShort(), kMissingShort);
  EXPECT_TRUE(d.ConvertsToShort());
  EXPECT_EQ(OoValue(kMissingShort).ToInt(), kMissingInt);
  EXPECT_EQ(OoValue(kMissingShort).ToDouble(), kMissingValue);
  EXPECT_EQ(OoValue(kMissingInt).ToDouble(), kMissingValue);
  EXPECT_EQ(OoValue(kMissingInt).ToShort(), kMissingShort);
  // The double 2147483647.0 is the int marker: an int cannot hold that number.
  EXPECT_EQ(OoValue(2147483647.0).ToInt(), kMissingInt);
  // The int -32768 becomes the short marker.
  EXPECT_TRUE(OoValue(OoValue(std::int32_t{-32768}).ToShort()).IsMissing());
}

TEST(OoValue, NumbersOutOfRange) {
  struct Case {
    OoValue value;
    int target;
    double expected;
    bool fails;
  };
  const Case cases[] = {
      {OoValue(std::int32_t{40000}), kValueShort, 0, true},
      {OoValue(std::int32_t{-32769}), kValueShort, 0, true},
      {OoValue(std::int32_t{32767}), kValueShort, 32767, false},
      {OoValue(1e10), kValueInt, 0, true},
      {OoValue(-2147483649.0), kValueInt, 0, true},
      {OoValue(-2147483648.0), kValueInt, -2147483648.0, false},
      {OoValue(-3.7), kValueInt, -3, false},
      {OoValue(3.7), kValueShort, 3, false},
      {OoValue(32767.0), kValueShort, 32767, false},
      {OoValue(32767.5), kValueShort, 0, true},  // above 32767.0, before truncation
      {OoValue(32768.0), kValueShort, 0, true},
      {OoValue(std::numeric_limits<double>::infinity()), kValueInt, 0, true},
      {OoValue(std::numeric_limits<double>::quiet_NaN()), kValueInt, 0, true},
      {OoValue(std::numeric_limits<double>::quiet_NaN()), kValueShort, 0, true},
  };
  for (const auto& c : cases) {
    const double got = c.target == kValueShort ? double(c.value.ToShort()) : double(c.value.ToInt());
    const bool converts = c.target == kValueShort ? c.value.ConvertsToShort() : c.value.ConvertsToInt();
    EXPECT_EQ(got, c.expected) << c.value.ToDouble();
    EXPECT_EQ(converts, !c.fails) << c.value.ToDouble();
  }
}

TEST(OoValue, EqualityConvertsTheOtherToThisKind) {
  const OoValue i5(std::int32_t{5});
  const OoValue d57(5.7);
  EXPECT_TRUE(i5 == d57);   // 5.7 truncates to 5
  EXPECT_FALSE(d57 == i5);  // 5 is not 5.7
  const OoValue t5("5");
  EXPECT_TRUE(t5 == i5);
  EXPECT_TRUE(i5 == t5);
  const OoValue t50("5.0");
  EXPECT_FALSE(t50 == i5);  // texts "5.0" and "5" differ
  EXPECT_FALSE(i5 == t50);  // "5.0" does not read as an int
  // A failed conversion never compares equal, even to the marker it produced.
  EXPECT_FALSE(OoValue(kMissingInt) == OoValue("abc"));
  EXPECT_TRUE(OoValue(kMissingInt) == OoValue(""));
  EXPECT_TRUE(OoValue(S(0)) == OoValue(std::int32_t{0}));
  EXPECT_FALSE(OoValue(S(0)) == OoValue(std::int32_t{70000}));  // 70000 -> 0 with the flag
}

TEST(OoValue, LessOrdersMarkersAsNumbers) {
  for (int x : {-2147483647 - 1, -1, 0, 2147483646}) EXPECT_TRUE(OoValue(std::int32_t{x}) < OoValue(kMissingInt)) << x;
  for (int x : {-32767, 0, 32767}) EXPECT_TRUE(OoValue(kMissingShort) < OoValue(S(x))) << x;
  EXPECT_TRUE(OoValue(1e308) < OoValue(kMissingValue));
  EXPECT_TRUE(OoValue("") < OoValue("a"));
  EXPECT_TRUE(OoValue("B") < OoValue("a"));  // byte order
  // The flag is not consulted: "abc" reads as the int marker.
  EXPECT_TRUE(OoValue(std::int32_t{3}) < OoValue("abc"));
}

TEST(OoValue, AddInPlace) {
  OoValue s(S(32767));
  s.Add(OoValue(S(1)));
  EXPECT_EQ(s.ToShort(), -32768);  // wraps within 16 bits
  OoValue i(std::int32_t{2});
  i.Add(OoValue(3.9));
  EXPECT_EQ(i.ToInt(), 5);
  OoValue d(1.5);
  d.Add(OoValue("2"));
  EXPECT_EQ(d.ToDouble(), 3.5);
  OoValue t("a");
  t.Add(OoValue(std::int32_t{5}));
  EXPECT_EQ(t.ToString(), "a5");
  OoValue m(kMissingInt);
  m.Add(OoValue(std::int32_t{1}));  // markers are ordinary numbers; the int wraps, no overflow
  EXPECT_EQ(m.ToInt(), -2147483647 - 1);
}

TEST(OoValue, MissingAndKinds) {
  OoValue s(S(12));
  s.SetMissing();
  EXPECT_EQ(s.Kind(), kValueShort);
  EXPECT_EQ(s.ToShort(), kMissingShort);
  EXPECT_TRUE(s.IsMissing());
  OoValue t("x");
  t.SetMissing();
  EXPECT_EQ(t.Kind(), kValueText);
  EXPECT_TRUE(t.IsMissing());
  OoValue d(1.0);
  d.SetMissing();
  EXPECT_EQ(d.ToDouble(), kMissingValue);
  EXPECT_EQ(OoValue().Kind(), kValueShort);
  EXPECT_EQ(OoValue().ToShort(), 0);
}

TEST(OoValue, ConstructionAndAssignment) {
  std::string source = "moved";
  const OoValue v(std::move(source));
  EXPECT_EQ(v.ToString(), "moved");
  EXPECT_TRUE(source.empty());

  OoValue w("abc");
  w = S(3);  // number assignment leaves the text member alone
  EXPECT_EQ(w.Kind(), kValueShort);
  EXPECT_EQ(w.Text(), "abc");
  EXPECT_EQ(w.ToString(), "3");

  OoValue fail("x");
  (void)fail.ToInt();
  ASSERT_TRUE(ConversionFailed());
  OoValue copy;
  copy = v;  // the identity conversion clears the flag
  EXPECT_FALSE(ConversionFailed());
  EXPECT_EQ(copy.Kind(), kValueText);
  EXPECT_EQ(copy.ToString(), "moved");
}

TEST(OoValue, ConversionTableIsShared) {
  std::string text;
  const double x = 0.25;
  ConvertValue(kValueDouble, &x, kValueText, &text);
  EXPECT_EQ(text, "0.25");
  std::int32_t i = 0;
  kValueConversions[kValueText][kValueInt](&text, &i);
  EXPECT_EQ(i, kMissingInt);
  EXPECT_TRUE(ConversionFailed());
}

TEST(OoValue, FlagIsPerThread) {
  EXPECT_FALSE(OoValue("abc").ConvertsToInt());
  ASSERT_TRUE(ConversionFailed());
  bool otherFailed = true;
  std::thread([&] {
    (void)OoValue("12").ToInt();
    otherFailed = ConversionFailed();
  }).join();
  EXPECT_FALSE(otherFailed);
  EXPECT_TRUE(ConversionFailed());
}
