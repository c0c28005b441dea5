/*
 * Turns the standard error of a prediction into a half width by scaling it for propagated error
 * and multiplying by a quantile that depends on the interval kind, the sides and alpha. SetModel
 * has to come first, because it fills the variance that IsValid and GetHalfWidth rely on.
 * Differences between points follow their own route: GetLsdHalfWidth collects comparison values
 * from the graph axes and passes them to one of two helpers, which return a standard error and
 * degrees of freedom. Missing values stand for failure throughout, including exceptions thrown by
 * the numerics.
 */
#include "optimization/OoIntervalHalfWidthModel.h"

#include "design/object/OoDesign.h"
#include "factors/factor/OoFactor.h"
#include "foundation/values/MissingValues.h"
#include "factors/factor/OoFactorSettings.h"
#include "model/functions/OoCompModelStdError.h"
#include "numerics/DistributionFunctions.h"
#include "numerics/FitStatistics.h"
#include "optimization/OoPoeModel.h"
#include "preferences/groups/OoMathPrefs.h"

#include <cmath>
#include <exception>
#include <vector>

std::string IntervalKindName(int kind) {
  switch (kind) {
    case kIntervalLsd:
      return "LSD";
    case kIntervalConfidence:
      return "CI";
    case kIntervalPrediction:
      return "PI";
    case kIntervalTolerance:
      return "TI";
    default:
      return "Unknown";
  }
}

OoIntervalHalfWidthModel::OoIntervalHalfWidthModel()
    : m_alpha(OoMathPrefs::GetSignificanceThreshold()),
      m_tolerance(OoMathPrefs::GetToleranceLevel()),
      m_sigma(kMissingValue),
      m_variance(kMissingValue) {}

OoIntervalHalfWidthModel::OoIntervalHalfWidthModel(const OoIntervalHalfWidthModel& other) : OoIntervalHalfWidthModel() {
  Assign(other);
}

OoIntervalHalfWidthModel::~OoIntervalHalfWidthModel() = default;

void OoIntervalHalfWidthModel::Assign(const OoIntervalHalfWidthModel& other) {
  if (&other == this) return;
  if (other.m_stdErrorModel != nullptr) m_stdErrorModel = other.m_stdErrorModel;
  if (other.m_poeModel != nullptr) m_poeModel = other.m_poeModel;
  m_kind = other.m_kind;
  m_sides = other.m_sides;
  m_alpha = other.m_alpha;
  m_samples = other.m_samples;
  m_tolerance = other.m_tolerance;
  m_variance = other.m_variance;
  m_sigma = other.m_sigma;
  m_propagatedError = other.m_propagatedError;
  outputTransform = other.outputTransform;
}

void OoIntervalHalfWidthModel::SetModel(const std::shared_ptr<OoCompModelStdError>& model) {
  m_stdErrorModel = model;
  // With a null model the old variance stays, but IsValid still fails because it tests the pointer
  // first.
  if (model == nullptr) return;
  // GetSigma delivers a variance here, whatever its name: 4.0 gives a standard deviation of 2.0.
  m_variance = model->GetSigma();
  m_sigma = IsMissing(m_variance) || m_variance < 0.0 ? kMissingValue : std::sqrt(m_variance);
}

bool OoIntervalHalfWidthModel::IsValid() const {
  if (m_stdErrorModel == nullptr || IsMissing(m_variance)) return false;
  const double df = m_stdErrorModel->GetStoredRowStatistic();
  return !IsMissing(df) && df > 0.0;
}

bool OoIntervalHalfWidthModel::IsUsingPoe() const { return m_poeModel != nullptr && m_poeModel->IsValid(); }

bool OoIntervalHalfWidthModel::HasPoeVariation() const { return m_poeModel != nullptr && m_poeModel->HasVariation(); }

bool OoIntervalHalfWidthModel::PoeApplies() const { return IsUsingPoe() && IsPropagatedErrorActive(); }

double OoIntervalHalfWidthModel::Evaluate(const OoFloatArray& point) const {
  return IsValid() ? GetHalfWidth(point) : kMissingValue;
}

double OoIntervalHalfWidthModel::GetStdDev(const OoFloatArray& point) const {
  if (!IsValid()) return kMissingValue;
  if (PoeApplies()) return m_poeModel->GetStdDev(point);
  return m_variance >= 0.0 ? std::sqrt(m_variance) : kMissingValue;
}

