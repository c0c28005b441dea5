/*
 * Condenses matrices from a design evaluation into determinant, trace, prediction variance and
 * correlation measures, sorts word lists and computes variance component intervals. The
 * determinant measure takes two steps: DiagonalSquareProduct gives a mantissa and a decimal
 * exponent, and ScaledDeterminantMeasure turns them into a scaled root, so the product itself
 * never has to fit a double. Both diagonal measures choose their positions through IsTaken and
 * therefore cover the same columns. Results that cannot be computed come back as the missing
 * value, which callers have to test for.
 */
#include "analysis/evaluation/EvaluationMeasures.h"

#include "analysis/mixed/OoRandomTerm.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatArray.h"
#include "model/space/OoExpectations.h"
#include "model/space/OoModelSpace.h"
#include "numerics/DistributionFunctions.h"
#include "numerics/OoMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numeric>

namespace {

constexpr double kNegligibleCorrelation = 3e-12;
// 10^p leaves the normal doubles below this and overflows above that.
constexpr double kLowestDecimalPower = -307.65;
constexpr double kHighestDecimalPower = 308.25;

// Whether diagonal position i is taken.
bool IsTaken(int i, int count, int first, int last, bool keepAll) {
  // With count 2 and the range [1, 3), positions 1 and 2 are skipped; a count of 0 makes the range
  // irrelevant.
  return keepAll || count == 0 || i < first || i >= last;
}

// Brings a positive finite mantissa into [1, 10).
void Normalise(double& mantissa, std::int32_t& exponent) {
  // A zero would never leave this loop, which is why the caller returns on a zero product first.
  while (mantissa < 1.0) {
    mantissa *= 10.0;
    --exponent;
  }
  while (mantissa >= 10.0) {
    mantissa /= 10.0;
    ++exponent;
  }
}

// Words of equal length: the first whose absolute values come first at the
// first position where they differ.
bool AbsoluteLess(const OoWord& a, const OoWord& b) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const int x = std::abs(a[i]);
    const int y = std::abs(b[i]);
    if (x != y) return x < y;
  }
  // Words that differ only in sign compare as equivalent, so the stable sort leaves them in their
  // order.
  return false;
}

// True when each index from 0 to size - 1 occurs exactly once. ReorderWords relies on this: with
// the order {1, 1} its walk from 0 would stay at 1 and never get back to its start.
bool IsPermutation(const std::vector<int>& order) {
  std::vector<bool> seen(order.size(), false);
  for (int k : order) {
    if (k < 0 || static_cast<std::size_t>(k) >= order.size() || seen[static_cast<std::size_t>(k)]) return false;
    seen[static_cast<std::size_t>(k)] = true;
  }
  return true;
}

}  // namespace

void DiagonalSquareProduct(double& mantissa, std::int32_t& exponent, const arma::mat& matrix, int count, int first,
                           int last, bool keepAll) {
  mantissa = 1.0;
  exponent = 0;
  const int n = static_cast<int>(std::min(matrix.n_rows, matrix.n_cols));
  for (int i = 0; i < n; ++i) {
    if (!IsTaken(i, count, first, last, keepAll)) continue;
    const double d = matrix(static_cast<arma::uword>(i), static_cast<arma::uword>(i));
    if (!std::isfinite(d) || IsMissing(d)) {
      mantissa = kMissingValue;
      return;
    }
    // Rescaling after each factor keeps a long product in range. Diagonal elements 2 and 50 give
    // 4, then 4 * 2500 = 10000, held as 1 and exponent 4. For a triangular matrix u the full
    // product is the determinant of u u'.
    mantissa *= d * d;
    if (mantissa == 0.0) return;
    Normalise(mantissa, exponent);
  }
}

