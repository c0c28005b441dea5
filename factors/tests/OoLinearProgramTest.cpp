#include "factors/constraints/OoLinearProgram.h"

#include "factors/constraints/OoConstraint.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "testsupport/RecordingProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using testsupport::RecordingProgress;

namespace {

// Coefficients with a limit: {c} >= limit, <= limit or = limit.
OoConstraint AtLeast(std::initializer_list<double> c, double limit) {
  OoConstraint k(c);
  k.SetAtLeast(limit);
  return k;
}
OoConstraint AtMost(std::initializer_list<double> c, double limit) {
  OoConstraint k(c);
  k.SetAtMost(limit);
  return k;
}
OoConstraint EqualTo(std::initializer_list<double> c, double limit) {
  OoConstraint k(c);
  k.SetEqualTo(limit);
  return k;
}
OoConstraint Flagged(OoConstraint k) {
  k.SetSingleTerm(true);
  return k;
}

std::vector<int> Variables(int n) {
  std::vector<int> v(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) v[i] = i;
  return v;
}

// Objective +1 (sense > 0) or -1 on variable k.
OoFloatArray UnitObjective(int n, int k, double sense) {
  OoFloatArray c(static_cast<std::size_t>(n), 0.0);
  c[k] = sense;
  return c;
}

std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

const char* const kNoBasis = "the search couldn't find a valid basis, possibly due to inconsistent constraints";

// ------------------------------------------------------------ independent check
// The smallest value of c.x over the region of the constraints, found by
// visiting every intersection of n constraint boundaries (the region must be
// bounded); nullopt when no intersection is feasible.
std::optional<double> BruteForceMinimum(const std::vector<OoConstraint>& constraints, int n,
                                        const std::vector<double>& c) {
  const int count = static_cast<int>(constraints.size());
  std::optional<double> best;
  std::vector<int> pick(static_cast<std::size_t>(n));
  std::function<void(int, int)> visit = [&](int start, int depth) {
    if (depth == n) {
      // Solve the n x n system by Gaussian elimination with partial pivoting.
      std::vector<std::vector<double>> m(static_cast<std::size_t>(n), std::vector<double>(n + 1));
      for (int r = 0; r < n; ++r) {
        for (int j = 0; j < n; ++j) m[r][j] = constraints[pick[r]].GetCoefficient(j);
        m[r][n] = -constraints[pick[r]].constant;
      }
      for (int col = 0; col < n; ++col) {
        int p = col;
        for (int r = col + 1; r < n; ++r)
          if (std::fabs(m[r][col]) > std::fabs(m[p][col])) p = r;
        if (std::fabs(m[p][col]) < 1e-12) return;
        std::swap(m[p], m[col]);
        for (int r = 0; r < n; ++r) {
          if (r == col) continue;
          const double f = m[r][col] / m[col][col];
          for (int j = col; j <= n; ++j) m[r][j] -= f * m[col][j];
        }
      }
      OoFloatArray x(static_cast<std::size_t>(n), 0.0);
      for (int j = 0; j < n; ++j) x[j] = m[j][n] / m[j][j];
      for (const OoConstraint& k : constraints) {
        double s = k.constant;
        for (int j = 0; j < n; ++j) s += k.GetCoefficient(j) * x[j];
        if (k.sign == 0.0 ? std::fabs(s) > 1e-9 : s * k.sign < -1e-9) return;
      }
      double value = 0.0;
      for (int j = 0; j < n; ++j) value += c[j] * x[j];
      if (!best || value < *best) best = value;
      return;
    }
    for (int i = start; i < count; ++i) {
      pick[depth] = i;
      visit(i + 1, depth + 1);
    }
  };
  visit(0, 0);
  return best;
}

}  // namespace

// ------------------------------------------------------------ construction

