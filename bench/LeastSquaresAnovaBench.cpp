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
#include "model/functions/OoUserModel.h"
#include "numerics/ThreadRng.h"

#include <benchmark/benchmark.h>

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
// factorial study: the effects list of every term of the design family, then
// the least-squares ANOVA of main effects and two-factor interactions. The
// response is a few effects on a simulated noise. Arg: the factor count.
std::string TwoFactorInteractionModel(int factors) {
  std::string model = "Intercept";
  for (int i = 0; i < factors; ++i) model += std::string(" ") + static_cast<char>('A' + i);
  for (int i = 0; i < factors; ++i)
    for (int j = i + 1; j < factors; ++j)
      model += std::string(" ") + static_cast<char>('A' + i) + static_cast<char>('A' + j);
  return model;
}

void FillFactorial(OoDesign& d, int factors) {
  const int runs = 1 << factors;
  d.studyType = kStudyFactorial;
  d.SetSize(factors, 1);
  d.SetRunCount(runs);
  for (int i = 0; i < factors; ++i) d.GetFactor(i)->SetRange(-1.0, 1.0, kFactorNumeric);
  SeedThreadRng(31);
  for (int r = 0; r < runs; ++r) {
    double y = 50.0 + RandomUniform01(1.0);
    for (int i = 0; i < factors; ++i) {
      const double x = (r & (1 << i)) != 0 ? 1.0 : -1.0;
      (*d.GetFactor(i))[static_cast<std::size_t>(r)] = x;
      y += (i % 3 == 0 ? 2.0 : 0.0) * x;
    }
    (*d.GetResponse(0))[static_cast<std::size_t>(r)] = y;
  }
  d.SetBlockCount(1);
  const OoUserModel model(TwoFactorInteractionModel(factors));
  d.SetUserModel(model);
  OoResponse& response = *d.GetResponse(0);
  response.curvature = false;
  response.SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindFactorial, -1));
  response.SetModel(model);
  d.PrepareAllAnalyses();
}

void BM_FactorialEffectsAndAnova(benchmark::State& state) {
  const int factors = static_cast<int>(state.range(0));
  OoDesign d;
  FillFactorial(d, factors);
  const OoUserModel model(TwoFactorInteractionModel(factors));
  OoAnalysisData analysis(&d, 0);
  for (auto _ : state) {
    analysis.ComputeEffects(model);
    analysis.SetUserModel(model);
    analysis.AnalyzeLeastSquares(true);
    benchmark::DoNotOptimize(analysis.GetAnovaResults()->residual.ss);
  }
}
BENCHMARK(BM_FactorialEffectsAndAnova)->Arg(10)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
