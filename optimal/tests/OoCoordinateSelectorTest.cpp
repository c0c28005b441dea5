// Coordinate selector: the coordinate groups and their generators, the
// constraint set they share, the scratch matrix a group's candidates land in,
// random start points and copies.
#include "optimal/candidates/OoCoordinateSelector.h"

#include "design/object/OoDesign.h"
#include "factors/factor/OoFactor.h"
#include "foundation/values/MissingValues.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "numerics/ThreadRng.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/search/OoWorkMatrix.h"
#include "optimal/tests/OptimalTestSupport.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

using namespace optimal_test;
using testsupport::DesignBuilder;

namespace {

struct GroupShape {
  int kind;
  int groupKind;
  int hardToChange;
};

void ExpectGroups(const OoCoordinateSelector& s, const std::vector<GroupShape>& expected) {
  ASSERT_EQ(s.GetGroupCount(), static_cast<int>(expected.size()));
  for (int g = 0; g < s.GetGroupCount(); ++g) {
    const GroupShape& e = expected[static_cast<std::size_t>(g)];
    EXPECT_EQ(s.GetGenerator(g).GetKind(), e.kind) << "group " << g;
    EXPECT_EQ(s.GetGroupKind(g), e.groupKind) << "group " << g;
    EXPECT_EQ(s.IsHardToChange(g), e.hardToChange) << "group " << g;
  }
}

std::vector<OoFloatArray> PointsOf(const OoCandidateWorkMatrix& m) {
  std::vector<OoFloatArray> points;
  for (int i = 0; i < m.GetCandidateCount(); ++i) points.push_back(m.GetPoint(i));
  return points;
}

// Coordinates from .. to - 1 of a point.
std::vector<double> Slice(const OoFloatArray& p, std::size_t from, std::size_t to) {
  return std::vector<double>(p.begin() + static_cast<std::ptrdiff_t>(from),
                             p.begin() + static_cast<std::ptrdiff_t>(to));
}

}  // namespace

TEST(OoCoordinateSelector, AllCategoricDesignHasOnlyLevelGenerators) {
  OoDesign d;
  DesignBuilder(d).Categoric(1, 3).Categoric(1, 2).Build();
  OoCoordinateSelector s(d, 0);
  ExpectGroups(s, {{5, 0, 0}, {5, 0, 0}});
  EXPECT_FALSE(s.HasWholePlotCandidates());
  EXPECT_EQ(s.GetName(), "Coordinate Exchange");

  const auto first = s.CandidatesFor({1, 0}, 0, kMissingValue);
  EXPECT_EQ(PointsOf(*first), (std::vector<OoFloatArray>{{0, 0}, {2, 0}}));
  const auto second = s.CandidatesFor({1, 0}, 1, kMissingValue);
  EXPECT_EQ(second, first);  // one scratch matrix, overwritten
  EXPECT_EQ(PointsOf(*second), (std::vector<OoFloatArray>{{1, 1}}));
  EXPECT_TRUE(second->GetShowProgress());
  EXPECT_THROW(s.CandidatesFor({1, 0}, 2, kMissingValue), std::out_of_range);
}

TEST(OoCoordinateSelector, StepCountFromTheArgumentOrThePreference) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  struct Case {
    int given;
    int used;
  };
  // 12 is the default of the math preference CoordExchSteps.
  for (const Case c : {Case{0, 12}, Case{-3, 12}, Case{1, 1}, Case{5, 5}})
    EXPECT_EQ(OoCoordinateSelector(d, c.given).GetStepCount(), c.used) << c.given;
}

TEST(OoCoordinateSelector, MixtureGroupFirstThenProcessFactors) {
  // A, D numeric; B, C, E components of one mixture summing to 1; F a
  // three-level nominal factor.
  OoDesign d;
  DesignBuilder(d).Kinds({1, 2, 2, 1, 2, 0}, {3}).MixtureTotal(1.0).Build();
  std::vector<OoConstraint> bounds;
  d.AddComponentBoundConstraints(bounds);
  d.SetConstraints(bounds);
  OoCoordinateSelector s(d, 4);
  ExpectGroups(s, {{7, 2, 0}, {7, 1, 0}, {5, 0, 0}});
  EXPECT_FALSE(s.HasWholePlotCandidates());

  const OoFloatArray point{0.5, 0.2, 0.3, -0.25, 0.5, 2};
  for (std::uint32_t seed : {1U, 2U, 3U}) {
    SeedThreadRng(seed);
    const auto mixture = s.CandidatesFor(point, 0, kMissingValue);
    ASSERT_GT(mixture->GetCandidateCount(), 0);
    for (const OoFloatArray& c : PointsOf(*mixture)) {
      EXPECT_NEAR(c[1] + c[2] + c[4], 1.0, 1e-12);
      for (std::size_t i : {1U, 2U, 4U}) {
        EXPECT_GE(c[i], -1e-9);
        EXPECT_LE(c[i], 1 + 1e-9);
      }
      EXPECT_EQ(c[0], 0.5);
      EXPECT_EQ(c[3], -0.25);
      EXPECT_EQ(c[5], 2);
    }
  }
  // The numeric group moves A and D only. Along A's axis from 0.5 a grid of 4
  // has room 0.5 ahead (to +1) and 1.5 behind: one step ahead, three behind.
  const auto numeric = s.CandidatesFor(point, 1, kMissingValue);
  ASSERT_GE(numeric->GetCandidateCount(), 4);
  const std::vector<double> firstAxis{1, 0, -0.5, -1};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(numeric->GetPoint(k)[0], firstAxis[static_cast<std::size_t>(k)], 1e-12) << k;
    EXPECT_EQ(numeric->GetPoint(k)[3], -0.25);
  }
  for (const OoFloatArray& c : PointsOf(*numeric)) EXPECT_EQ(Slice(c, 1, 3), (std::vector<double>{0.2, 0.3}));
}

