// Trial fits of the term selectors: one term dropped from a factored model and
// put back. The refactoring starts at the term's first column, so the last
// term costs a small fraction of the first. And the adjusted sums of squares
// of every term of main effects and two-factor interactions over 2^10 and
// 2^12 unreplicated two-level runs, measured on the triangular factor; and
// the factorization of the 2^12 model, afresh and taken over from the kept
// one of the same input.
#include "analysis/regression/OoHouseTermDecomposition.h"
#include "analysis/regression/OoPartialSSRegression.h"
#include "analysis/regression/OoXRegressData.h"
#include "analysis/regression/OoRegressionTerm.h"
#include "foundation/values/MissingValues.h"
#include "model/terms/OoModelTerm.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr arma::uword kRuns = 2000;
constexpr arma::uword kColumns = 200;
constexpr int kTermColumns = 4;

OoFloatArray RandomResponse() {
  arma::arma_rng::set_seed(11);
  const arma::vec y(kRuns, arma::fill::randn);
  OoFloatArray a;
  for (double v : y) a.push_back(v);
  return a;
}

// Arg 0: the first term (columns 0..3); arg 1: the last one.
void BM_DropAndRestoreTerm(benchmark::State& state) {
  arma::arma_rng::set_seed(7);
  const arma::mat x(kRuns, kColumns, arma::fill::randn);
  OoHouseTermDecomposition d(OoColumnIndexedMatrix(x), RandomResponse());
  d.Factor();
  const std::int64_t first = state.range(0) == 0 ? 0 : static_cast<std::int64_t>(kColumns) - kTermColumns;
  const auto term = std::make_shared<OoRegressionTerm>(OoModelTerm("A"), first, kTermColumns);
  for (auto _ : state) {
    d.SaveColumnMap();
    d.DropTermColumns(term, false);
    benchmark::DoNotOptimize(d.ComputeTermSS()[0].ss);
    d.RestoreColumns();
    benchmark::DoNotOptimize(d.ComputeTermSS()[0].ss);
  }
}
BENCHMARK(BM_DropAndRestoreTerm)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The model matrix of main effects and two-factor interactions over 2^k
// unreplicated two-level runs: intercept, the k main effects and the
// k (k - 1) / 2 two-factor interactions, scaled to unit length; and a
// response 50 + 2 A with seeded unit noise.
struct TwoLevelFit {
  arma::mat x;
  OoFloatArray y;
};

TwoLevelFit TwoLevelMainEffectsAndInteractions(int k) {
  const arma::uword n = arma::uword{1} << k;
  std::vector<arma::uword> masks{0};
  for (int i = 0; i < k; ++i) masks.push_back(arma::uword{1} << i);
  for (int i = 0; i < k; ++i)
    for (int j = i + 1; j < k; ++j) masks.push_back((arma::uword{1} << i) | (arma::uword{1} << j));
  TwoLevelFit fit{arma::mat(n, masks.size()), OoFloatArray()};
  for (arma::uword r = 0; r < n; ++r)
    for (arma::uword c = 0; c < masks.size(); ++c)
      fit.x(r, c) = (__builtin_popcountll(r & masks[c]) % 2 == 0 ? 1.0 : -1.0) / std::sqrt(static_cast<double>(n));
  arma::arma_rng::set_seed(13);
  const arma::vec noise(n, arma::fill::randn);
  for (arma::uword r = 0; r < n; ++r)
    fit.y.push_back(50.0 + 2.0 * fit.x(r, 1) * std::sqrt(static_cast<double>(n)) + noise[r]);
  return fit;
}

// Arg: the factor count k. From the second iteration on the full model's
// factorization is the one kept from the first (the same input), as in an
// analysis that factors its X and y more than once.
void BM_AdjustedSumsOfSquaresOfATwoLevelFactorial(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  TwoLevelFit fit = TwoLevelMainEffectsAndInteractions(k);
  const auto n = static_cast<std::int32_t>(fit.x.n_rows);
  auto data = std::make_shared<OoXRegressData>(&fit.y);
  data->X = OoColumnIndexedMatrix(fit.x);
  data->terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm::OfKind(kTermIntercept), 0, 1));
  for (arma::uword c = 1; c < fit.x.n_cols; ++c)
    data->terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm("A"), static_cast<std::int64_t>(c), 1));
  for (auto _ : state) {
    OoPartialSSRegression regression(data, true);
    OoSumSquares residual(kMissingValue, 0);
    regression.Compute(OoSumSquares(1.0, n - 1), false, residual);
    benchmark::DoNotOptimize(data->terms.back()->ss.ss);
  }
}
BENCHMARK(BM_AdjustedSumsOfSquaresOfATwoLevelFactorial)->Arg(10)->Arg(12)->Unit(benchmark::kMillisecond);

// The factorization of the 2^12 model of main effects and two-factor
// interactions (4,096 x 79) with its response. Arg 0: every iteration's
// response differs in one value, so each is factored; arg 1: the same input
// each time, whose factored state is taken over from the kept one. The goal:
// taking it over costs at most a fifth of factoring.
void BM_FactorTwoLevelModelAgain(benchmark::State& state) {
  const bool same = state.range(0) == 1;
  TwoLevelFit fit = TwoLevelMainEffectsAndInteractions(12);
  const OoColumnIndexedMatrix x(fit.x);
  OoHouseDecomposition(x, fit.y).Factor();
  for (auto _ : state) {
    if (!same) fit.y[0] += 1.0;
    OoHouseDecomposition d(x, fit.y);
    d.Factor();
    benchmark::DoNotOptimize(d.GetFactoredCount());
  }
}
BENCHMARK(BM_FactorTwoLevelModelAgain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
