/*
 * Computes distribution functions and quantiles of the F, t, chi-square and normal distributions,
 * along with the gamma functions and zero search they need. The wrappers screen their arguments
 * for missing values and run Boost inside one guard that turns domain errors, overflow and
 * infinite results into the missing value. The normal, gamma and noncentral F tail routines are
 * evaluated here from coefficient tables, series and fractions. Results feed one another: the t
 * distribution and both F tail routines call FDistribution, and the chi-square tail picks one of
 * two incomplete gamma expansions. Inverting the F tail scans for a sign change first and then
 * refines that bracket. The only state kept between calls is a small per-thread store of t
 * quantiles.
 */
#include "numerics/DistributionFunctions.h"

#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/complement.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/non_central_f.hpp>
#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/policies/policy.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

namespace bmp = boost::math::policies;

// Domain, pole and overflow errors throw so that the wrappers can turn them
// into the missing double; a failed internal iteration (evaluation error)
// reaches the caller.
using ThrowingPolicy = bmp::policy<bmp::domain_error<bmp::throw_on_error>, bmp::pole_error<bmp::throw_on_error>,
                                   bmp::overflow_error<bmp::throw_on_error>, bmp::evaluation_error<bmp::throw_on_error>,
                                   bmp::promote_double<false>>;

using FDist = boost::math::fisher_f_distribution<double, ThrowingPolicy>;
using TDist = boost::math::students_t_distribution<double, ThrowingPolicy>;
using ChiDist = boost::math::chi_squared_distribution<double, ThrowingPolicy>;
using NoncentralFDist = boost::math::non_central_f_distribution<double, ThrowingPolicy>;
using NoncentralTDist = boost::math::non_central_t_distribution<double, ThrowingPolicy>;

// One constant serves several purposes: the smallest usable degrees of freedom, the match for the
// closed t forms, the relative stop of the gamma series and the weight cutoff of the noncentral F
// sum. Changing it moves all of them.
constexpr double kTolerance = 3e-12;

// Missing marker or not a number: no value to compute with.
bool IsUnusable(double x) { return IsMissing(x) || std::isnan(x); }

// Runs a boost evaluation; domain and overflow errors, and an infinite result
// (a quantile at probability 1), give the missing double.
template <class F>
double Guarded(F&& evaluate) {
  try {
    const double result = evaluate();
    return std::isfinite(result) ? result : kMissingValue;
  } catch (const std::domain_error&) {
    // Boost reports a pole as std::domain_error too, so this handler covers both. Its evaluation
    // error derives from std::runtime_error but is not an overflow_error, so it matches neither
    // handler and leaves the function.
    return kMissingValue;
  } catch (const std::overflow_error&) {
    return kMissingValue;
  }
}

// The t quantile inverts the incomplete beta function iteratively, and a
// report asks for the same one on every row (each coefficient's interval):
// the last few asked for on this thread are kept with their values. A
// failed evaluation throws before it is kept.
struct KeptTQuantile {
  // These zeros are never compared with a request, because the lookup stops at the number of
  // entries filled so far.
  double alpha = 0.0;
  double df = 0.0;
  double value = 0.0;
};
// The lookup is a linear scan, so this number should stay small; it also sets the length of the
// ring that is overwritten.
constexpr std::size_t kKeptTQuantiles = 4;

// Returns the kept value for an exactly equal pair of arguments, or computes and stores it. Exact
// comparison is enough because repeated requests carry the same bits; a nearly equal alpha counts
// as a new pair. Both arguments have been screened for NaN by TwoSidedTQuantile, and a NaN would
// never match its own entry.
double KeptTwoSidedTQuantile(double alpha, double df) {
  thread_local std::array<KeptTQuantile, kKeptTQuantiles> kept;
  thread_local std::size_t filled = 0;
  thread_local std::size_t next = 0;
  for (std::size_t k = 0; k < filled; ++k)
    if (kept[k].alpha == alpha && kept[k].df == df) return kept[k].value;
  // The lower alpha / 2 point is taken and its sign dropped: the t distribution is symmetric, and
  // a small probability is represented more finely than 1 - alpha / 2 would be. A missing result
  // from the guard is stored like any other value.
  const double value = Guarded([&] { return std::abs(boost::math::quantile(TDist(df), alpha / 2.0)); });
  kept[next] = {alpha, df, value};
  // The oldest entry is replaced first. After four different pairs next is back at 0 while filled
  // stays at 4, so a fifth pair overwrites kept[0].
  next = (next + 1) % kKeptTQuantiles;
  filled = std::min(filled + 1, kKeptTQuantiles);
  return value;
}

