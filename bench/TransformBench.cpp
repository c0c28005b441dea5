// The cost of transforming response values and of evaluating a function of
// the factors on the grid of a contour graph.
#include "factors/filters/OoFnLinearXY.h"
#include "factors/response/OoTransform.h"
#include "factors/factor/OoFactorSettings.h"
#include "numerics/OoMatrix.h"

#include <benchmark/benchmark.h>

namespace {

void BM_TransformArray(benchmark::State& state) {
  OoTransform t;
  MakeTransform(t, static_cast<std::int32_t>(state.range(0)), false, 1.0, 10.0);
  OoFloatArray source(10000);
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = 1.0 + 8.0 * static_cast<double>(i) / 10000.0;
  OoFloatArray values;
  for (auto _ : state) {
    values = source;
    t.TransformArray(values);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(source.size()));
}
BENCHMARK(BM_TransformArray)->Arg(kTransformNaturalLog)->Arg(kTransformPower)->Arg(kTransformLogit);

// A 100 x 100 grid of a linear function over a ten-factor space.
void BM_EvaluateGrid(benchmark::State& state) {
  OoFactorSettings settings(10);
  settings.ClearAxes(0);
  settings.SetAxisFactor(3, 0);
  settings.SetAxisFactor(7, 1);
  OoFnLinearXY f;
  f.Set(1.0, 2.0, -3.0);
  OoMatrix grid;
  const OoPlotRect rect{-1.0, -1.0, 1.0, 1.0};
  for (auto _ : state) {
    f.EvaluateGrid(grid, 100, 100, settings, rect, {});
    benchmark::DoNotOptimize(grid.data());
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_EvaluateGrid);

}  // namespace
