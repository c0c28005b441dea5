// The leverages of a 4,096-run fit of 79 model columns (the 2^12
// factorial's main effects and two-factor interactions), from R inverse and
// the model matrix, as the least-squares fit and the refit on actual values
// each take them.
#include "analysis/regression/Leverage.h"
#include "analysis/regression/OoHouseDecomposition.h"
#include "numerics/OoMatrix.h"

#include <benchmark/benchmark.h>

#include <armadillo>

namespace {

void BM_LeverageOf4096Runs(benchmark::State& state) {
  arma::arma_rng::set_seed(12);
  arma::mat x = arma::randu<arma::mat>(4096, 79);
  x.col(0).ones();
  const OoColumnIndexedMatrix columns(x);
  const arma::mat rInverse = OoHouseDecomposition(columns).GetRInverse();
  const OoMatrix matrix = columns.ToMatrix();
  for (auto _ : state) benchmark::DoNotOptimize(BuildLeverageData(rInverse, matrix, false));
}

}  // namespace

BENCHMARK(BM_LeverageOf4096Runs)->Unit(benchmark::kMillisecond);