// The standard error u is rescaled for propagated error first, then widened for a prediction
// interval, and multiplied by the quantile last. Changing that order would apply the propagated
// variance to the wrong part of the sum.
double OoIntervalHalfWidthModel::GetHalfWidth(const OoFloatArray& point) const {
  if (!IsValid()) return kMissingValue;
  try {
    double u = m_stdErrorModel->Evaluate(point);
    if (IsMissing(u)) return kMissingValue;
    u = m_stdErrorModel->RescaleByEvaluator(u);
    double v = m_variance;
    double sigma = m_sigma;
    if (PoeApplies()) {
      const double sd = m_poeModel->GetStdDev(point);
      if (IsMissing(sd)) return kMissingValue;
      v = sd * sd;
      sigma = sd;
      if (m_variance > 0.0) {
        // Dividing by the residual variance leaves the leverage, which is then scaled by the
        // propagated variance. With u = 0.5, m_variance = 4 and sd = 3 the result is sqrt(0.25 / 4
        // * 9) = 0.75.
        u = std::sqrt(u * u / m_variance * v);
      } else {
        // A zero residual variance cannot be divided out, so the leverage is fetched directly:
        // 0.25 with sd = 3 gives 1.5.
        const double leverage = m_stdErrorModel->GetLeverage(point);
        u = leverage >= 0.0 ? std::sqrt(leverage) * sigma : kMissingValue;
      }
    }
    if (IsMissing(u)) return kMissingValue;
    const double df = m_stdErrorModel->GetRowStatistic(point);
    if (IsMissing(df)) return kMissingValue;
    if (m_kind == kIntervalPrediction) {
      // A future observation varies around the mean as well, so the variance v joins the standard
      // error, with the sample count taken into account.
      u = RootMeanSquare(u, v, m_samples);
      if (IsMissing(u)) return kMissingValue;
    }
    if (m_kind == kIntervalTolerance) {
      if (IsMissing(sigma)) return kMissingValue;
      // Without spread the tolerance interval shrinks to the prediction; returning here also keeps
      // sigma out of the division below.
      if (sigma <= 0.0) return 0.0;
      if (m_sides == 2) return TwoSidedToleranceHalfWidth(df, m_alpha, m_tolerance, u, sigma);
      if (df < 3e-12) return kMissingValue;
      const double r = u / sigma;
      const double z = InverseNormalAS241(m_tolerance);
      // The noncentral t bound is only tried for a moderate z / r. A proportion of 0.9 gives z of
      // about 1.28, so r = 0.002 yields 640 and is refused. Testing r == 0 first avoids the
      // division by zero.
      if (IsMissing(z) || r == 0.0 || z / r > 500.0) return kMissingValue;
      const double bound = NoncentralTQuantileBound(df, m_alpha, m_tolerance, r, sigma);
      return IsMissing(bound) ? kMissingValue : std::fabs(bound);
    }
    return m_sides == 2 ? TwoSidedHalfWidth(df, m_alpha, u) : OneSidedHalfWidth(df, m_alpha, u);
  } catch (const std::exception&) {
    // Numeric failures look the same as missing input, so callers need only test for a missing
    // value.
    return kMissingValue;
  }
}

double OoIntervalHalfWidthModel::GetDifferenceHalfWidth(const OoFloatArray& p1, const OoFloatArray& p2) const {
  if (p1.size() != p2.size() || p1 == p2) return 0.0;
  if (m_stdErrorModel == nullptr) return kMissingValue;
  try {
    double df = 0.0;
    const double u = m_stdErrorModel->GetDifferenceStdError(p1, p2, &df);
    if (IsMissing(u)) return 0.0;
    const double r = m_stdErrorModel->RescaleByEvaluator(u);
    // The work is done on the squared error so that variances can be exchanged. With r = 0.5, e =
    // 4 and sd = 3, d goes from 0.25 to 0.5625 and its root is 0.75. The propagated deviation is
    // taken at p1 alone, so swapping the points can change the result.
    double d = r * r;
    const double e = m_stdErrorModel->GetSigma();
    if (PoeApplies() && e != 0.0 && !IsMissing(e)) {
      const double sd = m_poeModel->GetStdDev(p1);
      if (IsMissing(sd)) return kMissingValue;
      d = sd * sd * d / e;
    }
    const double t = (!IsMissing(df) && df > 0.0) ? TwoSidedTQuantile(m_alpha, df) : 0.0;
    return IsMissing(t) ? kMissingValue : std::sqrt(d) * t;
  } catch (const std::exception&) {
    return kMissingValue;
  }
}

namespace {

// The comparison values of an axis factor: its levels when categoric, else
// the ends of its graph range (the low end alone when held constant).
std::vector<double> AxisComparisonValues(const OoDesign& design, const OoFactorSettings& settings, int f) {
  std::vector<double> out;
  const OoFactor* factor = design.GetFactor(f);
  if (factor == nullptr) return out;
  // Three levels have two degrees of freedom, so n is 3 and the loop visits levels 0 to 2.
  const int n = factor->GetDegreesOfFreedom() + 1;
  if (factor->IsCategoric()) {
    for (int k = 0; k < n; ++k) out.push_back(factor->GetLevelValue(k));
  } else {
    const OoFloatRange range = settings.GetFactorRange(static_cast<std::size_t>(f));
    out.push_back(range.low);
    if (n > 1) out.push_back(range.high);
  }
  return out;
}

}  // namespace

