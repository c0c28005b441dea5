/*
 * These tests check how candidate points are made from one design point under linear constraints.
 * An equality is first solved for one factor, a step list then divides the room on both sides of
 * the point, and Generate joins the two along the coordinate axes and along random directions. The
 * random part draws on the thread's generator, so tests whose results depend on it seed it just
 * before calling Generate. Exact points are compared for axis steps only; the other candidates are
 * held to the constraints or to their distance from the start.
 */
#include "optimal/candidates/OoJackCandidates.h"

#include "foundation/values/MissingValues.h"
#include "numerics/ThreadRng.h"
#include "optimal/candidates/OoConstraintPivot.h"
#include "optimal/tests/OptimalTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace optimal_test;

namespace {

// The size check returns from this helper only, not from the calling test, and keeps the loop from
// reading past the end of a shorter point.
void ExpectPoint(const OoFloatArray& actual, const std::vector<double>& expected, const std::string& where) {
  ASSERT_EQ(actual.size(), expected.size()) << where;
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-12) << where << " [" << i << "]";
}

// Runs over the length of a, so b must have at least as many coordinates.
double Distance(const OoFloatArray& a, const OoFloatArray& b) {
  double s = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) s += (a[i] - b[i]) * (a[i] - b[i]);
  return std::sqrt(s);
}

}  // namespace

TEST(OoConstraintPivot, SolvesAConstraintForOneFactor) {
  // 2 x0 - x1 + 4 x2 = 3 solved for x2: x2 = 3/4 - x0/2 + x1/4.
  const OoConstraintPivot p(EqualTo({2, -1, 4}, 3), 2);
  EXPECT_EQ(p.limit, 3.0);
  EXPECT_EQ(p.pivotCoefficient, 4.0);
  // Each entry is the negated coefficient over the pivot's: -2/4 = -0.5 and 1/4 = 0.25. The
  // pivot's own entry is 0, so Solve does not read the old value 99.
  EXPECT_EQ(p.substitution, (OoFloatArray{-0.5, 0.25, 0}));
  ExpectPoint(p.Solve({1, 2, 99}), {1, 2, 0.75 - 0.5 + 0.5}, "solve");
  // x0 + x1 + x2 <= 1 becomes x0 + x1 + (3/4 - x0/2 + x1/4) <= 1.
  const OoConstraint applied = p.ApplyTo(AtMost({1, 1, 1}, 1));
  // x0 gets 1 - 0.5 and x1 gets 1 + 0.25, while the pivot's coefficient drops to 0. The constant
  // is 3/4 - 1 = -0.25, because the limit is stored on the left-hand side.
  ExpectPoint(applied, {0.5, 1.25, 0}, "applied");
  EXPECT_DOUBLE_EQ(applied.constant, -0.25);
  EXPECT_EQ(applied.sign, -1.0);

  // Values this small count as zero. Dividing by 2e-12 would otherwise give a substitution of
  // -5e11 for x0.
  const OoConstraintPivot tiny(AtLeast({1, 2e-12}, 1e-13), 1);
  EXPECT_EQ(tiny.pivotCoefficient, 0.0);
  EXPECT_EQ(tiny.limit, 0.0);
  EXPECT_EQ(tiny.substitution, (OoFloatArray{0, 0}));

  for (std::size_t n : {1U, 4U}) {
    OoFloatArray d(n, 0.0);
    FillRandomDirection(d);
    double length = 0.0;
    for (double v : d) length += v * v;
    EXPECT_NEAR(length, 1.0, 1e-12);
  }
}