// Horner evaluation of c[0] + c[1] x + ... + c[N-1] x^(N-1).
template <std::size_t N>
double Polynomial(const std::array<double, N>& c, double x) {
  // Starts from the highest coefficient, so N must be at least 1. With c = {1, 2, 3} and x = 2 the
  // sum runs 3, 3 * 2 + 2 = 8, 8 * 2 + 1 = 17. The test i-- > 0 lets the unsigned index reach 0
  // without wrapping.
  double sum = c[N - 1];
  for (std::size_t i = N - 1; i-- > 0;) sum = sum * x + c[i];
  return sum;
}

// ---------------------------------------------------------------- Cody's erf / erfc

// W. J. Cody, "Rational Chebyshev approximations for the error function",
// Math. Comp. 23 (1969): erf on |y| <= 0.46875, erfc on 0.46875 < |y| <= 4 and
// the asymptotic erfc form beyond.
constexpr std::array<double, 5> kErfA = {3.16112374387056560e00, 1.13864154151050156e02, 3.77485237685302021e02,
                                         3.20937758913846947e03, 1.85777706184603153e-1};
// Tables B, D and Q of this section leave out the leading coefficient 1; the loops supply it by
// starting the denominator at the bare variable. The last element of A, C and P is the highest
// numerator coefficient, so the order of elements must not be changed to suit Polynomial.
constexpr std::array<double, 4> kErfB = {2.36012909523441209e01, 2.44024637934444173e02, 1.28261652607737228e03,
                                         2.84423683343917062e03};
constexpr std::array<double, 9> kErfcC = {5.64188496988670089e-1, 8.88314979438837594e00, 6.61191906371416295e01,
                                          2.98635138197400131e02, 8.81952221241769090e02, 1.71204761263407058e03,
                                          2.05107837782607147e03, 1.23033935479799725e03, 2.15311535474403846e-8};
constexpr std::array<double, 8> kErfcD = {1.57449261107098347e01, 1.17693950891312499e02, 5.37181101862009858e02,
                                          1.62138957456669019e03, 3.29079923573345963e03, 4.36261909014324716e03,
                                          3.43936767414372164e03, 1.23033935480374942e03};
constexpr std::array<double, 6> kErfcP = {3.05326634961232344e-1, 3.60344899949804439e-1, 1.25781726111229246e-1,
                                          1.60837851487422766e-2, 6.58749161529837803e-4, 1.63153871373020978e-2};
constexpr std::array<double, 5> kErfcQ = {2.56852019228982242e00, 1.87295284992346725e00, 5.27905102951428412e-1,
                                          6.05183413124413191e-2, 2.33520497626869185e-3};
constexpr double kErfSmall = 1.11e-16;  // below this erf(y) = 2y/sqrt(pi) to working precision
constexpr double kErfcBig = 26.543;     // erfc underflows beyond
constexpr double kOneOverSqrtPi = 5.6418958354775628695e-1;

// erf(y) for |y| <= 0.46875.
double ErfCentral(double y) {
  // For a tiny y the square is set to 0, which also avoids a pointless underflow. The ratio is
  // then kErfA[3] / kErfB[3] = 3209.377... / 2844.236... = 1.128379, which is 2 / sqrt(pi).
  const double ysq = std::abs(y) > kErfSmall ? y * y : 0.0;
  double num = kErfA[4] * ysq;
  double den = ysq;
  for (int i = 0; i < 3; ++i) {
    num = (num + kErfA[i]) * ysq;
    den = (den + kErfB[i]) * ysq;
  }
  return y * (num + kErfA[3]) / (den + kErfB[3]);
}

// exp(-y^2) computed as exp(-t^2) exp(-(y - t)(y + t)) with t = y cut to
// sixteenths, which keeps the full relative accuracy for large y.
double ExpMinusSquare(double y) {
  // A multiple of 1/16 has few significant bits, so t * t is exact in the range used, whereas the
  // rounding error of y * y would become a relative error of the exponential. For y = 2.1, t = 33
  // / 16 = 2.0625 and del = 0.0375 * 4.1625 = 0.15609375; t * t + del = 4.41 as required.
  const double t = std::trunc(y * 16.0) / 16.0;
  const double del = (y - t) * (y + t);
  return std::exp(-t * t) * std::exp(-del);
}