TEST(OoLinearProgram, OnlyTheListedFactorsTakePart) {
  // Factors 0 and 2 are listed. A zero coefficient of factor 1 is erased, so the
  // constraint's 3 belongs to the second listed factor; a non-zero one drops the
  // constraint.
  std::vector<OoConstraint> constraints{AtMost({1, 0, 3}, 6), AtMost({1, 2, 3}, 1), AtMost({2, 0, 1, 0}, 4)};
  OoLinearProgram lp(constraints, {0, 2});
  EXPECT_EQ(lp.GetStructuralCount(), 2);
  ASSERT_EQ(lp.GetRowCount(), 2);
  const OoConstraint& row0 = lp.GetConstraints()[0];
  ASSERT_EQ(row0.size(), 3u);  // {1, 3} and the slack's 1
  EXPECT_EQ(row0[0], 1.0);
  EXPECT_EQ(row0[1], 3.0);
  EXPECT_EQ(row0[2], 1.0);
  const OoConstraint& row1 = lp.GetConstraints()[1];
  ASSERT_EQ(row1.size(), 4u);  // {2, 1}, an empty slot for row 0's slack, then its own
  EXPECT_EQ(row1[0], 2.0);
  EXPECT_EQ(row1[1], 1.0);
  EXPECT_EQ(row1[3], 1.0);

  // max x0 + x2 over x0 + 3 x2 <= 6, 2 x0 + x2 <= 4: (1.2, 1.6).
  OoSimplexState s = lp.Solve(OoFloatArray{-1, -1});
  const OoFloatArray x = s.GetSolution();
  ASSERT_EQ(x.size(), 2u);
  EXPECT_NEAR(x[0], 1.2, 1e-12);
  EXPECT_NEAR(x[1], 1.6, 1e-12);
}

TEST(OoLinearProgram, OneTermConstraintsBecomeBounds) {
  struct Case {
    OoConstraint constraint;
    double lower;
    double upper;  // missing: none
    int rows;
  } cases[] = {
      {AtLeast({2}, 1), 0.5, kMissingValue, 0},
      {AtLeast({-2}, -4), 0.0, 2.0, 0},  // -2x >= -4: an upper bound
      {AtMost({4}, 2), 0.0, 0.5, 0},
      {AtMost({-1}, 1), -1.0, kMissingValue, 0},  // -x <= 1: a lower bound
      {AtLeast({0, 3}, -3), -1.0, kMissingValue, 0},
      {Flagged(AtMost({1}, 0.25)), 0.0, 0.25, 1},  // flagged: also a row
      {EqualTo({2}, 1), 0.5, kMissingValue, 1},    // an equality also stays a row
  };
  for (const auto& c : cases) {
    OoLinearProgram lp({c.constraint}, {0, 1});
    const int k = c.constraint.GetCoefficient(0) != 0.0 ? 0 : 1;
    EXPECT_DOUBLE_EQ(lp.GetLower(k), c.lower);
    if (IsMissing(c.upper))
      EXPECT_TRUE(IsMissing(lp.GetUpper(k)));
    else
      EXPECT_DOUBLE_EQ(lp.GetUpper(k), c.upper);
    EXPECT_EQ(lp.GetRowCount(), c.rows);
  }
}

TEST(OoLinearProgram, TheTightestOfSeveralBoundsHolds) {
  for (bool reversed : {false, true}) {
    std::vector<OoConstraint> constraints{AtLeast({1}, 0.1), AtLeast({1}, 0.3), AtMost({1}, 0.9), AtMost({1}, 0.7)};
    if (reversed) std::reverse(constraints.begin(), constraints.end());
    OoLinearProgram lp(constraints, {0});
    EXPECT_DOUBLE_EQ(lp.GetLower(0), 0.3);
    EXPECT_DOUBLE_EQ(lp.GetUpper(0), 0.7);
  }
  // A bound replaces the default lower bound 0 even when it is below it.
  OoLinearProgram lp({AtLeast({1}, -1), AtMost({1}, 1)}, {0});
  EXPECT_DOUBLE_EQ(lp.GetLower(0), -1.0);
}

TEST(OoLinearProgram, AOneFactorEqualityHoldsTheFactor) {
  // x0 = 0.4 with x0 + x1 <= 1: x0 cannot move in either direction.
  OoLinearProgram lp({EqualTo({1}, 0.4), AtMost({1, 1}, 1)}, {0, 1});
  EXPECT_NEAR(lp.Solve(UnitObjective(2, 0, 1)).GetSolution()[0], 0.4, 1e-12);
  EXPECT_NEAR(lp.Solve(UnitObjective(2, 0, -1)).GetSolution()[0], 0.4, 1e-12);
}

TEST(OoLinearProgram, RowsHoldSlacksOfTheirKind) {
  OoLinearProgram lp({AtLeast({1, 1}, 0.5), EqualTo({1, 1, 1}, 1), AtMost({1, -1}, 0.2)}, Variables(3));
  ASSERT_EQ(lp.GetRowCount(), 3);
  EXPECT_EQ(lp.GetKinds(), (OoSortableArray<int>{0, 0, 0, 1, 2, 1}));
  // The at-least row was turned into an at-most one.
  const OoConstraint& row0 = lp.GetConstraints()[0];
  EXPECT_EQ(row0.sign, -1.0);
  EXPECT_EQ(row0[0], -1.0);
  EXPECT_EQ(row0.constant, 0.5);
  // The equality slack left the initial basis for the first factor.
  EXPECT_EQ(lp.GetState().GetBasis(), (OoSortableArray<int>{3, 0, 5}));
}

