// Speed of the dense matrix layer at the sizes the program meets: 50 (a model
// matrix's cross product, a typical design) and 500 (large candidate sets).
#include "numerics/OoMatrix.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

namespace {

// A diagonally dominant n x n matrix (well conditioned), the same on every run.
OoMatrix MakeMatrix(std::uint64_t n) {
  std::mt19937_64 rng(2100);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  OoMatrix m(n, n);
  for (double& v : m) v = uniform(rng);
  for (std::uint64_t i = 0; i < n; ++i) m.Set(i, i, m.Get(i, i) + static_cast<double>(n));
  return m;
}

void BM_MatrixInvert(benchmark::State& state) {
  const OoMatrix source = MakeMatrix(static_cast<std::uint64_t>(state.range(0)));
  OoMatrix work(source);
  for (auto _ : state) {
    work.Assign(source);  // keeps the cached workspace size, as repeated callers do
    work.Invert();
    benchmark::DoNotOptimize(work.data());
  }
}
BENCHMARK(BM_MatrixInvert)->Arg(50)->Arg(500);

void BM_MatrixSolve(benchmark::State& state) {
  const std::uint64_t n = static_cast<std::uint64_t>(state.range(0));
  const OoMatrix a = MakeMatrix(n);
  const OoVector b(n, 1.0);
  for (auto _ : state) {
    OoVector x = OoMatrix::Solve(a, b, state.range(1) != 0);
    benchmark::DoNotOptimize(x.data());
  }
}
BENCHMARK(BM_MatrixSolve)->ArgsProduct({{50, 500}, {0, 1}})->ArgNames({"n", "check"});

void BM_MatrixCrossProduct(benchmark::State& state) {
  // A model matrix shape: 2n runs of n columns, X'X.
  const std::uint64_t n = static_cast<std::uint64_t>(state.range(0));
  OoMatrix x = MakeMatrix(n);
  x.AppendRows(MakeMatrix(n));
  for (auto _ : state) {
    OoMatrix xtx = x.CrossProduct(true);
    benchmark::DoNotOptimize(xtx.data());
  }
}
BENCHMARK(BM_MatrixCrossProduct)->Arg(50)->Arg(500);

}  // namespace