double ScaledDeterminantMeasure(int runs, int parameters, int excluded, double mantissa, std::int32_t exponent,
                                bool keepAll) {
  if (mantissa == 0.0 || IsMissing(mantissa) || !std::isfinite(mantissa)) return kMissingValue;
  const int e = keepAll ? 0 : excluded;
  const double scale = static_cast<double>(runs - e);
  if (scale <= 0.0 || parameters + 1 == 0) return kMissingValue;
  // Works in decimal logarithms so that the exponent never has to be expanded. With 12 runs, 2
  // excluded, 3 parameters, mantissa 1 and exponent -4, p is 1 - 4/4 = 0 and the measure is 1.
  const double p = std::log10(scale) + (std::log10(mantissa) + exponent) / (parameters + 1);
  if (p <= kLowestDecimalPower) return std::numeric_limits<double>::min();
  if (p >= kHighestDecimalPower) return kMissingValue;
  return std::pow(10.0, p);
}

double DiagonalSum(const arma::mat& matrix, int count, int first, int last, bool keepAll) {
  double sum = 0.0;
  const int n = static_cast<int>(std::min(matrix.n_rows, matrix.n_cols));
  for (int i = 0; i < n; ++i)
    if (IsTaken(i, count, first, last, keepAll))
      sum += matrix(static_cast<arma::uword>(i), static_cast<arma::uword>(i));
  return sum;
}

// Sums M(k, j) * A(j, k) over the kept indices, which gives the trace without forming the product
// matrix.
double AveragePredictionVariance(const OoModelSpace& space, const OoUserModel& model, const arma::mat& A,
                                 const std::vector<bool>& excluded, int count, bool blockMoments, int codingKind,
                                 bool* sampled) {
  OoExpectations moments;
  space.ComputeExpectations(model, moments, count + 1, blockMoments, codingKind, 0);
  if (sampled != nullptr) *sampled = moments.momentsSampled;
  const std::size_t n = static_cast<std::size_t>(moments.GetColumnCount());
  // Position of every kept index among the kept ones.
  std::vector<std::ptrdiff_t> position(n, -1);
  arma::uword kept = 0;
  // Indices past the end of excluded count as kept. The flags {false, true, false} give the
  // positions 0, -1 and 1, so M is read at its own index and A at the dense one.
  for (std::size_t j = 0; j < n; ++j)
    if (j >= excluded.size() || !excluded[j]) position[j] = static_cast<std::ptrdiff_t>(kept++);
  // ComputeEvaluationMeasures catches this exception and logs it. A larger matrix is accepted, but
  // only its leading rows and columns are read.
  if (A.n_rows < kept || A.n_cols < kept)
    throw std::invalid_argument("AveragePredictionVariance: the matrix is smaller than the model.");
  double sum = 0.0;
  for (std::size_t j = 0; j < n; ++j) {
    if (position[j] < 0) continue;
    for (std::size_t k = 0; k < n; ++k) {
      if (position[k] < 0) continue;
      sum += moments.Get(k, j) * A(static_cast<arma::uword>(position[j]), static_cast<arma::uword>(position[k]));
    }
  }
  return sum;
}

void ColumnCorrelationMatrix(const arma::mat& modelMatrix, OoMatrix& out) {
  const std::size_t n = modelMatrix.n_cols;
  const std::size_t rows = modelMatrix.n_rows;
  out.Clear();
  out.Resize(n, n);
  out.kind = OoMatrix::kLower;
  for (std::size_t i = 0; i < n; ++i) {
    const double* x = modelMatrix.colptr(static_cast<arma::uword>(i));
    // A column correlated with itself gives 1, or missing when it is constant, so this value also
    // decides whether the rest of the column is worth computing.
    const double diagonal = PairwiseCorrelation(x, rows, x, rows);
    out.Set(i, i, diagonal);
    for (std::size_t d = i + 1; d < n; ++d) {
      double r = kMissingValue;
      if (!IsMissing(diagonal)) {
        r = PairwiseCorrelation(x, rows, modelMatrix.colptr(static_cast<arma::uword>(d)), rows);
        if (!IsMissing(r) && std::abs(r) <= kNegligibleCorrelation) r = 0.0;
      }
      out.Set(i, d, r);
    }
  }
}

