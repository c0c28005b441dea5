// The analyses of the 21-factor categoric study of the optimal factorial
// build (21 two-level categoric factors, 237 runs, the 232 terms of the
// two-factor-interaction model), its response a few main effects on noise:
// each step a window's report or graph of that study starts, timed alone.
// The effects (the view's first visit, with the response's model and with no
// model chosen yet: 1,562 rows, the three-factor interactions tried one at a
// time for the 5 residual degrees of freedom), the ANOVA, the fit summary and
// the case diagnostics; the evaluation is in CategoricEvaluationBench.cpp.
// Goal: each under a second. Peak memory (the process's, so run one case
// alone: --benchmark_filter) is a counter in MiB. None of them runs on more
// than the calling thread but the fit summary.
//
// Before the selection's trial fits stopped keeping their factorizations
// (each trial copied the 237 x 1,563 working matrix twice into the kept
// one, which the next trial threw away), before the zero-column test of a
// reflection took the plain sum of squares first and before an alias's name
// was made once: the effects 10.96 to 12.08 s, 77 to 84 MB peak; after:
// 0.39 to 0.46 s, 72 to 80 MB (runs interleaved, load 4 to 14 on 16 cores).
// ANOVA 14 to 19 ms, fit summary 7 to 8 ms, diagnostics 2.4 to 3.2 ms,
// before and after. In the window (Xvfb) the Effects node of this study
// took 12.1 s before, 0.48 to 0.54 s after; its ANOVA 60 ms, diagnostics
// 23 ms, model graphs 0.19 s.
#include "analysis/effects/OoEffects.h"
#include "analysis/response/AnovaResults.h"
#include "analysis/response/FillCaseDiagnostics.h"
#include "analysis/response/OoAnalysisData.h"
#include "analysis/response/OoCaseDiagnostics.h"
#include "design/object/OoDesign.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "factors/vocabulary/DesignTypes.h"
#include "model/functions/OoUserModel.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/terms/ModelCodes.h"
#include "model/terms/ModelGeneration.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <random>

namespace {

constexpr int kFactors = 21;
constexpr int kRuns = 237;

double PeakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Levels from a seeded generator (full rank for the 232 columns); the
// response 50 plus 2 at the high level of every fourth factor, and noise.
void FillStudy(OoDesign& d) {
  d.studyType = kStudyFactorial;
  d.designType = kDesignOptimal;
  d.SetSize(kFactors, 1);
  d.SetRunCount(kRuns);
  for (int i = 0; i < kFactors; ++i) d.GetFactor(i)->MakeCategoric(2, true);
  std::mt19937 generator(309);
  for (int r = 0; r < kRuns; ++r) {
    double value = 50.0 + static_cast<double>(generator() % 1000) / 1000.0;
    for (int i = 0; i < kFactors; ++i) {
      const double level = static_cast<double>(generator() % 2);
      (*d.GetFactor(i))[static_cast<std::size_t>(r)] = level;
      if (i % 4 == 0) value += 2.0 * level;
    }
    (*d.GetResponse(0))[static_cast<std::size_t>(r)] = value;
  }
  d.SetBlockCount(1);
  const OoUserModel model = BuildStandardModel(0, 2, kFactors);
  d.SetAnalysisTraits(d.MakeAnalysisTraits(kModelKindFactorial, -1));
  d.SetUserModel(model);
  OoResponse& response = *d.GetResponse(0);
  response.curvature = false;
  response.SetAnalysisTraits(*d.GetAnalysisTraits());
  response.SetModel(model);
  d.PrepareAllAnalyses();
}

}  // namespace

// Arg 1: the effects of the response's 232-term model; 0: of no model (the
// effects view's first visit before any pick).
static void BM_EffectsCategoric21(benchmark::State& state) {
  OoDesign design;
  FillStudy(design);
  OoAnalysisData analysis(&design, 0);
  const OoUserModel model = state.range(0) != 0 ? BuildStandardModel(0, 2, kFactors) : OoUserModel();
  for (auto _ : state) benchmark::DoNotOptimize(analysis.ComputeEffects(model).GetTermCount());
  state.counters["rows"] = static_cast<double>(analysis.GetEffects()->GetTable().size());
  state.counters["peak_MiB"] = PeakMiB();
}
BENCHMARK(BM_EffectsCategoric21)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

static void BM_AnovaCategoric21(benchmark::State& state) {
  OoDesign design;
  FillStudy(design);
  OoAnalysisData analysis(&design, 0);
  analysis.SetUserModel(BuildStandardModel(0, 2, kFactors));
  for (auto _ : state) {
    analysis.AnalyzeLeastSquares(true);
    benchmark::DoNotOptimize(analysis.GetAnovaResults()->residual.ss);
  }
  state.counters["peak_MiB"] = PeakMiB();
}
BENCHMARK(BM_AnovaCategoric21)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

static void BM_FitSummaryCategoric21(benchmark::State& state) {
  OoDesign design;
  FillStudy(design);
  OoAnalysisData analysis(&design, 0);
  for (auto _ : state) benchmark::DoNotOptimize(analysis.ComputeFitSummary());
  state.counters["peak_MiB"] = PeakMiB();
}
BENCHMARK(BM_FitSummaryCategoric21)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

static void BM_DiagnosticsCategoric21(benchmark::State& state) {
  OoDesign design;
  FillStudy(design);
  OoAnalysisData analysis(&design, 0);
  analysis.SetUserModel(BuildStandardModel(0, 2, kFactors));
  analysis.AnalyzeLeastSquares(true);
  for (auto _ : state) {
    analysis.SetCaseDiagnostics(false, nullptr);
    analysis.SetCaseDiagnostics(true, nullptr);
    FillCaseDiagnostics(analysis);
    benchmark::DoNotOptimize(analysis.HasDiagnostics());
  }
  state.counters["peak_MiB"] = PeakMiB();
}
BENCHMARK(BM_DiagnosticsCategoric21)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
