// The numerical optimization of a large response-surface study: 13 numeric
// factors over -1 .. 1 in 115 runs (levels from a seeded generator), the
// response fitted to the full quadratic model (105 terms, seeded
// coefficients) and maximised, as the optimization's results page starts it;
// then with the default number of starts and with ten times as many.
#include "design/object/OoDesign.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "factors/vocabulary/DesignTypes.h"
#include "foundation/values/OoValue.h"
#include "model/functions/OoCompModel.h"
#include "model/functions/OoUserModel.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/ModelCodes.h"
#include "model/terms/ModelGeneration.h"
#include "numerics/ThreadRng.h"
#include "optimization/OoOptiGoal.h"
#include "optimization/OoOptimization.h"
#include "preferences/groups/OoMathPrefs.h"

#include "MaximizedRandomFit.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kFactors = 13;
constexpr int kRuns = 115;

void SearchQuadraticStudy(benchmark::State& state) {
  const OoValue savedCycles = GetMathPrefs().GetValue(OoMathPrefs::kOptiCycleCount);
  GetMathPrefs().SetValue(OoMathPrefs::kOptiCycleCount,
                          OoValue(static_cast<int>(state.range(0)) * OoMathPrefs::GetOptiCycleCount()));
  OoDesign design;
  design.studyType = kStudyResponseSurface;
  design.designType = kDesignOptimal;
  design.SetSize(kFactors, 1);
  design.SetRunCount(kRuns);
  for (int i = 0; i < kFactors; ++i) design.GetFactor(i)->SetRange(-1.0, 1.0, kFactorNumeric);
  SeedThreadRng(13);
  for (int r = 0; r < kRuns; ++r) {
    for (int i = 0; i < kFactors; ++i)
      (*design.GetFactor(i))[static_cast<std::size_t>(r)] = 2.0 * RandomUniform01(1.0) - 1.0;
    (*design.GetResponse(0))[static_cast<std::size_t>(r)] = 10.0 * RandomUniform01(1.0);
  }
  design.SetBlockCount(1);
  const OoUserModel model = BuildStandardModel(1, 2, kFactors);
  std::shared_ptr<OoAnalysisTraits> traits = design.MakeAnalysisTraits(kModelKindPolynomial, -1);
  traits->SetDesignModel(model);
  design.SetAnalysisTraits(traits);
  design.SetUserModel(model);
  design.PrepareAllAnalyses();
  const OoModelSpace space(&design);
  OoOptimization& optimization = bench::MaximizeARandomFit(design, space, model);
  for (auto _ : state) {
    optimization.ClearSolutions();
    optimization.SearchOptimum();
    state.counters["solutions"] = optimization.GetSolutionCount();
  }
  GetMathPrefs().SetValue(OoMathPrefs::kOptiCycleCount, savedCycles);
}

void BM_NumericalOptimizationQuadratic13(benchmark::State& state) { SearchQuadraticStudy(state); }
BENCHMARK(BM_NumericalOptimizationQuadratic13)
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