TEST(OoJackCandidates, StepLists) {
  struct Case {
    double a, b;
    int count;
    double step;
    std::vector<double> steps;
  };
  // The first number is the room behind the point, the second the room ahead. A given step is
  // tried ahead and then behind, cut to 0.004 where there is no more room, and dropped where there
  // is none. A missing step asks for an even grid instead, in ascending order: rooms 0.1 and 1
  // with four steps give one step to the near end and three of 1/3 ahead.
  const std::vector<Case> cases{
      {1, 1, 2, 0.01, {0.01, -0.01}},
      {0.004, 1, 2, 0.01, {0.01, -0.004}},
      {0, 1, 2, 0.01, {0.01}},
      {0, 0, 2, 0.01, {}},
      {1, 1, 4, kMissingValue, {-1, -0.5, 0.5, 1}},
      {0, 2, 4, kMissingValue, {0.5, 1, 1.5, 2}},
      {3, 0, 3, kMissingValue, {-3, -2, -1}},
      {0.1, 1, 4, kMissingValue, {-0.1, 1.0 / 3, 2.0 / 3, 1}},
  };
  for (const Case& c : cases) {
    const std::vector<double> steps = OoJackCandidates::MakeSteps(c.a, c.b, c.count, c.step);
    ASSERT_EQ(steps.size(), c.steps.size()) << c.a << " " << c.b;
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i], c.steps[i], 1e-12) << c.a << " " << c.b;
  }
}

TEST(OoJackCandidates, StepsAroundThePointInsideTheSquare) {
  SeedThreadRng(11);
  const OoJackCandidates jack(BoundConstraints({-1, -1}, {1, 1}), {0, 1}, 2, 1, 0);
  EXPECT_EQ(jack.GetKind(), 7);
  EXPECT_EQ(jack.GetGroupKind(), 1);
  const std::vector<OoFloatArray> fixed = jack.Generate({0, 0}, 2, 0.01, 0);
  ASSERT_EQ(fixed.size(), 8U);
  // The points follow the order of the step list with the sign turned: step 0.01 lands on -0.01
  // and step -0.01 on 0.01.
  ExpectPoint(fixed[0], {-0.01, 0}, "0");
  ExpectPoint(fixed[1], {0.01, 0}, "1");
  ExpectPoint(fixed[2], {0, -0.01}, "2");
  ExpectPoint(fixed[3], {0, 0.01}, "3");
  // The last four points lie along random directions, so only their distance from the start is
  // known.
  for (std::size_t i = 4; i < 8; ++i) EXPECT_NEAR(Distance(fixed[i], {0, 0}), 0.01, 1e-12);

  const std::vector<OoFloatArray> grid = jack.Generate({0, 0}, 4, kMissingValue, 0);
  ASSERT_GE(grid.size(), 4U);
  ExpectPoint(grid[0], {1, 0}, "grid 0");
  ExpectPoint(grid[1], {0.5, 0}, "grid 1");
  ExpectPoint(grid[2], {-0.5, 0}, "grid 2");
  ExpectPoint(grid[3], {-1, 0}, "grid 3");
}

TEST(OoJackCandidates, OnTheBoundaryAllGridStepsLieOnTheOpenSide) {
  // (1, 0) touches x0 <= 1 only, so no boundary is kept as an equality.
  SeedThreadRng(3);
  const OoJackCandidates jack(BoundConstraints({-1, -1}, {1, 1}), {0, 1}, 2, 1, 0);
  const std::vector<OoFloatArray> grid = jack.Generate({1, 0}, 4, kMissingValue, 0);
  ASSERT_GE(grid.size(), 4U);
  // There is no room above x0 = 1 and 2 below it, so four steps of 2/4 = 0.5 lead down to -1.
  ExpectPoint(grid[0], {0.5, 0}, "0");
  ExpectPoint(grid[1], {0, 0}, "1");
  ExpectPoint(grid[2], {-0.5, 0}, "2");
  ExpectPoint(grid[3], {-1, 0}, "3");
}

