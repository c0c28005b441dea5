// Design ids over 10,000 runs of 10 factors (each row looked up among the rows
// before it: quadratic in the runs) and the randomization of 100,000 runs.
#include "design/steps/DesignRandomization.h"
#include "design/object/OoDesign.h"
#include "numerics/ThreadRng.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kFactors = 10;

// Runs at random two-level points with a few replicates among them.
void FillDesign(OoDesign& d, int runs) {
  d.SetRunCount(runs);
  d.SetSize(kFactors, 1);
  SeedThreadRng(17);
  for (int r = 0; r < runs; ++r) {
    d.GetRun(r).runOrder = r;
    for (int i = 0; i < kFactors; ++i)
      (*d.GetFactor(i))[static_cast<std::size_t>(r)] = RandomUniform01(1.0) < 0.5 ? -1.0 : 1.0;
  }
}

void BM_AssignDesignIds(benchmark::State& state) {
  OoDesign d;
  FillDesign(d, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    AssignDesignIds(d);
    benchmark::DoNotOptimize(d.GetRuns().back().designId);
  }
}
BENCHMARK(BM_AssignDesignIds)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RandomizeRuns(benchmark::State& state) {
  OoDesign d;
  FillDesign(d, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    RandomizeRuns(d, -1, 3);
    benchmark::DoNotOptimize(d.GetRuns().front().runOrder);
  }
}
BENCHMARK(BM_RandomizeRuns)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