// erfc(y) for y > 0.46875.
double ErfcTail(double y) {
  // The argument must be positive; NormalDistribution passes the absolute value and handles the
  // sign itself.
  if (y >= kErfcBig) return 0.0;
  double result;
  if (y <= 4.0) {
    double num = kErfcC[8] * y;
    double den = y;
    for (int i = 0; i < 7; ++i) {
      num = (num + kErfcC[i]) * y;
      den = (den + kErfcD[i]) * y;
    }
    result = (num + kErfcC[7]) / (den + kErfcD[7]);
  } else {
    // Beyond 4 the fraction is a function of 1 / y^2 that corrects the limit 1 / (y sqrt(pi)).
    // Both branches leave out the factor exp(-y^2), which is applied once at the end.
    const double ysq = 1.0 / (y * y);
    double num = kErfcP[5] * ysq;
    double den = ysq;
    for (int i = 0; i < 4; ++i) {
      num = (num + kErfcP[i]) * ysq;
      den = (den + kErfcQ[i]) * ysq;
    }
    result = ysq * (num + kErfcP[4]) / (den + kErfcQ[4]);
    result = (kOneOverSqrtPi - result) / y;
  }
  return ExpMinusSquare(y) * result;
}

// ---------------------------------------------------------------- ndtri rational approximations

// Central region: w + w^3 P0(w^2) / Q0(w^2), w = p - 0.5 (Q0 monic, leading 1 implied).
constexpr std::array<double, 5> kNdtriP0 = {-1.23916583867381258016e0, 1.39312609387279679503e1,
                                            -5.66762857469070293439e1, 9.80010754185999661536e1,
                                            -5.99633501014107895267e1};
// Coefficients run from the constant term upwards, as Polynomial expects. The leading 1 is stored
// here as the last element, so it must stay in place for the degree to be right.
constexpr std::array<double, 9> kNdtriQ0 = {
    -1.18331621121330003142e0, 1.59056225126211695515e1,  -8.20372256168333339912e1,
    2.00260212380060660359e2,  -2.25462687854119370527e2, 8.63602421390890590575e1,
    4.67627912898881538453e0,  1.95448858338141759834e0,  1.0};
// Tails with 2 <= r < 8, as polynomials in z = 1 / r.
constexpr std::array<double, 9> kNdtriP1 = {
    -8.57456785154685413611e-4, -3.50424626827848203418e-2, -1.40256079171354495875e-1,
    2.18663306850790267539e0,   1.46849561928858024014e1,   4.40805073893200834700e1,
    5.71628192246421288162e1,   3.15251094599893866154e1,   4.05544892305962419923e0};
constexpr std::array<double, 9> kNdtriQ1 = {
    -9.33259480895457427372e-4, -3.80806407691578277194e-2, -1.42182922854787788574e-1,
    2.50464946208309415979e0,   1.50425385692907503408e1,   4.13172038254672030440e1,
    4.53907635128879210584e1,   1.57799883256466749731e1,   1.0};
// Tails with r >= 8.
constexpr std::array<double, 9> kNdtriP2 = {
    6.23974539184983293730e-9, 2.65806974686737550832e-6, 3.01581553508235416007e-4,
    1.23716634817820021358e-2, 2.01485389549179081538e-1, 1.33303460815807542389e0,
    3.93881025292474443415e0,  6.91522889068984211695e0,  3.23774891776946035970e0};
constexpr std::array<double, 9> kNdtriQ2 = {
    6.79019408009981274425e-9, 2.89247864745380683936e-6, 3.28014464682127739104e-4,
    1.34204006088543189037e-2, 2.16236993594496635890e-1, 1.37702099489081330271e0,
    3.67983563856160859403e0,  6.02427039364742014255e0,  1.0};
// These two bounds split InverseNormal into centre and tails. At q = exp(-2) the tail variable is
// sqrt(-2 ln q) = 2, the lower end of the range of the P1 / Q1 tables, so the bounds and the
// tables belong together.
constexpr double kExpMinus2 = 0.1353352832366127;          // exp(-2)
constexpr double kOneMinusExpMinus2 = 0.8646647167633873;  // 1 - exp(-2)
constexpr double kSqrtTwoPi = 2.50662827463100050242;

// x = r - ln(r) / r - (1 / r) P(1 / r) / Q(1 / r) for r = sqrt(-2 ln q).
double NdtriTail(double r) {
  const double z = 1.0 / r;
  // The first two terms are the asymptotic form, and the rational part corrects it. For q = 0.025,
  // r is about 2.716 and x0 about 2.348; subtracting x1, about 0.388, gives 1.960.
  const double x0 = r - std::log(r) / r;
  const double x1 = r < 8.0 ? z * Polynomial(kNdtriP1, z) / Polynomial(kNdtriQ1, z)
                            : z * Polynomial(kNdtriP2, z) / Polynomial(kNdtriQ2, z);
  return x0 - x1;
}