// ------------------------------------------------------------ solving

TEST(OoLinearProgram, MinimisingBothWaysGivesTheFeasibleRangeOfEachFactor) {
  // A + B + C = 1 with A in [0.1, 0.6], B in [0.2, 0.5], C in [0.1, 0.7], A + B <= 0.8.
  std::vector<OoConstraint> constraints{EqualTo({1, 1, 1}, 1),  AtLeast({1}, 0.1),   AtMost({1}, 0.6),
                                        AtLeast({0, 1}, 0.2),   AtMost({0, 1}, 0.5), AtLeast({0, 0, 1}, 0.1),
                                        AtMost({0, 0, 1}, 0.7), AtMost({1, 1}, 0.8)};
  OoLinearProgram lp(constraints, Variables(3));
  EXPECT_FALSE(lp.IsFeasible());
  const double expected[3][2] = {{0.1, 0.6}, {0.2, 0.5}, {0.2, 0.7}};
  for (int k = 0; k < 3; ++k) {
    const OoFloatArray low = lp.Solve(UnitObjective(3, k, 1)).GetSolution();
    EXPECT_TRUE(lp.IsFeasible());
    const OoSimplexState kept = lp.GetState();
    const OoFloatArray high = lp.Solve(UnitObjective(3, k, -1)).GetSolution();
    EXPECT_NEAR(low[k], expected[k][0], 1e-12) << k;
    EXPECT_NEAR(high[k], expected[k][1], 1e-12) << k;
    EXPECT_NEAR(low[0] + low[1] + low[2], 1.0, 1e-12);
    EXPECT_NEAR(high[0] + high[1] + high[2], 1.0, 1e-12);
    // The second solve started from the kept feasible basis and left it alone.
    EXPECT_EQ(lp.GetState().GetBasis(), kept.GetBasis());
    EXPECT_EQ(lp.GetState().GetAtLower(), kept.GetAtLower());
  }
}

TEST(OoLinearProgram, PhaseOneRunsOnceAndKeepsItsBasis) {
  OoLinearProgram lp({AtLeast({1, 1}, 1), AtMost({1}, 0.8), AtMost({0, 1}, 0.8)}, Variables(2));
  RecordingProgress counting;
  lp.FindFeasibleBasis(&counting);
  EXPECT_GT(counting.calls, 0);
  EXPECT_TRUE(lp.IsFeasible());
  RecordingProgress second;
  OoSimplexState copy = lp.FindFeasibleBasis(&second);
  EXPECT_EQ(second.calls, 0);  // returned at once
  EXPECT_EQ(copy.GetBasis(), lp.GetState().GetBasis());
  const OoFloatArray x = copy.GetSolution();
  EXPECT_GE(x[0] + x[1], 1.0 - 1e-12);
}

TEST(OoLinearProgram, ContradictoryConstraintsFindNoValidBasis) {
  // A + B >= 0.9 with A <= 0.3 and B <= 0.4.
  OoLinearProgram rows({AtLeast({1, 1}, 0.9), AtMost({1}, 0.3), AtMost({0, 1}, 0.4)}, Variables(2));
  EXPECT_EQ(ErrorOf([&] { rows.Solve(UnitObjective(2, 0, 1)); }), kNoBasis);
  EXPECT_FALSE(rows.IsFeasible());
  // Still usable: the same answer again.
  EXPECT_EQ(ErrorOf([&] { rows.Solve(UnitObjective(2, 0, 1)); }), kNoBasis);

  // Two mixture sums that cannot both hold.
  OoLinearProgram sums({EqualTo({1, 1}, 1), EqualTo({1, 1}, 0.5)}, Variables(2));
  EXPECT_EQ(ErrorOf([&] { sums.Solve(UnitObjective(2, 0, 1)); }), kNoBasis);

  // Bounds alone that exclude each other.
  OoLinearProgram bounds({AtLeast({1}, 2), AtMost({1}, 1), AtMost({1, 1}, 5)}, Variables(2));
  EXPECT_EQ(ErrorOf([&] { bounds.Solve(UnitObjective(2, 0, 1)); }), kNoBasis);
}

