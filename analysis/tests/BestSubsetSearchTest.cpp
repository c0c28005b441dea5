// The best-subset search: hierarchy of the accepted models, aliased terms
// left out, cancel inside a size, the factor ranking of BestSubsetRun, and a
// comparison with a brute-force enumeration of the hierarchical subsets.
#include "analysis/selection/BestSubsetSearch.h"

#include "foundation/values/MissingValues.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "testsupport/RecordingProgress.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The terms of a full two-level factorial in k factors, by degree: "A", "B",
// ..., "AB", ..., the product of all.
std::vector<std::string> FactorialTerms(int k) {
  std::vector<std::string> terms;
  for (int degree = 1; degree <= k; ++degree)
    for (int mask = 1; mask < (1 << k); ++mask) {
      if (__builtin_popcount(static_cast<unsigned>(mask)) != degree) continue;
      std::string text;
      for (int f = 0; f < k; ++f)
        if (mask & (1 << f)) text += static_cast<char>('A' + f);
      terms.push_back(text);
    }
  std::sort(terms.begin(), terms.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  return terms;
}

// The column of a factor-letter term over the runs of a 2^k factorial in
// standard order, repeated for every replicate (rows = length of y).
arma::vec TermColumn(const std::string& text, int k, int replicates = 1) {
  const int n = 1 << k;
  arma::vec column(static_cast<arma::uword>(n * replicates), arma::fill::ones);
  for (int r = 0; r < n * replicates; ++r)
    for (const char c : text) column[r] *= (((r % n) >> (c - 'A')) & 1) ? 1.0 : -1.0;
  return column;
}

// Intercept (forced) and the given terms over a replicated 2^k factorial, response y.
std::shared_ptr<OoXRegressData> FactorialData(int k, const std::vector<std::string>& terms, const arma::vec& y) {
  const int replicates = static_cast<int>(y.n_elem) >> k;
  OoFloatArray response(y.n_elem);
  std::copy(y.begin(), y.end(), response.begin());
  auto data = std::make_shared<OoXRegressData>(&response);
  arma::mat x(y.n_elem, terms.size() + 1);
  x.col(0).ones();
  data->terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm::OfKind(kTermIntercept), 0, 1));
  data->terms.back()->forced = true;
  for (std::size_t j = 0; j < terms.size(); ++j) {
    x.col(j + 1) = TermColumn(terms[j], k, replicates);
    data->terms.push_back(
        std::make_shared<OoRegressionTerm>(OoModelTerm(terms[j]), static_cast<std::int64_t>(j + 1), 1));
  }
  data->X = OoColumnIndexedMatrix(x);
  return data;
}

// Corrected total of y on n - 1 df (the intercept is in every model).
OoSumSquares CorrectedTotal(const arma::vec& y) {
  return OoSumSquares(arma::accu(arma::square(y - arma::mean(y))), static_cast<int>(y.n_elem) - 1);
}

// R-squared of the least-squares fit of y on the intercept and the terms, by
// the normal equations.
double FitRSquared(const std::vector<std::string>& kept, int k, const arma::vec& y) {
  arma::mat x(y.n_elem, kept.size() + 1);
  x.col(0).ones();
  for (std::size_t j = 0; j < kept.size(); ++j) x.col(j + 1) = TermColumn(kept[j], k, static_cast<int>(y.n_elem) >> k);
  const arma::vec residual = y - x * arma::solve(x, y);
  return 1.0 - arma::accu(arma::square(residual)) / arma::accu(arma::square(y - arma::mean(y)));
}

bool IsHierarchical(const std::vector<std::string>& kept) {
  for (const std::string& child : kept) {
    // Every proper sub-product of a kept term must be kept.
    const int n = static_cast<int>(child.size());
    for (int mask = 1; mask < (1 << n) - 1; ++mask) {
      std::string sub;
      for (int i = 0; i < n; ++i)
        if (mask & (1 << i)) sub += child[i];
      if (std::find(kept.begin(), kept.end(), sub) == kept.end()) return false;
    }
  }
  return true;
}