// ---------------------------------------------------------------- AS 241 (PPND16)

constexpr std::array<double, 8> kAs241A = {3.3871328727963666080e0,  1.3314166789178437745e+2, 1.9715909503065514427e+3,
                                           1.3731693765509461125e+4, 4.5921953931549871457e+4, 6.7265770927008700853e+4,
                                           3.3430575583588128105e+4, 2.5090809287301226727e+3};
// B, D and F begin with the constant term 1, so where the shifted variable is 0 the ratio is just
// the first numerator coefficient.
constexpr std::array<double, 8> kAs241B = {1.0,
                                           4.2313330701600911252e+1,
                                           6.8718700749205790830e+2,
                                           5.3941960214247511077e+3,
                                           2.1213794301586595867e+4,
                                           3.9307895800092710610e+4,
                                           2.8729085735721942674e+4,
                                           5.2264952788528545610e+3};
constexpr std::array<double, 8> kAs241C = {
    1.42343711074968357734e0, 4.63033784615654529590e0,  5.76949722146069140550e0,  3.64784832476320460504e0,
    1.27045825245236838258e0, 2.41780725177450611770e-1, 2.27238449892691845833e-2, 7.74545014278341407640e-4};
constexpr std::array<double, 8> kAs241D = {1.0,
                                           2.05319162663775882187e0,
                                           1.67638483018380384940e0,
                                           6.89767334985100004550e-1,
                                           1.48103976427480074590e-1,
                                           1.51986665636164571966e-2,
                                           5.47593808499534494600e-4,
                                           1.05075007164441684324e-9};
constexpr std::array<double, 8> kAs241E = {
    6.65790464350110377720e0,  5.46378491116411436990e0,  1.78482653991729133580e0,  2.96560571828504891230e-1,
    2.65321895265761230930e-2, 1.24266094738807843860e-3, 2.71155556874348757815e-5, 2.01033439929228813265e-7};
constexpr std::array<double, 8> kAs241F = {1.0,
                                           5.99832206555887937690e-1,
                                           1.36929880922735805310e-1,
                                           1.48753612908506148525e-2,
                                           7.86869131145613259100e-4,
                                           1.84631831751005468180e-5,
                                           1.42151175831644588870e-7,
                                           2.04426310338993978564e-15};

// ---------------------------------------------------------------- Lanczos log gamma

constexpr double kLanczosGamma = 5.2421875;  // 671 / 128
constexpr std::array<double, 14> kLanczosC = {57.1562356658629235,     -59.5979603554754912,    14.1360979747417471,
                                              -0.491913816097620199,   .339946499848118887e-4,  .465236289270485756e-4,
                                              -.983744753048795646e-4, .158088703224912494e-3,  -.210264441724104883e-3,
                                              .217439618115212643e-3,  -.164318106536763890e-3, .844182239838527433e-4,
                                              -.261908384015814087e-4, .368991826595316234e-5};

// Bounds both incomplete gamma loops, so that they end even if the relative change never falls
// below its limit.
constexpr int kGammaMaxTerms = 1000;

}  // namespace

// ---------------------------------------------------------------- wrappers

double FDistribution(double x, double df1, double df2, bool upperTail) {
  if (IsUnusable(x) || IsUnusable(df1) || IsUnusable(df2)) return kMissingValue;
  return Guarded([&] {
    // The distribution is built inside the guarded call because its constructor already checks the
    // degrees of freedom and throws for values that are not positive.
    const FDist dist(df1, df2);
    // The complement evaluates the upper tail itself. Forming 1 - cdf would cancel the leading
    // digits of a small tail, and InverseTail relies on those digits.
    return upperTail ? boost::math::cdf(boost::math::complement(dist, x)) : boost::math::cdf(dist, x);
  });
}

// The probability comes last here but first in the other quantile functions. All arguments are
// doubles, so a swapped call still compiles.
double FQuantile(double df1, double df2, double p) {
  if (IsUnusable(p) || IsUnusable(df1) || IsUnusable(df2)) return kMissingValue;
  return Guarded([&] { return boost::math::quantile(FDist(df1, df2), p); });
}

double ChiSquareQuantile(double p, double df) {
  if (IsUnusable(p) || IsUnusable(df)) return kMissingValue;
  return Guarded([&] { return boost::math::quantile(ChiDist(df), p); });
}

double NoncentralFCdf(double x, double df1, double df2, double lambda) {
  if (IsUnusable(x) || IsUnusable(df1) || IsUnusable(df2) || IsUnusable(lambda)) return kMissingValue;
  return Guarded([&] { return boost::math::cdf(NoncentralFDist(df1, df2, lambda), x); });
}

