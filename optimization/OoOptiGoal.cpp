/*
 * Holds one optimization goal and turns a value into a desirability between 0 and 1.
 * ComputeDesirability orders and widens the limits, then hands the value to the ramp of the goal
 * kind, which may also write the penalty that tells a search how far outside it stands.
 * GetGoalValue is the shared answer to what the goal aims at: the text, the comparison, the
 * desirability and the display record's domain check read it, so a change there reaches them
 * together.
 */
#include "optimization/OoOptiGoal.h"

#include "factors/vocabulary/EnumerationVocabularies.h"
#include "foundation/text/StringUtils.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>
#include <cmath>
#include <utility>

OoOptiGoal::OoOptiGoal() { SetDefaults(); }

void OoOptiGoal::SetDefaults() {
  restrictDiscrete = false;
  kind = kGoalNone;
  importance = 2;
  numeric = 1;
  limits = OoFloatRange(kMissingValue, kMissingValue);
  dataRange = OoFloatRange(kMissingValue, kMissingValue);
  cpkRange = OoFloatRange(0.0, 1.5);
  cpkLimits = OoFloatRange(0.0, 1.5);
  overlay = OoFloatRange(kMissingValue, kMissingValue);
  weights = {1.0, 1.0};
  coding = 1;
  originalScale = 0;
  intervalType = 0;
  // The control id starts at the confidence choice although the type is 0; SetIntervalType(0)
  // would set it to 0 instead, so the two are not interchangeable ways to clear the interval.
  intervalControlId = kIntervalControlConfidence;
  useInterval = 0;
  showInterval = 0;
  intervalParams = {OoMathPrefs::GetSignificanceThreshold(), OoMathPrefs::GetToleranceLevel()};
  targetValue = kMissingValue;
  hideOnReport = 0;
  targetLevel = 0;
}

void OoOptiGoal::SetIntervalType(int type) {
  intervalType = type;
  switch (type) {
    case kIntervalConfidence:
      intervalControlId = kIntervalControlConfidence;
      break;
    case kIntervalPrediction:
      intervalControlId = kIntervalControlPrediction;
      break;
    case kIntervalTolerance:
      intervalControlId = kIntervalControlTolerance;
      break;
    default:
      intervalControlId = 0;
      break;
  }
}

void OoOptiGoal::SetTargetValue(double x) {
  if (numeric != 0) {
    targetValue = x;
  } else {
    // A missing target, or one no level index can hold, names level 0.
    const double level = std::trunc(x);
    // The magnitude is tested before the cast because casting a double outside the int32 range is
    // undefined, and a NaN fails the comparison too. For example 2.9 gives level 2 and -2.7 gives
    // -2.
    targetLevel = std::abs(level) <= 2147483647.0 ? static_cast<std::int32_t>(level) : 0;
  }
}

double OoOptiGoal::GetGoalValue() const {
  switch (kind) {
    case kGoalMaximize:
      return limits.high;
    case kGoalMinimize:
      return limits.low;
    case kGoalCpk:
      return cpkLimits.high;
    default:
      // Goals of kind none, target, in range and equal to end here; numeric decides which of the
      // two stored targets counts.
      return numeric != 0 ? targetValue : static_cast<double>(targetLevel);
  }
}

std::string OoOptiGoal::GetGoalText(const OoFormat& format) const {
  auto formatted = [&]() {
    std::string s;
    format.FormatValue(GetGoalValue(), s);
    return s;
  };
  switch (kind) {
    case kGoalNone:
      return " none ";
    case kGoalMaximize:
      return " maximize ";
    case kGoalMinimize:
      return " minimize ";
    case kGoalTarget:
      return " is target = " + formatted();
    case kGoalInRange:
      return " is in range ";
    case kGoalEqualTo:
      // A categoric goal shows the stored text here, while the target kind above formats the level
      // number as it is.
      return " is equal to " + (numeric != 0 ? formatted() : text);
    case kGoalCpk:
      return " Cpk ";
    default:
      return std::string();
  }
}

