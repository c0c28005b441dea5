// The candidate points a quadratic optimal build of 13 numeric factors asks
// for: the 8,192 corners of the cube, the 53,248 edge centres and as many
// interior check blends, each looked up among the points of its list found so
// far, the plane centroids, the axial check blends and the centre. Goal: under
// a second for 13 factors (searching the whole list for each new point took
// about 7 s; what is left is mostly the edge search over pairs of vertices).
#include "design/object/SpacePointTypes.h"
#include "design/points/OoExtremeVertices.h"

#include <benchmark/benchmark.h>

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
