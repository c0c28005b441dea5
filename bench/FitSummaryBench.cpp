// The fit summary of a six-factor central composite design with a cubic
// design model, of the unreplicated 2^12 factorial typed as a response-surface
// study with the two-factor-interaction model (4,096 runs by 79 columns), and
// of a mixture-process design of four components and three process factors:
// the candidate lists, every candidate fitted, PRESS from the leverages, and
// the suggestion.
#include "analysis/response/AnalysisFitSummary.h"
#include "factors/factor/OoFactorInfo.h"
#include "model/terms/CombinedModels.h"
#include "model/terms/ModelGeneration.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelSpace.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Used by the central composite benchmark only; the other two set their own counts.
constexpr int kFactors = 6;

void BM_FitSummaryCentralComposite(benchmark::State& state) {
  // Drops what earlier benchmarks left in the model caches. They are not cleared inside the loop,
  // so later iterations can find them filled by the first.
  ClearModelCaches(true, true);
  OoFactorInfoList factors;
  for (int i = 0; i < kFactors; ++i) factors.push_back(std::make_shared<OoFactorInfo>());
  // The model space takes factors by value while the traits take the shared list, hence the second
  // container.
  std::vector<OoFactorInfo> copies;
  for (const auto& f : factors) copies.push_back(*f);
  const OoModelSpace space(copies);
  const OoUserModel cubic = BuildStandardModel(1, 3, kFactors);
  const auto traits =
      MakeAnalysisTraits(factors, std::make_shared<OoUserModel>(cubic), kModelKindPolynomial, -1, false);

  // 2^6 factorial, 12 axial runs at alpha 2.828 and 6 centre runs.
  std::vector<std::vector<double>> runs;
  // Bit j of m sets factor j: m = 5 puts factors 0 and 2 at +1 and the other four at -1.
  for (int m = 0; m < (1 << kFactors); ++m) {
    std::vector<double> run;
    for (int j = 0; j < kFactors; ++j) run.push_back((m >> j) & 1 ? 1.0 : -1.0);
    runs.push_back(run);
  }
  // 2.828 is about the fourth root of 64, the rotatable axial distance for 64 factorial runs.
  for (int j = 0; j < kFactors; ++j)
    for (const double a : {-2.828, 2.828}) {
      std::vector<double> run(kFactors, 0.0);
      run[static_cast<std::size_t>(j)] = a;
      runs.push_back(run);
    }
  // These must stay the last six runs, since the pure error below is taken from the end of the
  // list. The total is 64 + 12 + 6 = 82 runs.
  for (int c = 0; c < 6; ++c) runs.emplace_back(kFactors, 0.0);

  OoFitSummaryInput input;
  // The input holds plain pointers to the space and the traits, so both must outlive the timed
  // loop.
  input.space = &space;
  input.traits = traits.get();
  input.designModel = cubic;
  input.designOwnModel = cubic;
  input.responseHasModel = true;
  // Starts with no columns but the full row count; the factors are then appended one column at a
  // time, in factor order.
  input.points.Resize(0, runs.size());
  for (int j = 0; j < kFactors; ++j) {
    OoFloatArray column;
    for (const auto& run : runs) column.push_back(run[static_cast<std::size_t>(j)]);
    input.points.AppendColumn(column);
  }
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const auto& x = runs[r];
    // The sine of the run index stands in for noise, so the data are the same in every run of the
    // benchmark. It also makes the centre runs differ, which gives a pure error above zero.
    input.response.push_back(50.0 + 3.0 * x[0] - 2.0 * x[1] + x[2] * x[3] - 1.5 * x[4] * x[4] +
                             0.3 * std::sin(static_cast<double>(r)));
  }
  // Pure error: the six centre runs about their mean.
  double centre = 0.0;
  for (std::size_t r = runs.size() - 6; r < runs.size(); ++r) centre += input.response[r] / 6.0;
  double pure = 0.0;
  for (std::size_t r = runs.size() - 6; r < runs.size(); ++r) pure += std::pow(input.response[r] - centre, 2);
  // Six replicates less one for their mean leave 5 degrees of freedom.
  input.pureError = OoSumSquares(pure, 5);

  // Never asks to stop, so each iteration does the whole computation.
  const FitSummaryStop never = [](int) { return false; };
  for (auto _ : state) {
    // Results, suggestion and flag are new in each iteration, so nothing carries over through
    // them.
    OoFitSummaryResults results;
    OoUserModel suggested;
    bool cancelled = false;
    ComputeFitSummary(input, results, suggested, cancelled, never);
    benchmark::DoNotOptimize(results.rowCount);
  }
  // Leaves no cached models of this study to the benchmark that runs next.
  ClearModelCaches(true, true);
}
BENCHMARK(BM_FitSummaryCentralComposite)->Unit(benchmark::kMillisecond);

