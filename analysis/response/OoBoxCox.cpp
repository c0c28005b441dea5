#include "analysis/response/OoBoxCox.h"

#include "analysis/mixed/OoREML.h"
#include "analysis/mixed/OoREMLData.h"
#include "analysis/mixed/VarianceComponentEstimation.h"
#include "foundation/io/LogFile.h"
#include "foundation/runtime/RunWithProgress.h"
#include "foundation/text/StringUtils.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr double kNegligible = 3e-12;
constexpr int kLogLevel = 5;
// The 0.95 quantile of chi-square with one degree of freedom.
constexpr double kChiSquare95 = 3.841459;
// A start above every curve value.
constexpr double kNoMinimum = 1e100;
// The interval contains 1 within this.
constexpr double kOneLow = 1.0 - kNegligible;
constexpr double kOneHigh = 1.0 + kNegligible;

// The REML refits of the mixed-model plot.
constexpr int kBrentBits = 26;
constexpr unsigned kBrentIterations = 100;
constexpr double kBrentLower = 1e-6;
constexpr double kBobyqaRhoBegin = 0.5;
constexpr double kBobyqaRhoEnd = 1e-5;
constexpr int kBobyqaEvaluations = 500;

// The constant the response's transformation adds to the response.
double TransformConstant(const OoTransform& transform) {
  switch (transform.kind) {
    case kTransformSquareRoot:
    case kTransformNaturalLog:
    case kTransformBase10Log:
    case kTransformInverseSqrt:
    case kTransformInverse:
      return transform.parameter1;
    case kTransformPower:
      return transform.parameter2;
    default:
      return 0.0;
  }
}

// The curve all missing and no lambdas: nothing to plot.
void ClearCurve(OoBoxCox& boxCox) {
  boxCox.curve.assign(static_cast<std::size_t>(boxCox.lambdaCount), kMissingValue);
  boxCox.lambdas.clear();
}

double RoundToHundredths(double x) { return IsMissing(x) ? x : std::floor(100.0 * x + 0.5) / 100.0; }

// The parabola w = a (lambda - vertex)^2 + b through three points.
struct Parabola {
  double vertex = kMissingValue;
  double a = kMissingValue;
  double b = kMissingValue;
};

Parabola ParabolaThrough(double l1, double l2, double l3, double w1, double w2, double w3) {
  Parabola out;
  const double denominator = 2.0 * ((l1 - l3) * (w1 - w2) - (l1 - l2) * (w1 - w3));
  if (denominator == 0.0) return out;
  out.vertex = ((l1 * l1 - l3 * l3) * (w1 - w2) - (l1 * l1 - l2 * l2) * (w1 - w3)) / denominator;
  const double span = (l1 * l1 - l2 * l2) - 2.0 * out.vertex * (l1 - l2);
  if (span == 0.0) return Parabola();
  out.a = (w1 - w2) / span;
  out.b = w1 - out.a * (l1 - out.vertex) * (l1 - out.vertex);
  return out;
}

// The name and lambda of the transformation the interval and best lambda suggest.
std::pair<std::string, double> Recommend(double lambda, double low, double high) {
  const OoStringArray names = GetTransformNames();
  const auto name = [&names](int kind) { return names[static_cast<std::size_t>(kind)]; };
  if (!IsMissing(low) && !IsMissing(high) && low < kOneHigh && high > kOneLow) return {name(kTransformNone), 1.0};
  if (IsMissing(lambda)) return {name(kTransformNone), 1.0};
  if (lambda > -0.25 && lambda < 0.25) return {"Log", 0.0};
  if (lambda > -0.25 && lambda < 0.75) return {name(kTransformSquareRoot), 0.5};
  if (lambda > -0.25) return {name(kTransformPower), lambda};
  if (lambda > -0.75) return {name(kTransformInverseSqrt), -0.5};
  if (lambda > -1.25) return {name(kTransformInverse), -1.0};
  return {name(kTransformPower), lambda};
}

double LambdaOfTransform(const OoTransform& transform) {
  switch (transform.kind) {
    case kTransformNone:
      return 1.0;
    case kTransformSquareRoot:
      return 0.5;
    case kTransformNaturalLog:
    case kTransformBase10Log:
      return 0.0;
    case kTransformInverseSqrt:
      return -0.5;
    case kTransformInverse:
      return -1.0;
    case kTransformPower:
      return transform.parameter1;
    default:
      return kMissingValue;
  }
}

// Below 0 counts as falling; 0 and above as rising.
bool IsFalling(double slope) { return slope < 0.0; }