double NoncentralFQuantile(double p, double df1, double df2, double lambda) {
  if (IsUnusable(p) || IsUnusable(df1) || IsUnusable(df2) || IsUnusable(lambda)) return kMissingValue;
  return Guarded([&] { return boost::math::quantile(NoncentralFDist(df1, df2, lambda), p); });
}

double NoncentralTQuantile(double p, double df, double delta) {
  if (IsUnusable(p) || IsUnusable(df) || IsUnusable(delta)) return kMissingValue;
  // Arguments beyond these limits give the missing value without an attempt by Boost. The quantile
  // that follows is returned as a magnitude, without its sign.
  if (df < kTolerance || delta > 500.0) return kMissingValue;
  return Guarded([&] { return std::abs(boost::math::quantile(NoncentralTDist(df, delta), p)); });
}

double TwoSidedTQuantile(double alpha, double df) {
  if (IsUnusable(alpha) || IsUnusable(df)) return kMissingValue;
  if (df < kTolerance || alpha > 2.0 || alpha <= 0.0) return kMissingValue;
  // With 2 degrees of freedom the quantile has a closed form, which needs neither iteration nor
  // the store. For alpha = 0.05: 2 / (1.95 * 0.05) - 2 = 18.513, whose root is 4.303.
  if (IsNearlyEqual(df, 2.0, kTolerance)) return std::sqrt(2.0 / ((2.0 - alpha) * alpha) - 2.0);
  // One degree of freedom is the Cauchy distribution, whose quantile is a cotangent: alpha = 0.5
  // gives the angle pi / 4 and the value 1, alpha = 0.05 gives 12.706.
  if (IsNearlyEqual(df, 1.0, kTolerance)) {
    const double angle = alpha * std::numbers::pi / 2.0;
    return std::cos(angle) / std::sin(angle);
  }
  return KeptTwoSidedTQuantile(alpha, df);
}

// ---------------------------------------------------------------- own functions

double TDistribution(double t, int df) {
  if (IsUnusable(t) || df <= 0) return kMissingValue;
  // The square of a t variable follows F with 1 and df degrees of freedom, so f is the probability
  // between -|t| and |t|. Adding 1 and halving gives the probability up to |t|; squaring drops the
  // sign. For t = 1 and df = 1, f = 0.5 and the result is 0.75.
  const double f = FDistribution(t * t, 1.0, static_cast<double>(df), false);
  if (IsMissing(f)) return kMissingValue;
  return (f + 1.0) / 2.0;
}

double NormalDistribution(double x) {
  if (IsUnusable(x)) return kMissingValue;
  // The error function uses x / sqrt(2) as its variable, so the central formula covers |x| up to
  // about 0.663.
  const double y = x / std::numbers::sqrt2;
  const double ay = std::abs(y);
  if (ay <= 0.46875) return 0.5 + ErfCentral(y) / 2.0;
  const double erfc = ErfcTail(ay);
  // A negative x returns half the tail directly, which keeps its relative accuracy far out. For x
  // = -1 the tail erfc is 0.3173 and the result 0.1587; for x = 1 it is 0.8413.
  return x < 0.0 ? erfc / 2.0 : 1.0 - erfc / 2.0;
}

double InverseNormal(double p, bool logP) {
  if (IsUnusable(p)) return kMissingValue;
  if (logP) {
    if (p >= 0.0) return 4.47214e153;
    if (p < -1e307) return -4.47214e153;
    // The tail variable is taken from the logarithm directly, so probabilities too small for a
    // double still work: p = -1000 gives r = sqrt(2000), although exp(-1000) is 0.
    if (p <= -2.0) return -NdtriTail(std::sqrt(-2.0 * p));
    // Only logarithms between -2 and 0 arrive here, so exponentiating cannot underflow and the
    // rest can treat p as a plain probability.
    p = std::exp(p);
  }
  if (p <= 0.0) return -36.0;
  if (p >= 1.0) return 36.0;
  if (p > kExpMinus2 && p <= kOneMinusExpMinus2) {
    const double w = p - 0.5;
    const double w2 = w * w;
    return (w + w * w2 * Polynomial(kNdtriP0, w2) / Polynomial(kNdtriQ0, w2)) * kSqrtTwoPi;
  }
  const bool upper = p > kOneMinusExpMinus2;
  // q is the smaller tail and at most about exp(-2), which keeps r at 2 or more as NdtriTail
  // requires.
  const double q = upper ? 1.0 - p : p;
  const double x = NdtriTail(std::sqrt(-2.0 * std::log(q)));
  return upper ? x : -x;
}

