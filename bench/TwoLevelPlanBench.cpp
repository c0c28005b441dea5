// Runs and design model of the largest regular fraction the two-level
// builder makes: 21 factors on 15 base factors, 3 replicates (98304 runs).
#include "builders/plans/OoTwoLevelPlan.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "model/functions/OoUserModel.h"

#include <benchmark/benchmark.h>

namespace {

// 15 base factors give 2^15 = 32768 runs, and 3 replicates make 98304; the other six factors add
// columns but no runs.
constexpr int kFactors = 21;
constexpr int kBaseFactors = 15;
constexpr int kReplicates = 3;

}  // namespace

static void BM_TwoLevelPlanBuildMatrix(benchmark::State& state) {
  OoTwoLevelPlan plan(kFactors, kBaseFactors, kReplicates, 1);
  for (auto _ : state) {
    // The same plan is rebuilt in every pass, so construction of the plan object is not timed.
    plan.BuildMatrix();
    benchmark::DoNotOptimize(plan.GetDesignIds().data());
  }
  state.counters["runs"] = plan.GetRunCount();
}
BENCHMARK(BM_TwoLevelPlanBuildMatrix)->Unit(benchmark::kMillisecond);

static void BM_TwoLevelPlanBuildDesignModel(benchmark::State& state) {
  OoTwoLevelPlan plan(kFactors, kBaseFactors, kReplicates, 1);
  // Built once ahead of the loop, which leaves only the model to be timed.
  plan.BuildMatrix();
  OoDesign design(kStudyFactorial, kFactors);
  int terms = 0;
  for (auto _ : state) {
    const std::optional<OoUserModel> model = plan.BuildDesignModel(design, 0);
    // A plan that yields no model counts as 0 terms.
    terms = model ? model->GetTermCount() : 0;
    benchmark::DoNotOptimize(terms);
  }
  state.counters["terms"] = terms;
}
BENCHMARK(BM_TwoLevelPlanBuildDesignModel)->Unit(benchmark::kMillisecond);