// Widens the interval of an interior minimum d where the curve is not a
// parabola: the grid points nearest the threshold on the falling and the
// rising side of the valley around d get a parabola of their own.
void RefineInterval(OoBoxCox& boxCox, int d, double c) {
  const OoFloatArray& w = boxCox.curve;
  const int last = boxCox.lambdaCount - 1;
  std::vector<double> slopes(static_cast<std::size_t>(last));
  for (int i = 0; i < last; ++i) slopes[static_cast<std::size_t>(i)] = w[i + 1] - w[i];
  const auto slope = [&slopes](int i) { return slopes[static_cast<std::size_t>(i)]; };

  // The valley: from the last turn left of d to the first turn right of it.
  int left = 1;
  for (int i = d - 2; i >= 1; --i) {
    if (IsFalling(slope(i)) != IsFalling(slope(d - 1))) {
      left = i + 1;
      break;
    }
  }
  int right = last + 1;
  for (int i = d + 1; i < last; ++i) {
    if (IsFalling(slope(i)) != IsFalling(slope(d))) {
      right = i + 1;
      break;
    }
  }

  int upper = last;
  double upperDistance = kNoMinimum;
  int lower = 0;
  // A first value below the threshold keeps the lower end at 0.
  double lowerDistance = w[0] - boxCox.threshold;
  for (int u = left; u < right; ++u) {
    const double distance = std::fabs(w[u] - boxCox.threshold);
    if (slope(u - 1) > 0.0) {
      if (distance < upperDistance) {
        upperDistance = distance;
        upper = u;
      }
    } else if (distance < lowerDistance) {
      lowerDistance = distance;
      lower = u;
    }
  }

  const auto inWindow = [last](int j) { return std::clamp(j, 1, last - 1); };
  const int lowerWindow = inWindow(lower);
  if (lowerWindow < d - 1 || lowerWindow > d + 1) boxCox.intervalLow = boxCox.FitParabola(lowerWindow, c, true).first;
  const int upperWindow = inWindow(upper);
  if (upperWindow < d - 1 || upperWindow > d + 1) boxCox.intervalHigh = boxCox.FitParabola(upperWindow, c, true).second;
}

// R^-1 is the triangular factor's inverse of every column of X, which has a
// row per transformed value: square, one row and column per column of X, no
// more columns than runs, and no column marked aliased by a vanishing
// diagonal.
bool IsFullRankFactorOf(const arma::mat& rInverse, const OoMatrix& X, const OoMatrix& transformed) {
  const std::uint64_t p = X.GetColumnCount();
  if (X.GetRowCount() != transformed.GetRowCount()) return false;
  if (p == 0 || p > X.GetRowCount() || rInverse.n_rows != p || rInverse.n_cols != p || !rInverse.is_finite())
    return false;
  for (arma::uword j = 0; j < rInverse.n_cols; ++j)
    if (std::fabs(rInverse(j, j)) <= kNegligible) return false;
  return true;
}

// The residual sum of squares of every transformed column, refactoring X:
// the squares of Q'z below the first p rows.
std::vector<double> ResidualSumsBySolve(const OoMatrix& X, const OoMatrix& transformed) {
  const OoMatrix solution = OoMatrix::LeastSquares(X, transformed);
  const std::uint64_t n = transformed.GetRowCount();
  const std::uint64_t p = X.GetColumnCount();
  std::vector<double> sums(transformed.GetColumnCount(), 0.0);
  for (std::uint64_t m = 0; m < sums.size(); ++m) {
    double rss = 0.0;
    for (std::uint64_t r = p; r < n; ++r) rss += solution.Get(m, r) * solution.Get(m, r);
    sums[m] = rss;
  }
  return sums;
}

// The same from the fit's own factor, X = Q R with Q = X R^-1: each column's
// coefficients b = R^-1 R^-T X'z and its residual z - X b taken afresh. An
// error in b moves the sum of squares only in second order, and the whole
// curve costs two products of X with the transformed columns.
std::vector<double> ResidualSumsByFactor(const OoMatrix& X, const arma::mat& rInverse, const OoMatrix& transformed) {
  const arma::uword n = transformed.GetRowCount();
  const arma::uword count = transformed.GetColumnCount();
  const arma::mat x(const_cast<double*>(X.data()), n, X.GetColumnCount(), false, true);
  const arma::mat z(const_cast<double*>(transformed.data()), n, count, false, true);
  const arma::mat rInverseUpper = arma::trimatu(rInverse);
  const arma::mat b = rInverseUpper * (rInverseUpper.t() * (x.t() * z));
  const arma::mat residuals = z - x * b;
  std::vector<double> sums(count, 0.0);
  for (arma::uword m = 0; m < count; ++m) sums[m] = arma::dot(residuals.col(m), residuals.col(m));
  return sums;
}

}  // namespace

OoBoxCox::OoBoxCox() : curve(static_cast<std::size_t>(lambdaCount), kMissingValue) {}

