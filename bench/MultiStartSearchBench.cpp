// One multi-start D-optimal search: 10 numeric factors, full quadratic model
// (66 columns), 1000 candidate points of the 3^10 grid, 76 runs, 20 trials of
// DETMAX point exchange on the pool's default worker count. The counter
// "trial" is the wall time per trial.
#include "factors/factor/OoFactorInfo.h"
#include "model/terms/ModelGeneration.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "numerics/ThreadRng.h"
#include "optimal/search/MultiStartSearch.h"
#include "optimal/search/OoBootstrap.h"
#include "optimal/search/OoBootstrapPointSelector.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/criteria/OoDOptimality.h"
#include "optimal/search/OoOptimalPointExchanger.h"
#include "optimal/search/OoWorkMatrix.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Times a whole multi-start search on fixed input. The model, candidates and template work matrix
// are made once outside the loop, while each iteration builds a new trial group and reseeds before
// searching, so no iteration starts from a state the last one left.
constexpr int kFactors = 10;
constexpr int kCandidates = 1000;
constexpr int kTrials = 20;
// Ten more than the (10 + 1)(10 + 2) / 2 = 66 model columns; with fewer than 66 runs X'X would be
// singular.
constexpr int kRuns = 76;

std::unique_ptr<OoCandidateWorkMatrix> GridSample(const OoUserModel& model, const OoModelSpace& space) {
  auto c = std::make_unique<OoCandidateWorkMatrix>(model, space, 1);
  c->SetShowProgress(false);
  SeedThreadRng(17);
  for (int i = 0; i < kCandidates; ++i) {
    OoFloatArray point(kFactors);
    // An index of 0, 1 or 2 becomes the level -1, 0 or 1. Coordinates are drawn independently, so
    // a grid point can occur more than once.
    for (double& x : point) x = RandomIndex(3) - 1.0;
    c->AddCandidate(point, 0);
  }
  return c;
}

}  // namespace

static void BM_MultiStartSearch(benchmark::State& state) {
  const OoModelSpace space{std::vector<OoFactorInfo>(kFactors)};
  const OoUserModel model = BuildStandardModel(1, 2, kFactors);
  const auto candidates = GridSample(model, space);
  const auto templateMatrix = MakeWorkMatrix(model, space, 1);
  for (auto _ : state) {
    std::vector<TrialGroup> groups;
    // The bootstrap gets its own copy of the candidates, but the exchanger gets a bare pointer to
    // the shared ones, which must therefore outlive the search.
    groups.emplace_back(std::make_shared<OoCandidateBootstrap>(CopyCandidateWorkMatrix(*candidates)),
                        std::make_shared<OoDETMAXExchanger>(candidates.get()), std::make_shared<OoDOptimality>(),
                        kTrials);
    SeedThreadRng(5);
    OoDOptimality compare;
    benchmark::DoNotOptimize(MultiStartSearch(groups, *templateMatrix, kRuns, compare));
  }
  // The rate is trials over elapsed time, then inverted: an iteration of 4 s gives 20 / 4 = 5,
  // reported as 0.2 s a trial. UseRealTime below makes that wall time.
  state.counters["trial"] =
      benchmark::Counter(kTrials, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MultiStartSearch)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