bool OoOptiGoal::Equals(const OoOptiGoal& o) const {
  if (kind != o.kind || importance != o.importance || numeric != o.numeric) return false;
  if (limits.low != o.limits.low || limits.high != o.limits.high) return false;
  if (dataRange.low != o.dataRange.low || dataRange.high != o.dataRange.high) return false;
  if (overlay.low != o.overlay.low || overlay.high != o.overlay.high) return false;
  if (weights != o.weights) return false;
  if (coding != o.coding || originalScale != o.originalScale) return false;
  // The target value is compared through GetGoalValue, so two maximize goals with equal limits
  // stay equal even when their unused target values differ.
  if (GetGoalValue() != o.GetGoalValue() || targetLevel != o.targetLevel || text != o.text) return false;
  if (cpkRange.low != o.cpkRange.low || cpkRange.high != o.cpkRange.high) return false;
  if (cpkLimits.low != o.cpkLimits.low || cpkLimits.high != o.cpkLimits.high) return false;
  if (showInterval != o.showInterval || UsesInterval() != o.UsesInterval()) return false;
  // Both flags are known to match at this point, so looking at one side is enough to tell that
  // neither goal shows or uses an interval.
  if (showInterval == 0 && !UsesInterval()) return true;
  if (intervalType != o.intervalType || intervalParams.first != o.intervalParams.first) return false;
  // The second parameter, the tolerance proportion, counts for type 3 alone; a confidence or
  // prediction goal may differ in it and still be equal.
  if (intervalType == 3 && intervalParams.second != o.intervalParams.second) return false;
  return true;
}

namespace {

// e^(exponent ln r), but never below 1e-6.
double Ramp(double r, double exponent) {
  // With r = 0.5 and exponent 2 this is about -1.386, which gives 0.25. An exponent of 1 gives r
  // back, a larger one bends the ramp down.
  const double u = std::log(r) * exponent;
  return u > -50.0 ? std::exp(u) : 1e-6;
}

bool NearlyAt(double x, double t) { return IsNearlyEqual(x, t, 1e-6, true, kNearlyEqualFloor); }

// The ramps of the goals over the limits lo .. hi. Below the ramp the
// desirability is 0 and the penalty tells how far out x lies; an extended
// ramp (interval distances a, b) gives 1 all along.
double MaximizeDesirability(double x, double lo, double hi, double w1, bool extended, double& penalty) {
  // Tested before the equal limits, so that a value on a ramp of zero width still counts as
  // reached; the next test then keeps the division from a zero width.
  if (x >= hi) return 1.0;
  if (hi == lo) return 0.0;
  // With limits 10 to 20, x = 15 gives r = 0.5, and x = 5 gives r = -0.5, hence a penalty of 0.5.
  const double r = (x - lo) / (hi - lo);
  if (x <= lo) {
    penalty = -r;
    return 0.0;
  }
  return extended ? 1.0 : Ramp(r, w1);
}

double MinimizeDesirability(double x, double lo, double hi, double w2, bool extended, double& penalty) {
  if (x <= lo) return 1.0;
  if (hi == lo) return 0.0;
  // Measured from the upper limit down: with limits 10 to 20, x = 12 gives 0.8, and x = 25 gives
  // -0.5 and so a penalty of 0.5.
  const double r = (x - hi) / (lo - hi);
  if (x >= hi) {
    penalty = -r;
    return 0.0;
  }
  return extended ? 1.0 : Ramp(r, w2);
}

double TargetDesirability(double x, double t, double lo, double hi, double w1, double w2, double& penalty) {
  if (NearlyAt(x, t)) return 1.0;
  if (x > t) {
    // With the target on the upper limit there is no ramp on this side: the result is 0, the
    // penalty stays 0 and the division by t - hi is avoided.
    if (t + 3e-12 > hi) return 0.0;
    // Each side has its own ramp and weight. With target 5 and upper limit 10, x = 6 gives 0.8,
    // which the upper weight then bends.
    const double r = (x - hi) / (t - hi);
    if (x >= hi) {
      penalty = -r;
      return 0.0;
    }
    return Ramp(r, w2);
  }
  if (lo > t - 3e-12) return 0.0;
  const double r = (x - lo) / (t - lo);
  if (x <= lo) {
    penalty = -r;
    return 0.0;
  }
  return Ramp(r, w1);
}

double InRangeDesirability(double x, double lo, double hi, double a, double b, bool extended, double& penalty) {
  if (!IsMissing(lo) && x < lo - 1e-6) {
    // Unlike the ramps, this penalty starts near 1 at the limit: with range 0 to 10, x = -2 gives
    // 12 / 10 = 1.2.
    penalty = (hi - x) / (hi - lo);
    return 0.0;
  }
  if (!IsMissing(hi) && x > hi + 1e-6) {
    penalty = (x - lo) / (hi - lo);
    return 0.0;
  }
  if (!extended || a == 0.0 || b == 0.0) return 1.0;
  const double r1 = IsMissing(lo) ? 1.0 : std::clamp((x - lo) / a, 0.0, 1.0);
  const double r2 = IsMissing(hi) ? 1.0 : std::clamp((hi - x) / b, 0.0, 1.0);
  // The geometric mean of the room left at both ends. With range 0 to 10 and a = b = 2, x = 1
  // gives r1 = 0.5 and r2 = 1, so about 0.707.
  return std::sqrt(r1 * r2);
}

}  // namespace

