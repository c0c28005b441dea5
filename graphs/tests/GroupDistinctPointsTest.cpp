/*
 * Folds lists of points into their distinct points, with a parallel list of how often each one
 * occurs. Each test hands GroupDistinctPoints an input and two output arrays; entry i of the
 * counts belongs to entry i of the points, so both must stay the same length. The cases cover the
 * order of the result, the tolerance of equality, outputs that already hold entries and the
 * ceiling of the counts.
 */
#include "graphs/xy/GroupDistinctPoints.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(GroupDistinctPointsTest, RepeatsFoldInTheOrderOfFirstAppearance) {
  const OoZRArray<OoFloatArray> points = {OoFloatArray{0.0, 0.0}, OoFloatArray{1.0, 0.0}, OoFloatArray{0.0, 0.0},
                                          OoFloatArray{0.0, 0.0}};
  OoZRArray<OoFloatArray> distinct;
  OoZRArray<std::int16_t> counts;
  GroupDistinctPoints(points, distinct, counts);
  ASSERT_EQ(distinct.size(), 2U);
  EXPECT_EQ(distinct[0], (OoFloatArray{0.0, 0.0}));
  EXPECT_EQ(distinct[1], (OoFloatArray{1.0, 0.0}));
  // Inputs 0, 2 and 3 are one point, so its count is 3 although another point lies between them:
  // repeats need not be neighbours.
  EXPECT_EQ(counts, (OoZRArray<std::int16_t>{3, 1}));
}

TEST(GroupDistinctPointsTest, EqualityIsNearlyEqualOfSameLengthPoints) {
  struct Case {
    OoFloatArray a;
    OoFloatArray b;
    std::size_t distinct;
  };
  const Case cases[] = {
      {OoFloatArray{0.0, 0.0}, OoFloatArray{0.0, 0.0, 0.0}, 2},  // lengths differ
      // |a - b| / (|a| + |b|) = 1e-12 / 2 is below 3e-12.
      {OoFloatArray{1.0}, OoFloatArray{1.0 + 1e-12}, 1},
      // 1e-11 / 2 = 5e-12 is not.
      {OoFloatArray{1.0}, OoFloatArray{1.0 + 1e-11}, 2},
      // Both below the floor 7.416913333333334e-297 in sum: equal.
      {OoFloatArray{1e-300}, OoFloatArray{-2e-300}, 1},
      {OoFloatArray{}, OoFloatArray{}, 1},
  };
  for (const Case& c : cases) {
    OoZRArray<OoFloatArray> distinct;
    OoZRArray<std::int16_t> counts;
    GroupDistinctPoints({c.a, c.b}, distinct, counts);
    EXPECT_EQ(distinct.size(), c.distinct) << c.a.size() << " " << c.b.size();
    EXPECT_EQ(counts.size(), distinct.size());
  }
}

// The outputs are also inputs: 2.0 is already there with count 4, so one more raises it to 5, and
// 3.0 joins with 1. An empty input is no no-op but clears both arrays.
TEST(GroupDistinctPointsTest, AppendsToWhatIsThereAndAnEmptyInputEmpties) {
  OoZRArray<OoFloatArray> distinct = {OoFloatArray{2.0}};
  OoZRArray<std::int16_t> counts = {4};
  GroupDistinctPoints({OoFloatArray{2.0}, OoFloatArray{3.0}}, distinct, counts);
  ASSERT_EQ(distinct.size(), 2U);
  EXPECT_EQ(counts, (OoZRArray<std::int16_t>{5, 1}));
  GroupDistinctPoints({}, distinct, counts);
  EXPECT_TRUE(distinct.empty());
  EXPECT_TRUE(counts.empty());
}

TEST(GroupDistinctPointsTest, CountsStopAtTheLargest16BitValue) {
  // 40000 repeats are more than a std::int16_t can hold; the count has to stay at 32767 instead of
  // wrapping to a negative number.
  OoZRArray<OoFloatArray> points(40000, OoFloatArray{1.0});
  OoZRArray<OoFloatArray> distinct;
  OoZRArray<std::int16_t> counts;
  GroupDistinctPoints(points, distinct, counts);
  ASSERT_EQ(counts.size(), 1U);
  EXPECT_EQ(counts[0], 32767);
}

}  // namespace
