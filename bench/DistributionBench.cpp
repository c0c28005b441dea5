// Distribution functions that the analysis and power code call in loops.
#include "numerics/DistributionFunctions.h"
#include "numerics/FitStatistics.h"

#include <benchmark/benchmark.h>

#include <cmath>

static void BM_NormalDistribution(benchmark::State& state) {
  double x = -4.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NormalDistribution(x));
    x = x > 4.0 ? -4.0 : x + 0.001;
  }
}
BENCHMARK(BM_NormalDistribution);

static void BM_InverseNormal(benchmark::State& state) {
  double p = 0.001;
  for (auto _ : state) {
    benchmark::DoNotOptimize(InverseNormal(p));
    p = p > 0.999 ? 0.001 : p + 0.0001;
  }
}
BENCHMARK(BM_InverseNormal);

// The critical F of a power computation by root search.
static void BM_InverseTail(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(InverseTail(3, static_cast<int>(state.range(0)), 0.05));
}
BENCHMARK(BM_InverseTail)->Arg(5)->Arg(50);

// Power: the noncentral upper tail at the critical F.
static void BM_NoncentralFUpperTail(benchmark::State& state) {
  const double lambda = static_cast<double>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(NoncentralFUpperTail(2.9, 3, 20, lambda));
}
BENCHMARK(BM_NoncentralFUpperTail)->Arg(4)->Arg(100);

static void BM_ShapiroWilk(benchmark::State& state) {
  OoFloatArray x;
  const int n = static_cast<int>(state.range(0));
  for (int i = 1; i <= n; ++i) x.push_back(std::exp(InverseNormal((i - 0.5) / n) * 0.3));
  OoFloatArray a;
  for (auto _ : state) {
    double W = 0.0, pw = 0.0;
    benchmark::DoNotOptimize(ShapiroWilkW(false, x, a, W, pw));
  }
}
BENCHMARK(BM_ShapiroWilk)->Arg(20)->Arg(1000);
