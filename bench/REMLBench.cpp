// The profiled deviance of a split-plot fit: one evaluation per step of the
// variance-component search, by the diagonal shortcut and by the full
// factorization.
#include "analysis/mixed/OoREML.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// 64 whole plots of 4 runs and 12 model columns.
OoREML SplitPlotContext() {
  constexpr arma::uword kPlots = 64;
  constexpr arma::uword kRuns = 4 * kPlots;
  arma::arma_rng::set_seed(1);
  arma::mat Z(kRuns, kPlots, arma::fill::zeros);
  for (arma::uword r = 0; r < kRuns; ++r) Z(r, r / 4) = 1.0;
  auto X = std::make_shared<arma::mat>(kRuns, 12, arma::fill::randu);
  X->col(0).ones();
  const arma::vec y(kRuns, arma::fill::randn);
  OoREML reml;
  reml.Initialize(X, Z, y, std::vector<std::int32_t>{static_cast<std::int32_t>(kPlots), 0});
  return reml;
}

}  // namespace

static void BM_REMLDeviance(benchmark::State& state) {
  OoREML reml = SplitPlotContext();
  const bool full = state.range(0) != 0;
  const arma::vec theta = {0.8};
  for (auto _ : state) benchmark::DoNotOptimize(reml.Deviance(theta, full));
}
BENCHMARK(BM_REMLDeviance)->Arg(0)->Arg(1);
