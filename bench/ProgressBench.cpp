// The cost of reporting progress from an inner loop.
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/runtime/RunWithProgress.h"

#include <benchmark/benchmark.h>

namespace {

// A display that shows nothing, so that only the bookkeeping is measured.
class SilentDisplay : public OoProgressInterface {
 public:
  // Reports success without drawing.
  bool SetFraction(double) override { return true; }
  void SetMessage(const std::string& text) override { StoreMessage(text); }
  void SetElapsedSeconds(int) override {}
  void WaitForClose() override {}
  void EnableSkip(bool enable) override { StoreSkipEnabled(enable); }
  void EnableCancel(bool enable) override { StoreCancelEnabled(enable); }
  void HideBar(bool hide) override { StoreBarHidden(hide); }
};

void BM_TaskProgressSetValue(benchmark::State& state) {
  // The call hands back the factory it replaces, which is kept so that it can be restored at the
  // end.
  ProgressReporterFactory previous = SetProgressReporterFactory([] { return std::make_unique<SilentDisplay>(); });
  {
    // x gains 1 per pass, so it reaches 1e9 only after a billion passes.
    OoTaskProgressUI progress(0.0, 1e9, true);
    double x = 0.0;
    for (auto _ : state) benchmark::DoNotOptimize(progress.SetValue(x += 1.0));
  }
  // The inner block has closed by now, so progress is destroyed while the silent factory is still
  // installed.
  SetProgressReporterFactory(std::move(previous));
}
BENCHMARK(BM_TaskProgressSetValue);

void BM_JobReportsFraction(benchmark::State& state) {
  double x = 0.0;
  for (auto _ : state) {
    // Steps of 1e-9 keep the fraction below 1 for about a billion passes.
    SetProgressFraction(x += 1e-9);
    benchmark::DoNotOptimize(IsCancelRequested());
  }
}
BENCHMARK(BM_JobReportsFraction);

}  // namespace
