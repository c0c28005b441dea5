/*
 * Computes regression, interval, capability and normality figures from numbers the caller already
 * holds, answering the missing double where an argument is missing or a divisor vanishes. The
 * interval functions draw their quantiles through Safely, which turns a library exception into a
 * missing result, so one test on the quantile covers both kinds of failure. The Shapiro-Wilk part
 * runs in a fixed order: coefficients, then W from the sorted sample, then the p-value. Its
 * coefficients live in the caller's array, so a later call with a sample of the same length can
 * reuse them. Nothing is kept here between calls.
 */
#include "numerics/FitStatistics.h"

#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFormat.h"
#include "foundation/text/StringUtils.h"
#include "numerics/DistributionFunctions.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <numbers>
#include <numeric>
#include <vector>

// The Pearson correlation of two arrays belongs to the design evaluation
// (analysis/evaluation/EvaluationMeasures.h); declared here so that this layer does not
// include upwards.
double ArrayCorrelation(const IRealArray& x, const IRealArray& y);

namespace {

constexpr double kTolerance = 3e-12;

// Quantile evaluations whose library iteration fails count as missing here.
template <class F>
double Safely(F&& evaluate) {
  try {
    return evaluate();
  } catch (const std::exception&) {
    return kMissingValue;
  }
}

// The two-sided t quantile at alpha, missing on any failure.
double TQuantile(double alpha, double df) {
  return Safely([&] { return TwoSidedTQuantile(alpha, df); });
}

// "%d%%" when y is whole within 1e-5, else "%2.6g%%".
std::string PercentOf(double y) {
  const double whole = std::trunc(y);
  // Values just below a whole number fail this test because trunc drops to the number beneath, yet
  // the six significant digits of the other format round them up: 94.999995 still prints as 95%.
  if (std::abs(y - whole) < 1e-5) return FormatString("%d%%", static_cast<int>(whole));
  return FormatString("%2.6g%%", y);
}

}  // namespace

// ---------------------------------------------------------------- fit statistics

double AdjustedRSquared(double rSquared, int n, int p) {
  if (IsMissing(rSquared)) return kMissingValue;
  // The cast comes first so that the subtraction runs in doubles and cannot overflow an int. With
  // R2 = 0.9, n = 10 and p = 2 the denominator is 7 and the result about 0.871.
  const double denominator = static_cast<double>(n) - p - 1.0;
  if (denominator == 0.0) return kMissingValue;
  return rSquared - p / denominator * (1.0 - rSquared);
}

double RatioAdjustedRSquared(double rSquared, int a, int b) {
  if (IsMissing(rSquared) || b == 0) return kMissingValue;
  return 1.0 - (static_cast<double>(a) / b) * (1.0 - rSquared);
}

double RSquaredFromSS(const OoSumSquares& residual, const OoSumSquares& model) {
  if (IsMissing(residual.ss) || IsMissing(model.ss)) return kMissingValue;
  const double total = residual.ss + model.ss;
  if (total == 0.0) return kMissingValue;
  return 1.0 - residual.ss / total;
}

double RSquaredFromTotal(const OoSumSquares& a, const OoSumSquares& b, double x) {
  if (IsMissing(x) || IsMissing(a.ss) || IsMissing(b.ss)) return kMissingValue;
  const double total = a.ss + b.ss;
  if (total == 0.0) return kMissingValue;
  return 1.0 - x / total;
}

double CentredSumSquaresRatio(const IRealArray& u, const IRealArray& v, double x) {
  if (IsMissing(x) || x == 0.0 || u.Size() != v.Size()) return kMissingValue;
  const std::size_t n = u.Size();
  // Empty arrays give 0, but only after x has passed the checks above; a missing or zero x still
  // gives missing.
  if (n == 0) return 0.0;
  std::vector<double> w(n);
  double mean = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    if (IsMissing(u.ValueAt(i)) || IsMissing(v.ValueAt(i))) return kMissingValue;
    w[i] = u.ValueAt(i) + v.ValueAt(i);
    mean += w[i];
  }
  mean /= static_cast<double>(n);
  double ss = 0.0;
  for (double wi : w) ss += (wi - mean) * (wi - mean);
  return ss / x;
}

double CoefficientOfVariation(double sd, double mean) {
  if (IsMissing(sd) || IsMissing(mean) || mean == 0.0) return kMissingValue;
  return 100.0 * sd / std::abs(mean);
}

double PredictionSumSquares(const IRealArray& residuals, const IRealArray& leverages) {
  const std::size_t n = residuals.Size();
  // Extra leverages are ignored; only a shorter array is refused, since the loop reads one for
  // each residual.
  if (leverages.Size() < n) return kMissingValue;
  double press = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double e = residuals.ValueAt(i);
    const double h = leverages.ValueAt(i);
    if (IsMissing(e) || std::isnan(h) || h > 1.0 - kSqrtNearlyEqualTolerance) return kMissingValue;
    // This is the residual the case would have if the model were fitted without it: e = 1 with h =
    // 0.5 becomes 2 and adds 4 to the sum. The limit on h above keeps the divisor away from zero.
    const double d = e / (1.0 - h);
    press += d * d;
  }
  return press;
}

double Aic(double logLikelihood, int k) {
  if (IsMissing(logLikelihood)) return kMissingValue;
  return 2.0 * k - 2.0 * logLikelihood;
}

double Aicc(double aic, int n, int k) {
  if (IsMissing(aic)) return kMissingValue;
  // For n = 10 and k = 3 the denominator is 6 and the correction 24 / 6 = 4.
  const double denominator = static_cast<double>(n) - k - 1.0;
  if (denominator == 0.0) return kMissingValue;
  return aic + 2.0 * k * (k + 1.0) / denominator;
}

double Bic(double logLikelihood, int n, int k) {
  if (IsMissing(logLikelihood) || n <= 0) return kMissingValue;
  return k * std::log(static_cast<double>(n)) - 2.0 * logLikelihood;
}

double LogLikelihoodNormal(int n, const OoSumSquares& residual, bool useDf) {
  if (IsMissing(residual.ss)) return kMissingValue;
  const double divisor = useDf ? residual.df : n;
  if (divisor == 0.0) return kMissingValue;
  const double v = residual.ss / divisor;
  // A variance estimate of 1 is ordinary and keeps its likelihood; only a
  // vanishing or negative one has none.
  if (std::abs(v) < kTolerance || !(v > 0.0)) return kMissingValue;
  const double half = n / 2.0;
  // The last term reduces to half the divisor: n / 2 normally, df / 2 with useDf. The factor n / 2
  // on the logarithms stays the same in both cases.
  return -half * std::log(2.0 * std::numbers::pi) - half * std::log(v) - residual.ss / (2.0 * v);
}

double PairCorrelation(const OoFloatArray& a, const OoFloatArray& b) {
  if (a.empty()) return kMissingValue;
  return ArrayCorrelation(a, b);
}

// ---------------------------------------------------------------- intervals

void ConfidenceInterval(double df, double alpha, double mean, double stdErr, double& low, double& high) {
  const double t = TQuantile(alpha, df);
  if (IsMissing(t) || IsMissing(mean) || IsMissing(stdErr)) {
    low = high = kMissingValue;
    return;
  }
  // The absolute value keeps low at or below high whatever the sign of stdErr.
  const double h = std::abs(t * stdErr);
  low = mean - h;
  high = mean + h;
}

double TwoSidedHalfWidth(double df, double alpha, double stdErr) {
  const double t = TQuantile(alpha, df);
  if (IsMissing(t) || IsMissing(stdErr)) return kMissingValue;
  return std::abs(t * stdErr);
}

double OneSidedHalfWidth(double df, double alpha, double stdErr) {
  // The two-sided quantile splits its probability over both tails, so doubling alpha leaves the
  // whole alpha in one: 0.05 asks for the quantile at 0.10.
  const double t = TQuantile(2.0 * alpha, df);
  if (IsMissing(t) || IsMissing(stdErr)) return kMissingValue;
  return std::abs(t * stdErr);
}

double RootMeanSquare(double bias, double variance, int n) {
  // This test precedes the missing checks, so a zero variance gives 0 whatever the bias, even a
  // missing one.
  if (variance == 0.0) return 0.0;
  if (IsMissing(bias) || IsMissing(variance)) return kMissingValue;
  const double value = variance / std::max(n, 1) + bias * bias;
  return value >= 0.0 ? std::sqrt(value) : kMissingValue;
}

double ToleranceFactorNormal(double df, double alpha, double proportion) {
  if (IsMissing(proportion)) return kMissingValue;
  // A central share P leaves (1 - P) / 2 in each tail, so 0.95 asks for the quantile at 0.975,
  // about 1.96.
  const double z = InverseNormalAS241((1.0 + proportion) / 2.0);
  const double c = Safely([&] { return ChiSquareQuantile(alpha, df); });
  if (IsMissing(z) || IsMissing(c) || c == 0.0) return kMissingValue;
  // A small alpha picks a low chi-square quantile c, which widens the factor to allow for an sd
  // estimated from few degrees of freedom.
  return z * std::sqrt(df / c);
}

double TwoSidedToleranceHalfWidth(double df, double alpha, double proportion, double stdErr, double sd) {
  if (IsMissing(sd) || IsMissing(stdErr) || IsMissing(alpha)) return kMissingValue;
  if (sd <= 0.0) return 0.0;
  const double f = stdErr / sd;
  // When the standard error exceeds sd, alpha shrinks towards a quarter of itself: 0.05 with f = 2
  // becomes (0.075 + 0.05) / 4 = 0.03125. At f = 1 the formula returns alpha unchanged, so there
  // is no jump. The new alpha feeds both t and k below.
  if (f > 1.0) alpha = (3.0 * alpha / f + alpha) / 4.0;
  const double t = TQuantile(2.0 * alpha, df);
  const double k = ToleranceFactorNormal(df, alpha, proportion);
  if (IsMissing(t) || IsMissing(k)) return kMissingValue;
  return std::abs(k * sd + t * stdErr);
}

double NoncentralTQuantileBound(double df, double alpha, double proportion, double ratio, double sd) {
  if (IsMissing(alpha) || IsMissing(ratio) || IsMissing(sd) || ratio == 0.0) return kMissingValue;
  const double z = InverseNormalAS241(proportion);
  if (IsMissing(z)) return kMissingValue;
  // A small ratio inflates the noncentrality, and NoncentralTQuantile answers missing above 500: z
  // = 1.645 with a ratio of 0.003 gives about 548.
  const double q = Safely([&] { return NoncentralTQuantile(1.0 - alpha, df, z / ratio); });
  if (IsMissing(q)) return kMissingValue;
  return -(ratio * sd * q);
}

// ---------------------------------------------------------------- other functions

double ComputeCpk(double mean, double sd, double lower, double upper) {
  if (IsMissing(mean) || IsMissing(sd)) return kMissingValue;
  const bool hasLower = !IsMissing(lower);
  const bool hasUpper = !IsMissing(upper);
  if (!hasLower && !hasUpper) return kMissingValue;
  // No spread gives no finite capability.
  if (!(sd > 0.0)) return kMissingValue;
  double cpk;
  if (hasLower && hasUpper) {
    if (lower > upper) return kMissingValue;
    // The nearer limit decides: mean 10, sd 1 and limits 4 and 13 give min(3, 6) / 3 = 1. A mean
    // outside the limits makes the result negative.
    cpk = std::min(upper - mean, mean - lower) / (3.0 * sd);
  } else if (hasLower) {
    cpk = (mean - lower) / (3.0 * sd);
  } else {
    cpk = (upper - mean) / (3.0 * sd);
  }
  // Within the tolerance 1e-4 of zero counts as zero.
  if (IsNearlyEqual(cpk, 0.0, 1e-4, true, 1e-4)) return 0.0;
  return cpk;
}

std::uint32_t BinomialCoefficient(int n, int k) {
  constexpr double kLimit = 4294967295.0;
  if (k < 0 || n < k) return 0;
  if (k == 0) return 1;
  double value = n;
  for (int i = 2; i <= k; ++i) {
    // After step i the value is n choose i, which stays whole because the multiplication precedes
    // the division: 5 choose 3 runs 5, 10, 10.
    value = value * (n - i + 1) / i;
    if (value > kLimit) return 4294967295u;
  }
  return static_cast<std::uint32_t>(std::llround(value));
}

void RankValues(const IRealArray& values, OoFloatArray& out) {
  const std::size_t n = values.Size();
  std::vector<std::size_t> present;
  present.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    if (!IsMissing(values.ValueAt(i))) present.push_back(i);
  // Indices are sorted rather than values, so each position can be written back to its own row.
  // Ties keep their input order and receive different positions.
  std::stable_sort(present.begin(), present.end(),
                   [&values](std::size_t x, std::size_t y) { return values.ValueAt(x) < values.ValueAt(y); });
  out.assign(n, kMissingValue);
  // Only present values count: {3, missing, 1} has m = 2 and yields {75, missing, 25}. With none
  // present the loop does not run, so nothing is divided by zero.
  const double m = static_cast<double>(present.size());
  for (std::size_t order = 0; order < present.size(); ++order)
    out[present[order]] = 100.0 * (static_cast<double>(order) + 0.5) / m;
}

std::string FormatPValue(double p) {
  if (IsMissing(p) || std::isnan(p)) return std::string();
  if (p < 1e-4) {
    if (GetMathPrefs().GetFlag(OoMathPrefs::kPValuePrecise)) return OoFormat::General().Format(p);
    return "< 0.0001";
  }
  if (p >= 1.0) return "1.0000";
  return OoFormat(4, OoFormat::kFixed).Format(p);
}

std::string PercentText(double fraction) { return PercentOf(std::floor(fraction * 1000000.0) / 10000.0); }

std::string ConfidencePercentText(double alpha) {
  // The cap keeps the text from claiming 100%: an alpha of 1e-7 floors to 0 and prints as
  // 99.9999%.
  return PercentOf(std::min(100.0 - std::floor(alpha * 1000000.0) / 10000.0, 99.9999));
}

int NormalizeAngle(double& angle) {
  double degrees = angle * 57.29577951308232;
  // No angle to bring into range; far out of range, whole turns are removed at once.
  if (!std::isfinite(degrees)) return 0;
  if (std::abs(degrees) > 1e9) {
    // Without this step the loops below would need millions of turns, and for huge values
    // subtracting 360 would change nothing, so they would never end. fmod keeps the sign, so a
    // negative remainder is still lifted by the first loop.
    degrees = std::fmod(degrees, 360.0);
    angle = degrees * std::numbers::pi / 180.0;
  }
  while (degrees < 0.0) {
    degrees += 360.0;
    angle = degrees * std::numbers::pi / 180.0;
  }
  // Exactly 360 is left alone, and 359.7 rounds up to it, so the result can be 360 as well as 0.
  while (degrees > 360.0) {
    degrees -= 360.0;
    angle = degrees * std::numbers::pi / 180.0;
  }
  return static_cast<int>(std::floor(degrees + 0.5));
}

double DegreesToRadians(int degrees) { return degrees * 0.017453292519943295; }

// ---------------------------------------------------------------- Shapiro-Wilk

namespace {

// Royston's polynomial approximations, coefficients in ascending powers.
constexpr std::array<double, 6> kSwC1 = {0.0, 0.221157, -0.147981, -2.07119, 4.434685, -2.706056};
constexpr std::array<double, 6> kSwC2 = {0.0, 0.042981, -0.293762, -1.752461, 5.682633, -3.582633};
// The polynomials take different arguments: kSwC1 and kSwC2 use 1 / sqrt(n), kSwC3, kSwC4 and kSwG
// use n itself (up to 11), kSwC5 and kSwC6 use ln n (from 12 up).
constexpr std::array<double, 4> kSwC3 = {0.544, -0.39978, 0.025054, -6.714e-4};
constexpr std::array<double, 4> kSwC4 = {1.3822, -0.77857, 0.062767, -0.0020322};
constexpr std::array<double, 4> kSwC5 = {-1.5861, -0.31082, -0.083751, 0.0038915};
constexpr std::array<double, 3> kSwC6 = {-0.4803, -0.082676, 0.0030302};
constexpr std::array<double, 2> kSwG = {-2.273, 0.459};
constexpr double kSwSmall = 1e-19;

template <std::size_t N>
double Poly(const std::array<double, N>& c, double x) {
  double sum = c[N - 1];
  // Horner's scheme from the highest power down. The decrement inside the condition lets the
  // unsigned index reach 0 without wrapping in the body.
  for (std::size_t i = N - 1; i-- > 0;) sum = sum * x + c[i];
  return sum;
}

// Coefficients of the test for n >= 3 values.
void ShapiroWilkCoefficients(std::size_t n, OoFloatArray& a) {
  const std::size_t half = n / 2;
  a.assign(half, 0.0);
  if (n == 3) {
    a[0] = 0.707106781186547;
    return;
  }
  const double an = static_cast<double>(n);
  std::vector<double> m(half);
  double summ2 = 0.0;
  for (std::size_t i = 0; i < half; ++i) {
    // Approximate expected normal order statistics for the lower half of the sample, hence
    // negative: n = 10 and i = 0 gives 0.625 / 10.25 = 0.061, a score near -1.55.
    m[i] = InverseNormal((static_cast<double>(i) + 1.0 - 0.375) / (an + 0.25));
    summ2 += m[i] * m[i];
  }
  // The upper half mirrors the lower and the middle score of an odd n is 0, so doubling gives the
  // sum over all n.
  summ2 *= 2.0;
  const double ssumm2 = std::sqrt(summ2);
  const double u = 1.0 / std::sqrt(an);
  const double a1 = Poly(kSwC1, u) - m[0] / ssumm2;
  std::size_t first;
  double factor;
  // From six values on, the two outermost coefficients get their own polynomial correction; for 4
  // and 5 only the first does.
  if (n > 5) {
    const double a2 = Poly(kSwC2, u) - m[1] / ssumm2;
    // The factor rescales the remaining scores so that the squares of the full antisymmetric
    // vector add up to 1.
    factor = std::sqrt((summ2 - 2.0 * m[0] * m[0] - 2.0 * m[1] * m[1]) / (1.0 - 2.0 * a1 * a1 - 2.0 * a2 * a2));
    a[1] = a2;
    first = 2;
  } else {
    factor = std::sqrt((summ2 - 2.0 * m[0] * m[0]) / (1.0 - 2.0 * a1 * a1));
    first = 1;
  }
  a[0] = a1;
  for (std::size_t i = first; i < half; ++i) a[i] = -m[i] / factor;
}

// p-value of W (w1 = 1 - W) for n >= 3 values.
double ShapiroWilkPValue(std::size_t n, double w, double w1) {
  // Three values have an exact distribution: the constants are 6 / pi and pi / 3, so W = 1 gives 1
  // and the smallest possible W, 0.75, gives 0.
  if (n == 3) return 1.909859317102744 * (std::asin(std::sqrt(w)) - 1.047197551196598);
  const double an = static_cast<double>(n);
  double y = std::log(w1);
  double mu, sigma;
  if (n <= 11) {
    const double gamma = Poly(kSwG, an);
    // Keeps the logarithm below defined. For n = 4 gamma is -0.437, so a 1 - W above about 0.646
    // ends here with a tiny p-value.
    if (y >= gamma) return 1e-19;
    y = -std::log(gamma - y);
    mu = Poly(kSwC3, an);
    sigma = std::exp(Poly(kSwC4, an));
  } else {
    const double l = std::log(an);
    mu = Poly(kSwC5, l);
    sigma = std::exp(Poly(kSwC6, l));
  }
  // A poor fit makes y large; negating the score reads the upper tail directly instead of as 1
  // minus a value near 1.
  return NormalDistribution(-(y - mu) / sigma);
}

}  // namespace

int ShapiroWilkW(bool init, const IRealArray& x, OoFloatArray& a, double& W, double& pw) {
  const std::size_t n = x.Size();
  pw = 1.0;
  // The request is read from the sign of W before W is overwritten. In this mode x supplies only
  // its length; its values are not looked at.
  const bool pValueOnly = W < 0.0;
  const double given = W;
  if (!pValueOnly) W = 1.0;
  if (n < 3) return 1;
  const std::size_t half = n / 2;
  if (!init)
    ShapiroWilkCoefficients(n, a);
  else if (a.size() < half)
    return 3;

  if (pValueOnly) {
    // With W = -0.95 on entry this passes 0.95 and 0.05. The max keeps the logarithm's argument
    // from going negative when the given statistic exceeds 1.
    pw = ShapiroWilkPValue(n, -given, std::max(0.0, 1.0 + given));
    return 0;
  }

  const double range = x.ValueAt(n - 1) - x.ValueAt(0);
  // Written as a negation so that a NaN range is refused too, along with the negative range of a
  // descending sample.
  if (!(range >= kSwSmall)) return 6;
  double previous = x.ValueAt(0) / range;
  for (std::size_t i = 1; i < n; ++i) {
    const double xi = x.ValueAt(i) / range;
    // Steps are measured as fractions of the range, and a decrease the size of rounding noise is
    // tolerated.
    if (previous - xi > kSqrtNearlyEqualTolerance) return 7;
    previous = xi;
  }
  if (n > 5000) return 2;

  // W is the squared correlation of the range-scaled data with the
  // antisymmetric coefficient vector (-a[0], -a[1], ..., a[1], a[0]).
  const auto coefficient = [&](std::size_t i) {
    if (i < half) return -a[i];
    if (i >= n - half) return a[n - 1 - i];
    return 0.0;
  };
  double sa = 0.0, sx = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    sa += coefficient(i);
    sx += x.ValueAt(i) / range;
  }
  sa /= static_cast<double>(n);
  sx /= static_cast<double>(n);
  double ssa = 0.0, ssx = 0.0, sax = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double asa = coefficient(i) - sa;
    const double xsx = x.ValueAt(i) / range - sx;
    ssa += asa * asa;
    ssx += xsx * xsx;
    sax += asa * xsx;
  }
  // 1 - W formed as a product of differences, accurate for W near 1.
  const double root = std::sqrt(ssa * ssx);
  // This is 1 - sax^2 / (ssa ssx) with the difference of squares factored; the max absorbs
  // rounding that would push it below zero.
  const double w1 = std::max(0.0, (root - sax) * (root + sax) / (ssa * ssx));
  W = 1.0 - w1;
  // w1 goes along with W because recomputing 1 - W would lose the digits just preserved.
  pw = ShapiroWilkPValue(n, W, w1);
  return 0;
}
