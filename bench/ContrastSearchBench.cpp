// The cost of finding the defining contrasts of a design from its runs: a
// 12-run Plackett-Burman design of 11 factors (no regular words; every set of
// up to 8 factors is tried) and the saturated 2^(15-11) fraction (2047 words).
#include "design/steps/ContrastSearch.h"
#include "factors/response/OoPreanalysis.h"
#include "numerics/OoMatrix.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

OoPreanalysis UsingAll(int runs) {
  OoPreanalysis p;
  p.usedRunCount = runs;
  for (int r = 0; r < runs; ++r) p.usedRuns.push_back(r);
  return p;
}

OoContrastSearchDesign TwoLevel(int factors, int designType) {
  OoContrastSearchDesign d;
  d.factorial = true;
  d.designType = designType;
  d.categoric.assign(static_cast<std::size_t>(factors), false);
  d.degreesOfFreedom.assign(static_cast<std::size_t>(factors), 1);
  return d;
}

// The 12-run Plackett-Burman design: cyclic shifts of the generating row, then
// a row of minus signs.
OoMatrix PlackettBurman12() {
  const int generator[11] = {1, 1, -1, 1, 1, 1, -1, -1, -1, 1, -1};
  OoMatrix m(12, 11);
  for (int run = 0; run < 11; ++run)
    for (int f = 0; f < 11; ++f)
      m.Set(static_cast<std::uint64_t>(run), static_cast<std::uint64_t>(f), generator[(f - run + 11) % 11]);
  for (int f = 0; f < 11; ++f) m.Set(11, static_cast<std::uint64_t>(f), -1.0);
  return m;
}

// 2^(15-11): the four base factors and every product of two, three and four of them.
OoMatrix SaturatedFraction16() {
  OoMatrix m(16, 15);
  int row = 0;
  for (int mask = 1; mask < 16; ++mask) {
    for (int run = 0; run < 16; ++run) {
      double v = 1.0;
      for (int b = 0; b < 4; ++b)
        if (mask & (1 << b)) v *= ((run >> b) & 1) ? 1.0 : -1.0;
      m.Set(static_cast<std::uint64_t>(run), static_cast<std::uint64_t>(row), v);
    }
    ++row;
  }
  return m;
}

void BM_DefiningContrastsPlackettBurman12(benchmark::State& state) {
  const OoMatrix m = PlackettBurman12();
  const OoPreanalysis p = UsingAll(12);
  const OoContrastSearchDesign d = TwoLevel(11, 3);
  for (auto _ : state) {
    OoFactorWordList words;
    CalcDefiningContrasts(words, d, m, p, 2047, nullptr);
    benchmark::DoNotOptimize(words.data());
  }
}
BENCHMARK(BM_DefiningContrastsPlackettBurman12);

void BM_DefiningContrastsFraction15in16(benchmark::State& state) {
  const OoMatrix m = SaturatedFraction16();
  const OoPreanalysis p = UsingAll(16);
  const OoContrastSearchDesign d = TwoLevel(15, 0);
  for (auto _ : state) {
    OoFactorWordList words;
    CalcDefiningContrasts(words, d, m, p, 2047, nullptr);
    benchmark::DoNotOptimize(words.data());
  }
  state.counters["words"] = 2047;
}
BENCHMARK(BM_DefiningContrastsFraction15in16);

}  // namespace
