/*
 * Finds the sets of factors whose product is constant over the runs, alone or times a block
 * column, and derives a resolution from them. Both searches drop the centre-point columns, copy
 * the remaining runs into one array per factor and hand these to a depth-first search. That search
 * multiplies in one factor per level and records a set when its product matches the unit vector or
 * its negative. The length of the growing word list drives both progress and early stopping.
 */
#include "design/steps/ContrastSearch.h"

#include "factors/vocabulary/DesignTypes.h"
#include "design/steps/FactorWords.h"
#include "design/steps/FractionResolution.h"
#include "factors/response/OoPreanalysis.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "numerics/OoMatrix.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// More expected words than this earn the resolution search a display of its own.
constexpr std::int64_t kProgressWordThreshold = 100;

// Squared form of the distance test, so no square root is taken per set.
constexpr double kSquaredTolerance = kContrastTolerance * kContrastTolerance;

// Shows words / expected; a progress that answers false has been cancelled.
void ReportProgress(OoTaskProgress* progress, std::size_t words, std::int64_t expected) {
  // Without a positive expected count there is no fraction to show. The fraction can pass 1,
  // because the search may find more words than expected.
  if (progress == nullptr || expected <= 0) return;
  if (!progress->SetValue(static_cast<double>(words) / static_cast<double>(expected)))
    throw CancelException("Cancelled.");
}

// The depth-first search with one product buffer per depth, so the recursion
// allocates nothing.
class ContrastWordSearch {
 public:
  ContrastWordSearch(OoFactorWordList& words, const OoFloatArray& unit, const std::vector<OoFloatArray>& factors,
                     int factorLimit, std::int64_t expected, OoTaskProgress* progress)
      : words_(words),
        unit_(unit),
        factors_(factors),
        factorLimit_(factorLimit),
        expected_(expected),
        progress_(progress),
        products_(static_cast<std::size_t>(std::max(factorLimit, 1)), std::vector<double>(unit.size())) {}

  void Step(int depth, OoIndex& tuple, const double* parent, bool& done) {
    if (done) return;
    const std::size_t runs = unit_.size();
    std::vector<double>& product = Buffer(depth);
    const OoFloatArray& row = factors_[static_cast<std::size_t>(tuple[depth])];
    double plus = 0.0;
    double minus = 0.0;
    // Both squared distances come from one pass. If four runs all give +1, plus is 0 and minus is
    // 4 * 4 = 16; a single run at -1 already adds 4 to plus, far above the tolerance of 1e-10.
    for (std::size_t r = 0; r < runs; ++r) {
      const double p = parent[r] * row[r];
      product[r] = p;
      const double u = unit_[r];
      plus += (p - u) * (p - u);
      minus += (p + u) * (p + u);
    }
    if (plus <= kSquaredTolerance)
      Record(depth, tuple, false, done);
    else if (minus <= kSquaredTolerance)
      Record(depth, tuple, true, done);
    ReportProgress(progress_, words_.size(), expected_);

    // Record may just have set done. The depth check also keeps the recursion inside the buffers
    // made by the constructor, so products_ is not resized while a shallower step still holds a
    // reference into it.
    if (done || depth + 1 >= factorLimit_) return;
    if (tuple.size() <= static_cast<std::size_t>(depth + 1)) tuple.resize(static_cast<std::size_t>(depth + 2));
    // Members after the first ascend and stay below tuple[0], so each set comes up once. For
    // tuple[0] = 2 the order is {2}, {2,0}, {2,0,1}, {2,1}.
    const int start = depth >= 1 ? tuple[depth] + 1 : 0;
    for (int i = start; i < tuple[0]; ++i) {
      tuple[depth + 1] = i;
      Step(depth + 1, tuple, product.data(), done);
    }
  }

 private:
  std::vector<double>& Buffer(int depth) {
    if (static_cast<std::size_t>(depth) >= products_.size())
      products_.resize(static_cast<std::size_t>(depth) + 1, std::vector<double>(unit_.size()));
    return products_[static_cast<std::size_t>(depth)];
  }

  void Record(int depth, const OoIndex& tuple, bool negative, bool& done) {
    OoSortableArray<int> numbers;
    numbers.reserve(static_cast<std::size_t>(depth) + 1);
    // The tuple has its largest factor first, so the numbers need sorting: 3, 0, 1 becomes 4, 1, 2
    // and then 1, 2, 4. The sign is set after the sort, giving -1, 2, 4; set earlier, it could
    // move a factor.
    for (int e = 0; e <= depth; ++e) numbers.push_back(tuple[e] + 1);
    std::sort(numbers.begin(), numbers.end());
    if (negative) numbers.front() = -numbers.front();
    words_.push_back(std::move(numbers));
    // The test is for equality, so a list already longer than expected, or an expected count of 0,
    // never stops the search.
    if (static_cast<std::int64_t>(words_.size()) == expected_) done = true;
  }

