/*
 * Tests an array of doubles in which one special value, M here, marks a missing entry. The cases
 * cover building from other arrays and text, statistics that skip or include missing entries,
 * tolerant comparison, arithmetic, streaming, and an array of such rows. Missing and NaN are kept
 * apart throughout: M equals itself and can be compared directly, while NaN needs std::isnan.
 */
#include "foundation/values/OoFloatArray.h"

#include "foundation/tests/CommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace {
const double M = kMissingValue;
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

TEST(FloatArray, Constructors) {
  const OoFloatArray source{10, 11, 12, 13};
  // Entries are picked by position and may repeat: positions 3, 0, 3 give 13, 10, 13.
  EXPECT_EQ(OoFloatArray(source, OoIndex{3, 0, 3}), (OoFloatArray{13, 10, 13}));
  // A missing int is converted like any other number to 2147483647.0; it does not turn into the
  // missing double.
  EXPECT_EQ(OoFloatArray(OoZRArray<int>{1, kMissingInt}), (OoFloatArray{1.0, 2147483647.0}));
  const double buffer[] = {1.5, 2.5};
  EXPECT_EQ(OoFloatArray(buffer, 2), (OoFloatArray{1.5, 2.5}));
  // The cast selects the constructor that reads through the interface; without it the copy
  // constructor would be used.
  EXPECT_EQ(OoFloatArray(static_cast<const IRealArray&>(source)), source);
  // Parentheses mean three entries of 0.5; braces would make a list of the two values 3 and 0.5.
  EXPECT_EQ(OoFloatArray(3, 0.5), (OoFloatArray{0.5, 0.5, 0.5}));
  EXPECT_TRUE(OoFloatArray(static_cast<const IRealArray&>(OoFloatArray())).empty());
}

TEST(FloatArray, ParsesText) {
  struct Case {
    const char* text;
    OoFloatArray expected;
  };
  // A run of blanks separates once, but two commas enclose an empty field that reads as 0, and
  // empty text gives a single 0. Exactly "NaN" becomes the missing value, while "nan" is parsed as
  // a real NaN.
  const Case cases[] = {
      {"1 2,NaN\t4", {1, 2, M, 4}},
      {"", {0}},
      {"1,,2", {1, 0, 2}},
      {"1    2", {1, 2}},
      {"  -3.5e1 ", {-35}},
      {"abc 7x", {0, 7}},  // atof: longest numeric prefix, 0 when none
      {"nan", {kNaN}},
  };
  for (const auto& c : cases) {
    const OoFloatArray got(c.text);
    ASSERT_EQ(got.size(), c.expected.size()) << c.text;
    for (std::size_t i = 0; i < got.size(); ++i) {
      // NaN compares unequal even to itself, so EXPECT_EQ could not confirm it.
      if (std::isnan(c.expected[i]))
        EXPECT_TRUE(std::isnan(got[i])) << c.text;
      else
        EXPECT_EQ(got[i], c.expected[i]) << c.text << " [" << i << "]";
    }
  }
}

TEST(FloatArray, ParsesTextUnderACommaLocale) {
  // The locale takes ownership of the facet, so the new needs no delete. The previous global
  // locale returns when the test ends.
  ScopedGlobalNumpunct comma(new CommaNumpunct);
  EXPECT_EQ(OoFloatArray("1,5;2,5"), (OoFloatArray{1.5, 2.5}));
  EXPECT_EQ(OoFloatArray("1,5 NaN\t3"), (OoFloatArray{1.5, M, 3}));
  EXPECT_EQ(OoFloatArray("1.5"), (OoFloatArray{1}));  // the point is no decimal point here
}

