// The canned design catalogue: loading the largest row ("MRV_F50", 1276 runs
// of 50 factors) and reading every cell of it, as a builder copies it run by
// run into a new design.
#include "design/catalogues/OoCannedDesign.h"

#include <benchmark/benchmark.h>

static void BM_CannedDesignLoad(benchmark::State& state) {
  OoCannedDesign design;
  for (auto _ : state) {
    benchmark::DoNotOptimize(design.Load("MRV_F50"));
    benchmark::DoNotOptimize(design.matrix.data());
  }
}
BENCHMARK(BM_CannedDesignLoad);

static void BM_CannedDesignValueSweep(benchmark::State& state) {
  OoCannedDesign design;
  design.Load("MRV_F50");
  for (auto _ : state) {
    double sum = 0.0;
    for (int r = 0; r < design.runs; ++r)
      for (int f = 0; f < design.factors; ++f) sum += design.GetValue(f, r);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * design.runs * design.factors);
}
BENCHMARK(BM_CannedDesignValueSweep);
