// D criterion: textbook determinants, change values against determinant
// ratios computed from scratch, updates after every notification, aliased
// designs, and parallel evaluation over one shared candidate matrix.
#include "optimal/criteria/OoDOptimality.h"

#include "factors/OoFactorInfo.h"
#include "model/OoModelSpace.h"
#include "model/OoUserModel.h"
#include "numerics/ThreadRng.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/search/OoWorkMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace {

const OoModelSpace kTwoNumeric({OoFactorInfo(), OoFactorInfo()});
// p = 5.
const OoUserModel kQuadratic("Intercept A B AB A^2");

OoFloatArray RandomPoint() { return OoFloatArray{RandomUniform(-1, 1), RandomUniform(-1, 1)}; }

// det(X'X) of the rows (one model row per column), from scratch.
double Det(const arma::mat& rows) { return arma::det(rows * rows.t()); }

// The matrix's model rows with column i replaced by y.
arma::mat Replaced(const arma::mat& rows, arma::uword i, const arma::vec& y) {
  arma::mat out = rows;
  out.col(i) = y;
  return out;
}

void ExpectRelative(double got, double expected) { EXPECT_NEAR(got, expected, 1e-9 * std::fabs(expected)); }

}  // namespace

TEST(OoDOptimality, TextbookDeterminants) {
  // 2^2 factorial for (1, A, B, AB): X'X = 4 I, det 256.
  auto factorial = MakeWorkMatrix(OoUserModel("Intercept A B AB"), kTwoNumeric, 1);
  for (const OoFloatArray& p : {OoFloatArray{-1, -1}, OoFloatArray{1, -1}, OoFloatArray{-1, 1}, OoFloatArray{1, 1}})
    factorial->AddRow(p);
  OoDOptimality d;
  EXPECT_NEAR(d.Evaluate(*factorial, false), std::log(256.0), 1e-12);  // 5.545177444
  // One factor, quadratic at -1, 0, 1: X'X = [3 0 2; 0 2 0; 2 0 2], det
  // 3 x 4 - 2 x 4 = 4.
  auto quadratic = MakeWorkMatrix(OoUserModel("Intercept A A^2"), OoModelSpace({OoFactorInfo()}), 1);
  for (double a : {-1.0, 0.0, 1.0}) quadratic->AddRow(OoFloatArray{a});
  OoDOptimality q;
  EXPECT_NEAR(q.Evaluate(*quadratic, true), std::log(4.0), 1e-12);  // 1.386294361
  EXPECT_EQ(q.GetName(), "D-optimal");
  EXPECT_EQ(q.GetTolerance(), 3e-12);
  EXPECT_EQ(q.GroupSwapValue(*quadratic, 0, 1), 1.0);
  EXPECT_EQ(q.BlockSwapValue(*quadratic, 0, 1), 1.0);  // same block
}

TEST(OoDOptimality, ChangeValuesAreDeterminantRatios) {
  SeedThreadRng(49);
  auto wm = MakeWorkMatrix(kQuadratic, kTwoNumeric, 1);
  for (int i = 0; i < 10; ++i) wm->AddRow(RandomPoint());
  OoCandidateWorkMatrix cands(kQuadratic, kTwoNumeric, 1);
  cands.SetShowProgress(false);
  for (int j = 0; j < 6; ++j) cands.AddCandidate(RandomPoint(), 0);
  cands.AddCandidate(wm->GetPoint(3), 0);  // candidate 6 repeats row 3
  OoDOptimality d;
  const arma::mat X = wm->GetModelMatrix();
  const double base = Det(X);
  for (int i = 0; i < 10; ++i) {
    ExpectRelative(d.RemovalRatio(*wm, i), Det(X.cols(arma::find(arma::regspace<arma::uvec>(0, 9) != i))) / base);
    for (int j = 0; j < 6; ++j) {
      const arma::vec y = cands.GetModelRow(j);
      ExpectRelative(d.ExchangeValue(*wm, cands, i, j, 0), Det(Replaced(X, i, y)) / base);
      const int b = (i + 3) % 10;
      const arma::vec z = cands.GetModelRow((j + 1) % 6);
      ExpectRelative(d.TwoRowExchangeValue(*wm, i, b, y, z), Det(Replaced(Replaced(X, i, y), b, z)) / base);
    }
  }
  for (int j = 0; j < 6; ++j) {
    const arma::vec y = cands.GetModelRow(j);
    ExpectRelative(d.AdditionRatio(*wm, cands, j, -1), Det(arma::join_rows(X, y)) / base);
  }
  EXPECT_EQ(d.ExchangeValue(*wm, cands, 3, 6, 0), 1.0);
  // Coordinate changes and swaps against the changed design.
  OoFloatArray changed = wm->GetPoint(2);
  changed[1] = 0.25;
  ExpectRelative(d.CoordinateChangeValue(*wm, 0.25, 2, 1), Det(Replaced(X, 2, wm->ModelRowOf(changed))) / base);
  OoFloatArray p4 = wm->GetPoint(4);
  OoFloatArray p7 = wm->GetPoint(7);
  std::swap(p4[0], p7[0]);
  ExpectRelative(d.CoordinateSwapValue(*wm, 4, 7, 0),
                 Det(Replaced(Replaced(X, 4, wm->ModelRowOf(p4)), 7, wm->ModelRowOf(p7))) / base);
}

