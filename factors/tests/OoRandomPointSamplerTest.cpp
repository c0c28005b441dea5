/*
 * Exercises a sampler that draws random coded points from a factor list, a constraint list and a
 * reference point. SampleInto makes one plain draw, while Sample and SamplePoint also bring in the
 * constraints and either move a violating point or draw again. Many tests seed the thread's
 * generator, call the sampler, seed again and replay the draws by hand, so the order and number of
 * draws are pinned as well as the values. A seed must therefore come right before the calls it
 * covers, with no other draw in between.
 */
#include "factors/constraints/OoRandomPointSampler.h"

#include "design/object/OoDesign.h"
#include "factors/factor/ContrastMatrices.h"
#include "factors/constraints/OoConstraint.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/values/MissingValues.h"
#include "numerics/ThreadRng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

OoFactorInfo Numeric() { return OoFactorInfo(); }  // -1 .. +1 coded

// Coded values of this factor are the level numbers 0 to levels - 1, so three levels give the
// limits 0 and 2.
OoFactorInfo Categoric(int levels) {
  OoFactorInfo f;
  f.kind = kFactorCategoric;
  f.subtype = kSubtypeNominal;
  f.levelCount = levels;
  f.SetContrastMatrix(MakeContrasts(levels), false);
  return f;
}

OoFactorInfo Discrete(const OoFloatArray& settings) {
  OoFactorInfo f;
  f.kind = kFactorNumeric;
  f.subtype = kSubtypeDiscrete;
  // The count must agree with the number of settings stored in the next line.
  f.levelCount = static_cast<std::int32_t>(settings.size());
  f.levelValues = settings;
  return f;
}

// Components of the first mixture with actual limits, total 1, L-pseudo coding.
std::vector<OoFactorInfo> Mixture(const std::vector<std::pair<double, double>>& limits) {
  std::vector<OoFactorInfo> out;
  for (const auto& [low, high] : limits) {
    OoFactorInfo f;
    f.kind = kFactorMixture;
    f.low = low;
    f.high = high;
    out.push_back(f);
  }
  // Set only once all components are in the vector, because the coding of one depends on the lows
  // of the others: lows 0.1, 0.2 and 0 leave 1 - 0.3 = 0.7 as the coded unit.
  SetMixtureTotal(out, 1.0, kFactorMixture);
  return out;
}

// Coefficients go by factor position and may be fewer than the factors, as with {1, 1} over three
// factors below.
OoConstraint AtMost(std::initializer_list<double> c, double limit) {
  OoConstraint k(c);
  k.SetAtMost(limit);
  return k;
}
OoConstraint AtLeast(std::initializer_list<double> c, double limit) {
  OoConstraint k(c);
  k.SetAtLeast(limit);
  return k;
}

// The next raw draw of the thread's generator: tells how many draws were made.
std::uint32_t NextDraw() { return RandomInt(); }

TEST(OoRandomPointSampler, FromADesignTakesItsFactorsCodedConstraintsAndReferencePoint) {
  OoDesign design(kStudyFactorial, 3);
  design.GetFactor(2)->heldConstant = true;  // held factors are sampled too
  *design.codedConstraints = OoConstraintList{AtMost({1, 1}, 0.0)};
  design.referencePoint = OoFloatArray{-0.5, -0.25, 0.0};

  const OoRandomPointSampler fromDesign(design);
  std::vector<OoFactorInfo> factors;
  design.GetFactorInfos(factors, false);
  // Built from the same three parts by hand, this sampler has to reproduce the design's points
  // exactly.
  const OoRandomPointSampler direct(factors, *design.codedConstraints, design.referencePoint);
  ASSERT_EQ(fromDesign.GetFactorCount(), 3u);
  EXPECT_EQ(fromDesign.GetCentre(), (OoFloatArray{-0.5, -0.25, 0.0}));

  SeedThreadRng(21);
  std::vector<OoFloatArray> first;
  for (int i = 0; i < 50; ++i) {
    OoFloatArray p;
    fromDesign.SamplePoint(p);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_LE(p[0] + p[1], 1e-12);
    first.push_back(p);
  }
  // Seeding again puts the generator back where the first loop began, so the points can be
  // compared without a tolerance.
  SeedThreadRng(21);
  for (int i = 0; i < 50; ++i) {
    OoFloatArray p;
    direct.SamplePoint(p);
    EXPECT_EQ(p, first[static_cast<std::size_t>(i)]);
  }
}

}  // namespace

