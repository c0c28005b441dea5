/*
 * Builds a compact run list for a model of categoric factors. Each non-intercept term is reduced
 * to its factors and their non-baseline level counts, which fix both the size of the matrix and
 * the range of a mixed-radix counter. The matrix is sized first, then filled with the baseline row
 * and one block of rows per term, in model order. Nothing is shared between calls except the
 * random generator used when shuffling.
 */
#include "optimal/candidates/LevelCombinations.h"

#include "foundation/runtime/CancelException.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "numerics/OoMatrix.h"
#include "numerics/ThreadRng.h"

#include <cstdint>
#include <utility>

namespace {

constexpr char kCancelledBuild[] = "Cancelled during build. You will have to restart the build process again.";

// The factors a term combines and the number of non-baseline levels of each.
struct TermDigits {
  std::vector<int> factors;
  std::vector<int> radix;
  std::uint64_t Combinations() const {
    std::uint64_t n = 1;
    for (int r : radix) n *= static_cast<std::uint64_t>(r);
    return n;
  }
};

TermDigits DigitsOf(const OoModelTerm& term, const std::vector<int>& levelCounts) {
  TermDigits digits;
  for (std::size_t f = 0; f < levelCounts.size(); ++f) {
    if (!term.UsesFactor(static_cast<int>(f))) continue;
    digits.factors.push_back(static_cast<int>(f));
    // A factor with fewer than two levels gets radix 0, so the whole product is 0 and the term
    // adds no rows. That also keeps the later lookup of listed level 1 inside the list.
    digits.radix.push_back(levelCounts[f] > 1 ? levelCounts[f] - 1 : 0);
  }
  return digits;
}

}  // namespace

void EnumerateLevelCombinations(const std::vector<int>& levelCounts, const OoUserModel& model, OoMatrix& out,
                                bool shuffle, OoTaskProgress* progress) {
  const std::size_t factorCount = levelCounts.size();
  std::vector<std::vector<int>> levels(factorCount);
  for (std::size_t f = 0; f < factorCount; ++f)
    for (int level = 0; level < levelCounts[f]; ++level) levels[f].push_back(level);
  if (shuffle) {
    // Each place but the last swaps with a place drawn over the whole list.
    for (std::vector<int>& list : levels) {
      const int c = static_cast<int>(list.size());
      for (int j = 0; j + 1 < c; ++j)
        std::swap(list[static_cast<std::size_t>(j)], list[static_cast<std::size_t>(RandomIndex(c))]);
    }
  }

  std::vector<TermDigits> terms;
  // Starts at 1 for the baseline row. Factors A with 3 levels and B with 2, in a model A, B, AB,
  // give 1 + 2 + 1 + 2 = 6 rows.
  std::uint64_t rows = 1;
  for (const OoModelTerm& term : model.terms) {
    if (term.IsIntercept()) continue;
    terms.push_back(DigitsOf(term, levelCounts));
    rows += terms.back().Combinations();
  }

  std::vector<double> baseline(factorCount, 0.0);
  // A factor without levels has an empty list, so its column stays 0.
  for (std::size_t f = 0; f < factorCount; ++f)
    if (!levels[f].empty()) baseline[f] = levels[f][0];
  out.Resize(factorCount, rows);
  std::uint64_t row = 0;
  auto writeRow = [&](const std::vector<double>& values) {
    for (std::size_t f = 0; f < factorCount; ++f) out.Set(f, row, values[f]);
    ++row;
  };
  writeRow(baseline);

  for (const TermDigits& term : terms) {
    const std::uint64_t combinations = term.Combinations();
    std::vector<int> counter(term.factors.size(), 0);
    for (std::uint64_t k = 0; k < combinations; ++k) {
      std::vector<double> values = baseline;
      for (std::size_t d = 0; d < term.factors.size(); ++d) {
        const auto f = static_cast<std::size_t>(term.factors[d]);
        values[f] = levels[f][static_cast<std::size_t>(1 + counter[d])];
      }
      writeRow(values);
      // Cancelling leaves by exception, with out already resized but only partly filled.
      if (progress != nullptr && (!progress->Refresh() || progress->IsCancelled()))
        throw CancelException(kCancelledBuild);
      // Advances the counter like an odometer, first digit fastest. Radices 2 and 3 run (0,0),
      // (1,0), (0,1), (1,1), (0,2), (1,2).
      for (std::size_t d = 0; d < counter.size(); ++d) {
        if (++counter[d] < term.radix[d]) break;
        counter[d] = 0;
      }
    }
  }
  out.SetRowCount(row);
}