TEST(OoCoordinateSelector, ConstraintsAreCodedAndFixedFactorsStayAtZero) {
  // A fixed and B held constant (limits 5 .. 5) take no step; C moves within
  // coded -1 .. 1, and A + C <= 10 in actual units is a + c <= 0 coded.
  OoDesign d;
  DesignBuilder(d).Numeric(1, 0, 10).Numeric(1, 5, 5).Numeric(1, 0, 10).Build();
  d.GetFactor(0)->ignored = true;
  ASSERT_TRUE(d.GetFactor(1)->IsHeldConstant());
  d.SetConstraints({AtMost({1, 0, 1}, 10)});
  OoCoordinateSelector s(d, 0);
  ExpectGroups(s, {{7, 1, 0}});
  EXPECT_TRUE(s.GetCouplingConstraints().empty());

  SeedThreadRng(5);
  // From c = -0.5 the fixed steps of 0.1 reach -0.6 and -0.4 along the axis
  // and along the one random direction (+1 or -1).
  const auto candidates = s.CandidatesFor({0, 0, -0.5}, 0, 0.1);
  ASSERT_EQ(candidates->GetCandidateCount(), 4);
  std::vector<double> c;
  for (const OoFloatArray& p : PointsOf(*candidates)) {
    EXPECT_NEAR(p[0], 0.0, 1e-12);
    EXPECT_NEAR(p[1], 0.0, 1e-12);
    c.push_back(p[2]);
  }
  EXPECT_NEAR(c[0], -0.6, 1e-12);
  EXPECT_NEAR(c[1], -0.4, 1e-12);
  std::sort(c.begin() + 2, c.end());
  EXPECT_NEAR(c[2], -0.6, 1e-12);
  EXPECT_NEAR(c[3], -0.4, 1e-12);

  // Near the coded constraint a + c <= 0 the room ahead is what it leaves.
  const auto grid = s.CandidatesFor({0, 0, -0.5}, 0, kMissingValue);
  double highest = -1;
  for (const OoFloatArray& p : PointsOf(*grid)) highest = std::max(highest, p[2]);
  EXPECT_NEAR(highest, 0.0, 1e-12);
}