TEST(OoRandomPointSampler, LimitsAreTheCodedRanges) {
  std::vector<OoFactorInfo> f = Mixture({{0.1, 0.6}, {0.2, 0.7}, {0.0, 0.5}});
  f.push_back(Numeric());
  f.push_back(Categoric(3));
  const OoRandomPointSampler s(f, OoConstraintList(), OoFloatArray(5, 0.0));
  const std::vector<double> lows = s.GetLows(), highs = s.GetHighs();
  const double expectedLows[] = {0, 0, 0, -1, 0};
  // Each component has an actual width of 0.5, as in 0.6 - 0.1, divided by the 0.7 left over the
  // lows. The categoric factor ends at level number 2.
  const double expectedHighs[] = {0.5 / 0.7, 0.5 / 0.7, 0.5 / 0.7, 1, 2};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(lows[i], expectedLows[i], 1e-15) << i;
    EXPECT_NEAR(highs[i], expectedHighs[i], 1e-15) << i;
  }
}

TEST(OoRandomPointSampler, WithoutConstraintsOrMixturesOneDrawBetweenTheGivenLimits) {
  const OoRandomPointSampler s({Numeric(), Numeric()}, OoConstraintList(), OoFloatArray{0, 0});
  const std::vector<double> lows{0.2, -0.3}, highs{0.5, 0.1};
  SeedThreadRng(42);
  OoFloatArray point;
  s.Sample(point, lows, highs);
  // Read before the generator is seeded again; it shows how far the call has advanced the
  // sequence.
  const std::uint32_t after = NextDraw();

  SeedThreadRng(42);
  const double a = RandomUniform(0.2, 0.5);
  const double b = RandomUniform(-0.3, 0.1);
  EXPECT_EQ(point, (OoFloatArray{a, b}));
  // Equal next values mean that the call used up just the two uniform draws replayed above.
  EXPECT_EQ(after, NextDraw());
  EXPECT_GE(point[0], 0.2);
  EXPECT_LT(point[0], 0.5);
}

TEST(OoRandomPointSampler, FixedFactorTakesItsLowWithoutADraw) {
  const OoRandomPointSampler s({Numeric(), Numeric(), Numeric()}, OoConstraintList(), OoFloatArray(3, 0.0));
  SeedThreadRng(7);
  OoFloatArray point;
  // Widths of 0 and 2.9e-12 both count as fixed. Had either factor drawn a number, the third would
  // get a later value of the sequence than the replay below.
  s.SampleInto(point, {0.3, 0.4, -1.0}, {0.3, 0.4 + 2.9e-12, 1.0});
  SeedThreadRng(7);
  EXPECT_EQ(point, (OoFloatArray{0.3, 0.4, RandomUniform(-1.0, 1.0)}));
}