double PairwiseCorrelation(const double* x, std::size_t xLength, const double* y, std::size_t yLength) {
  if (xLength != yLength) return 0.0;
  double sumX = 0.0, sumY = 0.0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < xLength; ++i) {
    // A position drops out of both passes when either value is missing, so means and sums rest on
    // the same pairs. For x = 1, 2, 3 and y = 2, missing, 6 the means are 2 and 4, and the result
    // is 4 / sqrt(2 * 8) = 1.
    if (IsMissing(x[i]) || IsMissing(y[i])) continue;
    sumX += x[i];
    sumY += y[i];
    ++count;
  }
  if (count == 0) return kMissingValue;
  const double meanX = sumX / static_cast<double>(count);
  const double meanY = sumY / static_cast<double>(count);
  double sxy = 0.0, sxx = 0.0, syy = 0.0;
  for (std::size_t i = 0; i < xLength; ++i) {
    if (IsMissing(x[i]) || IsMissing(y[i])) continue;
    const double dx = x[i] - meanX;
    const double dy = y[i] - meanY;
    sxy += dx * dy;
    sxx += dx * dx;
    syy += dy * dy;
  }
  // The limit is absolute, so a column of very small values counts as constant: 0 and 1e-6 have a
  // centred sum of squares of 5e-13.
  if (std::abs(sxx) < 3e-12 || std::abs(syy) < 3e-12) return kMissingValue;
  return sxy / std::sqrt(sxx * syy);
}

double ArrayCorrelation(const IRealArray& x, const IRealArray& y) {
  return PairwiseCorrelation(x.DataOrNull(), x.Size(), y.DataOrNull(), y.Size());
}

void SortWords(OoWordList& words) {
  // Sorts indices and moves the words once afterwards. The words {3, 4, 5}, {1, -2}, {1, 2} give
  // the order 1, 2, 0.
  std::vector<int> order(words.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&words](int a, int b) {
    const OoWord& x = words[static_cast<std::size_t>(a)];
    const OoWord& y = words[static_cast<std::size_t>(b)];
    if (x.size() != y.size()) return x.size() < y.size();
    return AbsoluteLess(x, y);
  });
  ReorderWords(words.begin(), words.end(), order);
}

void ReorderWords(OoWordList::iterator first, OoWordList::iterator last, const std::vector<int>& order) {
  const std::ptrdiff_t n = last - first;
  // An order that is not a permutation leaves the words untouched.
  if (n <= 0 || static_cast<std::size_t>(n) != order.size() || !IsPermutation(order)) return;
  std::vector<bool> placed(order.size(), false);
  for (std::size_t start = 0; start < order.size(); ++start) {
    if (placed[start]) continue;
    // Follow the cycle through start, pulling each word into its place.
    std::size_t j = start;
    for (;;) {
      placed[j] = true;
      const std::size_t from = static_cast<std::size_t>(order[j]);
      // The swaps have carried the word from start along to this last place of the cycle, so
      // nothing is left to move. The order {1, 2, 0} turns A B C into B A C and then B C A.
      if (from == start) break;
      std::swap(first[static_cast<std::ptrdiff_t>(j)], first[static_cast<std::ptrdiff_t>(from)]);
      j = from;
    }
  }
}

std::pair<double, double> VarianceComponentInterval(const OoRandomTerm& component, double alpha) {
  const double estimate = component.varianceComponent;
  const double error = component.componentStdError;
  if (IsMissing(error) || IsMissing(estimate)) return {kMissingValue, kMissingValue};
  const double z = InverseNormal(1.0 - alpha / 2.0);
  const double half = z * error;
  if (IsMissing(half) || !std::isfinite(half)) return {kMissingValue, kMissingValue};
  // The lower end is not cut at 0: an estimate of 0.5 with error 0.5 and alpha 0.05 gives about
  // -0.48 to 1.48.
  return {estimate - half, estimate + half};
}