double InverseNormalAS241(double p) {
  // Unlike InverseNormal, probabilities of 0 and 1 give the missing value rather than a large
  // finite number.
  if (IsUnusable(p) || p <= 0.0 || p >= 1.0) return kMissingValue;
  const double q = p - 0.5;
  if (std::abs(q) <= 0.425) {
    // 0.180625 is 0.425 squared, so r runs from 0 at the edge of the central range to 0.180625 at
    // p = 0.5. At p = 0.925, r = 0 and the result is 0.425 * 3.38713 = 1.4395.
    const double r = 0.180625 - q * q;
    return q * Polynomial(kAs241A, r) / Polynomial(kAs241B, r);
  }
  // The smaller tail is used on either side. For p = 0.975, r = sqrt(-ln 0.025) = 1.921, shifted
  // to 0.321 below, and the value is 1.960. The switch at r = 5 corresponds to a tail of exp(-25),
  // about 1.4e-11.
  double r = std::sqrt(-std::log(q < 0.0 ? p : 1.0 - p));
  double value;
  if (r <= 5.0) {
    r -= 1.6;
    value = Polynomial(kAs241C, r) / Polynomial(kAs241D, r);
  } else {
    r -= 5.0;
    value = Polynomial(kAs241E, r) / Polynomial(kAs241F, r);
  }
  return q < 0.0 ? -value : value;
}

double ChiSquareDistribution(double df, double x, bool logQ) {
  if (IsUnusable(df) || IsUnusable(x)) return kMissingValue;
  // -1 marks arguments outside the domain and differs from the missing value, so callers have to
  // tell the two apart.
  if (x < 0.0 || df <= 0.0) return -1.0;
  if (x == 0.0) return 1.0;
  // An infinite x is settled here because the expansions would form infinity minus infinity in
  // their exponent.
  if (std::isinf(x)) return logQ ? -HUGE_VAL : 0.0;
  // The series converges quickly for x below about df + 1 and the continued fraction above it.
  // With df = 2 the tail is exp(-x / 2): x = 2 takes the series, P(1, 1) = 0.632, result 0.368; x
  // = 4 takes the fraction, result 0.135.
  if (x < df + 1.0) {
    const double p = GammaSeriesP(df / 2.0, x / 2.0);
    return IsMissing(p) ? kMissingValue : 1.0 - p;
  }
  return GammaContinuedFractionQ(df / 2.0, x / 2.0, logQ);
}

double LogGamma(double x) {
  if (IsUnusable(x) || x <= 0.0 || std::isinf(x)) return kMissingValue;
  const double t = x + kLanczosGamma;
  double s = 0.9999999999999971;
  // The denominators run from x + 1 to x + 14, so for positive x no term can divide by zero.
  for (std::size_t j = 0; j < kLanczosC.size(); ++j) s += kLanczosC[j] / (x + static_cast<double>(j) + 1.0);
  // The sum approximates Gamma(x + 1); dividing by x inside the logarithm brings it back to
  // Gamma(x). Staying in logarithms avoids overflow for large x.
  return (x + 0.5) * std::log(t) - t + std::log(2.5066282746310007 * s / x);
}

double GammaSeriesP(double a, double x, bool logP) {
  if (IsUnusable(a) || IsUnusable(x)) return kMissingValue;
  if (x <= 0.0) return -1.0;
  const double lgamma = LogGamma(a);
  if (IsMissing(lgamma)) return kMissingValue;
  double term = 1.0 / a;
  double sum = term;
  for (int n = 1; n <= kGammaMaxTerms; ++n) {
    // Each term follows from the one before by x / (a + n). For a = 1 and x = 1 the sum runs 1,
    // 1.5, 1.667 and tends to 1.71828; times exp(-1) this gives 0.63212.
    term *= x / (a + n);
    sum += term;
    if (std::abs(term) < std::abs(sum) * kTolerance) break;
  }
  // x^a and Gamma(a) could overflow separately, so their quotient is combined as logarithms first.
  const double e = a * std::log(x) - x - lgamma;
  return logP ? std::log(sum) + e : std::exp(e) * sum;
}

