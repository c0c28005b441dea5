// The cost of clipping a long curve to the plot: 100 000 points of a wave
// that leaves and enters the plot area again and again.
#include "drawing/dc/OoDC.h"
#include "drawing/elements/OoGraphicOwner.h"
#include "drawing/elements/TPolyLine.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// An XY graph's plot area and nothing else.
class PlotOnlyOwner : public OoGraphicOwner {
 public:
  OoRect GetPlotArea() const override { return {2000, 1000, 9040, 8040}; }
  OoGraphHolder* GetHolder() const override { return nullptr; }
  std::unique_ptr<OoDC> CreateDragDC() override { return nullptr; }
  OoColor GetBackgroundColor() const override { return OoColor(255, 255, 255); }
  void InvalidateArea(const OoRect&) override {}
  void BringToFront(OoGraphic*) override {}
  void SendToBack(OoGraphic*) override {}
  bool IsXYGraph() const override { return true; }
  XYGraph* GetXYGraph() override { return nullptr; }
  const XYGraph* GetXYGraph() const override { return nullptr; }
  void OnScaleRightClick(const OoMouseEvent&) override {}
  int GetFullArea() const override { return 0; }
  int GetGraphMethod() const override { return 0; }
};

void BM_ClipCurveToPlotArea(benchmark::State& state) {
  constexpr int kCount = 100000;
  OoZRArray<OoPoint> wave;
  wave.reserve(kCount);
  for (int i = 0; i < kCount; ++i) {
    const int x = 1000 + static_cast<int>(9000.0 * i / kCount);
    wave.push_back({x, 4520 + static_cast<int>(5000.0 * std::sin(i / 500.0))});
  }
  PlotOnlyOwner owner;
  for (auto _ : state) {
    TPolyLine curve(wave, OoRect{0, 0, 10000, 10000}, "wave");
    curve.SetGraph(&owner);
    curve.ClipToPlotArea();
    benchmark::DoNotOptimize(curve.GetPoints().data());
  }
}
BENCHMARK(BM_ClipCurveToPlotArea);

}  // namespace
