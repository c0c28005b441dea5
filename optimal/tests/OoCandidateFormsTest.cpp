// The forms of a large candidate set kept by the D, A and I criteria: after
// each added, removed and replaced row, the values priced from the followed
// forms against d(y) = y'My and phi(y) = y'M L M y computed directly with
// M = inv(X'X) of the design's model rows.
#include "optimal/criteria/OoCandidateForms.h"

#include "factors/factor/OoFactorInfo.h"
#include "model/functions/OoUserModel.h"
#include "model/space/OoModelSpace.h"
#include "numerics/NarrowProduct.h"
#include "numerics/ThreadRng.h"
#include "optimal/criteria/OoDOptimality.h"
#include "optimal/criteria/OoLinearOptimality.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/search/OoWorkMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

const OoModelSpace kFourNumeric({OoFactorInfo(), OoFactorInfo(), OoFactorInfo(), OoFactorInfo()});
// The full quadratic in four factors: p = 15.
const OoUserModel kQuadratic4("Intercept A B C D AB AC AD BC BD CD A^2 B^2 C^2 D^2");

OoFloatArray RandomPoint() {
  return OoFloatArray{RandomUniform(-1, 1), RandomUniform(-1, 1), RandomUniform(-1, 1), RandomUniform(-1, 1)};
}

// 70,000 random candidates: more than the criteria price at once, and more
// model-matrix entries than the D criterion copies.
std::unique_ptr<OoCandidateWorkMatrix> LargeCandidates() {
  auto cands = std::make_unique<OoCandidateWorkMatrix>(kQuadratic4, kFourNumeric, 1);
  cands->SetShowProgress(false);
  std::vector<OoFloatArray> points;
  for (int j = 0; j < 70000; ++j) points.push_back(RandomPoint());
  cands->AddCandidates(points, 0);
  cands->GetModelMatrix();
  return cands;
}

enum class Kind { kD, kA, kI };

struct Case {
  Kind kind;
  const char* name;
};

}  // namespace

// A sequence of 600 changes (additions, removals and replacements in turn,
// as a point exchange makes them), priced after each: every addition value
// agrees with the one computed directly, and the forms were followed, not
// made afresh at every pricing, yet never through more than kMostMoves
// changes (600 would pass it).
TEST(OoCandidateForms, FollowedFormsAgreeWithFormsComputedDirectlyOverASequenceOfChanges) {
  SeedThreadRng(309);
  const auto cands = LargeCandidates();
  const arma::mat& C = cands->GetModelMatrix();
  ASSERT_GT(C.n_cols, kFormBlockThreshold);
  // An I weight of this model: the moments of the candidates themselves,
  // C C' / n, a symmetric positive definite matrix.
  const arma::mat W = C * C.t() / static_cast<double>(C.n_cols);
  for (const Case& k : {Case{Kind::kD, "D"}, Case{Kind::kA, "A"}, Case{Kind::kI, "I"}}) {
    SCOPED_TRACE(k.name);
    std::shared_ptr<OoQROptimality> criterion;
    if (k.kind == Kind::kD) criterion = std::make_shared<OoDOptimality>();
    if (k.kind == Kind::kA) criterion = std::make_shared<OoAOptimality>();
    if (k.kind == Kind::kI) criterion = std::make_shared<OoIVOptimality>(W);
    auto wm = MakeWorkMatrix(kQuadratic4, kFourNumeric, 1);
    wm->SetCriterion(criterion);
    for (int i = 0; i < 22; ++i) wm->AddRow(RandomPoint());
    std::vector<double> values;
    int followed = 0;
    for (int step = 0; step < 600; ++step) {
      switch (step % 3) {
        case 0:
          wm->AddRow(cands->GetPoint(static_cast<int>(RandomUniform(0, 69999))));
          break;
        case 1:
          wm->RemoveRow(static_cast<int>(RandomUniform(0, wm->GetRowCount() - 1)));
          break;
        default:
          wm->ReplaceRow(static_cast<int>(RandomUniform(0, wm->GetRowCount() - 1)), RandomPoint());
          break;
      }
      criterion->AdditionValues(*wm, *cands, values);
      followed = std::max(followed, criterion->GetFollowedCandidateMoves());
      if (step % 25 != 24) continue;
      // Directly: M = inv(X'X), d = y'My, phi = y'M L M y (L = I for A).
      const arma::mat X = wm->GetModelMatrix();
      const arma::mat M = arma::inv_sympd(X * X.t());
      const arma::mat G = M * C;
      const arma::rowvec d = arma::sum(C % G, 0);
      arma::rowvec expected = d;
      if (k.kind == Kind::kA) expected = arma::sum(G % G, 0) / (1.0 + d);
      if (k.kind == Kind::kI) expected = arma::sum(G % (W * G), 0) / (1.0 + d);
      ASSERT_EQ(values.size(), C.n_cols);
      double worst = 0.0;
      for (arma::uword j = 0; j < C.n_cols; ++j)
        worst = std::max(worst, std::fabs(values[j] - expected[j]) / std::max(1.0, std::fabs(expected[j])));
      EXPECT_LT(worst, 1e-9) << "after " << step + 1 << " changes";
    }
    EXPECT_GE(followed, 250);
    EXPECT_LE(followed, OoCandidateForms::kMostMoves);
  }
}

// Changes of high leverage, which round the updates most: a far point
// (coordinates of 10, model rows of 100) added and removed again, over and
// over. The followed forms stay those that the criterion's dispersion gives
// directly (d and phi of every candidate from the M the criterion holds).
TEST(OoCandidateForms, FormsFollowChangesOfHighLeverage) {
  SeedThreadRng(310);
  const auto cands = LargeCandidates();
  const arma::mat& C = cands->GetModelMatrix();
  const arma::mat W = C * C.t() / static_cast<double>(C.n_cols);
  auto criterion = std::make_shared<OoIVOptimality>(W);
  auto wm = MakeWorkMatrix(kQuadratic4, kFourNumeric, 1);
  wm->SetCriterion(criterion);
  for (int i = 0; i < 22; ++i) wm->AddRow(RandomPoint());
  std::vector<double> values;
  criterion->AdditionValues(*wm, *cands, values);
  for (int step = 0; step < 40; ++step) {
    wm->AddRow(OoFloatArray{10.0, -10.0, 10.0, 10.0});
    criterion->AdditionValues(*wm, *cands, values);
    wm->RemoveRow(wm->GetRowCount() - 1);
    criterion->AdditionValues(*wm, *cands, values);
  }
  EXPECT_EQ(criterion->GetFollowedCandidateMoves(), 80);
  const arma::mat& M = criterion->GetDispersion();
  const arma::mat G = M * C;
  const arma::rowvec expected = arma::sum(G % (W * G), 0) / (1.0 + arma::sum(C % G, 0));
  ASSERT_EQ(values.size(), C.n_cols);
  double worst = 0.0;
  for (arma::uword j = 0; j < C.n_cols; ++j)
    worst = std::max(worst, std::fabs(values[j] - expected[j]) / std::max(1.0, std::fabs(expected[j])));
  EXPECT_LT(worst, 1e-9);
}
