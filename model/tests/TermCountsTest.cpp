/*
 * Checks how many terms factorial, polynomial and mixture models of a given order have. A table
 * holds small counts that can be added up by hand, together with the orders answered with -1.
 * Loops then compare whole ranges of orders with binomials from Pascal, so a mistake in the
 * counting formulas is not repeated in the expectation. The last test feeds sizes whose true count
 * does not fit an int.
 */
#include "model/terms/TermCounts.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

// C(n, k) by Pascal's rule, independent of the counting code.
std::int64_t Pascal(int n, int k) {
  // The array limits n to 63; the largest entry there, about 9.2e17, still fits 64 bits.
  std::int64_t row[64] = {1};
  // j runs downward so that row[j - 1] still belongs to the previous row. For n = 3 the row grows
  // 1 1, 1 2 1, 1 3 3 1.
  for (int i = 1; i <= n; ++i)
    for (int j = i; j > 0; --j) row[j] += row[j - 1];
  return (k < 0 || k > n) ? 0 : row[k];
}

TEST(TermCountsTest, KnownCounts) {
  // Factorial and polynomial counts include the intercept, mixture counts (families 2 and 3) do
  // not: 2FI of 3 is 1 + 3 + 3 = 7, mixture quadratic of 3 is 3 + 3 = 6. Order 14 is refused for
  // 20 factors but accepted for 14, where it is the full model of 2^14 terms.
  struct Case {
    const char* what;
    int got;
    int want;
  } cases[] = {
      {"factorial 2FI of 3", FactorialTermCount(2, 3), 7},
      {"factorial full of 3", FactorialTermCount(3, 3), 8},
      {"factorial -2 counts like 2", FactorialTermCount(-2, 4), 11},
      {"factorial above n", FactorialTermCount(5, 3), 8},
      {"factorial no factors", FactorialTermCount(2, 0), 0},
      {"factorial unknown order -1", FactorialTermCount(-1, 3), -1},
      {"factorial unknown order 0", FactorialTermCount(0, 3), -1},
      {"factorial unknown order 14", FactorialTermCount(14, 20), -1},
      {"factorial order 14 = n", FactorialTermCount(14, 14), 16384},
      {"polynomial linear", PolynomialTermCount(1, 4), 5},
      {"polynomial quadratic of 3", PolynomialTermCount(2, 3), 10},
      {"polynomial cubic of 3", PolynomialTermCount(3, 3), 20},
      {"polynomial linear+squared", PolynomialTermCount(-1, 3), 7},
      {"polynomial 2FI", PolynomialTermCount(-2, 3), 7},
      {"polynomial special cubic of 2", PolynomialTermCount(-3, 2), 7},
      {"polynomial special cubic of 3", PolynomialTermCount(-3, 3), 14},
      {"polynomial special quartic", PolynomialTermCount(-4, 3), -1},
      {"polynomial order 0", PolynomialTermCount(0, 3), -1},
      {"polynomial order 7", PolynomialTermCount(7, 3), -1},
      {"polynomial no factors", PolynomialTermCount(3, 0), 0},
      {"mean of any family", FamilyTermCount(0, 7, 0, 0, 0), 1},
      {"mixture special quartic of 4", FamilyTermCount(-4, 2, 4, 0, 0), 22},
      {"mixture special quartic of 3", FamilyTermCount(-4, 3, 3, 0, 0), 9},
      {"mixture special cubic of 3", FamilyTermCount(-3, 2, 3, 0, 0), 7},
      {"mixture linear+squared", FamilyTermCount(-1, 2, 5, 0, 0), 10},
      {"mixture linear", FamilyTermCount(1, 2, 5, 0, 0), 5},
      {"mixture quadratic of 3", FamilyTermCount(2, 2, 3, 0, 0), 6},
      {"mixture cubic of 3", FamilyTermCount(3, 3, 3, 0, 0), 10},
      {"mixture quartic of 4", FamilyTermCount(4, 2, 4, 0, 0), 35},
      {"factorial family over numeric and categoric", FamilyTermCount(2, 0, 9, 2, 1), 7},
      {"polynomial family over numeric only", FamilyTermCount(2, 1, 9, 3, 5), 10},
      {"unknown family", FamilyTermCount(2, 4, 3, 3, 3), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(TermCountsTest, FullOrdersAreBinomials) {
  for (int k = 3; k <= 6; ++k)
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(PolynomialTermCount(k, n), Pascal(n + k, k)) << k << " " << n;
  // Beyond the sizes the builders use the formulas still hold.
  EXPECT_EQ(PolynomialTermCount(3, 40), Pascal(43, 3));
  EXPECT_EQ(PolynomialTermCount(6, 20), Pascal(26, 6));
  // Stops at 13 because order 14 of 20 factors is refused. The sum starts at 1 for the intercept:
  // k = 2 gives 1 + 20 + 190 = 211.
  for (int k = 1; k <= 13; ++k) {
    std::int64_t sum = 1;
    for (int j = 1; j <= k; ++j) sum += Pascal(20, j);
    EXPECT_EQ(FactorialTermCount(k, 20), sum) << k;
  }
}

// C(5006, 6) is about 2.2e19, beyond even unsigned 64 bits, so the limit has to act before the
// product wraps.
TEST(TermCountsTest, HugeCountsSaturate) {
  EXPECT_EQ(FactorialTermCount(40, 40), INT_MAX);
  EXPECT_EQ(PolynomialTermCount(6, 5000), INT_MAX);
  EXPECT_EQ(FactorialTermCount(13, 200000), INT_MAX);
}

}  // namespace