TEST(OoRandomPointSampler, DrawOrderMixtureThenNumericThenCategoric) {
  // Factor order: categoric, numeric, three bounded components; the draws go
  // components (random order, sequential shares), numeric, categoric.
  std::vector<OoFactorInfo> f{Categoric(3), Numeric()};
  for (const OoFactorInfo& c : Mixture({{0.1, 0.6}, {0.2, 0.7}, {0.0, 0.5}})) f.push_back(c);
  const OoRandomPointSampler s(f, OoConstraintList(), OoFloatArray(5, 0.0));
  // These limits are on the actual scale, not the coded one: the component lows sum to 0.3 and the
  // highs to 1.8, around the total of 1.
  const std::vector<double> lows{0, -1, 0.1, 0.2, 0.0}, highs{2, 1, 0.6, 0.7, 0.5};
  SeedThreadRng(2024);
  OoFloatArray point;
  s.SampleInto(point, lows, highs);
  const std::uint32_t after = NextDraw();

  // The same draws, written out.
  SeedThreadRng(2024);
  std::vector<double> keys(3);
  for (double& k : keys) k = RandomUniform01(1.0);
  std::vector<int> order{0, 1, 2};
  // Sorting the indices by random keys gives the order in which the components take their shares.
  // The sort is stable, so equal keys would keep factor order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
  // Here left is the amount above the lows still to hand out, 0.7, and room is the summed width of
  // the components not yet served, 1.5.
  double left = 1.0 - 0.3, room = 1.8 - 0.3;
  OoFloatArray expected(5, 0.0);
  for (int k = 0; k < 2; ++k) {
    const int i = 2 + order[k];
    const double d = highs[i] - lows[i];
    // Now room covers only the later components, so this one must take at least left - room or
    // they could not absorb the rest. First pass: room is 1.0 and 0.7 - 1.0 is negative, so the
    // share runs from 0 to 0.5. If it takes 0.1, left is 0.6 and room becomes 0.5, so the second
    // must take at least 0.1.
    room -= d;
    const double m = std::min(left, d);
    const double a = left - room > 0 ? RandomUniform(left - room, m) : RandomUniform01(m);
    expected[i] = lows[i] + a;
    left -= a;
  }
  // The last component takes the remainder without a draw, which is what makes the sum come out at
  // the total.
  expected[2 + order[2]] = lows[2 + order[2]] + left;
  expected[1] = RandomUniform(-1.0, 1.0);
  // Drawn last although it is factor 0: the kind of factor sets the draw order, not its position.
  expected[0] = RandomIndex(3);
  EXPECT_EQ(point, expected);
  EXPECT_EQ(after, NextDraw());
}

TEST(OoRandomPointSampler, BoundedComponentsStayInTheirLimitsAndSumToTheTotal) {
  const std::vector<OoFactorInfo> f = Mixture({{0.1, 0.6}, {0.2, 0.7}, {0.0, 0.5}, {0.05, 0.3}});
  const OoRandomPointSampler s(f, OoConstraintList(), OoFloatArray(4, 0.0));
  // The lows sum to 0.35 and the highs to 2.1, so the total of 1 can be reached from within the
  // limits.
  const std::vector<double> lows{0.1, 0.2, 0.0, 0.05}, highs{0.6, 0.7, 0.5, 0.3};
  SeedThreadRng(11);
  for (int draw = 0; draw < 2000; ++draw) {
    OoFloatArray p;
    s.SampleInto(p, lows, highs);
    EXPECT_NEAR(p[0] + p[1] + p[2] + p[3], 1.0, 1e-14);
    for (int i = 0; i < 4; ++i) {
      EXPECT_GE(p[i], lows[i] - 1e-14);
      EXPECT_LE(p[i], highs[i] + 1e-14);
    }
  }
}

TEST(OoRandomPointSampler, ComponentsWhoseHighsMakeTheTotalTakeTheirHighs) {
  // Sum of highs equals the total: every component must take all its room.
  const OoRandomPointSampler s(Mixture({{0, 0.5}, {0, 0.25}, {0, 0.25}}), OoConstraintList(), OoFloatArray(3, 0.0));
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    SeedThreadRng(seed);
    OoFloatArray p;
    // With shares handed out as in the replay above, the interval closes to a point: if the first
    // component served is 0.5 wide, left is 1 and room drops to 0.5, so it draws between 0.5 and
    // 0.5.
    s.SampleInto(p, {0, 0, 0}, {0.5, 0.25, 0.25});
    EXPECT_NEAR(p[0], 0.5, 1e-15);
    EXPECT_NEAR(p[1], 0.25, 1e-15);
    EXPECT_NEAR(p[2], 0.25, 1e-15);
  }
}

