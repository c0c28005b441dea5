// Moving a reference-line label off what it covers: a box over a design
// point, searched ring by ring among the labels of 20 lines and a group of
// 300 points on the plot.
#include "drawing/scales/TScale.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoFormat.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/xy/ReflineGraph.h"
#include "preferences/groups/OoRefLineInfo.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Scales over the plot area with the range 0 - 1 on both axes.
class BenchGraph : public ReflineGraph {
 public:
  explicit BenchGraph(OoRefLineInfo& lines) : ReflineGraph(nullptr, lines) {
    // The two rectangles meet at (2000, 8040): the x scale runs from there to 9040 across, the y
    // scale from 1000 to 8040 down.
    SetXScale(MakeScale({2000, 8040, 9040, 8840}));
    SetYScale(MakeScale({1000, 1000, 2000, 8040}));
  }
  std::string GetName() const override { return "Bench Graph"; }
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return nullptr; }

 private:
  static std::shared_ptr<TScale> MakeScale(const OoRect& bounds) {
    auto scale = std::make_shared<TScale>(bounds, false, OoFormat(3, 0));
    scale->SetInset(0);
    OoFloatRange range(0.0, 1.0);
    scale->SetRange(range);
    return scale;
  }
};

}  // namespace

static void BM_ReflineAvoidLabelOverlap(benchmark::State& state) {
  constexpr int kLines = 20;
  constexpr int kPoints = 300;
  OoRefLineInfo lines;
  BenchGraph graph(lines);
  for (int i = 0; i < kLines; ++i) {
    // Four columns from 2500 to 7000 and heights from 1300 to 7570 keep the lines within the
    // scales; every third line gets 2 as its second argument.
    graph.CreateRefline({2500 + (i % 4) * 1500, 1300 + 330 * i}, i % 3 == 0 ? 2 : 0, true);
    // Relies on the line just created having index i. The label is set before it is placed.
    OoReflineRecord& line = lines.GetLine(i);
    line.label = "Line " + std::to_string(i);
    graph.PlaceReflineLabels(i);
  }
  graph.DeselectAll();
  auto group = std::make_shared<OoPointGroup>(graph.GetPlotArea());
  group->SetXScale(graph.GetXScale());
  group->SetYScale(graph.GetYScale());
  OoFloatArray x;
  OoFloatArray y;
  for (int i = 0; i < kPoints; ++i) {
    // 37 and 91 share no factor with 300, so each of the values 0 to 299/300 occurs once in x and
    // once in y.
    x.push_back((i * 37 % kPoints) / static_cast<double>(kPoints));
    y.push_back((i * 91 % kPoints) / static_cast<double>(kPoints));
  }
  group->SetPoints(x, &y, 0);
  graph.AddGraphic(group, false);
  // Point 150 lies at (0.5, 0.5), since 150 * 37 and 150 * 91 both leave 150 when divided by 300.
  const OoRect point = group->GetPointBox(kPoints / 2);
  const OoRect box{point.left - 250, point.top - 60, point.right + 250, point.bottom + 60};
  for (auto _ : state) {
    // Worked out again in each pass, so that every search starts at the middle of the box's bottom
    // edge, whatever the last call left in px and py.
    double px = graph.X((box.left + box.right) / 2);
    double py = graph.Y(box.bottom);
    graph.AvoidLabelOverlap(box, px, py, px, py);
    benchmark::DoNotOptimize(px);
    benchmark::DoNotOptimize(py);
  }
}
BENCHMARK(BM_ReflineAvoidLabelOverlap)->Unit(benchmark::kMicrosecond);