std::vector<std::string> Kept(const std::vector<std::string>& terms, const OoStepwiseResults::TermSet& left) {
  std::vector<std::string> kept;
  for (const std::string& t : terms)
    if (left.count(OoModelTerm(t)) == 0) kept.push_back(t);
  return kept;
}

SelectionLogCallback Quiet() {
  return [](const std::string&, bool, bool) {};
}

// y with a large AB effect: SS AB 36.125, A and B 1.125 each (replicated 2^2
// in standard order). Without hierarchy, size 3 would keep AB.
const arma::vec kInteractionY{5, 1, 2, 6, 5, 2, 1, 7};

TEST(BestSubsetSearch, HierarchyAcceptsOnlyTheMainEffectsAtSizeThree) {
  const arma::vec y = kInteractionY;
  auto replicated = FactorialData(2, {"A", "B", "AB"}, y);
  for (const bool hierarchy : {true, false}) {
    BestSubsetContext context{replicated};
    std::vector<std::string> lines;
    const BestSubsetModels models =
        BestSubsetSearch(context, CorrectedTotal(y), OoSumSquares(), hierarchy, nullptr,
                         [&](const std::string& text, bool, bool) { lines.push_back(text); });
    EXPECT_EQ(context.modelSize, 5);  // N + 1, nothing aliased
    std::map<std::int64_t, OoStepwiseResults::TermSet> bySize;
    for (const auto& [key, left] : models) bySize[key.second] = left;
    ASSERT_EQ(bySize.count(3), 1u);
    if (hierarchy) {
      EXPECT_EQ(bySize[3], OoStepwiseResults::TermSet{OoModelTerm("AB")});
    } else {
      EXPECT_EQ(bySize[3].count(OoModelTerm("AB")), 0u);
    }
    EXPECT_EQ(bySize.count(4), 0u);  // the full model leaves nothing out
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0],
              "Searching for best 2 term model out of 4 potential terms. Stopping the search will result in the best "
              "model of size 1 or lower.");
  }
  // Adjusted R-squared of {A, B} at size 3: R2 = (1.125 + 1.125) / 39.875 (the
  // corrected total), then 1 - (7 / 5)(1 - R2) (J = 3 - 1 for the intercept, b = 7 - 2).
  BestSubsetContext context{replicated};
  const BestSubsetModels models = BestSubsetSearch(context, CorrectedTotal(y), OoSumSquares(), true, nullptr, Quiet());
  const double r2 = 2.25 / 39.875;
  bool found = false;
  for (const auto& [key, left] : models)
    if (key.second == 3) {
      EXPECT_NEAR(key.first, 1.0 - 7.0 / 5.0 * (1.0 - r2), 1e-12);
      found = true;
    }
  EXPECT_TRUE(found);
}

TEST(BestSubsetSearch, AliasedTermIsLeftOutAndCounted) {
  const arma::vec y{1, 3, 2, 6, 4, 5, 9, 8};
  auto data = FactorialData(3, {"A", "B", "C", "AB"}, y);
  // A fifth term whose only column repeats A's.
  const arma::mat full = data->X.ToArmaMatrix();
  data->X = OoColumnIndexedMatrix(arma::mat(arma::join_rows(full, full.col(1))));
  data->terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm("D"), 5, 1));
  BestSubsetContext context{data};
  BestSubsetSearch(context, CorrectedTotal(y), OoSumSquares(), true, nullptr, Quiet());
  EXPECT_FALSE(data->terms[5]->included);
  EXPECT_TRUE(data->terms[1]->included);
  EXPECT_EQ(context.modelSize, 5 + 2);  // N = 5 candidates, + 1 past the last size, + 1 aliased
}