TEST(OoRandomPointSampler, UnitComponentsDrawFromTheWholeSimplex) {
  OoRandomPointSampler s(Mixture({{0, 1}, {0, 1}, {0, 1}}), OoConstraintList(), OoFloatArray(3, 0.0));
  EXPECT_FALSE(s.HasUnitComponents());
  // The constructor leaves the flag off even for components that qualify; this call is what sets
  // it.
  s.CheckUnitComponents();
  ASSERT_TRUE(s.HasUnitComponents());

  SeedThreadRng(99);
  OoFloatArray p;
  s.SampleInto(p);
  SeedThreadRng(99);
  double e[3], sum = 0;
  for (double& x : e) {
    // Two statements, because the order of two calls inside one expression is not fixed in C++ and
    // r1 must be the earlier draw.
    const int r1 = ThreadRand();
    const int r2 = ThreadRand();
    // The two 15-bit values join into one 30-bit number scaled to at most 1, and its negative
    // logarithm is an exponential variate. Dividing such variates by their sum spreads the points
    // uniformly over the simplex.
    x = -std::log((r1 * 32768.0 + r2) * 9.313225754828403e-10);
    sum += x;
  }
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(p[i], e[i] / sum);
  EXPECT_NEAR(p[0] + p[1] + p[2], 1.0, 1e-15);

  // Two zero 15-bit values would give an infinite logarithm: drawn again.
  SeedThreadRand(225070530);
  s.SampleInto(p);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isfinite(p[i]) && p[i] > 0.0);
  EXPECT_NEAR(p[0] + p[1] + p[2], 1.0, 1e-15);

  // A component short of the whole range clears the flag; the copy keeps it.
  OoRandomPointSampler copy(s);
  EXPECT_TRUE(copy.HasUnitComponents());
  OoRandomPointSampler bounded(Mixture({{0, 1}, {0, 0.6}, {0, 1}}), OoConstraintList(), OoFloatArray(3, 0.0));
  bounded.CheckUnitComponents();
  EXPECT_FALSE(bounded.HasUnitComponents());
}

TEST(OoRandomPointSampler, ConstrainedDrawsSpanTheFullRangeAndSatisfyEveryConstraint) {
  // x1 + x2 <= 0 with the centre inside: infeasible draws move onto the boundary.
  const OoConstraintList constraints{AtMost({1, 1}, 0.0)};
  const OoRandomPointSampler s({Numeric(), Numeric()}, constraints, OoFloatArray{-0.5, -0.5});
  SeedThreadRng(5);
  int onBoundary = 0;
  double lowest = 1, highest = -1;
  for (int draw = 0; draw < 400; ++draw) {
    OoFloatArray p;
    s.Sample(p, {0.0, 0.0}, {0.1, 0.1});  // given limits are not used here
    ASSERT_EQ(p.size(), 2u);
    EXPECT_TRUE(constraints[0].IsSatisfied(p, 2));
    // An unmoved random draw practically never lands this close to the line, so the count stands
    // for projected points.
    if (std::fabs(p[0] + p[1]) < 1e-12) ++onBoundary;
    lowest = std::min(lowest, p[0]);
    highest = std::max(highest, p[0]);
  }
  EXPECT_GT(onBoundary, 100);  // about half the draws are projected
  // Values below -0.9 or above 0.5 cannot come from the limits 0 to 0.1 passed in, so the coded
  // range -1 to 1 was used.
  EXPECT_LT(lowest, -0.9);
  EXPECT_GT(highest, 0.5);
}