TEST(FloatArray, SumMeanMedian) {
  const OoFloatArray a{1, M, 3};
  EXPECT_EQ(a.Sum(true), 4.0);
  EXPECT_EQ(a.Mean(true), 2.0);
  // Without skipping, M takes part in the sum as an ordinary number and the divisor is all 3
  // entries.
  EXPECT_EQ(a.Mean(false), (1 + M + 3) / 3);
  EXPECT_EQ(OoFloatArray{M}.Mean(true), 0.0);
  EXPECT_EQ(OoFloatArray().Mean(false), 0.0);
  EXPECT_EQ(OoFloatArray().Sum(false), 0.0);

  EXPECT_EQ((OoFloatArray{3, M, 1, 2}).MedianOfNonMissing(), 2.0);
  // With an even count the two middle values are averaged: (2 + 3) / 2 = 2.5.
  EXPECT_EQ((OoFloatArray{4, 1, 3, 2}).MedianOfNonMissing(), 2.5);
  EXPECT_EQ(OoFloatArray{M}.MedianOfNonMissing(), 0.0);

  const OoFloatArray b{1, 2, M, 10};
  // Position 3 is excluded and the missing entry is skipped as well, which leaves (1 + 2) / 2 =
  // 1.5.
  EXPECT_EQ(b.MeanExcluding(OoZRArray<int>{3}), 1.5);
  EXPECT_EQ(b.MeanExcluding(OoZRArray<int>{}), 13.0 / 3);
  EXPECT_EQ(b.MeanExcluding(OoZRArray<int>{0, 1, 3}), M);  // nothing left
  // An array that was empty from the start gives 0, unlike the case above, where excluding
  // everything gives the missing value.
  EXPECT_EQ(OoFloatArray().MeanExcluding(OoZRArray<int>{}), 0.0);

  EXPECT_EQ(MeanOfVector({1, 2, 6}), 3.0);
  EXPECT_EQ(MeanOfVector({}), 0.0);
}

TEST(FloatArray, CountsAndIndices) {
  EXPECT_EQ((OoFloatArray{1, M, kNaN, kInf, -kInf}).CountInvalid(), 3u);
  EXPECT_EQ((OoFloatArray{1, 2, 1, M}).CountEqualTo(1), 2u);

  OoZRArray<int> idx;
  (OoFloatArray{M, 1, M, 2}).NonMissingIndices(idx);
  EXPECT_EQ(idx, (OoZRArray<int>{1, 3}));
  OoSortableArray<int> common;
  (OoFloatArray{1, M, 3, 4, 5}).CommonNonMissingIndices(OoFloatArray{1, 2, M, 4}, common);
  // Position 1 is missing on the left, 2 is missing on the right, and 4 lies beyond the end of the
  // shorter array.
  EXPECT_EQ(common, (OoSortableArray<int>{0, 3}));
}

TEST(FloatArray, TolerantComparisons) {
  EXPECT_TRUE((OoFloatArray{1, M, 1 + 1e-13, M}).AllNonMissingEqual());
  EXPECT_FALSE((OoFloatArray{1, M, 1.001}).AllNonMissingEqual());
  EXPECT_TRUE(OoFloatArray{M}.AllNonMissingEqual());

  EXPECT_TRUE((OoFloatArray{1, 1 + 1e-7}).AreAllNearlyEqual());
  EXPECT_FALSE((OoFloatArray{1, 1.001}).AreAllNearlyEqual());
  EXPECT_TRUE(OoFloatArray().AreAllNearlyEqual());
  EXPECT_TRUE(OoFloatArray{5}.AreAllNearlyEqual());
  EXPECT_TRUE((OoFloatArray{0, 1e-300}).AreAllNearlyEqual());  // under the standard floor

  EXPECT_FALSE((OoFloatArray{1}).IsNearlyEqualTo(OoFloatArray{1, 2}, 1e-6, false, 0));
  EXPECT_TRUE(OoFloatArray().IsNearlyEqualTo(OoFloatArray(), 1e-6, false, 0));
  EXPECT_TRUE((OoFloatArray{1, 2}).IsNearlyEqualTo(OoFloatArray{1 + 1e-9, 2}, 1e-6, false, 0));
  // The 99 has no partner on the left and is not compared, whereas IsNearlyEqualTo above refuses
  // arrays of different length.
  EXPECT_TRUE((OoFloatArray{1, 2}).NearlyEquals(OoFloatArray{1 + 1e-9, 2, 99}, 1e-6));
  EXPECT_FALSE((OoFloatArray{1, 2}).NearlyEquals(OoFloatArray{1.1, 2}, 1e-6));

  EXPECT_TRUE(AreEqual(OoFloatArray{1, M}, OoFloatArray{1, M}));
  EXPECT_FALSE(AreEqual(OoFloatArray{kNaN}, OoFloatArray{kNaN}));
  EXPECT_FALSE(AreEqual(OoFloatArray{1}, OoFloatArray{1, 2}));
}

