// Distance criterion: nearest-neighbour values by hand, fixed and replicated
// rows, the in-place update after a removal, and the modified variant's rule.
#include "optimal/criteria/OoDistanceOptimality.h"

#include "factors/factor/OoFactorInfo.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/search/OoWorkMatrix.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

const OoModelSpace kTwoNumeric({OoFactorInfo(), OoFactorInfo()});
const OoUserModel kLinear("Intercept A B");

std::shared_ptr<OoWorkMatrix> Rows(const std::vector<OoFloatArray>& points) {
  auto wm = MakeWorkMatrix(kLinear, kTwoNumeric, 1);
  for (const OoFloatArray& p : points) wm->AddRow(p);
  return wm;
}

}  // namespace

TEST(OoDistanceOptimality, SmallestNearestNeighbourDistance) {
  // Squared distances: (0,0)-(1,0) 1, (0,0)-(0,2) 4, (1,0)-(0,2) 5.
  auto wm = Rows({{0, 0}, {1, 0}, {0, 2}});
  OoDistanceOptimality d(false, false);
  EXPECT_EQ(d.Evaluate(*wm, false), 1.0);
  EXPECT_EQ(d.GetDistances(), (std::vector<double>{1, 1, 4}));
  EXPECT_EQ(d.GetNearest(), (std::vector<std::uint64_t>{1, 0, 0}));
  EXPECT_EQ(d.GetKind(), 1);
  EXPECT_EQ(d.GetName(), "Distance");
  EXPECT_EQ(OoDistanceOptimality(false, true).GetName(), "Lack of Fit");

  OoCandidateWorkMatrix cands(kLinear, kTwoNumeric, 1);
  cands.AddCandidate(OoFloatArray{2, 0}, 0);
  // (2,0) nearest to (1,0): 1; replacing row 1 by it: nearest other row
  // (0,0) at 4, minus its distance 1.
  EXPECT_EQ(d.AdditionValue(*wm, cands, 0, -1), 1.0);
  EXPECT_EQ(d.ExchangeValue(*wm, cands, 1, 0, 0), 3.0);
  EXPECT_EQ(d.ExchangeValue(*wm, cands, 1, 0, 1), 0.0);
  // Row 2 moved to (0,1): nearest (0,0) at 1, minus 4.
  EXPECT_EQ(d.CoordinateChangeValue(*wm, 1.0, 2, 1), -3.0);
  EXPECT_EQ(d.RemovalValue(*wm, 2), 4.0);
  EXPECT_EQ(d.TwoRowExchangeValue(*wm, 0, 1, wm->GetModelRow(0), wm->GetModelRow(1)), kLargestCriterionValue);
  EXPECT_EQ(d.CoordinateSwapValue(*wm, 0, 1, 0), kLargestCriterionValue);
  EXPECT_EQ(d.GroupSwapValue(*wm, 0, 1), 0.0);

  // A single row has no distance.
  auto one = Rows({{0, 0}});
  OoDistanceOptimality lone(false, false);
  EXPECT_EQ(lone.Evaluate(*one, false), kLargestCriterionValue);
}

TEST(OoDistanceOptimality, FixedAndReplicatedRows) {
  // The fixed row (0, 0.1) is the neighbour of (0,0) but has no distance.
  auto wm = Rows({{0, 0.1}, {0, 0}, {1, 0}, {0, 2}});
  wm->SetFixedRowCount(1);
  OoDistanceOptimality d(false, false);
  EXPECT_NEAR(d.Evaluate(*wm, false), 0.01, 1e-15);
  EXPECT_EQ(d.GetDistances()[0], 0.0);
  EXPECT_EQ(d.GetNearest()[0], OoDistanceOptimality::kNoNeighbour);
  EXPECT_EQ(d.GetNearest()[1], 0u);

  // A replicate has distance 0, which does not count.
  auto replicated = Rows({{0, 0}, {0, 0}, {1, 0}, {0, 2}});
  OoDistanceOptimality r(false, false);
  EXPECT_EQ(r.Evaluate(*replicated, false), 1.0);
}

TEST(OoDistanceOptimality, RemovalUpdatesInPlace) {
  // (3,3) is nearest to (0,2) at 10. Removing (1,0), one of the closest pair,
  // leaves (0,0) nearest to (0,2) at 4: the value grows to 4.
  auto wm = Rows({{0, 0}, {1, 0}, {0, 2}, {3, 3}});
  auto d = std::make_shared<OoDistanceOptimality>(false, false);
  wm->SetCriterion(d);
  EXPECT_EQ(d->Evaluate(*wm, false), 1.0);
  wm->RemoveRow(1);
  EXPECT_EQ(d->GetValueVersion(), wm->GetVersion());
  EXPECT_EQ(d->GetDistances(), (std::vector<double>{4, 4, 10}));
  EXPECT_EQ(d->GetNearest(), (std::vector<std::uint64_t>{1, 0, 1}));
  EXPECT_EQ(d->Evaluate(*wm, false), 4.0);
  OoDistanceOptimality fresh(false, false);
  EXPECT_EQ(fresh.Evaluate(*wm, true), 4.0);
  EXPECT_EQ(fresh.GetDistances(), d->GetDistances());
  EXPECT_EQ(fresh.GetNearest(), d->GetNearest());
  // Additions are seen at the next use.
  wm->AddRow(OoFloatArray{0.5, 0});
  EXPECT_EQ(d->Evaluate(*wm, false), 0.25);
}

TEST(OoDistanceOptimality, ModifiedRule) {
  auto wm = Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 0}});
  OoDistanceOptimality d(true, false);
  OoCandidateWorkMatrix cands(kLinear, kTwoNumeric, 1);
  cands.AddCandidate(OoFloatArray{1, 1}, 0);
  cands.AddCandidate(OoFloatArray{0.5, 0.5}, 0);
  // The identical point: ratio 1, distance gain 0.
  EXPECT_DOUBLE_EQ(d.ExchangeValue(*wm, cands, 3, 0, 0), 0.5);
  // (1,1) -> (0.5,0.5) lowers det X'X (and moves it closer to (0,0)).
  EXPECT_EQ(d.ExchangeValue(*wm, cands, 3, 1, 0), kInvalidCriterionValue);
  EXPECT_EQ(d.ExchangeValue(*wm, cands, 3, 1, 1), 0.0);
  // Removal: distance x leverage. X'X = diag(5, 4, 4): d((1,1,1)) = 1/5 +
  // 1/4 + 1/4 = 0.7; nearest (0,0) at 2.
  EXPECT_NEAR(d.RemovalValue(*wm, 3), 2 * 0.7, 1e-12);
  EXPECT_EQ(d.Evaluate(*wm, false), 2.0);

  // A saturated design with a repeated row: the factorisation's exception
  // reaches the caller.
  auto aliased = Rows({{-1, -1}, {1, -1}, {1, -1}});
  OoDistanceOptimality m(true, false);
  EXPECT_THROW(m.Evaluate(*aliased, false), std::runtime_error);
  OoDistanceOptimality plain(false, false);
  EXPECT_EQ(plain.Evaluate(*aliased, false), 4.0);
}
