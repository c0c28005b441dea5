// Generating standard models and crossing the parts of a combined design.
#include "model/terms/CombinedModels.h"
#include "model/terms/ModelGeneration.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GenerateCubicPolynomial(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(BuildStandardModel(1, 3, n));
}
BENCHMARK(BM_GenerateCubicPolynomial)->Arg(6)->Arg(20);

void BM_GenerateScheffeQuartic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BuildStandardModel(2, 4, 9));
}
BENCHMARK(BM_GenerateScheffeQuartic);

// Ten components and ten process factors at order 3: 220 x 286 products,
// built afresh each time (cache cleared).
void BM_UniformOrderMixtureProcess(benchmark::State& state) {
  OoFactorKinds kinds;
  for (int i = 0; i < 10; ++i) kinds.AddKind(2, false);
  for (int i = 0; i < 10; ++i) kinds.AddKind(1, false);
  for (auto _ : state) {
    GetModelCache().Clear();
    benchmark::DoNotOptimize(BuildUniformOrderModel(kinds, 3, -1, false));
  }
  GetModelCache().Clear();
}
BENCHMARK(BM_UniformOrderMixtureProcess)->Unit(benchmark::kMillisecond);

}  // namespace