  OoFactorWordList& words_;
  const OoFloatArray& unit_;
  const std::vector<OoFloatArray>& factors_;
  int factorLimit_;
  std::int64_t expected_;
  OoTaskProgress* progress_;
  std::vector<std::vector<double>> products_;
};

// Columns of the preanalysis's used runs that are not centre points, ascending.
std::vector<std::size_t> KeptColumns(std::size_t columns, const OoPreanalysis& preanalysis) {
  std::vector<std::size_t> kept;
  kept.reserve(columns);
  for (std::size_t j = 0; j < columns; ++j) {
    // The masks are indexed by design row, not by matrix column, so column j is first translated
    // through usedRuns. A column past the end of usedRuns stands for row j itself, and a negative
    // entry is read as row 0.
    const std::size_t row =
        j < preanalysis.usedRuns.size() ? static_cast<std::size_t>(std::max(preanalysis.usedRuns[j], 0)) : j;
    const bool center =
        std::any_of(preanalysis.centerPointMasks.begin(), preanalysis.centerPointMasks.end(),
                    [row](const OoSortableArray<bool>& mask) { return row < mask.size() && mask[row]; });
    if (!center) kept.push_back(j);
  }
  return kept;
}

// Every row of the matrix over the kept columns.
std::vector<OoFloatArray> KeptRows(const OoMatrix& matrix, const std::vector<std::size_t>& kept) {
  // OoMatrix takes the column before the row. The copy gives Step contiguous rows of the same
  // length as the unit vector.
  std::vector<OoFloatArray> rows(static_cast<std::size_t>(matrix.GetRowCount()), OoFloatArray(kept.size()));
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t c = 0; c < kept.size(); ++c) rows[i][c] = matrix.Get(kept[c], i);
  return rows;
}

int FactorLimit(const OoContrastSearchDesign& design, int factorCount) {
  return design.designType == kDesignPlackettBurman ? std::min(factorCount, kPlackettBurmanWordLimit) : factorCount;
}

// The search from every top-level factor, each starting from the given column.
void SearchFromEveryFactor(OoFactorWordList& words, const OoFloatArray& unit, const std::vector<OoFloatArray>& factors,
                           int factorLimit, const OoFloatArray& start, std::int64_t expected, OoTaskProgress* progress,
                           bool reportEachFactor) {
  ContrastWordSearch search(words, unit, factors, factorLimit, expected, progress);
  OoIndex tuple(static_cast<std::size_t>(std::max(factorLimit, 1)));
  for (int j = 0; j < static_cast<int>(factors.size()); ++j) {
    if (reportEachFactor) ReportProgress(progress, words.size(), expected);
    tuple[0] = j;
    // done starts afresh for each factor, so reaching the expected count ends only the current
    // factor's branch. Later factors are still searched, and any word they add takes the list past
    // that count.
    bool done = false;
    search.Step(0, tuple, start.data(), done);
  }
}

}  // namespace

bool OoContrastSearchDesign::IsSearchable() const {
  if (factorial && categoric.size() == 1 && categoric[0]) return false;
  return std::none_of(degreesOfFreedom.begin(), degreesOfFreedom.end(), [](std::int32_t d) { return d > 1; });
}

void FindContrastWords(OoFactorWordList& words, const OoFloatArray& unit, const std::vector<OoFloatArray>& factors,
                       int factorLimit, int depth, OoIndex& tuple, const OoFloatArray& parent, bool& done,
                       std::int64_t expected, OoTaskProgress* progress) {
  ContrastWordSearch search(words, unit, factors, factorLimit, expected, progress);
  search.Step(depth, tuple, parent.data(), done);
}

void CalcDefiningContrasts(OoFactorWordList& words, const OoContrastSearchDesign& design, const OoMatrix& factorMatrix,
                           const OoPreanalysis& preanalysis, std::int64_t expected, OoTaskProgress* progress) {
  if (progress) progress->SetText(kDefiningContrastsCaption);
  if (!design.IsSearchable()) return;

  const std::vector<std::size_t> kept =
      KeptColumns(static_cast<std::size_t>(factorMatrix.GetColumnCount()), preanalysis);
  const std::vector<OoFloatArray> factors = KeptRows(factorMatrix, kept);
  const OoFloatArray unit(kept.size(), 1.0);
  const int factorCount = static_cast<int>(factors.size());
  SearchFromEveryFactor(words, unit, factors, FactorLimit(design, factorCount), unit, expected, progress, true);
}