// The 2^12 factorial in standard order, a simulated response (main effects,
// two interactions and a deterministic noise), the design model 2FI of a
// response-surface study: the candidates Linear (13 columns) and 2FI (79).
void BM_FitSummaryTwelveFactorResponseSurface(benchmark::State& state) {
  constexpr int kTwelve = 12;
  ClearModelCaches(true, true);
  OoFactorInfoList factors;
  for (int i = 0; i < kTwelve; ++i) factors.push_back(std::make_shared<OoFactorInfo>());
  std::vector<OoFactorInfo> copies;
  for (const auto& f : factors) copies.push_back(*f);
  const OoModelSpace space(copies);
  // The intercept, 12 main effects and 66 pairs make the 79 columns.
  const OoUserModel twoFactor = BuildStandardModel(1, -2, kTwelve);
  const auto traits =
      MakeAnalysisTraits(factors, std::make_shared<OoUserModel>(twoFactor), kModelKindPolynomial, -1, false);

  OoFitSummaryInput input;
  input.space = &space;
  input.traits = traits.get();
  input.designModel = twoFactor;
  input.designOwnModel = twoFactor;
  input.responseHasModel = true;
  constexpr int kRuns = 1 << kTwelve;
  input.points.Resize(0, kRuns);
  for (int j = 0; j < kTwelve; ++j) {
    OoFloatArray column;
    for (int m = 0; m < kRuns; ++m) column.push_back((m >> j) & 1 ? 1.0 : -1.0);
    input.points.AppendColumn(column);
  }
  // No point is repeated among the 4,096 runs, so the pure error is left at its default here.
  for (int m = 0; m < kRuns; ++m) {
    const auto x = [m](int j) { return (m >> j) & 1 ? 1.0 : -1.0; };
    input.response.push_back(20.0 + 2.0 * x(0) - 1.5 * x(3) + 0.8 * x(1) * x(2) + 0.5 * x(4) * x(7) +
                             0.4 * std::sin(static_cast<double>(m)));
  }

  const FitSummaryStop never = [](int) { return false; };
  for (auto _ : state) {
    OoFitSummaryResults results;
    OoUserModel suggested;
    bool cancelled = false;
    ComputeFitSummary(input, results, suggested, cancelled, never);
    benchmark::DoNotOptimize(results.rowCount);
  }
  ClearModelCaches(true, true);
}
BENCHMARK(BM_FitSummaryTwelveFactorResponseSurface)->Unit(benchmark::kMillisecond);

// Four components (vertices, edge midpoints, face centroids, centroid) times
// the 2^3 factorial of three process factors: 120 runs; design model the
// quadratic mixture crossed with the linear process model.
void BM_FitSummaryMixtureProcess(benchmark::State& state) {
  ClearModelCaches(true, true);
  OoFactorInfoList factors;
  // Components come first, at positions 0 to 3, and process factors follow at 4 to 6. The model
  // letters E F G and the order of the columns below rely on this.
  for (int i = 0; i < 4; ++i) {
    auto f = std::make_shared<OoFactorInfo>();
    f->SetRange(0.0, 1.0, 2);
    f->mixtureTotal = 1.0;
    f->lPseudoRange = 1.0;
    factors.push_back(f);
  }
  for (int i = 0; i < 3; ++i) factors.push_back(std::make_shared<OoFactorInfo>());
  std::vector<OoFactorInfo> copies;
  for (const auto& f : factors) copies.push_back(*f);
  const OoModelSpace space(copies);
  const OoUserModel designModel = BuildCombinedModel(BuildStandardModel(2, 2, 4), OoUserModel("Intercept E F G"), 6);
  // Created without a model; the combined one is set on the next line, before the summary parts
  // are built from these traits.
  const auto traits = MakeAnalysisTraits(factors, nullptr, kModelKindScheffe, -1, false);
  traits->SetDesignModel(designModel);

  std::vector<std::vector<double>> blends;
  // Each mask names the components present: 4 single, 6 pairs, 4 triples and the full blend, 15 in
  // all. Mask 3 gives (0.5, 0.5, 0, 0).
  for (int mask = 1; mask < 16; ++mask) {
    const int k = __builtin_popcount(static_cast<unsigned>(mask));
    if (k == 4 && mask != 15) continue;
    std::vector<double> blend(4, 0.0);
    // Equal shares of 1/k keep the blend's sum at the mixture total of 1.
    for (int j = 0; j < 4; ++j)
      if (mask & (1 << j)) blend[static_cast<std::size_t>(j)] = 1.0 / k;
    blends.push_back(blend);
  }
  OoFitSummaryInput input;
  input.space = &space;
  input.traits = traits.get();
  input.designModel = designModel;
  input.designOwnModel = designModel;
  input.designHasMixture = true;
  input.mixtureTotal = 1.0;
  input.responseHasModel = true;
  std::vector<OoFloatArray> columns(7);
  // Each of the 15 blends is run at all 8 process settings, which gives the 120 rows.
  for (const auto& blend : blends)
    for (int m = 0; m < 8; ++m) {
      for (std::size_t j = 0; j < 4; ++j) columns[j].push_back(blend[j]);
      for (int j = 0; j < 3; ++j) columns[static_cast<std::size_t>(4 + j)].push_back((m >> j) & 1 ? 1.0 : -1.0);
      // The same level as column 4, the first process factor, so the response has a term that
      // crosses component 3 with it.
      const double e = (m & 1) ? 1.0 : -1.0;
      // The size is read before the push, so it equals the index of the row being added.
      input.response.push_back(10.0 * blend[0] + 6.0 * blend[1] + 3.0 * blend[0] * blend[2] + 2.0 * blend[3] * e +
                               0.2 * std::sin(static_cast<double>(input.response.size())));
    }
  input.points.Resize(0, columns[0].size());
  for (const OoFloatArray& column : columns) input.points.AppendColumn(column);
  // Worked out once before the loop, so only the fitting and the suggestion are timed, not this
  // step.
  const OoFitSummaryParts parts = BuildFitSummaryParts(*traits, designModel, false);

  const FitSummaryStop never = [](int) { return false; };
  for (auto _ : state) {
    OoFitSummaryResults results;
    OoUserModel suggested;
    std::vector<int> groupOrders;
    bool cancelled = false;
    ComputeCombinedFitSummary(input, parts, results, suggested, groupOrders, cancelled, never);
    benchmark::DoNotOptimize(results.rowCount);
  }
  ClearModelCaches(true, true);
}
BENCHMARK(BM_FitSummaryMixtureProcess)->Unit(benchmark::kMillisecond);

}  // namespace