TEST(BestSubsetSearch, CancelInsideASizeDiscardsIt) {
  std::mt19937 generator(7);
  std::normal_distribution<double> normal;
  arma::vec y(8);
  for (double& v : y) v = normal(generator);
  auto data = FactorialData(3, FactorialTerms(3), y);
  BestSubsetContext context{data};
  auto progress = std::make_shared<testsupport::RecordingProgress>();
  const BestSubsetModels models = BestSubsetSearch(context, CorrectedTotal(y), OoSumSquares(), true, progress,
                                                   [&](const std::string& text, bool, bool) {
                                                     if (text.rfind("Searching for best 5 ", 0) == 0)
                                                       progress->CancelFromNextStep();
                                                   });
  EXPECT_EQ(context.modelSize, 4);
  std::int64_t largest = 0;
  for (const auto& entry : models) largest = std::max(largest, entry.first.second);
  EXPECT_EQ(largest, 4);
  EXPECT_EQ(models.size(), 3u);  // sizes 2, 3 and 4
  ASSERT_FALSE(progress->texts.empty());
  EXPECT_EQ(progress->texts[0], "Selecting Terms");
}

// The best R-squared of every size against every hierarchical subset, on
// random responses over 2^3 and 2^4 full factorial models.
TEST(BestSubsetSearch, MatchesBruteForceOverHierarchicalSubsets) {
  std::mt19937 generator(2024);
  std::normal_distribution<double> normal;
  for (const int k : {3, 4}) {
    const std::vector<std::string> terms = FactorialTerms(k);
    const int n = 1 << k;
    for (int trial = 0; trial < 3; ++trial) {
      arma::vec y(n);
      for (double& v : y) v = normal(generator);
      // Brute force: best R-squared by number of kept terms (intercept included).
      std::map<int, double> best;
      const int count = static_cast<int>(terms.size());
      for (unsigned mask = 0; mask < (1u << count); ++mask) {
        std::vector<std::string> kept;
        for (int j = 0; j < count; ++j)
          if (mask & (1u << j)) kept.push_back(terms[j]);
        if (!IsHierarchical(kept)) continue;
        const int size = static_cast<int>(kept.size()) + 1;
        const double r2 = FitRSquared(kept, k, y);
        if (best.count(size) == 0 || r2 > best[size]) best[size] = r2;
      }

      auto data = FactorialData(k, terms, y);
      BestSubsetContext context{data};
      const BestSubsetModels models =
          BestSubsetSearch(context, CorrectedTotal(y), OoSumSquares(), true, nullptr, Quiet());
      EXPECT_EQ(context.modelSize, count + 2);
      std::map<std::int64_t, double> found;
      for (const auto& [key, left] : models) {
        const std::vector<std::string> kept = Kept(terms, left);
        EXPECT_TRUE(IsHierarchical(kept)) << k << " size " << key.second;
        found[key.second] = FitRSquared(kept, k, y);
      }
      for (int size = 2; size <= count; ++size) {
        ASSERT_EQ(found.count(size), 1u) << k << " size " << size;
        EXPECT_NEAR(found[size], best[size], 1e-10) << k << " size " << size;
      }
    }
  }
}

// y = 3A + B + 5C over a 2^3: C leaves the least R-squared when removed, then
// A, then B; the model is sorted as if C, A, B were factors 0, 1, 2.
TEST(BestSubsetRun, RanksFactorsByImportance) {
  const std::vector<std::string> terms = FactorialTerms(3);
  const arma::vec y = 3.0 * TermColumn("A", 3) + TermColumn("B", 3) + 5.0 * TermColumn("C", 3);
  auto data = FactorialData(3, terms, y);
  BestSubsetContext context{data};
  OoUserModel model;
  BestSubsetRun(context, model, CorrectedTotal(y));
  EXPECT_EQ(model, OoUserModel("Intercept+C+A+B+AC+BC+AB+ABC"));

  // A tie between B and C (3B + 3C + A): the earlier, B, ranks first.
  const arma::vec tie = TermColumn("A", 3) + 3.0 * TermColumn("B", 3) + 3.0 * TermColumn("C", 3);
  BestSubsetContext tied{FactorialData(3, terms, tie)};
  BestSubsetRun(tied, model, CorrectedTotal(tie));
  EXPECT_EQ(model.GetTerm(1), OoModelTerm("B"));
  EXPECT_EQ(model.GetTerm(2), OoModelTerm("C"));
  EXPECT_EQ(model.GetTerm(3), OoModelTerm("A"));
}

}  // namespace
