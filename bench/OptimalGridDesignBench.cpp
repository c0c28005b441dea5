// D-optimal designs for the full quadratic model over k discrete numeric
// factors at the levels -1, 0, 1 (as a design file's level children make
// them), k = 2..6 and N = p, p + k, p + 2k, 2p runs (p = (k + 1)(k + 2) / 2),
// each built by point exchange, by coordinate exchange and by "Best" at the
// default number of starts, from the candidate computation to the written
// runs. Per case the counters give D = det(X'X / N)^(1/p) over the raw model
// columns, and for k <= 5 the best D known from exchange searches with many
// thousands of starts ("best") and the ratio D / best ("ratio").
// VQ10_BENCH_STARTS=n in the environment runs n starts per build instead.
#include "builders/OoDesignBuilder.h"
#include "builders/RunOptimalBuild.h"
#include "design/object/OoDesign.h"
#include "model/ModelGeneration.h"
#include "model/OoUserModel.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "optimal/criteria/OoOptimalityCriterion.h"
#include "preferences/OoMathPrefs.h"

#include <armadillo>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The best known D per (k, N), k = 2..5, N in the order p, p + k, p + 2k, 2p.
struct KnownBest {
  int k;
  int runs[4];
  double d[4];
};
constexpr KnownBest kKnownBest[] = {
    {2, {6, 8, 10, 12}, {0.419974, 0.454280, 0.459070, 0.465343}},
    {3, {10, 13, 16, 20}, {0.409535, 0.460880, 0.458345, 0.463992}},
    {4, {15, 19, 23, 30}, {0.425047, 0.461641, 0.470858, 0.482885}},
    {5, {21, 26, 31, 42}, {0.458959, 0.482469, 0.488178, 0.498330}},
};

enum class Search { kPoint, kCoordinate, kBest };

double BestKnown(int k, int runs) {
  for (const KnownBest& row : kKnownBest)
    if (row.k == k)
      for (int i = 0; i < 4; ++i)
        if (row.runs[i] == runs) return row.d[i];
  return 0.0;
}

// D of the design's runs under the full quadratic in its k factors.
double DValue(const OoDesign& design, int k) {
  const int n = design.GetRunCount();
  const int p = (k + 1) * (k + 2) / 2;
  arma::mat x(static_cast<arma::uword>(n), static_cast<arma::uword>(p));
  for (int r = 0; r < n; ++r) {
    std::vector<double> v;
    for (int i = 0; i < k; ++i) v.push_back((*design.GetFactor(i))[static_cast<std::size_t>(r)]);
    arma::uword c = 0;
    const auto row = static_cast<arma::uword>(r);
    x(row, c++) = 1.0;
    for (int i = 0; i < k; ++i) x(row, c++) = v[static_cast<std::size_t>(i)];
    for (int i = 0; i < k; ++i)
      for (int j = i + 1; j < k; ++j) x(row, c++) = v[static_cast<std::size_t>(i)] * v[static_cast<std::size_t>(j)];
    for (int i = 0; i < k; ++i) x(row, c++) = v[static_cast<std::size_t>(i)] * v[static_cast<std::size_t>(i)];
  }
  const double det = arma::det(x.t() * x / static_cast<double>(n));
  return det > 0.0 ? std::pow(det, 1.0 / p) : 0.0;
}

void BM_GridDesign(benchmark::State& state, int k, int runs, Search search) {
  OoUserModel model = BuildStandardModel(1, 2, k);
  double d = 0.0;
  for (auto _ : state) {
    OoDesign design;
    design.SetSize(k, 1);
    design.SetBlockCount(1);
    for (int i = 0; i < k; ++i) {
      OoFactor& f = *design.GetFactor(i);
      f.SetRange(-1.0, 1.0, kFactorNumeric);
      f.MakeDiscrete(-1.0, 1.0, OoFloatArray{-1.0, 0.0, 1.0});
      f.kind = kFactorNumeric;
      f.NormalizeDiscreteKind();
    }
    design.SetUserModel(model);
    std::vector<OoFactorInfo> factors;
    design.GetFactorInfos(factors, false);
    OoCandidateCounts counts;
    counts.optimalityCriterion = kCriterionD;
    counts.pointExchangeRuns = search != Search::kCoordinate ? 1 : 0;
    counts.coordinateExchangeRuns = search != Search::kPoint ? 1 : 0;
    AlgCandidateData set(factors, &counts, 3, &design, false);
    set.SetModel(&model);
    set.ComputeModelPoints(true);
    counts.modelPoints = runs - counts.requiredModelPoints;
    counts.pointExchangeRuns = search != Search::kCoordinate ? 1 : 0;
    counts.coordinateExchangeRuns = search != Search::kPoint ? 1 : 0;
    OoDesignBuilder builder;
    if (!RunOptimalBuild(builder, design, set, 3)) {
      state.SkipWithError("the build did not run");
      return;
    }
    d = DValue(design, k);
  }
  state.counters["D"] = d;
  const double best = BestKnown(k, runs);
  if (best > 0.0) {
    state.counters["best"] = best;
    state.counters["ratio"] = d / best;
  }
}

// VQ10_BENCH_STARTS=n runs n starts instead of the default (to compare).
void SetStartsFromEnvironment() {
  const char* text = std::getenv("VQ10_BENCH_STARTS");
  if (text != nullptr && std::atoi(text) > 0)
    GetMathPrefs().SetValue(OoMathPrefs::kOptimalRandBoot, OoValue(std::atoi(text)));
}

const bool kRegistered = [] {
  SetStartsFromEnvironment();
  const std::pair<Search, const char*> searches[] = {
      {Search::kPoint, "point"}, {Search::kCoordinate, "coordinate"}, {Search::kBest, "best"}};
  for (int k = 2; k <= 6; ++k) {
    const int p = (k + 1) * (k + 2) / 2;
    for (int runs : {p, p + k, p + 2 * k, 2 * p})
      for (const auto& [search, name] : searches) {
        const std::string label =
            "BM_GridDesign/" + std::string(name) + "/k:" + std::to_string(k) + "/N:" + std::to_string(runs);
        benchmark::RegisterBenchmark(label.c_str(), BM_GridDesign, k, runs, search)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
      }
  }
  return true;
}();

}  // namespace