TEST(OoJackCandidates, MixtureCandidatesKeepTheirTotal) {
  std::vector<OoConstraint> constraints = BoundConstraints({0, 0, 0}, {1, 1, 1});
  constraints.push_back(EqualTo({1, 1, 1}, 1));
  const OoJackCandidates jack(constraints, {0, 1, 2}, 3, 2, 0);
  // The total is solved for x2 = 1 - x0 - x1, which leaves two free coordinates. The bounds on x2
  // must still limit the moves of the other two.
  ASSERT_EQ(jack.GetSubstitutions().size(), 1U);
  EXPECT_EQ(jack.GetSubstitutions()[0].pivot, 2);
  for (std::uint32_t seed : {1U, 2U, 3U}) {
    SeedThreadRng(seed);
    const std::vector<OoFloatArray> candidates = jack.Generate({0.2, 0.3, 0.5}, 3, kMissingValue, 0);
    ASSERT_FALSE(candidates.empty());
    for (const OoFloatArray& c : candidates) {
      EXPECT_NEAR(c.Sum(false), 1.0, 1e-12);
      for (double v : c) {
        EXPECT_GE(v, -1e-9);
        EXPECT_LE(v, 1.0 + 1e-9);
      }
    }
  }
}

TEST(OoJackCandidates, InactiveFactorsStayAndBoundTheRoom) {
  // x0 + x1 <= 1 with x1 inactive at 0.7: x0 may go up to 0.3 only.
  std::vector<OoConstraint> constraints = BoundConstraints({-1, -1, -1}, {1, 1, 1});
  constraints.push_back(AtMost({1, 1, 0}, 1));
  const OoJackCandidates jack(constraints, {0, 2}, 3, 1, 1);
  EXPECT_EQ(jack.IsHardToChange(), 1);
  SeedThreadRng(5);
  const std::vector<OoFloatArray> candidates = jack.Generate({0.2, 0.7, -0.3}, 2, kMissingValue, 0);
  ASSERT_FALSE(candidates.empty());
  // The first axis: from 0.2 up to 0.3 (ahead) and down to -1 (behind).
  ExpectPoint(candidates[0], {0.3, 0.7, -0.3}, "ahead end");
  for (const OoFloatArray& c : candidates) {
    // Compared exactly, since an inactive coordinate is to be carried over and not recomputed.
    EXPECT_EQ(c[1], 0.7);
    EXPECT_LE(c[0] + c[1], 1.0 + 1e-9);
  }
  std::unique_ptr<OoCandidateGenerator> copy = jack.Clone();
  EXPECT_EQ(copy->GetKind(), 7);
}

TEST(OoJackCandidates, APointThatCannotMoveGivesNothing) {
  // Every coordinate fixed by a one-factor equality.
  const OoJackCandidates jack({EqualTo({1}, 0.5), EqualTo({0, 1}, 0.25)}, {0, 1}, 2, 1, 0);
  // Both coordinates are pivots, so no free one is left, and the result is empty rather than a
  // copy of the point.
  EXPECT_TRUE(jack.Generate({0.5, 0.25}, 2, 0.01, 0).empty());
}

