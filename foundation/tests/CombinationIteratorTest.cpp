/*
 * Exercises a mixed-radix combination iterator, the index helpers and the bounded walk over
 * combinations. Visit and Counters copy the iterator's counters into plain vectors, so a whole
 * walk or a single position can be compared in one assertion. The iterator keeps its position
 * between calls: a walk leaves it on the last combination, and Reset or SetFromIndex moves it from
 * there. The bounded walk is checked on both sides of its limit, as the full list and as a sample
 * that depends on a seed.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "foundation/values/OoCombinationIterator.h"
#include "foundation/values/OoIndex.h"

namespace {

// A fresh iterator already stands on the first combination, so the counters are read before Next
// is called; a plain while loop would lose {0, 0}. The caller's iterator itself is moved, and it
// stays where Next first returned false.
std::vector<std::vector<int>> Visit(OoCombinationIterator& it) {
  std::vector<std::vector<int>> seen;
  do {
    seen.emplace_back(it.GetCounters().begin(), it.GetCounters().end());
  } while (it.Next());
  return seen;
}

std::vector<int> Counters(const OoCombinationIterator& it) {
  return {it.GetCounters().begin(), it.GetCounters().end()};
}

}  // namespace

TEST(CombinationIterator, FirstPositionChangesFastest) {
  OoCombinationIterator it(OoZRArray<int>{2, 3});
  const std::vector<std::vector<int>> expected{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}};
  EXPECT_EQ(Visit(it), expected);
  EXPECT_EQ(Counters(it), (std::vector<int>{1, 2}));  // left at the last one
  EXPECT_EQ(it.Count(), 6u);
  EXPECT_TRUE(it.CountFits());
  it.Reset();
  EXPECT_EQ(Counters(it), (std::vector<int>{0, 0}));
}

TEST(CombinationIterator, SetFromIndexEitherOrder) {
  OoCombinationIterator it(OoZRArray<int>{2, 3});
  // With the first position fastest, index 3 over radices {2, 3} splits as 3 % 2 = 1 and 3 / 2 =
  // 1, giving {1, 1}.
  it.SetFromIndex(3, false);
  EXPECT_EQ(Counters(it), (std::vector<int>{1, 1}));
  // With the last position fastest the split starts from radix 3: 3 % 3 = 0 goes last and 3 / 3 =
  // 1 goes first, giving {1, 0}.
  it.SetFromIndex(3, true);
  EXPECT_EQ(Counters(it), (std::vector<int>{1, 0}));
  // Index 5 is the last of the six combinations, where every counter is at its top, so both orders
  // must agree.
  it.SetFromIndex(5, false);
  EXPECT_EQ(Counters(it), (std::vector<int>{1, 2}));
  it.SetFromIndex(5, true);
  EXPECT_EQ(Counters(it), (std::vector<int>{1, 2}));
}

TEST(CombinationIterator, SetFromIndexAgreesWithStepping) {
  OoCombinationIterator walker(OoZRArray<int>{3, 0, 2, 4});
  OoCombinationIterator jumper(OoZRArray<int>{3, 0, 2, 4});
  int n = 0;
  do {
    // The old value of n is passed and then raised, so n is the walker's index during the
    // comparison and the number of visited combinations after the loop. The radix 0 counts as one
    // level: 3 * 2 * 4 = 24.
    jumper.SetFromIndex(n++, false);
    EXPECT_EQ(Counters(jumper), Counters(walker));
  } while (walker.Next());
  EXPECT_EQ(n, 24);
}

TEST(CombinationIterator, NonPositiveRadixNeverMoves) {
  OoCombinationIterator it(OoZRArray<int>{2, 0, 3});
  EXPECT_EQ(it.Count(), 6u);
  // Starts at 1 because the combination the iterator begins on is not reached through Next.
  int steps = 1;
  while (it.Next()) {
    EXPECT_EQ(it[1], 0);
    ++steps;
  }
  EXPECT_EQ(steps, 6);
}

TEST(CombinationIterator, SingleCombination) {
  OoCombinationIterator it(OoZRArray<int>{1, 1});
  EXPECT_FALSE(it.Next());
  EXPECT_EQ(it.Count(), 1u);

  OoCombinationIterator none(0);
  EXPECT_FALSE(none.Next());
  EXPECT_EQ(none.Count(), 0u);
  EXPECT_TRUE(none.CountFits());

  // When no radix is positive the count is 0, not the 1 that an empty product would give.
  OoCombinationIterator zeros(OoZRArray<int>{0, -2});
  EXPECT_EQ(zeros.Count(), 0u);
  EXPECT_FALSE(zeros.Next());
}

TEST(CombinationIterator, CountSaturatesAndFits) {
  struct Case {
    std::vector<int> radices;
    unsigned count;
    bool fits;
  };
  // 65536 * 65536 is 2^32, one more than 32 bits hold, so the count stops at 4294967295. 46341
  // squared still has an exact unsigned count but is above 2147483647, so it does not fit; 46340
  // squared is below it and does. In the last case the later radices 0 and 2 must not disturb a
  // count that is already saturated.
  const Case cases[] = {
      {{65536, 65536}, 4294967295u, false},       {{46341, 46341}, 2147488281u, false},
      {{46340, 46340}, 2147395600u, true},        {{2, 1073741823}, 2147483646u, true},
      {{65536, 65536, 0, 2}, 4294967295u, false},
  };
  for (const Case& c : cases) {
    const OoCombinationIterator it(OoZRArray<int>(c.radices.begin(), c.radices.end()));
    EXPECT_EQ(it.Count(), c.count) << c.radices[0];
    EXPECT_EQ(it.CountFits(), c.fits) << c.radices[0];
  }
}

TEST(IndexOperations, Inverse) {
  const OoIndex index{2, 0, 1};
  // The inverse holds at each value the position it came from: index[0] is 2, so inverse[2] is 0;
  // index[1] is 0, so inverse[0] is 1.
  const OoIndex inverse = index.Inverse();
  EXPECT_EQ(std::vector<int>(inverse.begin(), inverse.end()), (std::vector<int>{1, 2, 0}));
  EXPECT_TRUE(OoIndex{}.Inverse().empty());
}

TEST(IndexOperations, Complement) {
  // The result is the values of 0..4 that the index lacks, in ascending order whatever the order
  // of the index.
  const OoIndex complement = OoIndex{3, 0}.Complement(5);
  EXPECT_EQ(std::vector<int>(complement.begin(), complement.end()), (std::vector<int>{1, 2, 4}));
  EXPECT_TRUE((OoIndex{1, 0}.Complement(2).empty()));
  const OoIndex all = OoIndex{}.Complement(3);
  EXPECT_EQ(std::vector<int>(all.begin(), all.end()), (std::vector<int>{0, 1, 2}));
  // Entries outside 0..n-1 do not matter.
  const OoIndex outside = OoIndex{-1, 7, 1}.Complement(3);
  EXPECT_EQ(std::vector<int>(outside.begin(), outside.end()), (std::vector<int>{0, 2}));
}

TEST(IndexOperations, MaxValueSkipsMissing) {
  // 2147483647 marks a missing entry and is passed over after the first position, so 7 wins
  // although it is smaller.
  EXPECT_EQ((OoIndex{3, 2147483647, 7}.MaxValue()), 7);
  EXPECT_EQ((OoIndex{-5, -2, -9}.MaxValue()), -2);
  EXPECT_EQ(OoIndex{}.MaxValue(), 0);
  EXPECT_EQ((OoIndex{2147483647, 4}.MaxValue()), 2147483647);  // the first entry counts as it is
}

TEST(BoundedCombinationsTest, UpToTheLimitEveryCombinationInTheIteratorsOrder) {
  // Radices {2, 3}: six combinations, the first position fastest.
  const std::vector<std::vector<int>> all = BoundedCombinations(OoZRArray<int>{2, 3}, {{1, 2}}, 6, 1);
  // The six combinations just reach the limit of 6, so the full list is returned and the given {1,
  // 2} stays in its usual last place instead of moving to the front.
  const std::vector<std::vector<int>> expected = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}};
  EXPECT_EQ(all, expected);
  EXPECT_FALSE(ExceedsCombinationWalkLimit(OoZRArray<int>(12, 2)));  // 4,096
  EXPECT_TRUE(ExceedsCombinationWalkLimit(OoZRArray<int>(13, 2)));   // 8,192
  EXPECT_TRUE(ExceedsCombinationWalkLimit(OoZRArray<int>(33, 2)));   // beyond 32 bits
}

TEST(BoundedCombinationsTest, BeyondTheLimitTheGivenOnesThenADistinctSeededSample) {
  // 21 two-level positions and a position that never moves: 2^21 combinations,
  // of which the walk lists 4,096.
  OoZRArray<int> radices(21, 2);
  radices.push_back(0);
  std::vector<int> allOnes(22, 1);
  allOnes[21] = 0;
  const std::vector<int> zeros(22, 0);
  std::vector<int> outside = zeros;
  outside[3] = 2;  // level 2 of a two-level position: not a combination
  // Two of the four must drop out: the one with an impossible level and the second allOnes. The
  // remaining two open the walk in the order given.
  const std::vector<std::vector<int>> given = {allOnes, zeros, outside, allOnes};
  const std::vector<std::vector<int>> walk = BoundedCombinations(radices, given);
  ASSERT_EQ(walk.size(), kCombinationWalkLimit);
  EXPECT_EQ(walk[0], allOnes);
  EXPECT_EQ(walk[1], zeros);
  // A set drops duplicates, so equal sizes prove that no combination was drawn twice or repeats a
  // given one.
  const std::set<std::vector<int>> distinct(walk.begin(), walk.end());
  EXPECT_EQ(distinct.size(), walk.size());
  for (const std::vector<int>& combination : walk) {
    ASSERT_EQ(combination.size(), 22u);
    for (std::size_t i = 0; i < 21; ++i) EXPECT_TRUE(combination[i] == 0 || combination[i] == 1);
    EXPECT_EQ(combination[21], 0);
  }
  // The same seed gives the same walk; another seed another sample.
  EXPECT_EQ(BoundedCombinations(radices, given), walk);
  EXPECT_NE(BoundedCombinations(radices, given, kCombinationWalkLimit, 7), walk);
  // More given ones than the limit: the first limit of them.
  const std::vector<std::vector<int>> few = BoundedCombinations(radices, given, 1);
  ASSERT_EQ(few.size(), 1u);
  EXPECT_EQ(few[0], allOnes);
}
