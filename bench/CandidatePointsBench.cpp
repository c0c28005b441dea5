// The candidate points a quadratic optimal build of 13 numeric factors asks
// for: the 8,192 corners of the cube, the 53,248 edge centres and as many
// interior check blends, each looked up among the points of its list found so
// far, the plane centroids, the axial check blends and the centre. Goal: under
// a second for 13 factors (searching the whole list for each new point took
// about 7 s; what is left is mostly the edge search over pairs of vertices).
//
// The candidate set of the I-optimal quadratic build of 13 numeric factors,
// which switches on every candidate kind (868,405 points), computed and
// added to the build's candidate work matrix under a progress display with
// its model rows made, as the build does before its search. Goal: the
// computation under 2 s, the same points in the same order. Arg: the
// workers of the optimal build (0 every core); the points are computed on
// the calling thread either way. Peak memory (the process's, so run the case
// alone: --benchmark_filter) is a counter in MiB.
//
// Computed 2.58 to 2.73 s, peak 1.36 GB, before the point lists' index was
// an open-addressed table (the cells were a hash map of vectors, every
// lookup allocated its cell lists, and the edges counted shared constraints
// byte by byte, twice); after: 1.07 to 1.11 s, peak 1.18 GB (runs
// interleaved, load 4 to 10 on 16 cores). The cube's quadratic points of 13
// factors: 609 to 663 ms before, 143 to 164 ms after.
#include "design/object/OoDesign.h"
#include "design/object/SpacePointTypes.h"
#include "design/points/OoExtremeVertices.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "model/functions/OoUserModel.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/ModelGeneration.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "optimal/criteria/OoOptimalityCriterion.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "foundation/values/OoValue.h"
#include "preferences/groups/OoMathPrefs.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <set>
#include <vector>

static void BM_QuadraticCandidatesOfTheCube(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::set<int> quadratic{kPointCentEdge, kPointPlaneCent, kPointAxialCB, kPointInterior, kPointCenter};
  for (auto _ : state) {
    OoExtremeVertices region(n, OoExtremeVertices::kProcessRegion, {}, {});
    region.ComputeVertices(nullptr);
    region.ComputeCentroids(quadratic, nullptr);
    benchmark::DoNotOptimize(region.GetPointCounts());
  }
}
BENCHMARK(BM_QuadraticCandidatesOfTheCube)->Arg(10)->Arg(13)->Unit(benchmark::kMillisecond);

namespace {

double PeakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

static void BM_IOptimalCandidateSetOf13Factors(benchmark::State& state) {
  constexpr int kFactors = 13;
  const OoValue savedThreads = GetMathPrefs().GetValue(OoMathPrefs::kOptimalThreads);
  GetMathPrefs().SetValue(OoMathPrefs::kOptimalThreads,
                          OoValue(state.range(0) > 0 ? static_cast<int>(state.range(0)) : 2147483647));
  const OoUserModel model = BuildStandardModel(1, 2, kFactors);
  std::size_t count = 0;
  for (auto _ : state) {
    OoDesign design;
    design.SetSize(kFactors, 1);
    design.SetBlockCount(1);
    for (int i = 0; i < kFactors; ++i) design.GetFactor(i)->SetRange(-1.0, 1.0, kFactorNumeric);
    OoUserModel own = model;
    design.SetUserModel(own);
    std::vector<OoFactorInfo> factors;
    design.GetFactorInfos(factors, false);
    OoCandidateCounts counts;
    counts.optimalityCriterion = kCriterionI;
    AlgCandidateData set(factors, &counts, 3, &design, false);
    set.chosenAlgorithm = kAlgorithmBest;
    set.RefreshChoices();
    set.SetModel(&own);
    const auto start = std::chrono::steady_clock::now();
    ComputeCandidatePoints(set, true, false);
    const auto computed = std::chrono::steady_clock::now();
    const OoModelSpace space(factors);
    const auto candidates = MakeCandidateWorkMatrix(own, space, 1);
    OoTaskProgressUI progress(true);
    candidates->AddCandidates(set.GetPoints().GetPoints(), 0, &progress);
    benchmark::DoNotOptimize(candidates->GetModelMatrix().n_cols);
    count = static_cast<std::size_t>(candidates->GetCandidateCount());
    state.counters["compute_s"] = std::chrono::duration<double>(computed - start).count();
    state.counters["add_s"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - computed).count();
  }
  state.counters["candidates"] = static_cast<double>(count);
  state.counters["peak_MiB"] = PeakMiB();
  GetMathPrefs().SetValue(OoMathPrefs::kOptimalThreads, savedThreads);
}
BENCHMARK(BM_IOptimalCandidateSetOf13Factors)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
