// Model matrices: the full quadratic in 10 numeric factors over 10,000 points,
// whole columns at a time, against the point-by-point model row.
#include "factors/factor/OoFactorInfo.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "model/terms/OoTerm.h"
#include "model/functions/OoUserModel.h"
#include "numerics/OoMatrix.h"
#include "numerics/ThreadRng.h"

#include <benchmark/benchmark.h>

namespace {

// Times two ways to get the same model rows: one call that builds the matrix for a whole set of
// points, and one call per point into a reused row. Both benchmarks take their model from
// FullQuadratic and their points from RandomPoints, which reseeds on entry, so they work on equal
// input. Both count points as items, so their items per second compare directly.
constexpr int kFactors = 10;

// Adds 1 + 10 + 45 + 10 = 66 terms. Starting j at i + 1 takes each pair once and leaves the
// squares to the last loop.
OoUserModel FullQuadratic() {
  OoUserModel model;
  model.AddTerm(OoModelTerm(OoTerm()));
  for (int i = 0; i < kFactors; ++i) {
    OoTerm m;
    m.SetExponent(i, 1);
    model.AddTerm(OoModelTerm(m));
  }
  for (int i = 0; i < kFactors; ++i)
    for (int j = i + 1; j < kFactors; ++j) {
      OoTerm m;
      m.SetExponent(i, 1);
      m.SetExponent(j, 1);
      model.AddTerm(OoModelTerm(m));
    }
  for (int i = 0; i < kFactors; ++i) {
    OoTerm m;
    m.SetExponent(i, 2);
    model.AddTerm(OoModelTerm(m));
  }
  return model;
}

// The factor is the first index and the point the second, so the points count as the matrix's
// rows; the loop up to GetRowCount in BM_ModelRowsFullQuadratic relies on this.
OoMatrix RandomPoints(std::uint64_t n) {
  SeedThreadRng(7);
  OoMatrix points(kFactors, n);
  for (std::uint64_t f = 0; f < kFactors; ++f)
    for (std::uint64_t p = 0; p < n; ++p) points.Set(f, p, RandomUniform(-1.0, 1.0));
  return points;
}

void BM_ModelMatrixFullQuadratic(benchmark::State& state) {
  const OoModelSpace space{std::vector<OoFactorInfo>(kFactors)};
  const OoUserModel model = FullQuadratic();
  const OoMatrix points = RandomPoints(static_cast<std::uint64_t>(state.range(0)));
  OoMatrix X;
  OoModelMatrixShape shape;
  for (auto _ : state) {
    space.BuildModelMatrix(shape, points, model, kModelColumnsTerms, X, nullptr, nullptr, 0);
    benchmark::DoNotOptimize(X.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ModelMatrixFullQuadratic)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ModelRowsFullQuadratic(benchmark::State& state) {
  const OoModelSpace space{std::vector<OoFactorInfo>(kFactors)};
  const OoUserModel model = FullQuadratic();
  const OoMatrix points = RandomPoints(static_cast<std::uint64_t>(state.range(0)));
  OoFloatArray point(kFactors);
  OoFloatArray row;
  for (auto _ : state) {
    for (std::uint64_t p = 0; p < points.GetRowCount(); ++p) {
      // Gathering the point's coordinates is inside the timed loop, so the row-by-row rate
      // includes it.
      for (std::uint64_t f = 0; f < kFactors; ++f) point[f] = points.Get(f, p);
      space.ModelRow(model, point, row);
      benchmark::DoNotOptimize(row.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ModelRowsFullQuadratic)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