double GammaContinuedFractionQ(double a, double x, bool logQ) {
  if (IsUnusable(a) || IsUnusable(x) || x < 0.0) return kMissingValue;
  const double lgamma = LogGamma(a);
  if (IsMissing(lgamma)) return kMissingValue;
  // The whole mass lies above 0, and the logarithm of 0 further down must not be reached.
  if (x == 0.0) return logQ ? 0.0 : 1.0;

  // Q(a, x) = C * 1 / (b1 + a2 / (b2 + a3 / (b3 + ...))) with b_n = x + 2n - 1 - a
  // and a_n = -(n - 1)(n - 1 - a); C = exp(a ln x - x - ln Gamma(a)).
  // Numerators A and denominators B follow A_n = b_n A_(n-1) + a_n A_(n-2), and
  // all four running values are divided by B_n at every step.
  double aPrev = 1.0, bPrev = 0.0;  // A_(n-2), B_(n-2) at n = 1
  double aCur = 0.0, bCur = 1.0;    // A_(n-1), B_(n-1)
  double fraction = 0.0;
  for (int n = 1; n <= kGammaMaxTerms; ++n) {
    const double an = n == 1 ? 1.0 : -(n - 1.0) * (n - 1.0 - a);
    const double bn = x + 2.0 * n - 1.0 - a;
    const double aNext = bn * aCur + an * aPrev;
    const double bNext = bn * bCur + an * bPrev;
    aPrev = aCur;
    bPrev = bCur;
    aCur = aNext;
    bCur = bNext;
    // A zero denominator has no quotient, so the recurrence goes on unscaled until a later step.
    // Otherwise scaling keeps the running values from overflowing and makes aCur the fraction
    // itself. For a = 1 and x = 2 the first step gives 1 / 2, the second leaves 0.5, and the
    // result is exp(-2) = 0.1353.
    if (bCur != 0.0) {
      aPrev /= bCur;
      bPrev /= bCur;
      aCur /= bCur;
      bCur = 1.0;
      const double previous = fraction;
      fraction = aCur;
      // The first step has only the initial 0 to compare with, so convergence is tested from the
      // second step on.
      if (n > 1 && std::abs(fraction - previous) < kSqrtNearlyEqualTolerance * std::abs(fraction)) break;
    }
  }
  const double e = a * std::log(x) - x - lgamma;
  return logQ ? std::log(fraction) + e : std::exp(e) * fraction;
}

double NoncentralFUpperTail(double F, int df1, int df2, double lambda) {
  if (IsUnusable(F) || IsUnusable(lambda) || lambda < 0.0 || df1 <= 0 || df2 <= 0) return kMissingValue;
  // The noncentral distribution is a mixture of central ones with Poisson weights of mean lambda /
  // 2. For lambda = 0 the first weight is 1, and the sum stops after the plain central term.
  double weight = std::exp(-lambda / 2.0);
  double weightSum = 0.0;
  double total = 0.0;
  for (int j = 0;; ++j) {
    const double df = df1 + 2.0 * j;
    // The j-th component has df1 + 2j numerator degrees of freedom, so F is rescaled by df1 / df
    // to refer to the same sum of squares.
    const double term = FDistribution(df1 / df * F, df, df2, false);
    if (IsMissing(term)) return kMissingValue;
    total += weight * term;
    weightSum += weight;
    const double next = weight * (lambda / 2.0) / (j + 1.0);
    // A small weight ends the sum only once the weights no longer rise. For lambda = 100 the first
    // is about 1.9e-22 and the next about 9.6e-21: both are tiny, yet the main terms near j = 50
    // are still to come.
    if ((next < kTolerance && next <= weight) || weightSum >= 0.99999) break;
    weight = next;
  }
  return 1.0 - total;
}

double InverseTail(int df1, int df2, double probability) {
  if (IsUnusable(probability) || df1 <= 0 || df2 <= 0) return kMissingValue;
  // g is P - 1 at x = 0 and tends to P: no sign change unless 0 < P < 1.
  if (!(probability > 0.0 && probability < 1.0)) return kMissingValue;
  const double d1 = df1, d2 = df2;
  // The upper tail is taken directly rather than as 1 - the distribution
  // function, which rounds to 0 long before the tail does and would put a
  // false zero wherever that happens for small probabilities.
  const OoSearchFunction g = [probability, d1, d2](double x) { return probability - FDistribution(x, d1, d2, true); };
  // The scan covers 0 to 5, then 5 to 10, 10 to 20 and so on, each range in 100 cells. For P =
  // 0.05 with 1 and 10 degrees of freedom the zero 4.965 falls in the cell from 4.95 to 5.
  double low = 0.0, high = 5.0;
  for (int interval = 0; interval < 100; ++interval) {
    double l, h;
    // The tolerance is one millionth of the bracket midpoint, so accuracy is relative to the size
    // of the quantile. l and h are set only when the scan succeeds.
    if (BracketSignChange(low, high, 100, g, l, h)) return BrentZero(l, h, (l + h) * 1e-6 / 2.0, g);
    low = high;
    high = 2.0 * high;
  }
  return kMissingValue;
}