TEST(FloatArray, Arithmetic) {
  OoFloatArray a{1, -2, 3};
  a += OoFloatArray{1, 1, 1};
  EXPECT_EQ(a, (OoFloatArray{2, -1, 4}));
  a -= OoFloatArray{2, 2, 2};
  EXPECT_EQ(a, (OoFloatArray{0, -3, 2}));
  a += 1.0;
  a *= 2.0;
  EXPECT_EQ(a, (OoFloatArray{2, -4, 6}));
  OoFloatArray b{-2, M, -0.0};
  b.Abs();
  EXPECT_EQ(b, (OoFloatArray{2, M, 0}));
  // -0.0 equals 0 in the comparison above, so only the sign bit shows that Abs cleared the sign.
  EXPECT_FALSE(std::signbit(b[2]));
  OoFloatArray p;
  // The product is as long as the shorter factor, so the 7 is dropped.
  p.SetProduct(OoFloatArray{1, 2, 3}, OoFloatArray{4, 5, 6, 7});
  EXPECT_EQ(p, (OoFloatArray{4, 10, 18}));
}

TEST(FloatArray, StreamOutput) {
  std::ostringstream os;
  os << OoFloatArray{1, 2.5, -3};
  EXPECT_EQ(os.str(), "1 2.5 -3");
  std::ostringstream empty;
  empty << OoFloatArray();
  EXPECT_EQ(empty.str(), "");
}

TEST(FloatArray, ArrayOfRows) {
  OoFloatArrayArray rows;
  rows.push_back(OoFloatArray{1, 2});
  rows.push_back(OoFloatArray{3});
  // Shorter rows are filled up with zeros, each to a length of 3.
  rows.ResizeRows(3);
  EXPECT_EQ(rows[0], (OoFloatArray{1, 2, 0}));
  EXPECT_EQ(rows[1], (OoFloatArray{3, 0, 0}));
  EXPECT_TRUE(rows.ContainsNear(OoFloatArray{3.05, 0, 0}, 0.1));
  EXPECT_FALSE(rows.ContainsNear(OoFloatArray{3.2, 0, 0}, 0.1));
  // The first entry matches, but a row of another length never counts as near.
  EXPECT_FALSE(rows.ContainsNear(OoFloatArray{3}, 0.1));
  rows.push_back(OoFloatArray());
  EXPECT_FALSE(rows.ContainsNear(OoFloatArray(), 0.1));  // empty rows never match
  rows.Fill(7);
  EXPECT_EQ(rows[1], (OoFloatArray{7, 7, 7}));
}

TEST(FloatArray, PermuteShorts) {
  short s[] = {10, 20, 30};
  // Each place takes the value found at the listed position: place 0 takes s[2] = 30, place 1
  // takes s[0] = 10. Reading the list the other way round would give 20, 30, 10.
  PermuteShortsInPlace(s, s + 3, {2, 0, 1});
  EXPECT_EQ(s[0], 30);
  EXPECT_EQ(s[1], 10);
  EXPECT_EQ(s[2], 20);
  PermuteShortsInPlace(s, s + 3, {0, 1});  // lengths differ: unchanged
  EXPECT_EQ(s[0], 30);
  // An empty range with an empty permutation must be accepted.
  PermuteShortsInPlace(s, s, {});
}