void CalcBlockingContrasts(OoZRArray<OoStringArray>& texts, const OoContrastSearchDesign& design,
                           const OoMatrix& factorMatrix, const OoPreanalysis& preanalysis, std::int64_t expected,
                           const OoMatrix& blockMatrix, OoTaskProgress* progress) {
  if (progress) progress->SetText(kBlockingContrastsCaption);
  if (!design.IsSearchable()) return;
  // One list of kept columns indexes both matrices, so their column counts must agree. A design
  // that is not searchable has returned before this check and does not throw.
  if (blockMatrix.GetColumnCount() != factorMatrix.GetColumnCount())
    throw std::invalid_argument("The block matrix and the factor matrix hold different numbers of runs.");

  const std::vector<std::size_t> kept =
      KeptColumns(static_cast<std::size_t>(factorMatrix.GetColumnCount()), preanalysis);
  const std::vector<OoFloatArray> factors = KeptRows(factorMatrix, kept);
  const std::vector<OoFloatArray> blocks = KeptRows(blockMatrix, kept);
  const OoFloatArray unit(kept.size(), 1.0);
  const int factorCount = static_cast<int>(factors.size());
  const int factorLimit = FactorLimit(design, factorCount);

  OoFactorWordList words;
  const std::size_t columns = std::min(texts.size(), blocks.size());
  for (std::size_t g = 0; g < columns; ++g) {
    const std::size_t first = words.size();
    // The block column replaces the unit vector as the start, so for a column of -1 and +1 a
    // constant product means that the factors' product equals the column up to sign. The list
    // still holds the words of earlier columns, and expected is compared with this running total.
    SearchFromEveryFactor(words, unit, factors, factorLimit, blocks[g], expected, progress, false);

    // Newest first; a word that an earlier column has already confounded is
    // dropped from the working list.
    for (std::size_t w = words.size(); w-- > first;) {
      // Only words before first are compared, so words of the same column are not checked against
      // each other. Going backwards lets an erase at w leave the positions still to be visited
      // unchanged: with first = 2 and five words, w runs 4, 3, 2.
      const bool earlier = std::find(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(first), words[w]) !=
                           words.begin() + static_cast<std::ptrdiff_t>(first);
      if (earlier) {
        words.erase(words.begin() + static_cast<std::ptrdiff_t>(w));
        continue;
      }
      OoFactorWord word = 0;
      if (FactorWordFromNumbers(word, factorCount, words[w]))
        FormatFactorWord(word, factorCount, texts[g]);
      else
        texts[g].push_back(FactorNumbersText(words[w]));
    }
  }
}

int ResolutionFromWords(const OoFactorWordList& words) {
  int shortest = 0;
  for (const OoSortableArray<int>& word : words) {
    const int length = static_cast<int>(word.size());
    if (length > 0 && (shortest == 0 || length < shortest)) shortest = length;
  }
  return shortest;
}

int LargestBaseFactorCount(int factorCount, int runCount) {
  if (runCount < 1) return -1;
  // For 7 factors in 16 runs, 2^7, 2^6 and 2^5 are too large and k = 4 fits. 2^31 already exceeds
  // any int run count, so a larger k is skipped before the shift.
  for (int k = std::max(factorCount, 0); k > 0; --k)
    if (k < 31 && (std::int64_t{1} << k) <= runCount) return k;
  return 0;
}

std::int64_t ExpectedDefiningWordCount(int factorCount, int k) {
  const int e = factorCount - k;
  if (e <= 0) return 0;
  if (e >= 63) return std::numeric_limits<std::int64_t>::max();
  return (std::int64_t{1} << e) - 1;
}

int ComputeResolution(const OoContrastSearchDesign& design, const OoMatrix& factorMatrix,
                      const OoPreanalysis& preanalysis, int blockCount) {
  const OoPreanalysis copy = preanalysis;
  const int runCount = copy.GetUsedRunCount();
  if (runCount < 1) return 0;
  const int factorCount = static_cast<int>(factorMatrix.GetRowCount());
  const int k = LargestBaseFactorCount(factorCount, runCount);

  if (blockCount < 2) {
    const std::int64_t expected = ExpectedDefiningWordCount(factorCount, k);
    OoFactorWordList words;
    // With 16 runs k is 4, so 10 factors expect 63 words and run without a display, while 11
    // factors expect 127 and get one.
    if (expected > kProgressWordThreshold) {
      OoTaskProgressUI progress(0.0, 1.0, false);
      CalcDefiningContrasts(words, design, factorMatrix, copy, expected, &progress);
    } else {
      CalcDefiningContrasts(words, design, factorMatrix, copy, expected, nullptr);
    }
    // A design that is not searchable leaves words empty and so returns 0, like a full factorial.
    return ResolutionFromWords(words);
  }

  // The code is the base-2 logarithm of the block count. This path does not search the runs; they
  // matter only through the used-run count that sets k.
  int blockCode = -1;
  switch (blockCount) {
    case 2:
      blockCode = 1;
      break;
    case 4:
      blockCode = 2;
      break;
    case 8:
      blockCode = 3;
      break;
    default:
      return -1;
  }
  return GetFractionResolution(factorCount, k, blockCode);
}