TEST(OoCoordinateSelector, HardToChangeGroupsUseTheWholePlotMatrix) {
  // A hard to change (class 1), B and C easy, D a nominal factor of class 2.
  OoDesign d;
  DesignBuilder(d).Numeric(3, 0, 10).Categoric(1, 3).Build();
  d.GetFactor(0)->changeClass = kChangeClassHard;
  d.GetFactor(3)->changeClass = kChangeClassVeryHard;
  // A + B <= 15 ties the hard factor to an easy one; B + C <= 15 does not.
  d.SetConstraints({AtMost({1, 1, 0}, 15), AtMost({0, 1, 1}, 15)});
  OoCoordinateSelector s(d, 3);
  ExpectGroups(s, {{7, 1, 0}, {7, 1, 1}, {5, 0, 2}});
  ASSERT_TRUE(s.HasWholePlotCandidates());
  ASSERT_EQ(s.GetCouplingConstraints().size(), 1U);
  EXPECT_GT(std::fabs(s.GetCouplingConstraints()[0][0]), 0.1);
  EXPECT_GT(std::fabs(s.GetCouplingConstraints()[0][1]), 0.1);

  SeedThreadRng(2);
  const auto easy = s.CandidatesFor({0, 0, 0, 1}, 0, kMissingValue);
  const auto levels = s.CandidatesFor({0, 0, 0, 1}, 2, kMissingValue);
  EXPECT_EQ(levels, easy);  // class 2 is not "hard" here
  EXPECT_EQ(PointsOf(*levels), (std::vector<OoFloatArray>{{0, 0, 0, 0}, {0, 0, 0, 2}}));

  // Twice, so that the second call starts from a cleared matrix: every
  // candidate's group entry still names the group of its own setting, and the
  // groups are this call's settings (the distinct values of A among its
  // candidates) only, with every candidate counted once.
  for (const OoFloatArray& point : {OoFloatArray{0, 0, 0, 1}, OoFloatArray{-0.5, 0.2, 0, 1}}) {
    const auto plots = s.CandidatesFor(point, 1, kMissingValue);
    EXPECT_NE(plots, easy);
    ASSERT_TRUE(plots->AreGroupsOn());
    ASSERT_GT(plots->GetCandidateCount(), 0);
    for (int i = 0; i < plots->GetCandidateCount(); ++i) {
      const OoFloatArray& p = plots->GetPoint(i);
      EXPECT_EQ(Slice(p, 1, 4), Slice(point, 1, 4));
      const std::int64_t group = plots->GetGroupOfCandidate(i);
      ASSERT_GE(group, 0);
      ASSERT_LT(group, plots->GetGroupCount());
      EXPECT_NEAR(plots->GetGroupValues(static_cast<int>(group))[0], p[0], 1e-9) << i;
    }
    std::set<double> settings;
    for (const OoFloatArray& p : PointsOf(*plots)) settings.insert(std::round(p[0] * 1e9));
    EXPECT_EQ(plots->GetGroupCount(), static_cast<int>(settings.size()));
    std::int64_t counted = 0;
    for (int g = 0; g < plots->GetGroupCount(); ++g) counted += plots->GetGroup(g).GetSize();
    EXPECT_EQ(counted, plots->GetCandidateCount());
  }
}

TEST(OoCoordinateSelector, CandidatesForARowOrARandomStartPoint) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  OoCoordinateSelector s(d, 0);
  auto work = MakeWorkMatrix(OoUserModel("Intercept A B"), OoModelSpace(&d), 1);
  work->AddRow({0.2, -0.4});
  const auto fromRow = s.CandidatesForRow(*work, 0, 0, 0.1);
  ASSERT_GE(fromRow->GetCandidateCount(), 2);
  EXPECT_NEAR(fromRow->GetPoint(0)[0], 0.1, 1e-12);
  EXPECT_NEAR(fromRow->GetPoint(1)[0], 0.3, 1e-12);
  EXPECT_EQ(fromRow->GetPoint(0)[1], -0.4);

  SeedThreadRng(9);
  const auto fromStart = s.CandidatesForRow(*work, -1, 0, kMissingValue);
  ASSERT_GT(fromStart->GetCandidateCount(), 0);
  for (const OoFloatArray& p : PointsOf(*fromStart))
    for (double v : p) {
      EXPECT_GE(v, -1 - 1e-9);
      EXPECT_LE(v, 1 + 1e-9);
    }
}

TEST(OoCoordinateSelector, NoFeasibleStartPointGivesNoCandidates) {
  // A >= 0.5 and A <= -0.5 leave no point.
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  d.SetConstraints({AtLeast({1, 0}, 0.5), AtMost({1, 0}, -0.5)});
  OoCoordinateSelector s(d, 0);
  auto work = MakeWorkMatrix(OoUserModel("Intercept A B"), OoModelSpace(&d), 1);
  SeedThreadRng(4);
  EXPECT_EQ(s.CandidatesForRow(*work, -1, 0, kMissingValue)->GetCandidateCount(), 0);
}

TEST(OoCoordinateSelector, CopiesOwnTheirScratchMatrices) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Categoric(1, 3).Build();
  d.GetFactor(0)->changeClass = kChangeClassHard;
  OoCoordinateSelector s(d, 6);
  const auto original = s.CandidatesFor({0, 0, 1}, 2, kMissingValue);
  const std::vector<OoFloatArray> before = PointsOf(*original);

  OoCoordinateSelector copy(s);
  ExpectGroups(copy, {{7, 1, 0}, {7, 1, 1}, {5, 0, 0}});
  EXPECT_EQ(copy.GetStepCount(), 6);
  EXPECT_TRUE(copy.HasWholePlotCandidates());
  EXPECT_EQ(copy.GetDesign(), &d);
  const auto copied = copy.CandidatesFor({0, 0, 0}, 2, kMissingValue);
  EXPECT_NE(copied, original);
  EXPECT_EQ(PointsOf(*original), before);
  EXPECT_EQ(PointsOf(*copied), (std::vector<OoFloatArray>{{0, 0, 1}, {0, 0, 2}}));
  EXPECT_NE(copy.CandidatesFor({0, 0, 0}, 1, kMissingValue), s.CandidatesFor({0, 0, 0}, 1, kMissingValue));
}
