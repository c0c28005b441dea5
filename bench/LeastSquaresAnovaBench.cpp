// The least-squares ANOVA of a response: the quadratic in four factors (15
// terms) fitted to 50 runs at random points of the cube, with its sums of
// squares, fit statistics and equations; and the effects list and ANOVA of
// large unreplicated two-level factorials.
#include "analysis/response/AnovaResults.h"
#include "analysis/response/OoAnalysisData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoResponse.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoCompModelStdError.h"
#include "model/functions/OoUserModel.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "numerics/ThreadRng.h"
#include "foundation/runtime/RunWithProgress.h"
#include "FactorialStudy.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

namespace {

constexpr int kFactors = 4;
constexpr int kRuns = 50;

// Runs at random points of [-1, 1]^4; the response a quadratic in them on a
// large offset, with noise.
void FillDesign(OoDesign& d) {
  d.studyType = kStudyResponseSurface;
  d.SetSize(kFactors, 1);
  d.SetRunCount(kRuns);
  for (int i = 0; i < kFactors; ++i) d.GetFactor(i)->SetRange(-1.0, 1.0, kFactorNumeric);
  SeedThreadRng(29);
  for (int r = 0; r < kRuns; ++r) {
    double y = 1000.0 + RandomUniform01(1.0);
    for (int i = 0; i < kFactors; ++i) {
      const double x = 2.0 * RandomUniform01(1.0) - 1.0;
      (*d.GetFactor(i))[static_cast<std::size_t>(r)] = x;
      y += (i + 1) * x + 0.5 * x * x;
    }
    (*d.GetResponse(0))[static_cast<std::size_t>(r)] = y;
  }
  d.SetBlockCount(1);
  OoResponse& response = *d.GetResponse(0);
  response.SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindPolynomial, -1));
  response.SetModel(OoUserModel("Intercept A B C D AB AC AD BC BD CD A^2 B^2 C^2 D^2"));
  d.PrepareAllAnalyses();
}

void BM_LeastSquaresAnovaOfAQuadratic(benchmark::State& state) {
  OoDesign d;
  FillDesign(d);
  OoAnalysisData analysis(&d, 0);
  for (auto _ : state) {
    analysis.AnalyzeLeastSquares(true);
    benchmark::DoNotOptimize(analysis.GetAnovaResults()->residual.ss);
  }
}
BENCHMARK(BM_LeastSquaresAnovaOfAQuadratic)->Unit(benchmark::kMicrosecond);

// Unreplicated two-level full factorials of 2^10 and 2^12 runs analysed as a
// factorial study (bench/FactorialStudy.h): the effects list of every term of
// the design family, then the least-squares ANOVA of main effects and
// two-factor interactions. Arg: the factor count.
void BM_FactorialEffectsAndAnova(benchmark::State& state) {
  const int factors = static_cast<int>(state.range(0));
  OoDesign d;
  bench::FillFactorial(d, factors);
  const OoUserModel model(bench::TwoFactorInteractionModel(factors));
  OoAnalysisData analysis(&d, 0);
  for (auto _ : state) {
    analysis.ComputeEffects(model);
    analysis.SetUserModel(model);
    analysis.AnalyzeLeastSquares(true);
    benchmark::DoNotOptimize(analysis.GetAnovaResults()->residual.ss);
  }
}
BENCHMARK(BM_FactorialEffectsAndAnova)->Arg(10)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(1);

// The standard errors of the predicted mean at every run of the analysed
// 2^12 factorial and their range, as the optimization's criteria take them
// after each analysis: the model rows, then one product of a row with the
// inverse factor a run (6.0 ms on one core). One product of all the rows at
// once moves the last bit of about half the errors, and their range becomes
// the stored limits of a goal, so the rows stay one at a time.
void BM_FactorialStdErrorRangeOverRuns(benchmark::State& state) {
  constexpr int kFactors = 12;
  OoDesign d;
  bench::FillFactorial(d, kFactors);
  const OoUserModel model(bench::TwoFactorInteractionModel(kFactors));
  OoAnalysisData analysis(&d, 0);
  analysis.SetUserModel(model);
  analysis.AnalyzeLeastSquares(true);
  const auto& se = d.GetResponse(0)->GetStdErrorModel();
  if (!se || !se->IsValid()) {
    state.SkipWithError("the analysis left no standard-error model");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(d.GetCompModelRangeOverRuns(*se).high);
}
BENCHMARK(BM_FactorialStdErrorRangeOverRuns)->Unit(benchmark::kMillisecond);

// The script's analysis of the start-up benchmark's 50-run quadratic
// (bench/startup/analysis50.xml) in the process: the transformation set
// again, the fit summary, then the analysis of the full quadratic. Its jobs
// run on the calling thread, as the headless program runs them, so that the
// CPU time is the whole analysis's.
void BM_ScriptAnalysisOf50RunQuadratic(benchmark::State& state) {
  OoDesign d;
  if (!ReadXmlDocumentFile(d, OoFileName(std::string(VQ10_STARTUP_DATA) + "/analysis50.vqpx"))) {
    state.SkipWithError("cannot read analysis50.vqpx");
    return;
  }
  const OoUserModel model("Intercept A B C D AB AC AD BC BD CD A^2 B^2 C^2 D^2");
  d.GetResponse(0)->SetModel(model);
  d.PrepareAllAnalyses();
  OoAnalysisData analysis(&d, 0);
  SetJobsRunInline(true);
  for (auto _ : state) {
    analysis.SetTransform(analysis.GetTransform());
    analysis.LoadSelectionSettings();
    analysis.ComputeFitSummary();
    analysis.SetUserModel(model);
    analysis.Analyze(true);
    benchmark::DoNotOptimize(analysis.GetAnovaResults()->residual.ss);
  }
  SetJobsRunInline(false);
}
BENCHMARK(BM_ScriptAnalysisOf50RunQuadratic)->Unit(benchmark::kMicrosecond);

}  // namespace
