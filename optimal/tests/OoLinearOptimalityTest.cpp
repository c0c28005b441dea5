// A and I criteria: textbook traces, every change value against trace
// differences computed from scratch with inv(X'X), the identity weight, and
// aliased designs.
#include "optimal/criteria/OoLinearOptimality.h"

#include "factors/OoFactorInfo.h"
#include "model/OoModelSpace.h"
#include "model/OoUserModel.h"
#include "numerics/ThreadRng.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/search/OoWorkMatrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const OoModelSpace kTwoNumeric({OoFactorInfo(), OoFactorInfo()});
// p = 5.
const OoUserModel kQuadratic("Intercept A B AB A^2");

OoFloatArray RandomPoint() { return OoFloatArray{RandomUniform(-1, 1), RandomUniform(-1, 1)}; }

// trace(L inv(X'X)) of the model rows (one per column), from scratch.
using Trace = std::function<double(const arma::mat&)>;

arma::mat Replaced(const arma::mat& rows, arma::uword i, const arma::vec& y) {
  arma::mat out = rows;
  out.col(i) = y;
  return out;
}

arma::mat Without(const arma::mat& rows, arma::uword i) {
  arma::mat out = rows;
  out.shed_col(i);
  return out;
}

// A symmetric positive definite weight for p = 5 (any such W will do).
arma::mat SomeWeight() {
  arma::mat B = {{1.0, 0.2, -0.1, 0.0, 0.3},
                 {0.0, 0.7, 0.1, 0.2, 0.0},
                 {0.4, 0.0, 0.5, -0.3, 0.1},
                 {0.0, 0.1, 0.0, 0.6, 0.2},
                 {0.2, 0.0, 0.3, 0.0, 0.9}};
  return B.t() * B;
}

// Every change value of the criterion against the trace computed from
// scratch before and after the change.
void ExpectTraceChanges(OoLinearOptimality& c, const Trace& trace) {
  SeedThreadRng(50);
  auto wm = MakeWorkMatrix(kQuadratic, kTwoNumeric, 1);
  for (int i = 0; i < 10; ++i) wm->AddRow(RandomPoint());
  OoCandidateWorkMatrix cands(kQuadratic, kTwoNumeric, 1);
  for (int j = 0; j < 5; ++j) cands.AddCandidate(RandomPoint(), 0);
  cands.AddCandidate(wm->GetPoint(3), 0);  // candidate 5 repeats row 3
  const arma::mat X = wm->GetModelMatrix();
  const double base = trace(X);
  EXPECT_NEAR(c.Evaluate(*wm, false), 1.0 / base, 1e-9);
  for (arma::uword i = 0; i < 10; ++i) {
    const int row = static_cast<int>(i);
    EXPECT_NEAR(c.RemovalValue(*wm, row), trace(Without(X, i)) - base, 1e-9) << i;
    for (int j = 0; j < 5; ++j) {
      const arma::vec y = cands.GetModelRow(j);
      EXPECT_NEAR(c.ExchangeValue(*wm, cands, row, j, 0), base - trace(Replaced(X, i, y)), 1e-9) << i << " " << j;
      const arma::uword b = (i + 3) % 10;
      const arma::vec z = cands.GetModelRow((j + 1) % 5);
      EXPECT_NEAR(c.TwoRowExchangeValue(*wm, row, static_cast<int>(b), y, z),
                  base - trace(Replaced(Replaced(X, i, y), b, z)), 1e-9)
          << i << " " << j;
    }
  }
  for (int j = 0; j < 5; ++j) {
    const arma::vec y = cands.GetModelRow(j);
    EXPECT_NEAR(c.AdditionValue(*wm, cands, j, -1), base - trace(arma::join_rows(X, y)), 1e-9) << j;
  }
  EXPECT_NEAR(c.ExchangeValue(*wm, cands, 3, 5, 0), 0.0, 1e-12);
  OoFloatArray changed = wm->GetPoint(2);
  changed[1] = 0.25;
  EXPECT_NEAR(c.CoordinateChangeValue(*wm, 0.25, 2, 1), base - trace(Replaced(X, 2, wm->ModelRowOf(changed))), 1e-9);
  OoFloatArray p4 = wm->GetPoint(4);
  OoFloatArray p7 = wm->GetPoint(7);
  std::swap(p4[0], p7[0]);
  EXPECT_NEAR(c.CoordinateSwapValue(*wm, 4, 7, 0),
              base - trace(Replaced(Replaced(X, 4, wm->ModelRowOf(p4)), 7, wm->ModelRowOf(p7))), 1e-9);
  EXPECT_EQ(c.GroupSwapValue(*wm, 1, 2), 0.0);
}

}  // namespace

