// One optimal build of a new design: 6 numeric factors, the full quadratic
// model (28 columns), 40 runs, the default 20 trials shared between
// coordinate exchange and point exchange over the program's candidates under
// D, from the candidate computation to the written runs; the same in two
// blocks.
#include "builders/driver/OoDesignBuilder.h"
#include "builders/driver/RunOptimalBuild.h"
#include "design/object/OoDesign.h"
#include "model/terms/ModelGeneration.h"
#include "model/functions/OoUserModel.h"
#include "numerics/ThreadRng.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "optimal/criteria/OoOptimalityCriterion.h"

#include <benchmark/benchmark.h>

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

}  // namespace
