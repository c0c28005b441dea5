/*
 * Walks two term generators to their end and compares the tuples, in order, with lists written by
 * hand or with binomial counts. Construction or a successful Reset already puts the first tuple in
 * place, and Next moves on until it returns false, so a walk reads before it advances.
 */
#include "model/terms/OoTermGen.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Tuples = std::vector<std::vector<int>>;

// The flag first is what Reset returned, or true straight after construction; on false the result
// stays empty, which differs from the single empty tuple of degree 0.
Tuples Walk(OoTermGen& gen, bool first) {
  Tuples out;
  if (!first) return out;
  do out.emplace_back(gen.GetTuple().begin(), gen.GetTuple().end());
  while (gen.Next());
  return out;
}

TEST(OoTermGenTest, FactorialTuples) {
  OoFactorialTermGen gen(3, 2);
  EXPECT_EQ(Walk(gen, true), (Tuples{{0, 1}, {0, 2}, {1, 2}}));
  EXPECT_EQ(gen.GetTuple(), (OoZRArray<int>{1, 2}));  // the last tuple stays
  EXPECT_FALSE(gen.Next());

  // The generator is passed by reference, so Reset has finished before the walk reads its first
  // tuple.
  EXPECT_EQ(Walk(gen, gen.Reset(4, 3)), (Tuples{{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}}));
  EXPECT_EQ(Walk(gen, gen.Reset(3, 3)), (Tuples{{0, 1, 2}}));
  EXPECT_EQ(Walk(gen, gen.Reset(3, 1)), (Tuples{{0}, {1}, {2}}));
}

TEST(OoTermGenTest, FactorialResetFailsBelowTheDegree) {
  OoFactorialTermGen gen(2, 3);
  EXPECT_TRUE(gen.GetTuple().empty());
  EXPECT_TRUE(gen.GetLimits().empty());
  EXPECT_FALSE(gen.Reset(2, 3));
  EXPECT_FALSE(gen.Next());
}

TEST(OoTermGenTest, StandardTuples) {
  OoStandardTermGen gen(3, 2);
  EXPECT_EQ(Walk(gen, true), (Tuples{{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 2}}));
  EXPECT_EQ(Walk(gen, gen.Reset(2, 3)), (Tuples{{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {1, 1, 1}}));
  // With 2 factors each of the 3 places can rise to factor 1.
  EXPECT_EQ(gen.GetLimits(), (OoZRArray<int>{1, 1, 1}));
}

TEST(OoTermGenTest, DegreeZeroHasOneEmptyTupleAndNoFactorsNone) {
  OoStandardTermGen standard(3, 0);
  EXPECT_EQ(Walk(standard, true), (Tuples{{}}));
  OoFactorialTermGen factorial(3, 0);
  EXPECT_EQ(Walk(factorial, true), (Tuples{{}}));
  // No factor to draw from: no tuple (not a tuple naming factor 0).
  EXPECT_FALSE(standard.Reset(0, 2));
  EXPECT_TRUE(standard.GetTuple().empty());
}

TEST(OoTermGenTest, TupleCountsAreBinomials) {
  // Multisets of 3 out of 5: C(7, 3) = 35; subsets of 3 out of 6: C(6, 3) = 20.
  OoStandardTermGen standard(5, 3);
  EXPECT_EQ(Walk(standard, true).size(), 35u);
  OoFactorialTermGen factorial(6, 3);
  EXPECT_EQ(Walk(factorial, true).size(), 20u);
}

}  // namespace
