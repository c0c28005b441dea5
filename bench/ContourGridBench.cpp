// The cost of a contour graph's lines: a quadratic sampled on a 161 x 161
// node grid, nine levels traced, the chains joined and emitted.
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactorSettings.h"
#include "graphs/contour/OoContourGrid.h"
#include "graphs/contour/OoPointListCollector.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

namespace {

// 3 + A - 2B + A^2 + AB + 2B^2.
class Quadratic : public OoFn {
 public:
  std::string GetName() const override { return "Quadratic"; }
  double Evaluate(const OoFloatArray& p) const override {
    // Convex, with its minimum of about 1.86 near A = -0.86, B = 0.71, inside the plotted square.
    // The largest value is 8, at the corners (-1, -1) and (1, -1), so the nine levels cut ellipses
    // around that minimum.
    return 3.0 + p[0] - 2.0 * p[1] + p[0] * p[0] + p[0] * p[1] + 2.0 * p[1] * p[1];
  }
  OoFn* Clone() const override { return new Quadratic(*this); }
};

class CountingContour : public OoPolylineTarget {
 public:
  // Adds up points, not polylines, and is not reset between iterations.
  void AddPolyline(const OoZRArray<OoPoint>& points) override { count += points.size(); }
  std::size_t count = 0;
};

void BM_ContourLinesOfAQuadratic(benchmark::State& state) {
  OoFactorSettings settings(2);
  for (std::size_t i = 0; i < 2; ++i) settings.SetFactorKind(i, kFactorNumeric);
  settings.ClearAxes(0);
  settings.SetAxisFactor(0, 0);
  settings.SetAxisFactor(1, 1);
  const Quadratic f;
  CountingContour contour;
  for (auto _ : state) {
    // Built inside the loop, so sampling the function is timed too. 160 intervals a side give 161
    // nodes.
    const OoContourGrid grid(160, 160, {2000, 1000, 9040, 8040}, &f, &settings, OoFloatRange(), {-1.0, -1.0, 1.0, 1.0},
                             nullptr);
    OoFloatArray levels;
    grid.MakeEvenLevels(levels, 9);
    // Sized from the level list, which must be filled first.
    OoPointListCollector collector(static_cast<int>(levels.size()));
    grid.TraceLevels(levels, collector);
    collector.FinishChains();
    for (int k = 0; k < static_cast<int>(levels.size()); ++k) collector.EmitPolylines(k, contour);
    benchmark::DoNotOptimize(contour.count);
  }
  // The item rate is therefore nodes per second.
  state.SetItemsProcessed(state.iterations() * 161 * 161);
}
BENCHMARK(BM_ContourLinesOfAQuadratic);

}  // namespace
