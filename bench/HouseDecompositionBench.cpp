// Trial fits of the term selectors: one term dropped from a factored model and
// put back. The refactoring starts at the term's first column, so the last
// term costs a small fraction of the first. And the adjusted sums of squares
// of every term of main effects and two-factor interactions over 2^10 and
// 2^12 unreplicated two-level runs, measured on the triangular factor.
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

// Arg: the factor count k; columns: intercept, the k main effects and the
// k (k - 1) / 2 two-factor interactions, each its own term, scaled to unit
// length.
void BM_AdjustedSumsOfSquaresOfATwoLevelFactorial(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  const arma::uword n = arma::uword{1} << k;
  std::vector<arma::uword> masks{0};
  for (int i = 0; i < k; ++i) masks.push_back(arma::uword{1} << i);
  for (int i = 0; i < k; ++i)
    for (int j = i + 1; j < k; ++j) masks.push_back((arma::uword{1} << i) | (arma::uword{1} << j));
  arma::mat x(n, masks.size());
  for (arma::uword r = 0; r < n; ++r)
    for (arma::uword c = 0; c < masks.size(); ++c)
      x(r, c) = (__builtin_popcountll(r & masks[c]) % 2 == 0 ? 1.0 : -1.0) / std::sqrt(static_cast<double>(n));
  arma::arma_rng::set_seed(13);
  const arma::vec noise(n, arma::fill::randn);
  OoFloatArray y;
  for (arma::uword r = 0; r < n; ++r) y.push_back(50.0 + 2.0 * x(r, 1) * std::sqrt(static_cast<double>(n)) + noise[r]);
  auto data = std::make_shared<OoXRegressData>(&y);
  data->X = OoColumnIndexedMatrix(x);
  data->terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm::OfKind(kTermIntercept), 0, 1));
  for (arma::uword c = 1; c < masks.size(); ++c)
    data->terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm("A"), static_cast<std::int64_t>(c), 1));
  for (auto _ : state) {
    OoPartialSSRegression regression(data, true);
    OoSumSquares residual(kMissingValue, 0);
    regression.Compute(OoSumSquares(1.0, static_cast<std::int32_t>(n) - 1), false, residual);
    benchmark::DoNotOptimize(data->terms.back()->ss.ss);
  }
}
BENCHMARK(BM_AdjustedSumsOfSquaresOfATwoLevelFactorial)->Arg(10)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace
