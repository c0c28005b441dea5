/*
 * Builds the contrast matrices that code a factor's levels as numbers, and checks a matrix
 * supplied by a caller. The standard and polynomial builders fill one column per level and
 * transpose only as the last step. The pairwise builder takes the standard contrasts in transposed
 * form, marks the level pairs they compare and adds the others. No state is kept between calls.
 */
#include "factors/factor/ContrastMatrices.h"

#include "foundation/text/StringUtils.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <vector>

namespace {

using Polynomial = std::vector<double>;

// An entry of a normalised polynomial (entries of order 1) that is zero but
// for rounding.
bool IsNearlyZero(double x) { return std::fabs(x) < kNearlyEqualTolerance; }

// Fractional part f of a non-negative value: nearly 0 or nearly 1 (each
// within about 6e-12), i.e. the value is a whole number but for rounding.
bool IsNearlyZeroFraction(double f) { return IsNearlyEqual(1.0 + f, 1.0, kNearlyEqualTolerance, true); }
// Rounding can leave a whole number just below itself: 3 stored as 3 - 1e-15 has a fraction close
// to 1, so the multiplier search tests both ends.
bool IsNearlyOneFraction(double f) { return IsNearlyEqual(f, 1.0, kNearlyEqualTolerance, true); }

double Fraction(double x) {
  const double a = std::fabs(x);
  return a - std::floor(a);
}

// Divides by the smallest entry that is neither zero nor whole, then looks for
// the first multiplier 1..101 that makes every entry whole.
void ScaleToIntegers(Polynomial& p) {
  double smallest = -1.0;
  for (double x : p) {
    if (IsNearlyZero(x) || IsNearlyZeroFraction(Fraction(x))) continue;
    if (smallest < 0.0 || std::fabs(x) < smallest) smallest = std::fabs(x);
  }
  if (smallest < 0.0) return;
  // Positions 0, 7, 8 give linear entries in the proportion -5 : 2 : 3. This division makes them
  // -2.5, 1, 1.5, and j = 2 then yields -5, 2, 3. When no multiplier fits, the entries stay as
  // divided here.
  for (double& x : p) x /= smallest;
  for (int j = 1; j <= 101; ++j) {
    bool whole = true;
    for (double x : p) {
      const double f = Fraction(j * x);
      if (!IsNearlyZeroFraction(f) && !IsNearlyOneFraction(f)) {
        whole = false;
        break;
      }
    }
    if (whole) {
      if (j > 1)
        for (double& x : p) x *= j;
      return;
    }
  }
}

}  // namespace

OoMatrix MakeContrasts(int n, bool transposed) {
  if (n <= 0) return OoMatrix();
  if (n == 1) return OoMatrix(std::vector<std::vector<double>>{{1.0}});
  const auto levels = static_cast<std::uint64_t>(n);
  // The general rule below would give level 0 the +1, so two levels need their own case to put -1
  // first.
  if (n == 2) {
    OoMatrix m(levels, 1);
    m.Set(0, 0, -1.0);
    m.Set(1, 0, 1.0);
    return transposed ? m.Transposed() : m;
  }
  OoMatrix m(levels, levels - 1);  // one column per level
  for (std::uint64_t c = 0; c + 1 < levels; ++c) {
    m.Set(c, c, 1.0);
    m.Set(levels - 1, c, -1.0);
  }
  return transposed ? m.Transposed() : m;
}

OoMatrix MakePolynomialContrasts(const OoFloatArray& positions, bool transposed) {
  const std::size_t n = positions.size();
  if (n <= 1) return OoMatrix();
  const double m = static_cast<double>(n);

  double mean = 0.0;
  for (double x : positions) mean += x;
  mean /= m;
  std::vector<double> u(n);
  double sumSquares = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    u[i] = positions[i] - mean;
    if (IsNearlyEqual(mean + u[i], mean, kNearlyEqualTolerance, true)) u[i] = 0.0;
    sumSquares += u[i] * u[i];
  }
  // The positions must be distinct: g and the later norms are divisors, and repeated positions
  // leave too few points for the highest polynomials.
  const double g = std::sqrt(sumSquares / m);

  std::vector<Polynomial> poly(n, Polynomial(n, 1.0));
  for (std::size_t i = 0; i < n; ++i) poly[1][i] = u[i] / g;
  // Three-term recurrence: multiplying p by u raises the degree by one, then a and b remove the
  // parts along p and q. Lower polynomials are already orthogonal to the result. The formulas for
  // a and b hold only while every polynomial has mean square 1, hence the division by norm.
  for (std::size_t k = 2; k < n; ++k) {
    const Polynomial& p = poly[k - 1];
    const Polynomial& q = poly[k - 2];
    double a = 0.0, b = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      a -= u[i] * p[i] * p[i] / m;
      b += u[i] * p[i] * q[i];
    }
    b /= m;
    Polynomial t(n);
    double tt = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      t[i] = (a + u[i]) * p[i] - b * q[i];
      tt += t[i] * t[i];
    }
    const double norm = std::sqrt(tt / m);
    for (std::size_t i = 0; i < n; ++i) poly[k][i] = t[i] / norm;
  }
  // Scaling has to wait until the recurrence is done, because it destroys the unit mean square. A
  // constant factor leaves the orthogonality intact.
  for (std::size_t k = 1; k < n; ++k) ScaleToIntegers(poly[k]);

  OoMatrix result(n, n - 1);  // levels by contrasts: one column per level
  for (std::size_t k = 1; k < n; ++k)
    for (std::size_t i = 0; i < n; ++i) result.Set(i, k - 1, poly[k][i]);
  return transposed ? result.Transposed() : result;
}

OoMatrix MakePairwiseContrasts(int n) {
  if (n < 2) return OoMatrix();
  const auto levels = static_cast<std::size_t>(n);
  const OoMatrix standard = MakeContrasts(n, true);  // one column per contrast
  std::vector<std::vector<bool>> covered(levels, std::vector<bool>(levels, false));
  for (std::uint64_t c = 0; c < standard.GetColumnCount(); ++c) {
    std::vector<std::size_t> units;
    for (std::uint64_t l = 0; l < standard.GetRowCount(); ++l)
      if (IsNearlyEqual(std::fabs(standard.Get(c, l)), 1.0, 3e-4, true)) units.push_back(l);
    // The indices in units ascend, so this marks the i < j half that the loops below read. For n =
    // 3 the pairs (0, 2) and (1, 2) are marked, leaving (0, 1).
    if (units.size() == 2) covered[units[0]][units[1]] = true;
  }
  OoMatrix result;
  for (std::size_t i = 0; i + 1 < levels; ++i)
    for (std::size_t j = i + 1; j < levels; ++j) {
      if (covered[i][j]) continue;
      OoFloatArray row(levels, 0.0);
      row[i] = 1.0;
      row[j] = -1.0;
      result.AppendColumn(row);
    }
  return result;
}

bool CheckContrastMatrix(const std::shared_ptr<OoMatrix>& matrix, int subtype, std::string& message) {
  message.clear();
  if (!matrix || matrix->GetColumnCount() == 0 || matrix->GetRowCount() == 0) {
    message = "Contrast matrix is empty.";
    return false;
  }
  const OoMatrix& m = *matrix;  // one column per contrast, one row per level
  if (m.HasMissing()) {
    message = "One or more missing values detected.";
    return false;
  }
  const double tolerance = kSqrtNearlyEqualTolerance;
  const std::uint64_t contrasts = m.GetColumnCount(), levels = m.GetRowCount();
  if (subtype < 1) {
    // This is the total over the whole matrix, not a test of each contrast: column sums of 1 and
    // -1 cancel and pass.
    double sum = 0.0;
    for (double x : m) sum += x;
    if (std::fabs(sum) > tolerance) {
      message = "The sum of the column sums must be 0.";
      return false;
    }
    bool spans = false;
    // A zero on the diagonal after the decomposition means that the contrasts and the column of
    // ones are linearly dependent. The copy keeps the caller's matrix unchanged.
    try {
      OoMatrix withOnes(m);
      withOnes.AppendColumn(OoFloatArray(static_cast<std::size_t>(levels), 1.0));
      withOnes.QRDecompose();
      spans = !withOnes.HasZeroDiagonal();
    } catch (const std::exception&) {
      spans = false;  // more contrasts than levels allow
    }
    if (!spans) {
      message = "The contrasts do not span the factor space.";
      return false;
    }
    return true;
  }
  for (std::uint64_t c = 0; c < contrasts; ++c) {
    double sum = 0.0;
    for (std::uint64_t l = 0; l < levels; ++l) sum += m.Get(c, l);
    if (std::fabs(sum) > tolerance) {
      message = "The columns must sum to 0.";
      return false;
    }
  }
  for (std::uint64_t a = 0; a < contrasts; ++a)
    for (std::uint64_t b = a + 1; b < contrasts; ++b) {
      double dot = 0.0;
      for (std::uint64_t l = 0; l < levels; ++l) dot += m.Get(a, l) * m.Get(b, l);
      if (std::fabs(dot) > tolerance) {
        message = "The columns are not orthogonal.";
        return false;
      }
    }
  return true;
}