void BoxCoxScan(OoBoxCox& boxCox, const OoTransform& transform, const std::vector<double>& values) {
  const std::size_t n = values.size();
  const auto count = static_cast<std::size_t>(boxCox.lambdaCount);
  boxCox.shift = TransformConstant(transform);
  boxCox.lambdas.assign(count, kMissingValue);
  boxCox.curve.assign(count, kMissingValue);
  boxCox.transformed = OoMatrix(count, n);
  if (n == 0) {
    ClearCurve(boxCox);
    boxCox.transformed.Clear();
    return;
  }

  const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
  const double min = *lowest;
  const double max = *highest;
  if (IsNearlyEqual(min, max) && IsNearlyEqual(min, 0.0)) {
    ClearCurve(boxCox);
    boxCox.transformed.Clear();
    WriteLog("Can't calculate Box-Cox, range of Y is 0", kLogLevel);
    return;
  }
  if (min < -boxCox.shift) boxCox.shift = -1.1 * min;
  if (boxCox.shift + min < kNegligible) boxCox.shift += 0.001 * (max - min);

  // The shift is always added: the plot follows the response's transformation,
  // and a shift that happens to equal the range must not leave values at or
  // below 0 under the logarithm.
  std::vector<double> y(values);
  for (double& v : y) v += boxCox.shift;
  double sum = 0.0;
  for (double v : y) sum += v;
  boxCox.scale = sum / static_cast<double>(n);
  double logSum = 0.0;
  for (double& v : y) {
    v /= boxCox.scale;
    logSum += std::log(v);
  }
  const double g = std::exp(logSum / static_cast<double>(n));

  const auto [lo, hi] = boxCox.lambdaRange;
  const int steps = boxCox.lambdaCount - 1;
  for (int m = 0; m <= steps; ++m) {
    const double lambda = m * (hi - lo) / steps - hi;
    boxCox.lambdas[static_cast<std::size_t>(m)] = lambda;
    const bool logarithm = std::fabs(lambda) <= std::sqrt(kNegligible);
    const double divisor = lambda * std::pow(g, lambda - 1.0);
    for (std::size_t i = 0; i < n; ++i) {
      const double z = logarithm ? std::log(y[i]) * g : (std::pow(y[i], lambda) - 1.0) / divisor;
      boxCox.transformed.Set(static_cast<std::uint64_t>(m), i, z);
    }
  }
}

void OoBoxCox::ComputeResidualCurve(const OoMatrix& X) { ComputeResidualCurve(X, arma::mat()); }

void OoBoxCox::ComputeResidualCurve(const OoMatrix& X, const arma::mat& rInverse) {
  if (transformed.GetRowCount() == 0 || transformed.GetColumnCount() == 0) return;
  const std::vector<double> sums = IsFullRankFactorOf(rInverse, X, transformed)
                                       ? ResidualSumsByFactor(X, rInverse, transformed)
                                       : ResidualSumsBySolve(X, transformed);
  minimum = kNoMinimum;
  minimumIndex = -1;
  for (std::size_t m = 0; m < sums.size(); ++m) curve[m] = sums[m] * scale * scale;
  for (std::size_t m = 0; m < curve.size(); ++m) {
    if (curve[m] <= 0.0) {
      ClearCurve(*this);
      minimumIndex = -1;
      WriteLog("Can't calculate Box-Cox, residual SS <= 0", kLogLevel);
      return;
    }
    curve[m] = std::log(curve[m]);
    if (curve[m] < minimum) {
      minimum = curve[m];
      minimumIndex = static_cast<int>(m);
    }
  }
  if (minimumIndex == -1) ClearCurve(*this);
}

std::pair<double, double> OoBoxCox::FitParabola(int j, double c, bool refine) {
  const auto at = [this](int i) { return std::pair<double, double>(lambdas[i], curve[i]); };
  const auto [l1, w1] = at(j - 1);
  const auto [l2, w2] = at(j);
  const auto [l3, w3] = at(j + 1);
  const Parabola parabola = ParabolaThrough(l1, l2, l3, w1, w2, w3);
  if (!refine) {
    if (IsMissing(parabola.a) || parabola.a <= 0.0) return {kMissingValue, kMissingValue};
    bestLambda = parabola.vertex;
    threshold = parabola.b + c;
    const double half = std::sqrt(c / parabola.a);
    intervalLow = parabola.vertex - half;
    intervalHigh = parabola.vertex + half;
    return {intervalLow, intervalHigh};
  }
  if (!IsMissing(parabola.a) && parabola.a > 0.0) {
    const double reach = threshold - parabola.b;
    if (reach < 0.0) return {kMissingValue, kMissingValue};
    const double half = std::sqrt(reach / parabola.a);
    return {parabola.vertex - half, parabola.vertex + half};
  }
  // Not a valley: where the straight line through the three points crosses.
  const double meanLambda = (l1 + l2 + l3) / 3.0;
  const double meanW = (w1 + w2 + w3) / 3.0;
  double sxx = 0.0, sxy = 0.0;
  for (const auto& [l, w] : {at(j - 1), at(j), at(j + 1)}) {
    sxx += (l - meanLambda) * (l - meanLambda);
    sxy += (l - meanLambda) * (w - meanW);
  }
  if (sxx == 0.0) return {kMissingValue, kMissingValue};
  const double slope = sxy / sxx;
  if (slope == 0.0) return {kMissingValue, kMissingValue};
  const double crossing = (threshold - (meanW - slope * meanLambda)) / slope;
  if (slope > 0.0) return {kMissingValue, crossing};
  return {crossing, kMissingValue};
}

