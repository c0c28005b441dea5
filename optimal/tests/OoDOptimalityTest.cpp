// D criterion: textbook determinants, change values against determinant
// ratios computed from scratch (coordinate candidates among them), updates
// after every notification, aliased and singular designs, the QR factor, and
// parallel evaluation over one shared candidate matrix.
#include "optimal/criteria/OoDOptimality.h"

#include "factors/factor/OoFactorInfo.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "numerics/ThreadRng.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/search/OoWorkMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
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

TEST(OoDOptimality, ACopyChangedAsOftenIsNotTakenForItsSource) {
  // One factor, quadratic at -1, 0, 1: det(X'X) = 4 (above). A copy whose
  // third run moves to 0.75 and then 0.5 has seen as many changes as its
  // source; its own X is the Vandermonde matrix of -1, 0, 0.5, det X =
  // (0 + 1)(0.5 + 1)(0.5 - 0) = 0.75, so det(X'X) = 0.5625.
  auto source = MakeWorkMatrix(OoUserModel("Intercept A A^2"), OoModelSpace({OoFactorInfo()}), 1);
  for (double a : {-1.0, 0.0, 1.0}) source->AddRow(OoFloatArray{a});
  OoDOptimality d;
  EXPECT_NEAR(d.Evaluate(*source, false), std::log(4.0), 1e-12);
  OoWorkMatrix copy(*source);
  copy.SetCoordinate(2, 0, 0.75);
  copy.SetCoordinate(2, 0, 0.5);
  copy.SetCoordinate(2, 0, 0.5);
  EXPECT_NEAR(d.Evaluate(copy, false), std::log(0.5625), 1e-12);  // -0.575364145
  // And an assigned matrix is not taken for what it held before.
  *source = copy;
  EXPECT_NEAR(d.Evaluate(*source, false), std::log(0.5625), 1e-12);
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
    // The best exchange of every row, against the determinant ratios of the
    // replaced designs from scratch (first best in candidate order, a later
    // one only when better by more than 3e-12); the first row's question
    // makes the cross values that the later changes move.
    std::vector<double> additions;
    std::vector<double> scratch;
    for (int i = 0; i < wm->GetRowCount(); ++i) {
      int expected = -1;
      double best = 1.0;
      for (int j = 0; j < 9; ++j) {
        const double ratio = Det(Replaced(X, static_cast<arma::uword>(i), candidates.GetModelRow(j))) / Det(X);
        if (ratio > best + 3e-12) {
          expected = j;
          best = ratio;
        }
      }
      double value = 0.0;
      const int chosen = d->BestExchange(*wm, candidates, i, nullptr, 0, 1.0, additions, scratch, value);
      EXPECT_EQ(chosen, expected) << step << " row " << i;
      ExpectRelative(value, best);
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

// The coordinate exchanges' candidates differ from the row only in the
// columns of one factor (A, AB, AC, A^2: 4 of the 10 of the quadratic in
// three factors) and are priced from those differences: the values are still
// Fedorov's ratios det(X'X with row i replaced) / det(X'X), and the kept
// additions d(y) = y'(X'X)^-1 y, both from scratch, also after the design
// changed under the same row (the kept M x_i is then made afresh). Random
// candidates (every column differs) take the full products.
TEST(OoDOptimality, CoordinateCandidatesArePricedFromTheirDifferences) {
  SeedThreadRng(23);
  const OoModelSpace space({OoFactorInfo(), OoFactorInfo(), OoFactorInfo()});
  const OoUserModel model("Intercept A B C AB AC BC A^2 B^2 C^2");
  auto wm = MakeWorkMatrix(model, space, 1);
  auto random = [] { return OoFloatArray{RandomUniform(-1, 1), RandomUniform(-1, 1), RandomUniform(-1, 1)}; };
  for (int i = 0; i < 14; ++i) wm->AddRow(random());
  auto d = std::make_shared<OoDOptimality>();
  wm->SetCriterion(d);
  auto check = [&](int row, int factor, const char* step) {
    OoCandidateWorkMatrix cands(model, space, 1);
    cands.SetShowProgress(false);
    for (const double level : {-1.0, 0.0, 0.5}) {
      OoFloatArray point = factor < 0 ? random() : wm->GetPoint(row);
      if (factor >= 0) point[static_cast<std::size_t>(factor)] = level;
      cands.AddCandidate(point, 0);
    }
    std::vector<double> additions;
    std::vector<double> values;
    d->ExchangeValues(*wm, cands, row, additions, values);
    const arma::mat X = wm->GetModelMatrix();
    const arma::mat M = arma::inv_sympd(X * X.t());
    const double base = Det(X);
    ASSERT_EQ(values.size(), 3u) << step;
    ASSERT_EQ(additions.size(), 3u) << step;
    for (int j = 0; j < 3; ++j) {
      const arma::vec y = cands.GetModelRow(j);
      ExpectRelative(values[static_cast<std::size_t>(j)], Det(Replaced(X, static_cast<arma::uword>(row), y)) / base);
      EXPECT_NEAR(additions[static_cast<std::size_t>(j)], arma::as_scalar(y.t() * M * y), 1e-9) << step << " " << j;
    }
  };
  for (const int row : {0, 5, 13})
    for (const int factor : {0, 2, -1}) check(row, factor, "start");
  wm->ReplaceRow(5, random());
  check(5, 1, "row replaced");
  check(0, 1, "other row");
  wm->SetCoordinate(0, 1, 0.75);
  check(0, 1, "coordinate set");
  wm->AddRow(random());
  check(0, 2, "row added");
}

// Candidates made near a base point, as the coordinate exchange makes them
// (one factor moved to each other level), are priced from the columns they
// differ in: for every factor of a row in turn over one scratch matrix, for
// a base that is not the row's point, and after the design moved, each
// value is the determinant ratio of the replaced design from scratch.
TEST(OoDOptimality, NearCandidatesOfEveryFactorArePricedAsFromScratch) {
  SeedThreadRng(29);
  const OoModelSpace space({OoFactorInfo(), OoFactorInfo(), OoFactorInfo()});
  const OoUserModel model("Intercept A B C AB AC BC A^2 B^2 C^2");
  auto wm = MakeWorkMatrix(model, space, 1);
  const auto level = [] { return static_cast<double>(RandomIndex(3)) - 1.0; };
  for (int i = 0; i < 14; ++i) wm->AddRow(OoFloatArray{level(), level(), level()});
  auto d = std::make_shared<OoDOptimality>();
  wm->SetCriterion(d);
  OoCandidateWorkMatrix cands(model, space, 1);
  cands.SetShowProgress(false);
  std::vector<OoFloatArray> points;
  auto check = [&](int row, const OoFloatArray& base, int factor, const char* step) {
    points.clear();
    for (const double value : {-1.0, 0.0, 1.0}) {
      if (value == base[static_cast<std::size_t>(factor)]) continue;
      points.push_back(base);
      points.back()[static_cast<std::size_t>(factor)] = value;
    }
    cands.ReplaceCandidatesNear(points, -1, base);
    std::vector<double> additions;
    std::vector<double> values;
    d->ExchangeValues(*wm, cands, row, additions, values);
    const arma::mat X = wm->GetModelMatrix();
    const double before = Det(X);
    ASSERT_EQ(values.size(), 2u) << step;
    for (int j = 0; j < 2; ++j) {
      const arma::vec y = cands.GetModelRow(j);
      ExpectRelative(values[static_cast<std::size_t>(j)], Det(Replaced(X, static_cast<arma::uword>(row), y)) / before);
    }
  };
  for (const int row : {0, 6, 13})
    for (const int factor : {0, 1, 2, 0}) check(row, wm->GetPoint(row), factor, "the row's own point");
  // The same row over candidates near another row's point, then its own
  // again: the base no longer stands for the row.
  const OoFloatArray other = wm->GetPoint(1) == wm->GetPoint(0) ? OoFloatArray{0.0, 0.0, 0.0} : wm->GetPoint(1);
  check(0, other, 1, "another base");
  check(0, wm->GetPoint(0), 1, "own base again");
  // A base that differs from the row in factor 0 only: its candidates of
  // factor 0 differ from the row in that factor's terms alone, those of
  // factor 1 in both factors' terms.
  OoFloatArray near = wm->GetPoint(3);
  near[0] = near[0] == 1.0 ? -1.0 : near[0] + 1.0;
  check(3, near, 0, "base one factor off");
  check(3, near, 1, "base one factor off, another factor");
  wm->ReplaceRow(0, OoFloatArray{1.0, -1.0, 0.0});
  check(0, wm->GetPoint(0), 2, "row replaced");
  check(0, other, 2, "another base after the move");
}

// A forced refresh renews R and M from the rows: after updates it is a new
// factorisation (the same value as a criterion that never followed them),
// and asked again of a design not moved since it gives the same value.
TEST(OoDOptimality, AForcedRefreshAfterUpdatesFactorisesAfresh) {
  SeedThreadRng(31);
  auto wm = MakeWorkMatrix(kQuadratic, kTwoNumeric, 1);
  auto d = std::make_shared<OoDOptimality>();
  for (int i = 0; i < 9; ++i) wm->AddRow(RandomPoint());
  wm->SetCriterion(d);
  const double first = d->Evaluate(*wm, true);
  EXPECT_EQ(d->Evaluate(*wm, true), first);
  for (int i = 0; i < 40; ++i) wm->ReplaceRow(i % 9, RandomPoint());
  EXPECT_EQ(d->GetFactorVersion(), wm->GetVersion());
  const double forced = d->Evaluate(*wm, true);
  OoDOptimality fresh;
  EXPECT_EQ(forced, fresh.Evaluate(*wm, true));
  EXPECT_EQ(d->Evaluate(*wm, true), forced);
  EXPECT_TRUE(arma::approx_equal(d->GetDispersion(), fresh.GetDispersion(), "absdiff", 0.0));
}

// Added, removed and replaced rows leave R behind while M follows them, and
// R takes them in their order when it has no room for more. After each
// change the criterion's log det (from R and the waiting changes' ratios)
// agrees with log det X'X from scratch, well past the most changes that
// wait, and so does M.
TEST(OoDOptimality, ChangesWaitingForTheFactorReachItInTheirOrder) {
  SeedThreadRng(33);
  auto wm = MakeWorkMatrix(kQuadratic, kTwoNumeric, 1);
  auto d = std::make_shared<OoDOptimality>();
  for (int i = 0; i < 9; ++i) wm->AddRow(RandomPoint());
  wm->SetCriterion(d);
  d->Evaluate(*wm, true);
  for (int i = 0; i < 200; ++i) {
    const int row = i % wm->GetRowCount();
    switch (i % 3) {
      case 0:
        wm->ReplaceRow(row, RandomPoint());
        break;
      case 1:
        wm->AddRow(RandomPoint());
        break;
      default:
        wm->RemoveRow(row);
        break;
    }
    // Followed, not left to a new factorisation.
    ASSERT_EQ(d->GetFactorVersion(), wm->GetVersion()) << "change " << i;
    const double expected = std::log(Det(wm->GetModelMatrix()));
    ASSERT_NEAR(d->Evaluate(*wm, false), expected, 1e-9 * std::fabs(expected)) << "change " << i;
  }
  OoDOptimality fresh;
  fresh.Evaluate(*wm, true);
  EXPECT_TRUE(arma::approx_equal(d->GetDispersion(), fresh.GetDispersion(), "reldiff", 1e-9));
}

// A design moved and moved back to the rows it was factorised at is
// factorised again to the same R and M (kept with that design), and one
// that differs in a single entry is not taken for it.
TEST(OoDOptimality, AForcedRefreshOfADesignMovedBackGivesItsFactorisation) {
  SeedThreadRng(32);
  auto wm = MakeWorkMatrix(kQuadratic, kTwoNumeric, 1);
  auto d = std::make_shared<OoDOptimality>();
  for (int i = 0; i < 9; ++i) wm->AddRow(RandomPoint());
  wm->SetCriterion(d);
  const double first = d->Evaluate(*wm, true);
  std::vector<OoFloatArray> before;
  for (int i = 0; i < 9; ++i) before.push_back(wm->GetPoint(i));
  for (int i = 0; i < 20; ++i) wm->ReplaceRow(i % 9, RandomPoint());
  for (int i = 0; i < 9; ++i) wm->ReplaceRow(i, before[static_cast<std::size_t>(i)]);
  const double back = d->Evaluate(*wm, true);
  OoDOptimality fresh;
  EXPECT_EQ(back, first);
  EXPECT_EQ(back, fresh.Evaluate(*wm, true));
  EXPECT_TRUE(arma::approx_equal(d->GetDispersion(), fresh.GetDispersion(), "absdiff", 0.0));
  // One coordinate of one run moved: its own factorisation.
  OoFloatArray moved = before[4];
  moved[0] = moved[0] > 0.0 ? moved[0] - 0.25 : moved[0] + 0.25;
  wm->ReplaceRow(4, moved);
  const double other = d->Evaluate(*wm, true);
  OoDOptimality again;
  EXPECT_NE(other, first);
  EXPECT_EQ(other, again.Evaluate(*wm, true));
  EXPECT_TRUE(arma::approx_equal(d->GetDispersion(), again.GetDispersion(), "absdiff", 0.0));
}

// A design that cannot be factorised stays invalid however often it is asked
// (the refusal is remembered for its version), and is valued again once a
// change makes it regular: then log det X'X from scratch.
TEST(OoDOptimality, ASingularDesignIsValuedAgainOnceItChanges) {
  auto wm = MakeWorkMatrix(kQuadratic, kTwoNumeric, 1);
  for (const OoFloatArray& p :
       {OoFloatArray{-1, -1}, OoFloatArray{1, -1}, OoFloatArray{-1, 1}, OoFloatArray{1, 1}, OoFloatArray{1, 1}})
    wm->AddRow(p);
  auto d = std::make_shared<OoDOptimality>();
  wm->SetCriterion(d);
  OoCandidateWorkMatrix cands(kQuadratic, kTwoNumeric, 1);
  cands.AddCandidate(OoFloatArray{0, 0}, 0);
  for (int ask = 0; ask < 3; ++ask) {
    EXPECT_EQ(d->Evaluate(*wm, false), kInvalidCriterionValue) << ask;
    EXPECT_THROW(d->Refresh(*wm, false), std::runtime_error) << ask;
    std::vector<double> additions;
    std::vector<double> values;
    d->ExchangeValues(*wm, cands, 4, additions, values);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], kInvalidCriterionValue) << ask;
  }
  // The centre instead of the repeated corner: 1, A, B, AB, A^2 at the four
  // corners and the centre are independent.
  wm->ReplaceRow(4, OoFloatArray{0, 0});
  const double value = d->Evaluate(*wm, false);
  ASSERT_NE(value, kInvalidCriterionValue);
  EXPECT_NEAR(value, std::log(Det(wm->GetModelMatrix())), 1e-9);
}

// The factor of the QR refresh is qr_econ's R to the bit, rows turned to a
// non-negative diagonal, for taller-than-wide and square model matrices.
TEST(OoDOptimality, UpperQRFactorIsTheHouseholderFactor) {
  SeedThreadRng(3);
  for (const arma::uword rows : {9u, 5u}) {
    arma::mat X(rows, 5);
    for (double& x : X) x = RandomUniform(-1, 1);
    const arma::mat R = UpperQRFactor(X);
    arma::mat Q;
    arma::mat reference;
    ASSERT_TRUE(arma::qr_econ(Q, reference, X));
    ASSERT_EQ(R.n_rows, 5u);
    ASSERT_EQ(R.n_cols, 5u);
    for (arma::uword j = 0; j < 5; ++j)
      for (arma::uword i = 0; i < 5; ++i) {
        if (i > j) {
          EXPECT_EQ(R(i, j), 0.0) << rows;
        } else {
          EXPECT_EQ(R(i, j), reference(i, i) < 0.0 ? -reference(i, j) : reference(i, j)) << rows << " " << i << j;
        }
      }
    EXPECT_LT(arma::abs(R.t() * R - X.t() * X).max(), 1e-12) << rows;
  }
}
