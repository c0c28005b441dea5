// Paging through a grid of 1,000,000 rows of 20 pixels with Page Down, as a
// user holds the key: one iteration is one page (goal: under 5 ms a page).
#include "ui/toolkit/grid/OoController.h"
#include "ui/toolkit/grid/OoGridV.h"

#include <benchmark/benchmark.h>

namespace {

// A grid window that draws nothing.
class SilentGrid : public OoGridV {
 public:
  void CurrentCellChanged(const OoGridCell&, const OoGridCell&) override {}
  bool EraseCursor(const OoGridCell&) override { return true; }
  void DrawCursor(const OoGridCell&) override {}
  void ValidateRect(const OoRect&) override {}
  void InvalidateRect(const OoRect&) override { ++invalidations; }
  void ApplyScroll(const OoGridScroll*) override {}
  bool MoveCursor(const OoGridCell&, const OoGridCell&) override { return true; }
  void UpdateScrollBars(const OoPoint&, const OoPoint&, const OoPoint&) override {}
  long long invalidations = 0;
};

constexpr int kRows = 1000000;

}  // namespace

static void BM_GridPageDown(benchmark::State& state) {
  SilentGrid grid;
  OoController controller(&grid);
  controller.SetHeaderValues(20, 20, true, 0);
  controller.GetLayout().ResetLayout({10, kRows}, {80, 20}, {20, 20}, {0, 0, 1, 1});
  controller.OnSize({0, 0, 820, 620});
  controller.Activate(true);
  OoKeyEvent pageDown;
  pageDown.key = kKeyPageDown;
  OoKeyEvent top;
  top.key = kKeyHome;
  top.control = true;
  long long pages = 0;
  for (auto _ : state) {
    if (controller.GetCurrentCell().row == kRows - 1) controller.OnKey(top);
    controller.OnKey(pageDown);
    ++pages;
  }
  benchmark::DoNotOptimize(grid.invalidations);
  state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_GridPageDown)->Unit(benchmark::kMicrosecond);
