// Level candidates: the other levels in level order, at most levels - 1 of
// them, and the constraint filter of discrete numeric factors only.
#include "optimal/candidates/OoFactorialCandidates.h"

#include "factors/factor/OoFactorInfo.h"
#include "optimal/tests/OptimalTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace optimal_test;

namespace {

OoFactorInfo Nominal(int levels) {
  OoFactorInfo f;
  f.MakeCategoric(levels, true);
  f.subtype = kSubtypeNominal;
  return f;
}

// Coded settings -1, 0 and 1.
OoFactorInfo Discrete() {
  OoFactorInfo f;
  f.kind = kFactorNumeric;
  f.subtype = kSubtypeDiscrete;
  f.levelCount = 3;
  f.levelValues = {-1, 0, 1};
  return f;
}

}  // namespace

TEST(OoFactorialCandidates, OtherLevelsInLevelOrder) {
  struct Case {
    const char* what;
    OoFactorInfo factor;
    double value;
    std::vector<double> candidates;
  };
  const std::vector<Case> cases{
      {"3 levels at level 1", Nominal(3), 1, {0, 2}},
      {"3 levels at level 0", Nominal(3), 0, {1, 2}},
      // No level matches: the first levels - 1 levels fill the slots.
      {"3 levels, no level", Nominal(3), 7.5, {0, 1}},
      {"2 levels", Nominal(2), 0, {1}},
      {"discrete at 0", Discrete(), 0, {-1, 1}},
  };
  for (const Case& c : cases) {
    // The factor is the second coordinate; the others never change.
    const OoFactorialCandidates levels({}, 1, c.factor, 0);
    const std::vector<OoFloatArray> result = levels.Generate({0.25, c.value, -0.5}, 12, 0.1, 0);
    ASSERT_EQ(result.size(), c.candidates.size()) << c.what;
    for (std::size_t k = 0; k < result.size(); ++k)
      EXPECT_EQ(result[k], (OoFloatArray{0.25, c.candidates[k], -0.5})) << c.what << " " << k;
  }
}

TEST(OoFactorialCandidates, ConstraintsFilterDiscreteNumericLevelsOnly) {
  // x0 + x1 <= 0.5: at x0 = 0, the level value 1 breaks it.
  const std::vector<OoConstraint> constraints{AtMost({1, 1}, 0.5)};
  const OoFactorialCandidates discrete(constraints, 1, Discrete(), 0);
  const std::vector<OoFloatArray> kept = discrete.Generate({0, -1}, 0, 0, 0);
  ASSERT_EQ(kept.size(), 1U);
  EXPECT_EQ(kept[0], (OoFloatArray{0, 0}));

  // Level numbers of a nominal factor are no quantities: levels 1 and 2 stay.
  const OoFactorialCandidates nominal(constraints, 1, Nominal(3), 0);
  EXPECT_EQ(nominal.Generate({0, 0}, 0, 0, 0).size(), 2U);
}

TEST(OoFactorialCandidates, KindGroupAndChangeClass) {
  const OoFactorialCandidates levels({}, 0, Nominal(4), 2);
  EXPECT_EQ(levels.GetKind(), 5);
  EXPECT_EQ(levels.GetGroupKind(), 0);
  EXPECT_EQ(levels.IsHardToChange(), 2);
  EXPECT_EQ(levels.GetLevelCount(), 4);
  const std::unique_ptr<OoCandidateGenerator> copy = levels.Clone();
  EXPECT_EQ(copy->GetKind(), 5);
  EXPECT_EQ(copy->IsHardToChange(), 2);
  EXPECT_EQ(copy->Generate({3}, 0, 0, 0).size(), 3U);
  // A point without the factor's coordinate cannot move.
  EXPECT_TRUE(OoFactorialCandidates({}, 2, Nominal(3), 0).Generate({0, 1}, 0, 0, 0).empty());
}

TEST(OoFactorialCandidates, ConstraintsOnOtherFactorsOrOnTheFactorAlone) {
  // x0 <= 0.5 does not read the factor (x1): a point that breaks it gets no
  // candidate at all, one that keeps it gets every level.
  const OoFactorialCandidates others({AtMost({1, 0}, 0.5)}, 1, Discrete(), 0);
  EXPECT_TRUE(others.Generate({1, 0}, 0, 0, 0).empty());
  EXPECT_EQ(others.Generate({0, 0}, 0, 0, 0).size(), 2U);

  // -x1 <= 0.5 reads the factor alone: level -1 goes whatever x0 is.
  const OoFactorialCandidates alone({AtMost({0, -1}, 0.5)}, 1, Discrete(), 0);
  for (const double x0 : {-1.0, 0.0, 1.0}) {
    const std::vector<OoFloatArray> kept = alone.Generate({x0, 1}, 0, 0, 0);
    ASSERT_EQ(kept.size(), 1U) << x0;
    EXPECT_EQ(kept[0], (OoFloatArray{x0, 0})) << x0;
  }
}
