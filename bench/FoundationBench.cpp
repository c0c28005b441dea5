/*
 * Times a scan that counts the missing values among 4,096 doubles, where each index divisible by 7
 * holds a missing value.
 */
#include "foundation/values/MissingValues.h"

#include <benchmark/benchmark.h>

#include <vector>

static void BM_CountMissing(benchmark::State& state) {
  std::vector<double> values(static_cast<size_t>(state.range(0)));
  for (size_t i = 0; i < values.size(); ++i) values[i] = (i % 7 == 0) ? kMissingValue : double(i);
  for (auto _ : state) {
    size_t n = 0;
    for (double v : values) n += IsMissing(v);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_CountMissing)->Arg(1 << 12);
