// Formatting numbers for reports and grids: one value per call, with the
// settings read from the math preferences on every call.
#include "foundation/values/OoFormat.h"
#include "preferences/groups/OoMathPrefs.h"

#include <benchmark/benchmark.h>

#include <string>

static void BM_FormatValue(benchmark::State& state) {
  GetMathPrefs();  // the table provides the settings
  const OoFormat format(static_cast<std::uint8_t>(state.range(1)), static_cast<std::uint8_t>(state.range(0)));
  std::string out;
  double x = 0.000123;
  for (auto _ : state) {
    format.FormatValue(x, out);
    benchmark::DoNotOptimize(out.data());
    x = x * 1.7 + 0.3;
    if (x > 1e7) x = 0.000123;
  }
}
// Fixed, scientific, General, automatic.
BENCHMARK(BM_FormatValue)->Args({0, 4})->Args({2, 3})->Args({17, 0})->Args({18, 0});

// Settings stored as text, as a loaded preference file leaves them.
static void BM_FormatValueTextSettings(benchmark::State& state) {
  OoMathPrefs& math = GetMathPrefs();
  math.SetValue(OoMathPrefs::kGeneralPrecision, OoValue("6"));
  math.SetValue(OoMathPrefs::kForceExponential, OoValue("0"));
  math.SetValue(OoMathPrefs::kForcedPrecision, OoValue("3"));
  const OoFormat format = OoFormat::General();
  std::string out;
  double x = 1234.5678;
  for (auto _ : state) {
    format.FormatValue(x, out);
    benchmark::DoNotOptimize(out.data());
  }
  math.ResetToDefaults();
}
BENCHMARK(BM_FormatValueTextSettings);

// The same without a settings provider: the cost of printing alone.
static void BM_FormatValueDefaultSettings(benchmark::State& state) {
  GetMathPrefs();
  const OoFormatSettingsProvider previous = SetFormatSettingsProvider(nullptr);
  const OoFormat format(4, OoFormat::kFixed);
  std::string out;
  double x = 1234.5678;
  for (auto _ : state) {
    format.FormatValue(x, out);
    benchmark::DoNotOptimize(out.data());
  }
  SetFormatSettingsProvider(previous);
}
BENCHMARK(BM_FormatValueDefaultSettings);
