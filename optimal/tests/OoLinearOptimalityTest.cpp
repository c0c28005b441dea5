// A and I criteria: textbook traces, every change value against trace
// differences computed from scratch with inv(X'X), the identity weight, and
// aliased designs.
#include "optimal/criteria/OoLinearOptimality.h"

#include "factors/factor/OoFactorInfo.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "numerics/ThreadRng.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/search/OoWorkMatrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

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
  // The batch values equal the pairwise ones.
  std::vector<double> values;
  c.AdditionValues(*wm, cands, values);
  ASSERT_EQ(values.size(), 6u);
  for (int j = 0; j < 6; ++j)
    EXPECT_NEAR(values[static_cast<std::size_t>(j)], c.AdditionValue(*wm, cands, j, -1), 1e-9) << j;
  c.RemovalValues(*wm, 2, values);
  ASSERT_EQ(values.size(), 10u);
  EXPECT_EQ(values[1], kInvalidCriterionValue);
  for (int i = 2; i < 10; ++i) EXPECT_NEAR(values[static_cast<std::size_t>(i)], c.RemovalValue(*wm, i), 1e-9) << i;
  std::vector<double> kept;
  for (int i = 0; i < 10; ++i) {
    c.ExchangeValues(*wm, cands, i, kept, values);
    ASSERT_EQ(values.size(), 6u);
    EXPECT_EQ(kept.size(), 12u);
    for (int j = 0; j < 6; ++j)
      EXPECT_NEAR(values[static_cast<std::size_t>(j)], c.ExchangeValue(*wm, cands, i, j, 0), 1e-9) << i << " " << j;
  }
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

// The batch values on a straight line (1, A) with rows at 0 and 0.5: X'X =
// [2 0.5; 0.5 0.25], M = [1 -2; -2 8], trace M = 9; with W = diag(1, 1/3)
// (the moment matrix over [-1, 1]) trace(M W) = 1 + 8/3 = 11/3. For the
// candidates -1, 0, 1: M y = (3, -10), (1, -2), (-1, 6), d(y) = 13, 1, 5.
// Adding: A phi = |M y|^2 = 109, 5, 37, value phi / (1 + d) = 109/14, 5/2,
// 37/6; I phi = (My)'W(My) = 127/3, 7/3, 13, value 127/42, 7/6, 13/6 (each
// checked as trace before - after: adding -1 gives X'X = [3 -0.5; -0.5
// 1.25], det 3.5, trace inv 4.25/3.5, and 9 - 4.25/3.5 = 109/14).
// Replacing row 0 by -1, 0, 1: X'X = [2 -0.5; -0.5 1.25] (det 2.25, A trace
// 13/9, I 23/27), unchanged, [2 1.5; 1.5 1.25] (det 0.25, A 13, I 23/3), so
// A 68/9, 0, -4 and I 76/27, 0, -4. Replacing row 0.5: by -1, X'X = [2 -1;
// -1 1] (A 3, I 5/3), by 0 singular (invalid), by 1 [2 1; 1 1] (A 3, I 5/3):
// A 6, invalid, 6 and I 2, invalid, 2. With a third row at 1, M = [5/6 -1;
// -1 2] and removing it gives back the two-row design: A 37/6, I 13/6.
TEST(OoLinearOptimality, BatchValuesOnAStraightLine) {
  const OoUserModel line("Intercept A");
  const OoModelSpace one({OoFactorInfo()});
  auto wm = MakeWorkMatrix(line, one, 1);
  wm->AddRow(OoFloatArray{0.0});
  wm->AddRow(OoFloatArray{0.5});
  OoCandidateWorkMatrix cands(line, one, 1);
  for (double a : {-1.0, 0.0, 1.0}) cands.AddCandidate(OoFloatArray{a}, 0);
  auto three = MakeWorkMatrix(line, one, 1);
  for (double a : {0.0, 0.5, 1.0}) three->AddRow(OoFloatArray{a});
  const double bad = kInvalidCriterionValue;
  struct Case {
    std::unique_ptr<OoLinearOptimality> c;
    double additions[3];
    double exchanges[2][3];
    double removal;
  };
  Case cases[2] = {{std::make_unique<OoAOptimality>(),
                    {109.0 / 14.0, 5.0 / 2.0, 37.0 / 6.0},
                    {{68.0 / 9.0, 0.0, -4.0}, {6.0, bad, 6.0}},
                    37.0 / 6.0},
                   {std::make_unique<OoIVOptimality>(arma::diagmat(arma::vec{1.0, 1.0 / 3.0})),
                    {127.0 / 42.0, 7.0 / 6.0, 13.0 / 6.0},
                    {{76.0 / 27.0, 0.0, -4.0}, {2.0, bad, 2.0}},
                    13.0 / 6.0}};
  for (Case& k : cases) {
    OoLinearOptimality& c = *k.c;
    std::vector<double> values;
    c.AdditionValues(*wm, cands, values);
    ASSERT_EQ(values.size(), 3u);
    for (std::size_t j = 0; j < 3; ++j) EXPECT_NEAR(values[j], k.additions[j], 1e-12) << c.GetName() << j;
    for (int row = 0; row < 2; ++row) {
      std::vector<double> kept;
      c.ExchangeValues(*wm, cands, row, kept, values);
      ASSERT_EQ(values.size(), 3u);
      for (std::size_t j = 0; j < 3; ++j) {
        const double expected = k.exchanges[row][j];
        if (expected == bad) {
          EXPECT_EQ(values[j], bad) << c.GetName() << row << j;
        } else {
          EXPECT_NEAR(values[j], expected, 1e-12) << c.GetName() << row << j;
        }
        EXPECT_EQ(values[j] == bad, c.ExchangeValue(*wm, cands, row, static_cast<int>(j), 0) == bad);
      }
    }
    // Both rows of the saturated design have d = 1: removing one is invalid.
    c.RemovalValues(*wm, 0, values);
    EXPECT_EQ(values, (std::vector<double>{bad, bad}));
    c.RemovalValues(*three, 0, values);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[2], k.removal, 1e-12) << c.GetName();
    for (int i = 0; i < 2; ++i)
      EXPECT_NEAR(values[static_cast<std::size_t>(i)], c.RemovalValue(*three, i), 1e-12) << c.GetName() << i;
  }
  // A weight of another model's size: every batch value is the invalid one,
  // as the pairwise values are.
  OoIVOptimality wrong(arma::eye(3, 3));
  std::vector<double> values;
  wrong.AdditionValues(*wm, cands, values);
  EXPECT_EQ(values, (std::vector<double>(3, bad)));
  std::vector<double> kept;
  wrong.ExchangeValues(*wm, cands, 0, kept, values);
  EXPECT_EQ(values, (std::vector<double>(3, bad)));
}
