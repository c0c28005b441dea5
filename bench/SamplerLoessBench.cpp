// LOESS curve of a scatter graph and random feasible points of a constrained
// mixture space.
#include "factors/constraints/OoConstraint.h"
#include "factors/factor/OoFactorInfo.h"
#include "analysis/regression/LoessSmoother.h"
#include "factors/constraints/OoRandomPointSampler.h"
#include "numerics/ThreadRng.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void BM_LoessCurve(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  OoFloatArray x(n, 0.0), y(n, 0.0);
  // The fixed seed gives the same points in every run; x comes in random order, not sorted.
  SeedThreadRng(1);
  for (std::size_t i = 0; i < n; ++i) {
    x[i] = RandomUniform(0.0, 10.0);
    y[i] = std::sin(x[i]) + RandomNormal(0.0, 0.2);
  }
  for (auto _ : state) {
    // Both the smoothing and the local fit are timed.
    OoFloatArrayArray curve = LoessLocalFit(LoessSmooth(x, y, 0.334));
    benchmark::DoNotOptimize(curve);
  }
  state.SetComplexityN(static_cast<std::int64_t>(n));
}
BENCHMARK(BM_LoessCurve)->Arg(200)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

// Six components 0.05 .. 0.5 with two linear constraints, and two process factors.
void BM_SampleConstrainedMixture(benchmark::State& state) {
  std::vector<OoFactorInfo> factors;
  for (int i = 0; i < 6; ++i) {
    OoFactorInfo f;
    f.kind = kFactorMixture;
    f.low = 0.05;
    f.high = 0.5;
    factors.push_back(f);
  }
  // Called while the list holds only the six mixture components; the two process factors follow
  // afterwards.
  SetMixtureTotal(factors, 1.0, kFactorMixture);
  factors.emplace_back();
  factors.emplace_back();
  OoConstraintList constraints;
  // One coefficient per factor, the process factors last: a keeps the sum of the first two
  // components at or below 0.6, b keeps third - fourth + first process factor at or above -0.5.
  OoConstraint a{1, 1, 0, 0, 0, 0, 0, 0};
  a.SetAtMost(0.6);
  OoConstraint b{0, 0, 1, -1, 0, 0, 1, 0};
  b.SetAtLeast(-0.5);
  constraints.push_back(a);
  constraints.push_back(b);
  // The start point is feasible: six shares of 1/6 add up to 1, a gives 1/3 and b gives 0.
  const OoRandomPointSampler sampler(factors, constraints,
                                     OoFloatArray{1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6, 0.0, 0.0});
  SeedThreadRng(3);
  OoFloatArray point;
  for (auto _ : state) {
    sampler.SamplePoint(point);
    benchmark::DoNotOptimize(point);
  }
}
BENCHMARK(BM_SampleConstrainedMixture);

}  // namespace