TEST(OoRandomPointSampler, DiscreteFactorRejectsInsteadOfProjecting) {
  const OoConstraintList constraints{AtMost({1, 1}, 0.0)};
  const OoRandomPointSampler s({Numeric(), Discrete({-1, 0, 1})}, constraints, OoFloatArray{-0.5, -0.5});
  SeedThreadRng(8);
  for (int draw = 0; draw < 300; ++draw) {
    OoFloatArray p;
    s.SamplePoint(p);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_TRUE(p[1] == -1 || p[1] == 0 || p[1] == 1) << p[1];
    EXPECT_LE(p[0] + p[1], 1.7320508075688774e-06);
    // A projection would have left points on the boundary off the levels.
    EXPECT_GT(std::fabs(p[0] + p[1]), 1e-12);
  }
}

TEST(OoRandomPointSampler, WhenEveryAttemptFailsTheResultIsEmpty) {
  struct Case {
    std::vector<OoFactorInfo> factors;
    OoConstraintList constraints;
    // Number of plain draws that one failing call uses up before it gives up.
    int draws;
  };
  const Case cases[] = {
      // Contradictory: each projection undoes the other, the re-test fails.
      {{Numeric(), Numeric()}, {AtLeast({1}, 0.5), AtMost({1}, -0.5)}, 99},
      // Out of reach for a factor with levels: rejection only.
      {{Numeric(), Discrete({-1, 1})}, {AtLeast({0, 1}, 5.0)}, 999},
  };
  for (const Case& c : cases) {
    const OoRandomPointSampler s(c.factors, c.constraints, OoFloatArray{0, 0});
    SeedThreadRng(13);
    // Filled beforehand, so an empty result shows that a failed call clears the caller's old
    // point.
    OoFloatArray p{1, 2, 3};
    s.SamplePoint(p);
    EXPECT_TRUE(p.empty());
    const std::uint32_t after = NextDraw();
    // The same number of plain draws leaves the generator in the same place.
    SeedThreadRng(13);
    for (int i = 0; i < c.draws; ++i) s.SampleInto(p);
    EXPECT_EQ(after, NextDraw()) << c.draws;
  }
}

TEST(OoRandomPointSampler, SameSeedSamePoints) {
  std::vector<OoFactorInfo> f = Mixture({{0.1, 0.6}, {0.2, 0.7}, {0.0, 0.5}});
  f.push_back(Numeric());
  f.push_back(Categoric(4));
  // The fourth coefficient belongs to the numeric factor; the categoric fifth is not in the
  // constraint.
  const OoConstraintList constraints{AtMost({0, 0, 0, 1}, 0.5)};
  const OoRandomPointSampler s(f, constraints, OoFloatArray{0.3, 0.3, 0.3, 0, 0});
  const OoRandomPointSampler copy(s);
  std::vector<OoFloatArray> first, second;
  SeedThreadRng(77);
  for (int i = 0; i < 20; ++i) {
    OoFloatArray p;
    s.SamplePoint(p);
    first.push_back(p);
  }
  // The random state belongs to the thread and not to the sampler, so a copy repeats the points
  // once the seed is set again.
  SeedThreadRng(77);
  for (int i = 0; i < 20; ++i) {
    OoFloatArray p;
    copy.SamplePoint(p);
    second.push_back(p);
  }
  EXPECT_EQ(first, second);
  for (const OoFloatArray& p : first) {
    ASSERT_EQ(p.size(), 5u);
    EXPECT_LE(p[3], 0.5 + 1e-9);
    EXPECT_EQ(p[4], std::trunc(p[4]));
  }
}

// Both lists need an entry for each factor. A short list of lows or of highs throws, with no
// default filled in.
TEST(OoRandomPointSampler, ShortLimitsAreRefused) {
  const OoRandomPointSampler s({Numeric(), Numeric()}, OoConstraintList(), OoFloatArray{0, 0});
  OoFloatArray p;
  EXPECT_THROW(s.SampleInto(p, {0.0}, {1.0, 1.0}), std::invalid_argument);
  EXPECT_THROW(s.Sample(p, {0.0, 0.0}, {1.0}), std::invalid_argument);
}