TEST(OoJackCandidates, EveryCandidateMeetsTwoEqualities) {
  // x0 + x1 + x2 + x3 = 1 makes x3 = 1 - x0 - x1 - x2; x1 + x3 = 0.5 then
  // reads -x0 - x2 + 0.5 = 0 and makes x2 = 0.5 - x0. Solving x3 before x2
  // would use x2 = 0, so the records are solved newest first. Factor 4 is
  // inactive and bounds x0 through x0 + x4 <= 1.
  std::vector<OoConstraint> constraints = BoundConstraints({0, 0, 0, 0, -1}, {1, 1, 1, 1, 1});
  constraints.push_back(EqualTo({1, 1, 1, 1, 0}, 1));
  constraints.push_back(EqualTo({0, 1, 0, 1, 0}, 0.5));
  constraints.push_back(AtMost({1, 0, 0, 0, 1}, 1));
  const OoJackCandidates jack(constraints, {0, 1, 2, 3}, 5, 2, 0);
  ASSERT_EQ(jack.GetSubstitutions().size(), 2U);
  EXPECT_EQ(jack.GetSubstitutions()[0].pivot, 3);
  EXPECT_EQ(jack.GetSubstitutions()[1].pivot, 2);

  for (std::uint32_t seed : {1U, 2U, 3U, 4U}) {
    SeedThreadRng(seed);
    for (double step : {0.05, kMissingValue}) {
      // The start meets both equalities. Moving x0 to 0.3 gives x2 = 0.2 and then x3 = 1 - 0.3 -
      // 0.25 - 0.2 = 0.25. In the other order x3 would be 0.45 and the total 1.2.
      const std::vector<OoFloatArray> candidates = jack.Generate({0.25, 0.25, 0.25, 0.25, 0.7}, 4, step, 0);
      ASSERT_FALSE(candidates.empty()) << seed;
      for (const OoFloatArray& c : candidates) {
        EXPECT_NEAR(c[0] + c[1] + c[2] + c[3], 1.0, 1e-12) << seed;
        EXPECT_NEAR(c[1] + c[3], 0.5, 1e-12) << seed;
        EXPECT_EQ(c[4], 0.7);
        EXPECT_LE(c[0], 0.3 + 1e-9);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_GE(c[i], -1e-9) << seed;
      }
    }
  }
}

TEST(OoJackCandidates, ADirectionWithoutRoomEndsTheGeneration) {
  // x1 is active but unbounded: its axis has no boundary on either side, so
  // after the steps along x0 nothing more is made.
  const OoJackCandidates jack(BoundConstraints({-1}, {1}), {0, 1}, 2, 1, 0);
  SeedThreadRng(7);
  const std::vector<OoFloatArray> candidates = jack.Generate({0, 0}, 3, 0.01, 0);
  // A fixed step makes at most one move to each side, so the count of 3 adds nothing here.
  ASSERT_EQ(candidates.size(), 2U);
  ExpectPoint(candidates[0], {-0.01, 0}, "behind");
  ExpectPoint(candidates[1], {0.01, 0}, "ahead");
}

TEST(OoJackCandidates, ACornerKeepsFewerBoundariesThanItTouches) {
  // (1, 1) touches x0 <= 1 and x1 <= 1. A call keeps none of them (the axes
  // move one coordinate each) or one (every candidate stays on it), never
  // both, which would leave no free coordinate.
  const OoJackCandidates jack(BoundConstraints({-1, -1}, {1, 1}), {0, 1}, 2, 1, 0);
  int keptNone = 0;
  int keptX0 = 0;
  int keptX1 = 0;
  // Which boundary is kept depends on the draw, so a single seed shows one outcome and many are
  // tallied.
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    SeedThreadRng(seed);
    const std::vector<OoFloatArray> candidates = jack.Generate({1, 1}, 2, 0.25, 0);
    // An empty list would leave both flags below true without a point having been looked at.
    ASSERT_FALSE(candidates.empty()) << seed;
    bool allOnX0 = true;
    bool allOnX1 = true;
    for (const OoFloatArray& c : candidates) {
      for (double v : c) {
        EXPECT_GE(v, -1 - 1e-9) << seed;
        EXPECT_LE(v, 1 + 1e-9) << seed;
      }
      allOnX0 = allOnX0 && std::fabs(c[0] - 1) < 1e-12;
      allOnX1 = allOnX1 && std::fabs(c[1] - 1) < 1e-12;
    }
    // Both flags together would mean that every candidate is the corner itself.
    EXPECT_FALSE(allOnX0 && allOnX1) << seed;
    if (allOnX0)
      ++keptX0;
    else if (allOnX1)
      ++keptX1;
    else
      ++keptNone;
  }
  // Each outcome has to turn up at least once; how often depends on the generator and is not
  // checked.
  EXPECT_GT(keptNone, 0);
  EXPECT_GT(keptX0, 0);
  EXPECT_GT(keptX1, 0);
}