TEST(OoLinearProgram, TwoMixtureGroupsGiveANonSingularStartBasis) {
  // A + B = 0.6 and C + D = 0.4: the second equality slack must not be replaced
  // by B, which has no entry in its row.
  std::vector<OoConstraint> constraints{EqualTo({1, 1}, 0.6), EqualTo({0, 0, 1, 1}, 0.4)};
  for (int k = 0; k < 4; ++k) {
    constraints.push_back(AtLeast({}, 0));
    constraints.back().SetCoefficient(static_cast<std::size_t>(k), 1.0);
    constraints.push_back(AtMost({}, 0.5));
    constraints.back().SetCoefficient(static_cast<std::size_t>(k), 1.0);
  }
  OoLinearProgram lp(constraints, Variables(4));
  EXPECT_EQ(lp.GetState().GetBasis(), (OoSortableArray<int>{0, 2}));
  const double low[4] = {0.1, 0.1, 0.0, 0.0};
  const double high[4] = {0.5, 0.5, 0.4, 0.4};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(lp.Solve(UnitObjective(4, k, 1)).GetSolution()[k], low[k], 1e-12) << k;
    EXPECT_NEAR(lp.Solve(UnitObjective(4, k, -1)).GetSolution()[k], high[k], 1e-12) << k;
  }
}