TEST(OoDOptimality, NotificationsKeepTheFactorCurrent) {
  SeedThreadRng(7);
  auto wm = MakeWorkMatrix(kQuadratic, kTwoNumeric, 1);
  auto d = std::make_shared<OoDOptimality>();
  wm->SetCriterion(d);
  for (int i = 0; i < 8; ++i) wm->AddRow(RandomPoint());
  // While fewer than p rows were added the criterion was aliased and left
  // its factor to the next use; from then on the notifications keep it
  // current.
  auto check = [&](const char* step, bool notified = true) {
    if (notified) {
      EXPECT_EQ(d->GetFactorVersion(), wm->GetVersion()) << step;
    }
    const double updated = d->Evaluate(*wm, false);
    OoDOptimality fresh;
    EXPECT_NEAR(updated, fresh.Evaluate(*wm, true), 1e-9) << step;
  };
  check("add", false);
  wm->AddRow(RandomPoint());
  check("add again");
  wm->RemoveRow(2);
  check("remove");
  wm->ReplaceRow(4, RandomPoint());
  check("replace");
  wm->SetCoordinate(5, 0, 0.125);
  check("coordinate");
}

// The candidates' variances that AdditionValues keeps follow every added,
// removed and replaced row: after each change they, and M, agree with a
// criterion that computes them afresh (d(y) = y'(X'X)^-1 y from scratch).
TEST(OoDOptimality, KeptCandidateVariancesFollowEveryChange) {
  SeedThreadRng(11);
  auto wm = MakeWorkMatrix(kQuadratic, kTwoNumeric, 1);
  OoCandidateWorkMatrix candidates(kQuadratic, kTwoNumeric, 1);
  for (double a : {-1.0, 0.0, 1.0})
    for (double b : {-1.0, 0.0, 1.0}) candidates.AddCandidate(OoFloatArray{a, b}, 0, -1);
  auto d = std::make_shared<OoDOptimality>();
  for (const OoFloatArray& p : {OoFloatArray{-1, -1}, OoFloatArray{1, -1}, OoFloatArray{-1, 1}, OoFloatArray{1, 1},
                                OoFloatArray{0, 0}, OoFloatArray{1, 0}, OoFloatArray{0, 1}})
    wm->AddRow(p);
  wm->SetCriterion(d);
  std::vector<double> kept;
  auto check = [&](const char* step) {
    d->AdditionValues(*wm, candidates, kept);
    const arma::mat X = wm->GetModelMatrix();
    const arma::mat M = arma::inv_sympd(X * X.t());
    EXPECT_LT(arma::abs(d->GetDispersion() - M).max(), 1e-9) << step;
    ASSERT_EQ(kept.size(), 9u);
    for (int j = 0; j < 9; ++j) {
      const arma::vec y = candidates.GetModelRow(j);
      EXPECT_NEAR(kept[static_cast<std::size_t>(j)], arma::as_scalar(y.t() * M * y), 1e-9) << step << " " << j;
    }
  };
  check("start");
  wm->AddRow(RandomPoint());
  check("add");
  wm->RemoveRow(3);
  check("remove");
  wm->ReplaceRow(2, RandomPoint());
  check("replace");
  wm->ReplaceRow(0, OoFloatArray{1.0, 1.0});
  wm->ReplaceRow(5, OoFloatArray{-1.0, 0.0});
  check("replace twice");
  // Another candidate list of the same length is valued afresh.
  OoCandidateWorkMatrix other(kQuadratic, kTwoNumeric, 1);
  for (int j = 0; j < 9; ++j) other.AddCandidate(RandomPoint(), 0, -1);
  d->AdditionValues(*wm, other, kept);
  for (int j = 0; j < 9; ++j)
    EXPECT_NEAR(kept[static_cast<std::size_t>(j)], d->AdditionValue(*wm, other, j, -1), 1e-9) << j;
}

