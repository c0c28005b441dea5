// D-optimal designs of the full quadratic model over k discrete numeric
// factors at -1, 0, 1, built by point exchange, coordinate exchange and
// "Best" from a fixed seed: D = det(X'X / N)^(1/p) with the raw model
// columns (p = (k + 1)(k + 2) / 2) reaches the best value known from
// exchange searches with many thousands of starts, and two builds from the
// same seed write the same runs on one worker and on eight.
#include <gtest/gtest.h>

#include "builders/driver/OoDesignBuilder.h"
#include "builders/driver/RunOptimalBuild.h"
#include "design/object/OoDesign.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/runtime/UnitTestMode.h"
#include "model/terms/ModelGeneration.h"
#include "numerics/ThreadRng.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "optimal/criteria/OoOptimalityCriterion.h"
#include "preferences/groups/OoMathPrefs.h"

#include <armadillo>
#include <cmath>
#include <vector>

namespace {

enum class Search { kPoint, kCoordinate, kBest };

// A math preference set for one test and put back afterwards.
class ScopedMathPref {
 public:
  ScopedMathPref(std::size_t index, int value) : m_index(index), m_saved(GetMathPrefs().GetValue(index)) {
    GetMathPrefs().SetValue(index, OoValue(value));
  }
  ~ScopedMathPref() { GetMathPrefs().SetValue(m_index, m_saved); }
  ScopedMathPref(const ScopedMathPref&) = delete;
  ScopedMathPref& operator=(const ScopedMathPref&) = delete;

 private:
  std::size_t m_index;
  OoValue m_saved;
};

// The runs of one build from the seed, one row per run in coded units.
std::vector<std::vector<double>> BuildGridDesign(int k, int runs, Search search, std::uint32_t seed) {
  SeedThreadRng(seed);
  OoUserModel model = BuildStandardModel(1, 2, k);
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
  EXPECT_TRUE(RunOptimalBuild(builder, design, set, 3));
  std::vector<std::vector<double>> rows(static_cast<std::size_t>(design.GetRunCount()));
  for (int r = 0; r < design.GetRunCount(); ++r)
    for (int i = 0; i < k; ++i)
      rows[static_cast<std::size_t>(r)].push_back((*design.GetFactor(i))[static_cast<std::size_t>(r)]);
  return rows;
}

// det(X'X / N)^(1/p) of the full quadratic over the rows.
double DValue(const std::vector<std::vector<double>>& rows, int k) {
  const int p = (k + 1) * (k + 2) / 2;
  arma::mat x(rows.size(), static_cast<arma::uword>(p));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::vector<double>& v = rows[r];
    arma::uword c = 0;
    x(r, c++) = 1.0;
    for (int i = 0; i < k; ++i) x(r, c++) = v[static_cast<std::size_t>(i)];
    for (int i = 0; i < k; ++i)
      for (int j = i + 1; j < k; ++j) x(r, c++) = v[static_cast<std::size_t>(i)] * v[static_cast<std::size_t>(j)];
    for (int i = 0; i < k; ++i) x(r, c++) = v[static_cast<std::size_t>(i)] * v[static_cast<std::size_t>(i)];
  }
  const double det = arma::det(x.t() * x / static_cast<double>(rows.size()));
  return det > 0.0 ? std::pow(det, 1.0 / p) : 0.0;
}

class OptimalGridDesignTest : public ::testing::Test {
 protected:
  OptimalGridDesignTest() {
    SetUnitTestMode(true);
    ClearMessageQueue();
  }
  ~OptimalGridDesignTest() override {
    ClearMessageQueue();
    SetUnitTestMode(false);
  }
};

}  // namespace

// The best D known for (k, N), from exchange searches with many thousands of
// random starts, as lower bounds (less 1e-6 for the six printed digits),
// reached at the default 20 starts.
TEST_F(OptimalGridDesignTest, ReachesTheBestKnownDesigns) {
  struct Case {
    int k;
    int runs;
    double best;
    int starts;
  };
  const Case cases[] = {
      {2, 6, 0.419974, 20},  {2, 8, 0.454280, 20},  {2, 10, 0.459070, 20}, {2, 12, 0.465343, 20},
      {3, 10, 0.409535, 20}, {3, 13, 0.460880, 20}, {3, 16, 0.458345, 20}, {3, 20, 0.463992, 20},
      {4, 15, 0.425047, 20}, {4, 19, 0.461641, 20}, {4, 23, 0.470858, 20},
  };
  for (const Case& c : cases) {
    const ScopedMathPref starts(OoMathPrefs::kOptimalRandBoot, c.starts);
    for (const Search search : {Search::kPoint, Search::kCoordinate, Search::kBest}) {
      const auto rows = BuildGridDesign(c.k, c.runs, search, 2100);
      ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.runs));
      EXPECT_GE(DValue(rows, c.k), c.best - 1e-6)
          << "k " << c.k << " N " << c.runs << " search " << static_cast<int>(search);
    }
  }
}

