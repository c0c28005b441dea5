// One optimal build of a new design: 6 numeric factors, the full quadratic
// model (28 columns), 40 runs, the default 20 trials shared between
// coordinate exchange and point exchange over the program's candidates under
// D, from the candidate computation to the written runs; the same in two
// blocks.
//
// The I-optimal build of the full quadratic in 13 numeric factors (105
// columns), 115 runs, "Best", over the 868,405 candidates of every kind that
// the I criterion switches on; its search on one worker and on all (the
// argument; 0 is the default count). Goal: under 120 s on all cores, peak
// memory under 2 GB (a counter in MiB: the process's, so run one case
// alone with --benchmark_filter).
#include "builders/driver/OoDesignBuilder.h"
#include "builders/driver/RunOptimalBuild.h"
#include "design/object/OoDesign.h"
#include "model/terms/ModelGeneration.h"
#include "model/functions/OoUserModel.h"
#include "numerics/ThreadRng.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "optimal/criteria/OoOptimalityCriterion.h"
#include "preferences/groups/OoMathPrefs.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <vector>

namespace {

constexpr int kFactors = 6;
constexpr int kRuns = 40;

// The build in the given number of blocks.
void BuildQuadratic6(benchmark::State& state, int blocks) {
  SeedThreadRng(2100);
  OoUserModel model = BuildStandardModel(1, 2, kFactors);
  for (auto _ : state) {
    OoDesign design;
    design.SetSize(kFactors, 1);
    design.SetBlockCount(blocks);
    for (int i = 0; i < kFactors; ++i) design.GetFactor(i)->SetRange(-1.0, 1.0, kFactorNumeric);
    design.SetUserModel(model);
    std::vector<OoFactorInfo> factors;
    design.GetFactorInfos(factors, false);
    OoCandidateCounts counts;
    counts.optimalityCriterion = kCriterionD;
    AlgCandidateData set(factors, &counts, 3, &design, false);
    set.SetModel(&model);
    set.ComputeModelPoints(true);
    counts.modelPoints = kRuns - counts.requiredModelPoints;
    OoDesignBuilder builder;
    benchmark::DoNotOptimize(RunOptimalBuild(builder, design, set, 3));
  }
}

void BM_OptimalBuildQuadratic6(benchmark::State& state) { BuildQuadratic6(state, 1); }
// The same in two blocks: the block entry stands before the model's columns
// of every row.
void BM_OptimalBuildQuadratic6InTwoBlocks(benchmark::State& state) { BuildQuadratic6(state, 2); }

BENCHMARK(BM_OptimalBuildQuadratic6)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OptimalBuildQuadratic6InTwoBlocks)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IOptimalBuildQuadratic13(benchmark::State& state) {
  constexpr int kBigFactors = 13;
  constexpr int kBigRuns = 115;
  const OoValue threads = GetMathPrefs().GetValue(OoMathPrefs::kOptimalThreads);
  if (state.range(0) > 0)
    GetMathPrefs().SetValue(OoMathPrefs::kOptimalThreads, OoValue(static_cast<int>(state.range(0))));
  SeedThreadRng(2100);
  OoUserModel model = BuildStandardModel(1, 2, kBigFactors);
  std::size_t candidates = 0;
  for (auto _ : state) {
    OoDesign design;
    design.SetSize(kBigFactors, 1);
    design.SetBlockCount(1);
    for (int i = 0; i < kBigFactors; ++i) design.GetFactor(i)->SetRange(-1.0, 1.0, kFactorNumeric);
    design.SetUserModel(model);
    std::vector<OoFactorInfo> factors;
    design.GetFactorInfos(factors, false);
    OoCandidateCounts counts;
    counts.optimalityCriterion = kCriterionI;
    AlgCandidateData set(factors, &counts, 3, &design, false);
    // "No" to switching to coordinate exchange: "Best" stays.
    set.chosenAlgorithm = kAlgorithmBest;
    set.RefreshChoices();
    set.SetModel(&model);
    set.ComputeModelPoints(true);
    counts.modelPoints = kBigRuns - counts.requiredModelPoints;
    OoDesignBuilder builder;
    benchmark::DoNotOptimize(RunOptimalBuild(builder, design, set, 3));
    candidates = set.GetPointCount();
    if (design.GetRunCount() != kBigRuns) state.SkipWithError("the build wrote another number of runs");
  }
  GetMathPrefs().SetValue(OoMathPrefs::kOptimalThreads, threads);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["candidates"] = static_cast<double>(candidates);
  state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_IOptimalBuildQuadratic13)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
