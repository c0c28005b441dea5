// The design evaluation of a factorial study of 21 two-level categoric
// factors in 237 runs (levels drawn from a seeded generator, which gives the
// 232 columns of the two-factor-interaction model full rank), with the
// fraction of design space at its default 100,000 points: the evaluation as
// Evaluation > Results runs it, on one worker and on every core; then the
// evaluation report of the evaluated study written whole, as the results
// page and ExportEvaluation write it. The level
// combinations of that study number 2^21; the evaluation walks only a bounded
// set of them. Last, the numerical optimization of that study with its
// response fitted to the two-factor-interaction model (seeded coefficients),
// the response maximised, as the optimization's results page starts it.
#include "analysis/evaluation/OoEvaluationData.h"
#include "analysis/evaluation/OoEvaluationResults.h"
#include "design/object/OoDesign.h"
#include "factors/response/OoResponse.h"
#include "model/functions/OoCompModel.h"
#include "model/space/OoModelSpace.h"
#include "optimization/OoOptiGoal.h"
#include "optimization/OoOptimization.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/vocabulary/DesignTypes.h"
#include "foundation/export/OoStringExportStream.h"
#include "foundation/values/OoRect.h"
#include "foundation/values/OoValue.h"
#include "model/functions/OoUserModel.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/terms/ModelCodes.h"
#include "model/terms/ModelGeneration.h"
#include "numerics/ThreadRng.h"
#include "preferences/groups/OoMathPrefs.h"
#include "reports/evaluation/OoEvaluationReport.h"

#include "MaximizedRandomFit.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kFactors = 21;
constexpr int kRuns = 237;

void FillCategoricStudy(OoDesign& d) {
  d.studyType = kStudyFactorial;
  d.designType = kDesignOptimal;
  d.SetSize(kFactors, 1);
  d.SetRunCount(kRuns);
  for (int i = 0; i < kFactors; ++i) d.GetFactor(i)->MakeCategoric(2, true);
  SeedThreadRng(309);
  for (int r = 0; r < kRuns; ++r)
    for (int i = 0; i < kFactors; ++i)
      (*d.GetFactor(i))[static_cast<std::size_t>(r)] = RandomUniform01(1.0) > 0.5 ? 1.0 : 0.0;
  d.SetBlockCount(1);
  const OoUserModel model = BuildStandardModel(0, 2, kFactors);
  std::shared_ptr<OoAnalysisTraits> traits = d.MakeAnalysisTraits(kModelKindFactorial, -1);
  traits->SetDesignModel(model);
  d.SetAnalysisTraits(traits);
  d.SetUserModel(model);
}

// The math preference set for the length of one benchmark.
class ThreadsScope {
 public:
  explicit ThreadsScope(int threads) : m_saved(GetMathPrefs().GetValue(OoMathPrefs::kOptimalThreads)) {
    GetMathPrefs().SetValue(OoMathPrefs::kOptimalThreads, OoValue(threads));
  }
  ~ThreadsScope() { GetMathPrefs().SetValue(OoMathPrefs::kOptimalThreads, m_saved); }

 private:
  OoValue m_saved;
};

void EvaluateCategoricStudy(benchmark::State& state, int threads) {
  const ThreadsScope scope(threads);
  OoDesign design;
  FillCategoricStudy(design);
  for (auto _ : state) {
    OoEvaluationData setup(&design, *design.GetAnalysisTraits());
    benchmark::DoNotOptimize(setup.EvaluateDesign());
  }
}

// One worker for the fraction of design space, and every core.
void BM_EvaluateCategoric21OneWorker(benchmark::State& state) { EvaluateCategoricStudy(state, 1); }
void BM_EvaluateCategoric21AllCores(benchmark::State& state) { EvaluateCategoricStudy(state, 2147483647); }

void BM_EvaluationReportCategoric21(benchmark::State& state) {
  OoDesign design;
  FillCategoricStudy(design);
  OoEvaluationData setup(&design, *design.GetAnalysisTraits());
  setup.EvaluateDesign();
  for (auto _ : state) {
    const std::unique_ptr<OoEvaluationReport> report(CreateEvaluationReport(setup.GetResults().get()));
    OoStringExportStream stream;
    report->Write(stream, OoRect{0, 0, 2147483647, 2147483647});
    state.counters["characters"] = static_cast<double>(stream.GetText().size());
    if (std::getenv("SHOW") != nullptr) std::fputs(stream.GetText().c_str(), stdout);
  }
}

void BM_NumericalOptimizationCategoric21(benchmark::State& state) {
  OoDesign design;
  FillCategoricStudy(design);
  SeedThreadRng(21);
  for (int r = 0; r < kRuns; ++r) (*design.GetResponse(0))[static_cast<std::size_t>(r)] = 10.0 * RandomUniform01(1.0);
  design.PrepareAllAnalyses();
  const OoModelSpace space(&design);
  const OoUserModel model = BuildStandardModel(0, 2, kFactors);
  OoOptimization& optimization = bench::MaximizeARandomFit(design, space, model);
  for (auto _ : state) {
    optimization.ClearSolutions();
    optimization.SearchOptimum();
    state.counters["combinations"] = optimization.GetCombinationCount();
    state.counters["solutions"] = optimization.GetSolutionCount();
  }
}

BENCHMARK(BM_EvaluationReportCategoric21)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_EvaluateCategoric21OneWorker)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_EvaluateCategoric21AllCores)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_NumericalOptimizationCategoric21)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
