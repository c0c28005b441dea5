// Vertex enumeration, derived points, vertex counting and the constrained
// region's centroid.
#include "design/object/SpacePointTypes.h"
#include "factors/constraints/OoConstraint.h"
#include "numerics/ThreadRng.h"
#include "optimal/candidates/OoConstraintRegion.h"
#include "design/points/OoExtremeVertices.h"

#include <benchmark/benchmark.h>

#include <set>
#include <vector>

namespace {

// Components 0 .. n-1 with lower limits 0.02 and upper limits 0.3 + 0.02 i.
void MixtureLimits(int n, OoFloatArray& low, OoFloatArray& high) {
  low.assign(static_cast<std::size_t>(n), 0.02);
  high.assign(static_cast<std::size_t>(n), 0.0);
  // Wide enough for a blend that totals 1: with n = 6 the lower limits sum to 0.12 and the upper
  // ones to 2.1; with n = 20, to 0.4 and 9.8.
  for (int i = 0; i < n; ++i) high[static_cast<std::size_t>(i)] = 0.3 + 0.02 * i;
}

// x0 + x1 <= 0.4 and x2 - x3 >= -0.1.
std::vector<OoConstraint> TwoLinearConstraints() {
  // The braces hold coefficients by component, from component 0. The second constraint reaches
  // component 3, so callers need n of at least 4.
  OoConstraint a{1, 1};
  a.SetAtMost(0.4);
  OoConstraint b{0, 0, 1, -1};
  b.SetAtLeast(-0.1);
  return {a, b};
}

}  // namespace

// Limits and constraints are prepared once. The region object is built anew in each iteration, so
// its construction is timed together with the enumeration.
static void BM_MixtureVertices(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  OoFloatArray low;
  OoFloatArray high;
  MixtureLimits(n, low, high);
  std::vector<OoConstraint> bounds;
  AppendRangeBounds(bounds, low, high);
  const std::vector<OoConstraint> linear = TwoLinearConstraints();
  for (auto _ : state) {
    OoExtremeVertices v(n, OoExtremeVertices::kMixtureRegion, bounds, linear);
    v.ComputeVertices(nullptr);
    benchmark::DoNotOptimize(v.GetVertices().size());
  }
}
BENCHMARK(BM_MixtureVertices)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond);

// Every derived point type of the constrained mixture: faces, edges with their
// linear searches for equal points, triple blends and check blends.
static void BM_MixtureCentroids(benchmark::State& state) {
  // The vertices are found once, before the timed loop, because the derived points start from
  // them.
  const int n = static_cast<int>(state.range(0));
  OoFloatArray low;
  OoFloatArray high;
  MixtureLimits(n, low, high);
  std::vector<OoConstraint> bounds;
  AppendRangeBounds(bounds, low, high);
  OoExtremeVertices region(n, OoExtremeVertices::kMixtureRegion, bounds, TwoLinearConstraints());
  region.ComputeVertices(nullptr);
  const std::set<int> all{kPointCentEdge, kPointThirdEdge, kPointTripBlend, kPointPlaneCent,
                          kPointAxialCB,  kPointInterior,  kPointCenter};
  for (auto _ : state) {
    // A fresh copy holds the vertices but no derived points from the iteration before. The cost of
    // copying is part of the time.
    OoExtremeVertices v = region;
    v.ComputeCentroids(all, nullptr);
    benchmark::DoNotOptimize(v.GetPointCounts());
  }
  // Reported so that times for different n can be set against the size of the region.
  state.counters["vertices"] = static_cast<double>(region.GetVertices().size());
}
BENCHMARK(BM_MixtureCentroids)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond);

// Uses the component limits alone, without the two linear constraints.
static void BM_CountMixtureVertices(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  OoFloatArray low;
  OoFloatArray high;
  MixtureLimits(n, low, high);
  for (auto _ : state) benchmark::DoNotOptimize(CountMixtureVertices(n, low, high, nullptr));
}
BENCHMARK(BM_CountMixtureVertices)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

static void BM_ConstrainedMixtureCentroid(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  OoFloatArray low;
  OoFloatArray high;
  MixtureLimits(n, low, high);
  const std::vector<OoConstraint> linear = TwoLinearConstraints();
  // Seeded once, outside the loop: a run starts from a fixed state, but later iterations do not
  // restart the random stream.
  SeedThreadRng(1);
  for (auto _ : state) {
    // The limits go in separately here instead of being turned into bound constraints.
    OoConstraintRegion region(linear, low, high, 1.0, 0, nullptr);
    benchmark::DoNotOptimize(region.GetCentroid());
  }
}
BENCHMARK(BM_ConstrainedMixtureCentroid)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond);