TEST(OoLinearOptimality, TextbookTraces) {
  // 2^2 factorial for (1, A, B): X'X = 4 I, trace(M) = 3/4, value 4/3.
  auto factorial = MakeWorkMatrix(OoUserModel("Intercept A B"), kTwoNumeric, 1);
  for (const OoFloatArray& p : {OoFloatArray{-1, -1}, OoFloatArray{1, -1}, OoFloatArray{-1, 1}, OoFloatArray{1, 1}})
    factorial->AddRow(p);
  OoAOptimality a;
  EXPECT_NEAR(a.Evaluate(*factorial, false), 4.0 / 3.0, 1e-12);
  EXPECT_EQ(a.GetName(), "A-optimal");
  EXPECT_EQ(a.GetKind(), 3);
  EXPECT_EQ(a.NoChangeValue(), 0.0);

  // One factor (1, A) at -1 and +1: M = diag(1/2, 1/2); W = diag(1, 1/3),
  // the moment matrix of (1, A) over [-1, 1]: trace(M W) = 2/3, value 1.5.
  auto line = MakeWorkMatrix(OoUserModel("Intercept A"), OoModelSpace({OoFactorInfo()}), 1);
  line->AddRow(OoFloatArray{-1});
  line->AddRow(OoFloatArray{1});
  OoIVOptimality iv(arma::diagmat(arma::vec{1.0, 1.0 / 3.0}));
  EXPECT_NEAR(iv.Evaluate(*line, true), 1.5, 1e-12);
  EXPECT_EQ(iv.GetName(), "I-optimal");
  EXPECT_EQ(iv.GetKind(), 4);
  // A weight of another model's size gives the invalid value.
  OoIVOptimality wrong(arma::eye(3, 3));
  EXPECT_EQ(wrong.Evaluate(*line, true), kInvalidCriterionValue);
  EXPECT_EQ(wrong.LinearForm(*line, line->GetModelRow(0), line->GetModelRow(1)), kInvalidCriterionValue);
}

TEST(OoLinearOptimality, AChangesAreTraceDifferences) {
  OoAOptimality a;
  ExpectTraceChanges(a, [](const arma::mat& X) { return arma::trace(arma::inv(X * X.t())); });
}

TEST(OoLinearOptimality, IChangesAreWeightedTraceDifferences) {
  const arma::mat W = SomeWeight();
  OoIVOptimality iv(W);
  ExpectTraceChanges(iv, [&](const arma::mat& X) { return arma::trace(arma::inv(X * X.t()) * W); });
  auto clone = iv.Clone();
  EXPECT_TRUE(arma::approx_equal(dynamic_cast<OoIVOptimality&>(*clone).GetWeight(), W, "absdiff", 0.0));
}

TEST(OoLinearOptimality, IdentityWeightGivesTheACriterion) {
  SeedThreadRng(11);
  for (int design = 0; design < 5; ++design) {
    auto wm = MakeWorkMatrix(kQuadratic, kTwoNumeric, 1);
    for (int i = 0; i < 7 + design; ++i) wm->AddRow(RandomPoint());
    OoCandidateWorkMatrix cands(kQuadratic, kTwoNumeric, 1);
    for (int j = 0; j < 4; ++j) cands.AddCandidate(RandomPoint(), 0);
    OoAOptimality a;
    OoIVOptimality iv(arma::eye(5, 5));
    auto same = [](double got, double expected) {
      EXPECT_NEAR(got, expected, 1e-12 * std::max(1.0, std::fabs(expected)));
    };
    same(iv.Evaluate(*wm, false), a.Evaluate(*wm, false));
    for (int j = 0; j < 4; ++j) {
      same(iv.AdditionValue(*wm, cands, j, -1), a.AdditionValue(*wm, cands, j, -1));
      same(iv.ExchangeValue(*wm, cands, j, j, 0), a.ExchangeValue(*wm, cands, j, j, 0));
    }
    same(iv.RemovalValue(*wm, 1), a.RemovalValue(*wm, 1));
  }
}

TEST(OoLinearOptimality, NotificationsAndAliasedDesigns) {
  SeedThreadRng(3);
  auto wm = MakeWorkMatrix(kQuadratic, kTwoNumeric, 1);
  auto a = std::make_shared<OoAOptimality>();
  wm->SetCriterion(a);
  // Three rows of a five-column model: M is the projector onto the two
  // directions the rows leave out, so trace(M) = 2 and the value is 1/2.
  for (int i = 0; i < 3; ++i) wm->AddRow(RandomPoint());
  EXPECT_NEAR(a->Evaluate(*wm, false), 0.5, 1e-9);
  EXPECT_TRUE(a->IsAliased());
  for (int i = 0; i < 6; ++i) wm->AddRow(RandomPoint());
  wm->RemoveRow(1);
  wm->SetCoordinate(2, 0, 0.5);
  const arma::mat X = wm->GetModelMatrix();
  EXPECT_NEAR(a->Evaluate(*wm, false), 1.0 / arma::trace(arma::inv(X * X.t())), 1e-9);
  // A repeated row in a saturated design: "Aliased RMatrix", invalid value.
  auto equal = MakeWorkMatrix(kQuadratic, kTwoNumeric, 1);
  for (const OoFloatArray& p :
       {OoFloatArray{-1, -1}, OoFloatArray{1, -1}, OoFloatArray{-1, 1}, OoFloatArray{1, 1}, OoFloatArray{1, 1}})
    equal->AddRow(p);
  OoAOptimality b;
  EXPECT_EQ(b.Evaluate(*equal, true), kInvalidCriterionValue);
  EXPECT_EQ(b.RemovalValue(*equal, 0), kInvalidCriterionValue);
}
