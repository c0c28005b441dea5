// Expectations set-up: pair storage, symmetric zeros, the pairs to sample and
// staleness.
#include "model/space/OoExpectations.h"

#include "factors/factor/FactorTypes.h"
#include "foundation/values/MissingValues.h"
#include "model/space/OoModelSpace.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Sets up expectations for small models with ComputeExpectationsMatrix and inspects the table of
// term pairs it leaves behind. The product of two model terms is split into a part over the
// sampled factors and an analytic part over the others, and an odd analytic part settles the pair
// as zero at once. Pairs left open with a sampled part are listed for sampling, then filled by
// adding values and dividing by a count. The same object remembers its set-up, which IsStale
// compares with a given model, constraint list and space.
OoFactorInfo Numeric() { return OoFactorInfo(); }

// One flag per factor in the order of the space; true marks the factor as sampled.
OoSortableArray<bool> Flags(std::vector<bool> bits) {
  OoSortableArray<bool> out;
  for (bool b : bits) out.push_back(b);
  return out;
}

}  // namespace

TEST(OoExpectationsTest, SetupWithoutSampledFactors) {
  const OoModelSpace space({Numeric(), Numeric()});
  const OoUserModel model("Intercept A B");
  OoExpectations e;
  EXPECT_TRUE(e.IsStale(model, OoConstraintList(), space));
  ComputeExpectationsMatrix(e, model, OoConstraintList(), space, Flags({false, false}));
  EXPECT_FALSE(e.needsSampling);
  EXPECT_EQ(e.GetColumnCount(), 3u);
  EXPECT_EQ(e.GetRowCount(), 3u);
  EXPECT_EQ(e.kind, OoMatrix::kSymmetric);
  // Three terms give 3 * 4 / 2 = 6 pairs, the diagonal included.
  EXPECT_EQ(e.pairCount, 6);
  EXPECT_TRUE(e.ListPairsToSample().empty());
  // A with B: odd exponents, zero; A with itself stays to be computed.
  EXPECT_TRUE(e.HasValue(1, 2));
  // Read with the indices swapped: both orders reach the same stored pair.
  EXPECT_EQ(e.GetValue(2, 1), 0.0);
  EXPECT_FALSE(e.HasValue(1, 1));
  EXPECT_EQ(e.GetAnalyticTerm(1, 1), OoModelTerm("A^2"));
  EXPECT_FALSE(e.IsStale(model, OoConstraintList(), space));
}

TEST(OoExpectationsTest, SampledPairsAndValues) {
  const OoModelSpace space({Numeric(), Numeric()});
  const OoUserModel model("Intercept A B AB");
  OoExpectations e;
  ComputeExpectationsMatrix(e, model, OoConstraintList(), space, Flags({true, false}));
  EXPECT_TRUE(e.needsSampling);
  // Rows follow the model's term order, so 3 is AB and 1 is A; their product A^2 B splits into A^2
  // for the sampled A and B for the other factor.
  EXPECT_EQ(e.GetSampledTerm(3, 1), OoModelTerm("A^2"));
  EXPECT_EQ(e.GetAnalyticTerm(3, 1), OoModelTerm("B"));
  EXPECT_EQ(e.GetValue(3, 1), 0.0);  // B odd over its cube
  const std::vector<std::pair<int, int>> pairs = e.ListPairsToSample();
  // An odd power of A doesn't remove a pair, because A is sampled: A and A B^2 stay. Pairs odd in
  // B are zero already, and the intercept with itself and B with itself have no sampled part.
  const std::vector<std::pair<int, int>> want{{1, 0}, {1, 1}, {3, 2}, {3, 3}};
  EXPECT_EQ(pairs, want);
  e.AddValue(1, 1, 0.25);
  EXPECT_EQ(e.GetValue(1, 1), 0.25);
  e.AddValue(1, 1, 0.5);
  e.DivideValues(0);
  // Values add up, 0.25 + 0.5 = 0.75, and a count of zero leaves the sum as it is.
  EXPECT_EQ(e.GetValue(1, 1), 0.75);
  e.DivideValues(3);
  EXPECT_EQ(e.GetValue(1, 1), 0.25);
  // Dividing doesn't give a value to a pair that never received one.
  EXPECT_FALSE(e.HasValue(3, 3));
}

TEST(OoExpectationsTest, StalenessFollowsModelConstraintsAndRanges) {
  OoFactorInfo a = Numeric();
  a.name = "A";
  const OoModelSpace space({a, Numeric()});
  const OoUserModel model("Intercept A");
  OoExpectations e;
  ComputeExpectationsMatrix(e, model, OoConstraintList(), space, Flags({false, false}));
  EXPECT_FALSE(e.IsStale(model, OoConstraintList(), space));
  EXPECT_TRUE(e.IsStale(OoUserModel("Intercept B"), OoConstraintList(), space));
  OoConstraintList constraints;
  constraints.push_back(OoConstraint{1, 1});
  EXPECT_TRUE(e.IsStale(model, constraints, space));
  a.name = "renamed";
  // Names take no part in the comparison, so renaming a factor doesn't force a new set-up.
  EXPECT_FALSE(e.IsStale(model, OoConstraintList(), OoModelSpace({a, Numeric()})));
  a.MakeCategoric(3, true);
  EXPECT_TRUE(e.IsStale(model, OoConstraintList(), OoModelSpace({a, Numeric()})));
  // One factor against the two at set-up.
  EXPECT_TRUE(e.IsStale(model, OoConstraintList(), OoModelSpace({Numeric()})));
}

TEST(OoExpectationsTest, ChangedCodedHighOfAComponentMakesThemStale) {
  // Components over 0..1 and 0..0.5 of a total of 1: the L-pseudo range is
  // 1 - 0 = 1, so the second component's coded high is 0.5; lowering its
  // high to 0.4 gives a coded high of 0.4.
  OoFactorInfo a;
  a.SetRange(0.0, 1.0, kFactorMixture);
  a.SetMixtureScales(1.0, 1.0, 0.5);
  OoFactorInfo b;
  b.SetRange(0.0, 0.5, kFactorMixture);
  b.SetMixtureScales(1.0, 1.0, 0.5);
  const OoUserModel model("A B");
  OoExpectations e;
  ComputeExpectationsMatrix(e, model, OoConstraintList(), OoModelSpace({a, b}), Flags({false, false}));
  EXPECT_DOUBLE_EQ(b.GetCodedHigh(), 0.5);
  // The space is built anew from equal factors, so staleness depends on content, not on the
  // identity of the object.
  EXPECT_FALSE(e.IsStale(model, OoConstraintList(), OoModelSpace({a, b})));
  b.SetRange(0.0, 0.4, kFactorMixture);
  b.SetMixtureScales(1.0, 1.0, 0.4);
  EXPECT_DOUBLE_EQ(b.GetCodedHigh(), 0.4);
  EXPECT_TRUE(e.IsStale(model, OoConstraintList(), OoModelSpace({a, b})));
}
