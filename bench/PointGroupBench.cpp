// Counting replicates: SetPoints of 2047 design points (one below the limit
// at which counting stops) on an XY graph with its scales, every point
// compared with every other. Half the points fall on 64 shared places.
#include "drawing/scales/TScale.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoFormat.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/xy/XYGraph.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

class BenchGraph : public XYGraph {
 public:
  BenchGraph() : XYGraph(nullptr, nullptr) {}
  std::string GetName() const override { return "Bench Graph"; }
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return nullptr; }
};

std::shared_ptr<TScale> MakeScale(const OoRect& bounds) {
  auto scale = std::make_shared<TScale>(bounds, false, OoFormat(3, 0));
  OoFloatRange range(0.0, 1.0);
  scale->SetRange(range);
  return scale;
}

}  // namespace

static void BM_PointGroupSetPoints(benchmark::State& state) {
  constexpr int kPoints = 2047;
  BenchGraph graph;
  OoPointGroup group(graph.GetPlotArea());
  group.SetXScale(MakeScale({2000, 8040, 9040, 8840}));
  group.SetYScale(MakeScale({1200, 1000, 2000, 8040}));
  group.SetGraph(&graph);
  OoFloatArray x;
  OoFloatArray y;
  for (int i = 0; i < kPoints; ++i) {
    const int place = i % 2 == 0 ? i % 64 : i;
    x.push_back((place * 37 % kPoints) / static_cast<double>(kPoints));
    y.push_back((place * 91 % kPoints) / static_cast<double>(kPoints));
  }
  for (auto _ : state) {
    group.SetPoints(x, &y, 0);
    benchmark::DoNotOptimize(group.GetCounts().data());
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_PointGroupSetPoints)->Unit(benchmark::kMillisecond);