double OoOptiGoal::ComputeDesirability(double x, bool isFactor, bool isMixture, double a, double b, double c) {
  // Every evaluation writes the penalty, also one that has no value to judge,
  // so that a penalty sum never picks up the previous evaluation's.
  penalty = 0.0;
  if (IsMissing(x) && IsMissing(c)) return 0.0;
  const bool extended = !IsMissing(a) || !IsMissing(b);
  double lo = limits.low;
  double hi = limits.high;
  // Reversed limits are put in order before an interval distance widens the
  // ramp, so the distance always moves the ramp's outer end outwards.
  if (kind != kGoalNone && !IsMissing(limits.low) && limits.low > limits.high) std::swap(lo, hi);
  if (extended) {
    // An interval distance moves only the full-marks end: with limits 10 to 20 and a = 2, maximize
    // reaches 1 by either route, at x >= 22 or on the extended ramp above 10.
    if (kind == kGoalMaximize) hi = hi + a;
    if (kind == kGoalMinimize) lo = lo - b;
  }
  const double t = GetGoalValue();
  const double w1 = weights.first;
  const double w2 = weights.second;
  // A component absent from the blend is judged without its limits: 0 for maximize and target, 1
  // for minimize and in range, with no penalty.
  const bool mixtureAtZero = isFactor && isMixture && x <= 0.0;

  switch (kind) {
    case kGoalNone:
    case kGoalEqualTo:
      // Kind none is judged here like equal to, against the stored target. A caller that wants a
      // neutral 1 for a missing goal must supply it, as EvaluatePoint does.
      if (NearlyAt(x, t)) return 1.0;
      if (isFactor && std::fabs(x - t) < 3e-12) return 1.0;
      return 0.0;
    case kGoalMaximize:
      return mixtureAtZero ? 0.0 : MaximizeDesirability(x, lo, hi, w1, extended, penalty);
    case kGoalMinimize:
      return mixtureAtZero ? 1.0 : MinimizeDesirability(x, lo, hi, w2, extended, penalty);
    case kGoalTarget:
      return mixtureAtZero ? 0.0 : TargetDesirability(x, t, lo, hi, w1, w2, penalty);
    case kGoalInRange:
      return mixtureAtZero ? 1.0 : InRangeDesirability(x, lo, hi, a, b, extended, penalty);
    case kGoalCpk:
      if (IsMissing(c)) return 0.0;
      if (c > cpkLimits.high) return 1.0;
      if (c < cpkLimits.low) return 0.0;
      // The ratio is taken from zero and not from the lower limit, so the result jumps there: with
      // limits 1.0 and 1.5, c = 1.2 gives 0.8 but c = 0.9 gives 0.
      return c / cpkLimits.high;
    default:
      return 0.0;
  }
}

std::unique_ptr<std::map<int, std::string>> BuildGoalKindNames() {
  // The keys must stay equal to the EGoalKind values. Each call builds a new map, owned by the
  // caller.
  return std::make_unique<std::map<int, std::string>>(std::map<int, std::string>{{0, "none"},
                                                                                 {1, "maximize"},
                                                                                 {2, "minimize"},
                                                                                 {3, "target ->"},
                                                                                 {4, "in range"},
                                                                                 {5, "equal to ->"},
                                                                                 {6, "Cpk"}});
}

bool OoOptiDisplayRecord::CheckTransformDomain(std::string& message) const {
  const bool original = goal.UsesOriginalScale() != 0;
  auto passes = [&](double low, double high) {
    // On the original scale the values still have to pass through the transformation, so its own
    // domain counts; on the transformed scale they have to be taken back, so the inverse's does.
    const int code = original ? transform.CheckDomain(low, high) : transform.CheckInverseDomain(low, high);
    return code == 0 || code == 4;
  };
  const double value = goal.GetGoalValue();
  const OoFloatRange& limits = goal.GetLimits();
  const OoFloatRange& overlay = goal.GetOverlayLimits();
  // The overlay limits are tested as two single points, not as one range like the goal limits. The
  // message is left untouched on success.
  if (passes(value, value) && passes(limits.low, limits.high) && passes(overlay.low, overlay.low) &&
      passes(overlay.high, overlay.high))
    return true;
  message = transform.GetName();
  return false;
}