TEST(OoDOptimality, BlockSwapIsTheRatioOfTheSwappedDesign) {
  SeedThreadRng(5);
  auto wm = MakeWorkMatrix(OoUserModel("Intercept A B"), kTwoNumeric, 2);
  for (int i = 0; i < 8; ++i) wm->AddRow(RandomPoint(), i % 2);
  OoDOptimality d;
  const arma::mat X = wm->GetModelMatrix();
  // Rows 1 (block 1, entry -1) and 2 (block 0, entry 1) trade their block
  // entries.
  arma::mat swapped = X;
  swapped(0, 1) = 1.0;
  swapped(0, 2) = -1.0;
  ExpectRelative(d.BlockSwapValue(*wm, 1, 2), Det(swapped) / Det(X));
}

TEST(OoDOptimality, AliasedDesigns) {
  // p = 5 rows, two of them equal: "Aliased RMatrix" inside, invalid value out.
  auto equal = MakeWorkMatrix(kQuadratic, kTwoNumeric, 1);
  for (const OoFloatArray& p :
       {OoFloatArray{-1, -1}, OoFloatArray{1, -1}, OoFloatArray{-1, 1}, OoFloatArray{1, 1}, OoFloatArray{1, 1}})
    equal->AddRow(p);
  OoDOptimality d;
  EXPECT_THROW(d.Refresh(*equal, true), std::runtime_error);
  EXPECT_EQ(d.Evaluate(*equal, true), kInvalidCriterionValue);

  // Fewer rows than columns: a finite value, d(x) = 0 in the rows' span.
  auto few = MakeWorkMatrix(kQuadratic, kTwoNumeric, 1);
  few->AddRow(OoFloatArray{-1, 0.5});
  few->AddRow(OoFloatArray{0.5, 1});
  few->AddRow(OoFloatArray{0, -1});
  OoDOptimality a;
  const double value = a.Evaluate(*few, false);
  EXPECT_TRUE(std::isfinite(value));
  EXPECT_TRUE(a.IsAliased());
  // 2 x log det(XX') (twice, as the search compares these values only
  // among themselves).
  const arma::mat X = few->GetModelMatrix().t();
  EXPECT_NEAR(value, 2.0 * std::log(arma::det(X * X.t())), 1e-9);
  const arma::vec inSpan = 0.5 * few->GetModelRow(0) - 2.0 * few->GetModelRow(2);
  EXPECT_NEAR(a.Variance(*few, inSpan), 0.0, 1e-12);
  OoCandidateWorkMatrix cands(kQuadratic, kTwoNumeric, 1);
  cands.AddCandidate(few->GetPoint(1), 0);
  EXPECT_EQ(a.AdditionValue(*few, cands, 0, -1), kInvalidCriterionValue);
}

TEST(OoDOptimality, ParallelEvaluationOverSharedCandidates) {
  SeedThreadRng(2);
  OoCandidateWorkMatrix cands(kQuadratic, kTwoNumeric, 1);
  for (int j = 0; j < 60; ++j) cands.AddCandidate(RandomPoint(), 0);
  cands.GetModelMatrix();  // every row computed before the matrix is shared
  // Trial t: rows t .. t + 11 of the candidates; its value and the addition
  // value of every candidate.
  auto trial = [&](int t) {
    auto wm = MakeWorkMatrix(kQuadratic, kTwoNumeric, 1);
    for (int k = 0; k < 12; ++k) wm->AddRow(cands.GetPoint(t + k));
    OoDOptimality d;
    std::vector<double> values{d.Evaluate(*wm, true)};
    for (int j = 0; j < cands.GetCandidateCount(); ++j) values.push_back(d.AdditionValue(*wm, cands, j, -1));
    return values;
  };
  std::vector<std::vector<double>> serial;
  for (int t = 0; t < 8; ++t) serial.push_back(trial(t));
  for (int repetition = 0; repetition < 20; ++repetition) {
    std::vector<std::vector<double>> parallel(8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) threads.emplace_back([&, t] { parallel[static_cast<std::size_t>(t)] = trial(t); });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(parallel, serial) << "repetition " << repetition;
  }
}