TEST(OoLinearProgram, ShortObjectivesArePadded) {
  OoLinearProgram lp({AtMost({1, 1}, 1), AtMost({1, -1}, 0.5)}, Variables(2));
  struct Case {
    OoFloatArray given;
    OoFloatArray padded;
  } cases[] = {
      {{1}, {1, 0, 0, 0}},
      {{1, 2, 3}, {1, 2, 0, 0}},  // entries from n on become 0
      {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
  };
  for (auto& c : cases) {
    OoFloatArray objective = c.given;
    lp.ExtendObjective(objective);
    EXPECT_EQ(objective, c.padded);
  }
  // A one-entry objective solves: max x0 is 0.75 at (0.75, 0.25).
  const OoFloatArray x = lp.Solve(OoFloatArray{-1}).GetSolution();
  EXPECT_NEAR(x[0], 0.75, 1e-12);
  EXPECT_NEAR(x[1], 0.25, 1e-12);
}

TEST(OoLinearProgram, EqualReducedCostsKeepTheEarlierCandidate) {
  struct Case {
    double secondCost;
    double x0;
  } cases[] = {
      {-1.0, 1.0},
      {-1.0 - 2e-12, 1.0},  // within the margin: still the earlier one
      {-1.0 - 1e-11, 0.0},  // beats it by more than the margin
  };
  for (const auto& c : cases) {
    OoLinearProgram lp({AtMost({1, 1}, 1)}, Variables(2));
    const OoFloatArray x = lp.Solve(OoFloatArray{-1.0, c.secondCost}).GetSolution();
    EXPECT_EQ(x[0], c.x0) << c.secondCost;
    EXPECT_EQ(x[1], 1.0 - c.x0);
  }
}

TEST(OoLinearProgram, EqualRatiosLeaveTheEarlierPosition) {
  // x0 <= 1 (kept as a row) and x0 + x1 <= 1 both stop x0 at 1: the first row's
  // slack leaves.
  OoLinearProgram lp({Flagged(AtMost({1}, 1)), AtMost({1, 1}, 1)}, Variables(2));
  OoSimplexState s = lp.Solve(UnitObjective(2, 0, -1));
  EXPECT_EQ(s.GetBasis(), (OoSortableArray<int>{0, 3}));
  EXPECT_EQ(s.GetSolution()[0], 1.0);
}

TEST(OoLinearProgram, ReducedCostsAndRatioTestOfTheStartBasis) {
  OoLinearProgram lp({AtMost({1, 2}, 4), AtMost({3, 1}, 6)}, Variables(2));
  OoSimplexState s = lp.GetState();
  EXPECT_EQ(s.GetBasicValues(), (OoFloatArray{4, 6}));
  EXPECT_EQ(s.ComputeReducedCosts(OoFloatArray{-1, -2, 0, 0}), (OoFloatArray{-1, -2}));
  const OoSimplexState::Ratio r = s.RatioTest(1);  // x1 enters: rows allow 2 and 6
  EXPECT_EQ(r.position, 0);
  EXPECT_EQ(r.ratio, 2.0);
  EXPECT_TRUE(r.leaveAtLower);
  s.Pivot(r.position, 1, r.leaveAtLower);
  EXPECT_EQ(s.GetBasicValues(), (OoFloatArray{2, 4}));
  EXPECT_FALSE(s.IsAtUpper(2));
  // Reduced costs now: x0 -1 + 2 * 0.5 = 0, slack 0: 0 + 2 * 0.5 = 1.
  const OoFloatArray d = s.ComputeReducedCosts(OoFloatArray{-1, -2, 0, 0});
  EXPECT_NEAR(d[0], 0.0, 1e-15);
  EXPECT_NEAR(d[1], 1.0, 1e-15);
}

TEST(OoLinearProgram, BoundFlipsAndAtUpperReducedCosts) {
  // x0 in [0, 2], x1 in [0, 3] with x0 + x1 <= 10: maximising both ends with
  // both at their upper bounds without a pivot.
  OoLinearProgram lp({AtMost({1}, 2), AtMost({0, 1}, 3), AtMost({1, 1}, 10)}, Variables(2));
  OoSimplexState s = lp.Solve(OoFloatArray{-1, -1});
  EXPECT_EQ(s.GetSolution(), (OoFloatArray{2, 3}));
  EXPECT_TRUE(s.IsAtUpper(0));
  EXPECT_TRUE(s.IsAtUpper(1));
  // At the upper bound the reduced cost is negated: moving down would raise -x.
  EXPECT_EQ(s.ComputeReducedCosts(OoFloatArray{-1, -1, 0}), (OoFloatArray{1, 1}));
  s.FlipBound(0);
  EXPECT_FALSE(s.IsAtUpper(0));
  EXPECT_EQ(s.GetSolution(), (OoFloatArray{0, 3}));
  EXPECT_EQ(s.GetBasicValues(), (OoFloatArray{7}));
}

TEST(OoLinearProgram, UnboundedObjective) {
  OoLinearProgram lp({AtMost({1, -1}, 1)}, Variables(2));
  EXPECT_EQ(ErrorOf([&] { lp.Solve(UnitObjective(2, 0, -1)); }), "Objective function is unbounded");
  // The program stays usable.
  EXPECT_EQ(lp.Solve(UnitObjective(2, 0, 1)).GetSolution()[0], 0.0);
}

TEST(OoLinearProgram, BoundsAloneSolveWithoutRows) {
  OoLinearProgram lp({AtLeast({1}, 1), AtMost({1}, 3), AtLeast({0, 1}, -2)}, Variables(2));
  EXPECT_EQ(lp.GetRowCount(), 0);
  EXPECT_EQ(lp.Solve(OoFloatArray{1, 1}).GetSolution(), (OoFloatArray{1, -2}));
  EXPECT_EQ(lp.Solve(UnitObjective(2, 0, -1)).GetSolution()[0], 3.0);
  EXPECT_EQ(ErrorOf([&] { lp.Solve(UnitObjective(2, 1, -1)); }), "Objective function is unbounded");
}

TEST(OoLinearProgram, CancelledProgressStopsTheSearch) {
  OoLinearProgram lp({AtMost({1, 2}, 4), AtMost({3, 1}, 6), AtMost({1, 1}, 3)}, Variables(2));
  RecordingProgress stop(0);
  bool cancelException = false;
  std::string text;
  try {
    lp.Solve(OoFloatArray{-1, -1}, &stop);
  } catch (const CancelException&) {
    cancelException = true;
  } catch (const std::runtime_error& e) {
    text = e.what();
  }
  EXPECT_FALSE(cancelException);
  EXPECT_EQ(text, "you cancelled the search");
  EXPECT_EQ(stop.calls, 1);
  // Phase one ran without the progress, so the feasible basis is kept.
  EXPECT_TRUE(lp.IsFeasible());
  const OoFloatArray x = lp.Solve(OoFloatArray{-1, -1}).GetSolution();
  EXPECT_NEAR(x[0] + x[1], 2.8, 1e-12);  // (1.6, 1.2)

  // Phase one called with a progress object stops on it too.
  OoLinearProgram infeasibleStart({AtLeast({1, 1}, 1), AtMost({1, 1}, 2)}, Variables(2));
  RecordingProgress stopAtOnce(0);
  EXPECT_EQ(ErrorOf([&] { infeasibleStart.FindFeasibleBasis(&stopAtOnce); }), "you cancelled the search");
  EXPECT_FALSE(infeasibleStart.IsFeasible());
}

TEST(OoLinearProgram, DegenerateCyclingExampleEnds) {
  // The classic example on which the largest-coefficient rule cycles: maximise
  // 10 x1 - 57 x2 - 9 x3 - 24 x4 subject to
  //   0.5 x1 - 5.5 x2 - 2.5 x3 + 9 x4 <= 0, 0.5 x1 - 1.5 x2 - 0.5 x3 + x4 <= 0,
  //   x1 <= 1 (a row). The optimum is 1 at (1, 0, 1, 0).
  OoLinearProgram lp({AtMost({0.5, -5.5, -2.5, 9}, 0), AtMost({0.5, -1.5, -0.5, 1}, 0), Flagged(AtMost({1}, 1))},
                     Variables(4));
  const OoFloatArray x = lp.Solve(OoFloatArray{-10, 57, 9, 24}).GetSolution();
  EXPECT_NEAR(x[0], 1.0, 1e-12);
  EXPECT_NEAR(x[1], 0.0, 1e-12);
  EXPECT_NEAR(x[2], 1.0, 1e-12);
  EXPECT_NEAR(x[3], 0.0, 1e-12);
}

// Beale's example, on which the largest-coefficient rule cycles: minimise
// -3/4 x1 + 150 x2 - 1/50 x3 + 6 x4 subject to
//   1/4 x1 - 60 x2 - 1/25 x3 + 9 x4 <= 0, 1/2 x1 - 90 x2 - 1/50 x3 + 3 x4 <= 0,
//   x3 <= 1 (a row), x >= 0.
// The optimum is -1/20 at (1/25, 0, 1, 0), checked by hand with the dual
// multipliers u = (0, 3/2, 1/20) of the three rows: they are feasible for the
// dual (column x1: 3/2 * 1/2 = 3/4; x2: -90 * 3/2 = -135 >= -150; x3:
// -3/2 * 1/50 + 1/20 = 1/50; x4: 3 * 3/2 = 4.5 >= -6) and the dual value
// -u3 = -1/20 equals the primal value -3/100 - 2/100.
OoLinearProgram BealeExample() {
  return OoLinearProgram(
      {AtMost({0.25, -60, -0.04, 9}, 0), AtMost({0.5, -90, -0.02, 3}, 0), Flagged(AtMost({0, 0, 1}, 1))}, Variables(4));
}
const OoFloatArray kBealeObjective{-0.75, 150, -0.02, 6};

void ExpectBealeOptimum(const OoFloatArray& x) {
  ASSERT_EQ(x.size(), 4u);
  EXPECT_NEAR(x[0], 1.0 / 25.0, 1e-12);
  EXPECT_NEAR(x[1], 0.0, 1e-12);
  EXPECT_NEAR(x[2], 1.0, 1e-12);
  EXPECT_NEAR(x[3], 0.0, 1e-12);
  EXPECT_NEAR(-0.75 * x[0] + 150 * x[1] - 0.02 * x[2] + 6 * x[3], -1.0 / 20.0, 1e-12);
}

TEST(OoLinearProgram, WithoutTheLowestIndexRuleBealesExampleCycles) {
  // Three rows over four variables have at most C(7, 3) = 35 bases, so a
  // search still going after 1000 pivots has come back to a basis.
  OoLinearProgram lp = BealeExample();
  lp.SetDegenerateRunLimit(std::numeric_limits<int>::max());
  RecordingProgress progress(1000);
  EXPECT_EQ(ErrorOf([&] { lp.Solve(kBealeObjective, &progress); }), "you cancelled the search");
  EXPECT_EQ(progress.calls, 1001);
}

TEST(OoLinearProgram, TheLowestIndexRuleEndsBealesExample) {
  // Forced from the first pivot it never meets the cycle.
  OoLinearProgram forced = BealeExample();
  forced.SetDegenerateRunLimit(0);
  RecordingProgress forcedProgress(1000);  // a cycle would end in a cancel
  ExpectBealeOptimum(forced.Solve(kBealeObjective, &forcedProgress).GetSolution());
  EXPECT_LT(forcedProgress.calls, OoLinearProgram::kDefaultDegenerateRunLimit);

  // By default it takes over after the run of pivots that move nothing.
  OoLinearProgram byDefault = BealeExample();
  EXPECT_EQ(byDefault.GetDegenerateRunLimit(), OoLinearProgram::kDefaultDegenerateRunLimit);
  RecordingProgress defaultProgress(1000);
  ExpectBealeOptimum(byDefault.Solve(kBealeObjective, &defaultProgress).GetSolution());
  EXPECT_GT(defaultProgress.calls, OoLinearProgram::kDefaultDegenerateRunLimit);
}

TEST(OoLinearProgram, RangesAgreeWithVertexEnumerationOnRandomRegions) {
  std::mt19937 rng(12345);
  std::uniform_real_distribution<double> u01(0.0, 1.0);
  int feasibleCount = 0, infeasibleCount = 0;
  for (int trial = 0; trial < 200; ++trial) {
    const int n = 2 + trial % 4;  // 2 to 5 factors
    const bool mixture = trial % 2 == 0;
    std::vector<OoConstraint> constraints;
    if (mixture) {
      OoConstraint sum;
      for (int j = 0; j < n; ++j) sum.SetCoefficient(static_cast<std::size_t>(j), 1.0);
      sum.SetEqualTo(1.0);
      constraints.push_back(sum);
    }
    for (int j = 0; j < n; ++j) {
      // Limits: process factors in [-1, 1], components within [0, 1]; some
      // limits rounded to tenths so that vertices are often degenerate.
      double lo = mixture ? 0.4 * u01(rng) : -1.0;
      double hi = mixture ? lo + 0.6 * u01(rng) : 1.0;
      if (trial % 3 == 0) {
        lo = std::round(lo * 10) / 10;
        hi = std::round(hi * 10) / 10;
      }
      OoConstraint low, high;
      low.SetCoefficient(static_cast<std::size_t>(j), 1.0);
      low.SetAtLeast(lo);
      high.SetCoefficient(static_cast<std::size_t>(j), 1.0);
      high.SetAtMost(hi);
      constraints.push_back(low);
      constraints.push_back(high);
    }
    const int extra = 1 + trial % 5;
    for (int e = 0; e < extra; ++e) {
      OoConstraint c;
      double mid = 0.0;
      for (int j = 0; j < n; ++j) {
        const double a = std::round((u01(rng) * 4 - 2) * 2) / 2;
        c.SetCoefficient(static_cast<std::size_t>(j), a);
        mid += a * (mixture ? 1.0 / n : 0.0);
      }
      const double limit = std::round((mid + u01(rng) - 0.5) * 10) / 10;
      if (u01(rng) < 0.5)
        c.SetAtMost(limit);
      else
        c.SetAtLeast(limit);
      constraints.push_back(c);
    }

    std::vector<double> objective(static_cast<std::size_t>(n), 0.0);
    objective[0] = 1.0;
    const std::optional<double> reference = BruteForceMinimum(constraints, n, objective);
    OoLinearProgram lp(constraints, Variables(n));
    if (!reference) {
      ++infeasibleCount;
      EXPECT_EQ(ErrorOf([&] { lp.Solve(UnitObjective(n, 0, 1)); }), kNoBasis) << "trial " << trial;
      continue;
    }
    ++feasibleCount;
    for (int k = 0; k < n; ++k) {
      for (double sense : {1.0, -1.0}) {
        std::vector<double> c(static_cast<std::size_t>(n), 0.0);
        c[k] = sense;
        const double expected = *BruteForceMinimum(constraints, n, c) * sense;
        OoFloatArray x;
        const std::string error = ErrorOf([&] { x = lp.Solve(UnitObjective(n, k, sense)).GetSolution(); });
        ASSERT_EQ(error, "") << "trial " << trial << " factor " << k << " sense " << sense;
        EXPECT_NEAR(x[k], expected, 1e-9) << "trial " << trial << " factor " << k << " sense " << sense;
        for (const OoConstraint& con : constraints) EXPECT_TRUE(con.IsSatisfied(x, static_cast<std::size_t>(n)));
      }
    }
  }
  EXPECT_GT(feasibleCount, 100);
  EXPECT_GT(infeasibleCount, 5);
}

TEST(OoLinearProgram, PhaseOneWithoutUpperBounds) {
  // x0 - x1 >= 1 with nothing above: phase one raises x0 until the row holds,
  // not without end.
  OoLinearProgram lp({AtLeast({1, -1}, 1)}, Variables(2));
  const OoFloatArray x = lp.Solve(UnitObjective(2, 0, 1)).GetSolution();
  EXPECT_NEAR(x[0], 1.0, 1e-12);
  EXPECT_NEAR(x[1], 0.0, 1e-12);
}

TEST(OoLinearProgram, PhaseOneProgressIsJudgedByVariable) {
  // The first phase-one pass swaps x0 = 1.4 (above its upper bound 1.1) for
  // x2 = 1.4: the same numbers, a different point, and a feasible one.
  std::vector<OoConstraint> constraints{EqualTo({0.5, -1.5, 0.5, -1, 0.5}, 0.7)};
  const double upper[5] = {1.1, 1.3, 1.7, 0.8, 0.9};
  for (int j = 0; j < 5; ++j) {
    constraints.push_back(AtMost({}, upper[j]));
    constraints.back().SetCoefficient(static_cast<std::size_t>(j), 1.0);
  }
  OoLinearProgram lp(constraints, Variables(5));
  const OoFloatArray x = lp.Solve(UnitObjective(5, 0, 1)).GetSolution();
  EXPECT_NEAR(x[0], 0.0, 1e-12);
  EXPECT_NEAR(x[2], 1.4, 1e-12);
}

TEST(OoLinearProgram, ARegionShrunkToAPointIsFeasible) {
  // A + B = 1, A in [0.2, 0.8], B in [0.4, 0.7], 1.5 A + B >= 1.3: only
  // (0.6, 0.4) remains, where rounding may leave B a hair below 0.4.
  OoLinearProgram lp({EqualTo({1, 1}, 1), AtLeast({1}, 0.2), AtMost({1}, 0.8), AtLeast({0, 1}, 0.4),
                      AtMost({0, 1}, 0.7), AtLeast({1.5, 1}, 1.3)},
                     Variables(2));
  for (double sense : {1.0, -1.0}) {
    const OoFloatArray x = lp.Solve(UnitObjective(2, 0, sense)).GetSolution();
    EXPECT_NEAR(x[0], 0.6, 1e-9);
    EXPECT_NEAR(x[1], 0.4, 1e-9);
  }
}

TEST(OoLinearProgram, MinimaAgreeWithVertexEnumerationWithoutUpperBounds) {
  // Factors at least 0 and mostly without upper bounds; one or two mixture sums;
  // equalities among the random constraints. Minimising each factor is bounded.
  for (int seed = 1; seed <= 2; ++seed) {
    std::mt19937 rng(static_cast<unsigned>(seed * 1000));
    std::uniform_real_distribution<double> u01(0.0, 1.0);
    int feasibleCount = 0, infeasibleCount = 0;
    for (int trial = 0; trial < 300; ++trial) {
      const int n = 2 + trial % 4;
      const bool rounded = trial % 2 == 1;
      std::vector<OoConstraint> constraints;
      if (trial % 3 == 1 && n >= 4) {
        // Two mixture groups.
        OoConstraint first, second;
        const double total = std::round(u01(rng) * 10) / 10;
        for (int j = 0; j < n; ++j) (j < n / 2 ? first : second).SetCoefficient(static_cast<std::size_t>(j), 1.0);
        first.SetEqualTo(total);
        second.SetEqualTo(1 - total);
        constraints.push_back(first);
        constraints.push_back(second);
      }
      const int extra = 1 + trial % 5;
      for (int e = 0; e < extra; ++e) {
        OoConstraint c;
        for (int j = 0; j < n; ++j) {
          double a = u01(rng) * 4 - 2;
          if (rounded) a = std::round(a * 2) / 2;
          c.SetCoefficient(static_cast<std::size_t>(j), a == 0.0 ? 0.5 : a);
        }
        double limit = u01(rng) * 2 - 1;
        if (rounded) limit = std::round(limit * 10) / 10;
        const double r = u01(rng);
        if (r < 0.4)
          c.SetAtMost(limit);
        else if (r < 0.8)
          c.SetAtLeast(limit);
        else
          c.SetEqualTo(limit);
        constraints.push_back(c);
      }
      if (trial % 3 == 2) {
        for (int j = 0; j < n; ++j) {
          OoConstraint bound;
          bound.SetCoefficient(static_cast<std::size_t>(j), 1.0);
          bound.SetAtMost(std::round(u01(rng) * 20) / 10);
          constraints.push_back(bound);
        }
      }
      // The reference states the default lower bounds 0 outright.
      std::vector<OoConstraint> reference = constraints;
      for (int j = 0; j < n; ++j) {
        OoConstraint bound;
        bound.SetCoefficient(static_cast<std::size_t>(j), 1.0);
        bound.SetAtLeast(0.0);
        reference.push_back(bound);
      }
      std::vector<double> first(static_cast<std::size_t>(n), 0.0);
      first[0] = 1.0;
      OoLinearProgram lp(constraints, Variables(n));
      if (!BruteForceMinimum(reference, n, first)) {
        ++infeasibleCount;
        EXPECT_EQ(ErrorOf([&] { lp.Solve(UnitObjective(n, 0, 1)); }), kNoBasis) << seed << "/" << trial;
        continue;
      }
      ++feasibleCount;
      for (int k = 0; k < n; ++k) {
        std::vector<double> c(static_cast<std::size_t>(n), 0.0);
        c[k] = 1.0;
        const double expected = *BruteForceMinimum(reference, n, c);
        OoFloatArray x;
        const std::string error = ErrorOf([&] { x = lp.Solve(UnitObjective(n, k, 1)).GetSolution(); });
        ASSERT_EQ(error, "") << seed << "/" << trial << " factor " << k;
        EXPECT_NEAR(x[k], expected, 1e-8) << seed << "/" << trial << " factor " << k;
        for (const OoConstraint& con : reference)
          EXPECT_TRUE(con.IsSatisfied(x, static_cast<std::size_t>(n))) << seed << "/" << trial;
      }
    }
    EXPECT_GT(feasibleCount, 50);
    EXPECT_GT(infeasibleCount, 50);
  }
}