// Five factors and 42 runs by coordinate exchange, the case whose restarts
// fell short most often, from two seeds.
TEST_F(OptimalGridDesignTest, CoordinateExchangeReachesTheBestKnownDesignOfFiveFactors) {
  for (const std::uint32_t seed : {2100U, 7U}) {
    const auto rows = BuildGridDesign(5, 42, Search::kCoordinate, seed);
    ASSERT_EQ(rows.size(), 42U);
    EXPECT_GE(DValue(rows, 5), 0.498330 - 1e-6) << "seed " << seed;
  }
}

// Six factors and 28 runs (as many as the model's columns): most trials
// settle in a design of D 0.459828 (21 of its runs at corners) whose
// restarts never leave it, and the best known design (0.462802) shares at
// most 13 runs with it under any relabelling of the factors and levels. A
// trial whose restarts stop gaining starts a fresh chain, so that the default
// 20 starts of point exchange and of "Best" find the best known design; the
// seeds 3 and 7 are two of the seeds whose searches stopped at 0.459828
// while each trial kept to one chain.
TEST_F(OptimalGridDesignTest, PointExchangeAndBestReachTheBestKnownSaturatedDesignOfSixFactors) {
  for (const Search search : {Search::kPoint, Search::kBest})
    for (const std::uint32_t seed : {3U, 7U}) {
      const auto rows = BuildGridDesign(6, 28, search, seed);
      ASSERT_EQ(rows.size(), 28U);
      EXPECT_GE(DValue(rows, 6), 0.462802 - 1e-6) << "seed " << seed << " search " << static_cast<int>(search);
    }
}

// The seeds belong to the starts, not to the workers: the same seed gives the
// same runs on one worker and on eight. Three factors keep the nine searches
// short enough for the sanitizer build.
TEST_F(OptimalGridDesignTest, TheSameSeedGivesTheSameRunsOnAnyNumberOfWorkers) {
  for (const Search search : {Search::kPoint, Search::kCoordinate, Search::kBest}) {
    std::vector<std::vector<double>> one;
    {
      const ScopedMathPref threads(OoMathPrefs::kOptimalThreads, 1);
      one = BuildGridDesign(3, 13, search, 2100);
    }
    const ScopedMathPref threads(OoMathPrefs::kOptimalThreads, 8);
    EXPECT_EQ(BuildGridDesign(3, 13, search, 2100), one) << static_cast<int>(search);
    EXPECT_EQ(BuildGridDesign(3, 13, search, 2100), one) << static_cast<int>(search);
  }
}

// Eight factors and 50 runs: "Best" shares its starts between coordinate
// exchange and point exchange and keeps the better of the two groups'
// designs, so it never ends below either search run alone with its share of
// the starts. Coordinate exchange alone reaches 0.514642 from 10 and from 20
// starts; "Best" of 40 starts ended at 0.481302 while its coordinate group's
// trials shared the restarts of 20 starts with the point group's.
TEST_F(OptimalGridDesignTest, BestIsNeverBelowEitherSearchWithItsShareOfTheStarts) {
  for (const int starts : {20, 40}) {
    double alone[2] = {0.0, 0.0};
    {
      const ScopedMathPref share(OoMathPrefs::kOptimalRandBoot, starts / 2);
      alone[0] = DValue(BuildGridDesign(8, 50, Search::kPoint, 2100), 8);
      alone[1] = DValue(BuildGridDesign(8, 50, Search::kCoordinate, 2100), 8);
    }
    EXPECT_GE(alone[1], 0.514642 - 1e-6) << starts / 2 << " starts";
    const ScopedMathPref all(OoMathPrefs::kOptimalRandBoot, starts);
    const auto rows = BuildGridDesign(8, 50, Search::kBest, 2100);
    ASSERT_EQ(rows.size(), 50U);
    const double best = DValue(rows, 8);
    EXPECT_GE(best, alone[0] - 1e-6) << starts << " starts; point exchange alone " << alone[0];
    EXPECT_GE(best, alone[1] - 1e-6) << starts << " starts; coordinate exchange alone " << alone[1];
  }
}