void OoBoxCox::Compute(const OoTransform& transform, const OoMatrix& X) {
  double c = kChiSquare95;
  if (!likelihoodScale) {
    const auto df = static_cast<double>(transformed.GetRowCount()) - static_cast<double>(X.GetColumnCount());
    c = df > 0.0 ? kChiSquare95 / df : kMissingValue;
  }
  threshold = IsMissing(c) || IsMissing(minimum) || minimumIndex < 0 ? kMissingValue : minimum + c;
  intervalLow = kMissingValue;
  intervalHigh = kMissingValue;

  const int d = minimumIndex;
  const int last = lambdaCount - 1;
  if (d > 0 && d < last && !IsMissing(c) && static_cast<int>(lambdas.size()) == lambdaCount) {
    FitParabola(d, c, false);
    const auto [lowestValue, highestValue] = std::minmax_element(curve.begin(), curve.end());
    const bool thresholdInRange = threshold >= *lowestValue - kNegligible && threshold <= *highestValue + kNegligible;
    const bool lowInside = !IsMissing(intervalLow) && intervalLow > lambdaRange.first;
    const bool highInside = !IsMissing(intervalHigh) && intervalHigh < lambdaRange.second;
    if (thresholdInRange || lowInside || highInside) RefineInterval(*this, d, c);
    bestLambda = RoundToHundredths(bestLambda);
    intervalLow = RoundToHundredths(intervalLow);
    intervalHigh = RoundToHundredths(intervalHigh);
    std::tie(recommendedName, recommendedLambda) = Recommend(bestLambda, intervalLow, intervalHigh);
  } else {
    bestLambda = d >= 0 && d < static_cast<int>(lambdas.size()) ? lambdas[static_cast<std::size_t>(d)] : kMissingValue;
    recommendedName = GetTransformNames()[kTransformNone];
    recommendedLambda = 1.0;
  }
  currentLambda = LambdaOfTransform(transform);
}

void ComputeBoxCoxPlot(OoBoxCox& boxCox, OoREMLData& data, const std::function<bool()>& stopRequested) {
  if (boxCox.transformed.GetRowCount() == 0 || boxCox.transformed.GetColumnCount() == 0) return;
  boxCox.minimum = kNoMinimum;
  boxCox.minimumIndex = -1;
  boxCox.cancelled = false;
  const std::function<bool()> stop = stopRequested ? stopRequested : std::function<bool()>(IsCancelRequested);

  RunWithProgress("Calculating Box-Cox Plot", true, false, [&](bool reportProgress) {
    OoREML reml;
    BuildREMLContext(reml, data);
    if (reml.k < 1) throw std::runtime_error("The mixed model has no random terms.");
    const arma::mat Z = arma::conv_to<arma::mat>::from(*data.randomStructure);
    const std::uint64_t n = boxCox.transformed.GetRowCount();
    for (int m = 0; m < boxCox.lambdaCount; ++m) {
      if (stop()) {
        ClearCurve(boxCox);
        boxCox.cancelled = true;
        return;
      }
      arma::vec response(n);
      for (std::uint64_t r = 0; r < n; ++r) response(r) = boxCox.transformed.Get(static_cast<std::uint64_t>(m), r);
      reml.SetResponse(Z, response);
      arma::vec theta;
      double deviance = kMissingValue;
      if (reml.k == 1) {
        BrentMinimize(reml, theta, deviance, kBrentBits, kBrentIterations, false, kBrentLower);
      } else {
        BobyqaMinimize(reml, theta, deviance, kBobyqaRhoBegin, kBobyqaRhoEnd, kBobyqaEvaluations, arma::vec(),
                       arma::vec(), arma::vec());
      }
      boxCox.curve[static_cast<std::size_t>(m)] = deviance;
      if (deviance < boxCox.minimum) {
        boxCox.minimum = deviance;
        boxCox.minimumIndex = m;
      }
      if (reportProgress) SetProgressFraction(static_cast<double>(m + 1) / boxCox.lambdaCount);
    }
  });
  // The cancel belonged to this job.
  if (!stopRequested) SetCancelRequested(false);
  if (boxCox.minimumIndex == -1) ClearCurve(boxCox);
}