// Reports the first cell that holds a sign change or a zero, scanning upwards. The two output
// references are written only when true is returned.
bool BracketSignChange(double low, double high, int steps, const OoSearchFunction& search, double& bracketLow,
                       double& bracketHigh) {
  if (steps < 1) return false;
  const double width = (high - low) / steps;
  double x0 = low;
  double g0 = search(x0);
  for (int k = 1; k <= steps; ++k) {
    // Each point is computed from low rather than by adding width repeatedly, so rounding errors
    // do not build up along the scan.
    const double x1 = low + k * width;
    const double g1 = search(x1);
    // Signs are compared rather than the product taken, which underflows to 0
    // for two tiny values. A scan point where the search is exactly 0 is a root:
    // it ends the step, and BrentZero returns such an end as it stands.
    const bool signChange = (g0 < 0.0 && g1 > 0.0) || (g0 > 0.0 && g1 < 0.0);
    if (signChange || g0 == 0.0 || g1 == 0.0) {
      bracketLow = x0;
      bracketHigh = x1;
      return true;
    }
    x0 = x1;
    g0 = g1;
  }
  return false;
}

// Brent's zero finder: bisection safeguarding secant and inverse quadratic
// interpolation steps. b is the current estimate, a the previous one and c the
// end that keeps the zero bracketed between b and c.
double BrentZero(double low, double high, double tolerance, const OoSearchFunction& search) {
  constexpr int kMaxEvaluations = 100;
  constexpr double kMachineTolerance = 6e-8;  // twice the relative precision aimed at
  double a = low, b = high;
  double fa = search(a), fb = search(b);
  int evaluations = 2;
  if (IsUnusable(fa) || IsUnusable(fb)) return kMissingValue;
  // Ends of equal sign do not bracket a zero. An end that is exactly 0 passes this test and is
  // returned by the loop.
  if ((fa > 0.0 && fb > 0.0) || (fa < 0.0 && fb < 0.0)) return kMissingValue;
  double c = a, fc = fa;
  double d = b - a, e = d;
  for (;;) {
    // If b and c are on the same side, the zero lies between a and b, so c moves back to a. The
    // step history is reset with it, since it belonged to the old bracket.
    if ((fb > 0.0 && fc > 0.0) || (fb < 0.0 && fc < 0.0)) {
      c = a;
      fc = fa;
      d = e = b - a;
    }
    // Keeps the end with the smaller function value in b, because b is what gets returned. If the
    // search is 0 at the lower end, this exchange moves that end to b and the next test returns
    // it.
    if (std::abs(fc) < std::abs(fb)) {
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    // The relative part keeps the tolerance above the rounding of b when the requested absolute
    // one is very small.
    const double tol = kMachineTolerance * std::abs(b) + tolerance / 2.0;
    const double half = (c - b) / 2.0;
    if (std::abs(half) <= tol || fb == 0.0) return b;
    if (evaluations >= kMaxEvaluations) return kMissingValue;

    // e is the step before last. Interpolation is tried only while steps are still larger than the
    // tolerance and the last one reduced the function value.
    if (std::abs(e) >= tol && std::abs(fa) > std::abs(fb)) {
      const double s = fb / fa;
      double p, q;
      // With a equal to c only two distinct points exist, so a secant step is used. For a = c = 0,
      // b = 1, fa = -3 and fb = 1: s = -1/3, p = 1/3, q = 4/3, and after the sign change d =
      // -0.25, which leads to 0.75.
      if (a == c) {
        p = 2.0 * half * s;
        q = 1.0 - s;
      } else {
        const double qa = fa / fc;
        const double r = fb / fc;
        p = s * (2.0 * half * qa * (qa - r) - (b - a) * (r - 1.0));
        q = (qa - 1.0) * (r - 1.0) * (s - 1.0);
      }
      if (p > 0.0)
        q = -q;
      else
        p = -p;
      // The step is accepted only if it stays within about three quarters of the way from b to c
      // and is shorter than half the step before last; otherwise the bracket is halved. This keeps
      // slow or wild interpolation from delaying convergence.
      if (2.0 * p < std::min(3.0 * half * q - std::abs(tol * q), std::abs(e * q))) {
        e = d;
        d = p / q;
      } else {
        d = half;
        e = d;
      }
    } else {
      d = half;
      e = d;
    }
    a = b;
    fa = fb;
    // A move is at least tol long and directed towards c, so that successive points differ and the
    // bracket can close from the other side.
    b += std::abs(d) > tol ? d : (half > 0.0 ? tol : -tol);
    fb = search(b);
    ++evaluations;
    if (IsUnusable(fb)) return kMissingValue;
  }
}
