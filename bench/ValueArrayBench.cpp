/*
 * Times conversions between numbers and text, one value at a time and for a whole array, and the
 * median of an array with gaps. Inputs are prepared before the timed loops, and each result is
 * summed or passed on so that the work can't be optimized away.
 */
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoStringArray.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"

#include <benchmark/benchmark.h>

#include <string>

// Reading a column of cell texts as numbers, as a paste or file read does.
static void BM_ValueTextToDouble(benchmark::State& state) {
  OoStringArray texts;
  // The texts run from 0 to 369.63.
  for (int i = 0; i < 1000; ++i) texts.push_back(FormatString("%g", i * 0.37));
  for (auto _ : state) {
    double sum = 0;
    for (const auto& t : texts) sum += OoValue(t).ToDouble();
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ValueTextToDouble);

static void BM_ValueDoubleToText(benchmark::State& state) {
  for (auto _ : state) {
    std::size_t n = 0;
    // Adding up the lengths makes every text count towards the result.
    for (int i = 0; i < 1000; ++i) n += OoValue(i * 0.37).ToString().size();
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_ValueDoubleToText);

static void BM_FloatArrayFromText(benchmark::State& state) {
  std::string text;
  // A blank follows every number, the last one too.
  for (int i = 0; i < 1000; ++i) text += FormatString("%g ", i * 0.37);
  for (auto _ : state) benchmark::DoNotOptimize(OoFloatArray(text).size());
}
BENCHMARK(BM_FloatArrayFromText);

static void BM_FloatArrayMedian(benchmark::State& state) {
  OoFloatArray values(static_cast<std::size_t>(state.range(0)));
  // Every eleventh value from index 0 is missing, 373 of 4096; the others are scattered whole
  // numbers from 0 to 999, such as 919 at index 1.
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = (i % 11 == 0) ? kMissingValue : double((i * 7919) % 1000);
  for (auto _ : state) benchmark::DoNotOptimize(values.MedianOfNonMissing());
}
BENCHMARK(BM_FloatArrayMedian)->Arg(1 << 12);
