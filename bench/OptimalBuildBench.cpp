// One optimal build of a new design: 6 numeric factors, the full quadratic
// model (28 columns), 40 runs, the default 20 trials shared between
// coordinate exchange and point exchange over the program's candidates under
// D, from the candidate computation to the written runs; the same in two
// blocks.
//
// The I-optimal build of the full quadratic in 13 numeric factors (105
// columns), 115 runs, "Best", over the 868,405 candidates of every kind that
// the I criterion switches on; its search on one worker and on all (the
// argument; 0 is the default count), with the I and D values of the runs
// it writes. Goal: under 120 s on all cores, peak memory under 2 GB (a
// counter in MiB: the process's, so run one case alone with
// --benchmark_filter).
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

#include <armadillo>

#include <cmath>
#include <vector>

namespace {

// The full quadratic's model row of a point of the cube: 1, x_i, x_i x_j
// (i < j), x_i^2.
arma::vec QuadraticRow(const std::vector<double>& x) {
  const std::size_t k = x.size();
  std::vector<double> row{1.0};
  for (double v : x) row.push_back(v);
  for (std::size_t i = 0; i < k; ++i)
    for (std::size_t j = i + 1; j < k; ++j) row.push_back(x[i] * x[j]);
  for (double v : x) row.push_back(v * v);
  return arma::vec(row);
}

// The moments E[f f'] of that row over the cube [-1, 1]^k under the uniform
// measure, in closed form: E[x^2] = 1/3, E[x^4] = 1/5, E[x_i^2 x_j^2] = 1/9,
// every odd moment 0.
arma::mat CubeMoments(std::size_t k) {
  const std::size_t p = (k + 1) * (k + 2) / 2;
  arma::mat W(p, p, arma::fill::zeros);
  const std::size_t linear = 1;
  const std::size_t cross = 1 + k;
  const std::size_t square = 1 + k + k * (k - 1) / 2;
  W(0, 0) = 1.0;
  for (std::size_t i = 0; i < k; ++i) {
    W(linear + i, linear + i) = 1.0 / 3.0;
    W(0, square + i) = W(square + i, 0) = 1.0 / 3.0;
    for (std::size_t j = 0; j < k; ++j) W(square + i, square + j) = i == j ? 1.0 / 5.0 : 1.0 / 9.0;
  }
  for (std::size_t c = cross; c < square; ++c) W(c, c) = 1.0 / 9.0;
  return W;
}

// The I value of the runs, N trace(W inv(X'X)) (the average over the cube of
// the prediction variance times N / sigma^2: smaller is better), and their D
// value det(X'X / N)^(1/p), made from the runs alone.
void DesignValues(const OoDesign& design, int k, double& iValue, double& dValue) {
  const int n = design.GetRunCount();
  const std::size_t p = static_cast<std::size_t>((k + 1) * (k + 2) / 2);
  arma::mat X(p, static_cast<arma::uword>(n));
  for (int r = 0; r < n; ++r) {
    std::vector<double> x;
    for (int i = 0; i < k; ++i) x.push_back((*design.GetFactor(i))[static_cast<std::size_t>(r)]);
    X.col(static_cast<arma::uword>(r)) = QuadraticRow(x);
  }
  const arma::mat XtX = X * X.t();
  iValue = arma::trace(CubeMoments(static_cast<std::size_t>(k)) * arma::inv_sympd(XtX)) * n;
  double logDet = 0.0;
  double sign = 0.0;
  arma::log_det(logDet, sign, XtX / static_cast<double>(n));
  dValue = std::exp(logDet / static_cast<double>(p));
}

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
  double iValue = 0.0;
  double dValue = 0.0;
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
    DesignValues(design, kBigFactors, iValue, dValue);
  }
  GetMathPrefs().SetValue(OoMathPrefs::kOptimalThreads, threads);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["candidates"] = static_cast<double>(candidates);
  state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  state.counters["N_trace_WM"] = iValue;
  state.counters["D"] = dValue;
}
BENCHMARK(BM_IOptimalBuildQuadratic13)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
