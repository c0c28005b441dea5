// Trial fits of the term selectors: one term dropped from a factored model and
// put back. The refactoring starts at the term's first column, so the last
// term costs a small fraction of the first.
#include "analysis/regression/OoHouseTermDecomposition.h"
#include "analysis/regression/OoRegressionTerm.h"
#include "model/terms/OoModelTerm.h"

#include <benchmark/benchmark.h>

#include <memory>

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

}  // namespace