double OoIntervalHalfWidthModel::GetLsdHalfWidth(const OoFloatArray& x, const OoFactorSettings& settings,
                                                 const OoDesign& design) const {
  if (m_stdErrorModel == nullptr) return kMissingValue;
  const int first = settings.GetAxisFactor(0);
  const int second = settings.GetAxisFactor(1);
  if (first < 0 || static_cast<std::size_t>(first) >= x.size()) return kMissingValue;
  // A negative second axis means there is none; only an index beyond the point is refused.
  if (second >= 0 && static_cast<std::size_t>(second) >= x.size()) return kMissingValue;
  try {
    if (IsMissing(m_stdErrorModel->Evaluate(x))) return kMissingValue;
    const double sigma2 = m_stdErrorModel->GetSigma();
    const std::vector<double> v1 = AxisComparisonValues(design, settings, first);
    double d = 0.0;
    double df = 0.0;
    if (design.GetFactor(first) != nullptr && design.GetFactor(first)->IsMixture()) {
      // Components of a mixture are compared in pairs, so a single axis gives no comparison.
      if (second < 0) return kMissingValue;
      const std::vector<double> v2 = AxisComparisonValues(design, settings, second);
      if (!SwappedComponentsDifference(x, first, second, v1, v2, sigma2, d, df)) return kMissingValue;
    } else {
      // The single placeholder makes the loop over v2 run once when there is no second axis.
      // MeanAxisDifference does not write it into a point.
      const std::vector<double> v2 =
          second >= 0 ? AxisComparisonValues(design, settings, second) : std::vector<double>{kMissingValue};
      if (!MeanAxisDifference(x, first, second, v1, v2, sigma2, d, df)) return kMissingValue;
    }
    const double t = (!IsMissing(df) && df > 0.0) ? TwoSidedTQuantile(m_alpha, df) : 0.0;
    // Each bar carries half of the least significant difference on either side. With t = 2 and d =
    // 1.5 the difference is 3 and the half width 1.5, so bars of equal width just touch when their
    // centres lie 3 apart.
    return IsMissing(t) ? kMissingValue : 0.5 * t * d;
  } catch (const std::exception&) {
    return kMissingValue;
  }
}

// Multiplying a squared standard error by this ratio swaps the residual variance for the
// propagated one: sd = 3 and sigma2 = 4 give 2.25. The early return keeps a zero sigma2 out of the
// division.
double OoIntervalHalfWidthModel::PoeVarianceFactor(const OoFloatArray& at, double sigma2) const {
  if (!PoeApplies() || IsMissing(sigma2) || sigma2 == 0.0) return 1.0;
  const double sd = m_poeModel->GetStdDev(at);
  return IsMissing(sd) ? kMissingValue : sd * sd / sigma2;
}

bool OoIntervalHalfWidthModel::SwappedComponentsDifference(const OoFloatArray& x, int first, int second,
                                                           const std::vector<double>& v1, const std::vector<double>& v2,
                                                           double sigma2, double& d, double& df) const {
  if (v1.size() < 2 || v2.size() < 2) return false;
  OoFloatArray p1 = x, p2 = x;
  // One component is at its low end while the other is at its high end. With ranges 0 to 1 the
  // pairs are (0, 1) and (1, 0), so the sum of the two is unchanged; that holds whenever both
  // ranges have the same span.
  p1[static_cast<std::size_t>(first)] = v1[0];
  p1[static_cast<std::size_t>(second)] = v2[1];
  p2[static_cast<std::size_t>(first)] = v1[1];
  p2[static_cast<std::size_t>(second)] = v2[0];
  const double u = m_stdErrorModel->GetDifferenceStdError(p1, p2, &df);
  if (IsMissing(u)) return false;
  const double r = m_stdErrorModel->RescaleByEvaluator(u);
  const double f = PoeVarianceFactor(p1, sigma2);
  if (IsMissing(f)) return false;
  d = std::sqrt(r * r * f);
  return true;
}

bool OoIntervalHalfWidthModel::MeanAxisDifference(const OoFloatArray& x, int first, int second,
                                                  const std::vector<double>& v1, const std::vector<double>& v2,
                                                  double sigma2, double& d, double& df) const {
  // Taken once at x, so each comparison is scaled by the same propagated variance.
  const double f = PoeVarianceFactor(x, sigma2);
  if (IsMissing(f)) return false;
  int count = 0;
  double sum = 0.0;
  double dfSum = 0.0;
  for (double b : v2) {
    for (double a : v1) {
      OoFloatArray p = x;
      p[static_cast<std::size_t>(first)] = a;
      if (second >= 0) p[static_cast<std::size_t>(second)] = b;
      // x itself may be among the combinations; its zero difference would pull the average down.
      if (p == x) continue;
      ++count;
      double dfi = 0.0;
      const double u = m_stdErrorModel->GetDifferenceStdError(x, p, &dfi);
      if (IsMissing(u) || IsMissing(dfi)) return false;
      const double r = m_stdErrorModel->RescaleByEvaluator(u);
      sum += r * r * f;
      dfSum += dfi;
    }
  }
  if (count > 0) {
    // Squares are averaged before the root is taken: errors of 1 and 2 give sqrt(2.5), about 1.58,
    // not 1.5. With no comparison point d and df keep the caller's values, which are 0 in
    // GetLsdHalfWidth and lead to a half width of 0.
    d = std::sqrt(sum / count);
    df = dfSum / count;
  }
  return true;
}
