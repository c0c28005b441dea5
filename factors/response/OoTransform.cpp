/*
 * Applies, undoes and differentiates the response transformations through small stateless
 * functions that a record points to. MakeTransform picks the functions of a kind and has
 * SetDerivatives add those for the inverse's derivatives; evaluation then runs through CallValue,
 * CallDomain and CallDerivative, which pass on as many parameters as the count allows. Transform
 * and Untransform run the domain test before the function, so a function may assume arguments its
 * test has passed. A new kind needs its functions, a case in both switches and an entry in the
 * texts. The response scale mode is the one mutable state shared by the process.
 */
#include "factors/response/OoTransform.h"

#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFormat.h"
#include "foundation/text/RichText.h"
#include "foundation/text/StringUtils.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

namespace {

// Largest power of ten the logarithms may produce or undo, and its logarithms.
constexpr double kLogLimit = 1e280;
// Bounds t for e^t as the next constant does for 10^t. It stays below about 709, where std::exp
// overflows a double.
constexpr double kLnLimit = 644.7238260383328;  // ln(1e280)
constexpr double kLog10Limit = 280.0;           // log10(1e280)
// Bounds on |lambda|, both ends allowed: -0.5 passes, 0.005 does not. The lower one also keeps 0
// out, which the inverse's 1/lambda could not take.
constexpr double kPowerMinExponent = 0.01;
constexpr double kPowerMaxExponent = 3.0;

// Atomic so that threads may read and set it at once; relaxed access gives no ordering for other
// data.
std::atomic<int> g_responseScaleMode{1};

// The tested pair with its ends in ascending order.
OoFloatRange Ascending(double low, double high) {
  return low <= high ? OoFloatRange(low, high) : OoFloatRange(high, low);
}

// Both ends are tested because a pair may arrive in descending order, as TransformPair returns for
// a decreasing kind. The comparison is strict: an end equal to x does not count.
bool AnyBelow(double low, double high, double x) { return low < x || high < x; }
bool AnyAbove(double low, double high, double x) { return low > x || high > x; }

// ---------------------------------------------------------------- None

double Identity(double x, double, double, double) { return x; }
double Zero(double, double, double, double) { return 0.0; }
// Accepts all numbers, but a missing end still gives code 4, because CallDomain answers that
// before calling the test.
int AlwaysLegal(double, double, double, double, double) { return 0; }

// ---------------------------------------------------------------- Square Root

double SqrtForward(double y, double k, double, double) { return std::sqrt(y + k); }
double SqrtInverse(double t, double k, double, double) { return t * t - k; }
// Derivatives here are those of the inverse, taken at the transformed value t. The constant k
// drops out of t^2 - k, which is why SetDerivatives leaves this kind's count at 0.
double SqrtDerivative(double t, double, double, double) { return 2.0 * t; }
double SqrtSecondDerivative(double, double, double, double) { return 2.0; }
int SqrtForwardDomain(double low, double high, double k, double, double) {
  return (low + k < 0.0 || high + k < 0.0) ? 1 : 0;
}
// A square root is never negative, and squaring would hide a bad sign: with k = 0, t = -2 would
// come back as 4, just like t = 2.
int NonNegativeDomain(double low, double high, double, double, double) { return AnyBelow(low, high, 0.0) ? 1 : 0; }

// ---------------------------------------------------------------- logarithms

double LnForward(double y, double k, double, double) { return std::log(y + k); }
double LnInverse(double t, double k, double, double) { return std::exp(t) - k; }
// Serves as first and second derivative alike, since e^t is its own derivative.
double LnDerivative(double t, double, double, double) { return std::exp(t); }
double Log10Forward(double y, double k, double, double) { return std::log10(y + k); }
double Log10Inverse(double t, double k, double, double) { return std::pow(10.0, t) - k; }
double Log10Derivative(double t, double, double, double) { return std::pow(10.0, t) * std::numbers::ln10; }
double Log10SecondDerivative(double t, double, double, double) {
  return std::pow(10.0, t) * std::numbers::ln10 * std::numbers::ln10;
}

// Locate's answer is read here as 0 when the value lies below the whole range, 1 within it and 2
// above it. The shifted range must therefore lie above 0 and below the limit: (-2, 5) with k = 1
// becomes (-1, 6) and gives 1, while k = 3 makes it (1, 8), which is legal.
int LogForwardDomain(double low, double high, double k, double, double) {
  const OoFloatRange shifted = Ascending(low + k, high + k);
  if (shifted.Locate(0.0) != 0) return 1;
  if (shifted.Locate(kLogLimit) != 2) return 2;
  return 0;
}

// The transformed values must keep the power of e (or of 10) representable.
int LogValueDomain(double low, double high, double limit) {
  // The limit is in the units of the caller's base: t = 300 is legal for e^t, about 1e130, but too
  // large for 10^t, whose limit is 280.
  const OoFloatRange range = Ascending(low, high);
  if (range.Locate(-limit) != 0) return 1;
  if (range.high > limit) return 2;
  return 0;
}
int LogConstantDomain(double k) {
  // The codes follow the sign of -k, because the inverse subtracts the constant: a huge positive k
  // drives the result far down (1), a huge negative one far up (2).
  if (std::fabs(k) > kLogLimit) return k < 0.0 ? 2 : 1;
  return 0;
}
// The transformed values are judged first, so their code wins when the constant is out of range as
// well.
int LnInverseDomain(double low, double high, double k, double, double) {
  const int code = LogValueDomain(low, high, kLnLimit);
  return code != 0 ? code : LogConstantDomain(k);
}
// No test of the constant here, since k does not occur in the derivatives of e^t - k.
int LnDerivativeDomain(double low, double high, double, double, double) { return LogValueDomain(low, high, kLnLimit); }
int Log10InverseDomain(double low, double high, double k, double, double) {
  const int code = LogValueDomain(low, high, kLog10Limit);
  return code != 0 ? code : LogConstantDomain(k);
}
int Log10DerivativeDomain(double low, double high, double, double, double) {
  return LogValueDomain(low, high, kLog10Limit);
}

// ---------------------------------------------------------------- Inverse Sqrt

double InvSqrtForward(double y, double k, double, double) { return 1.0 / std::sqrt(y + k); }
double InvSqrtInverse(double t, double k, double, double) { return 1.0 / (t * t) - k; }
double InvSqrtDerivative(double t, double, double, double) { return -2.0 / (t * t * t); }
double InvSqrtSecondDerivative(double t, double, double, double) { return 6.0 / (t * t * t * t); }
// Unlike the logarithms, this tells two failures apart: 3 when zero falls within the shifted
// range, 1 when the whole range lies below zero.
int InvSqrtForwardDomain(double low, double high, double k, double, double) {
  const int where = Ascending(low + k, high + k).Locate(0.0);
  if (where == 1) return 3;
  if (where == 2) return 1;
  return 0;
}
// The function's results are positive, and squaring would hide a negative t: -0.5 would give 4
// just as 0.5 does. Zero is looked for first, so code 6 means that both ends are negative.
int InvSqrtInverseDomain(double low, double high, double, double, double) {
  if (Ascending(low, high).Locate(0.0) == 1) return 3;
  if (AnyBelow(low, high, 0.0)) return 6;
  return 0;
}

// ---------------------------------------------------------------- Inverse

double InverseForward(double y, double k, double, double) { return 1.0 / (y + k); }
double InverseInverse(double t, double k, double, double) { return 1.0 / t - k; }
double InverseDerivative(double t, double, double, double) { return -1.0 / (t * t); }
double InverseSecondDerivative(double t, double, double, double) { return 2.0 / (t * t * t); }
// Negative y + k is allowed, and only a range that meets the pole fails: (-4, -2) is legal with k
// = 0, (-1, 2) gives 3.
int InverseForwardDomain(double low, double high, double k, double, double) {
  return Ascending(low + k, high + k).Locate(0.0) == 1 ? 3 : 0;
}
// Positive observed data: the transformed values must be positive.
int InversePositiveDomain(double low, double high, double, double, double) {
  if (Ascending(low, high).Locate(0.0) == 1) return 3;
  if (AnyBelow(low, high, 0.0)) return 6;
  return 0;
}
// Negative observed data: the transformed values must be negative.
int InverseNegativeDomain(double low, double high, double, double, double) {
  if (Ascending(low, high).Locate(0.0) == 1) return 3;
  if (AnyAbove(low, high, 0.0)) return 7;
  return 0;
}

// ---------------------------------------------------------------- Power

double PowerForward(double y, double lambda, double k, double) { return std::pow(y + k, lambda); }
double PowerInverse(double t, double lambda, double k, double) {
  // Zero passes the inverse domain test but its logarithm is minus infinity, so it is answered
  // without taking one.
  if (t == 0.0) return -k;
  return std::exp(std::log(t) / lambda) - k;
}
// (1/lambda) t^(1/lambda - 1), through |lambda| so that no logarithm of a
// negative number is taken.
double PowerDerivative(double t, double lambda, double, double) {
  // Example: lambda = 0.5 and t = 4 give exponent 1 and exp(ln 4 - ln 0.5) = 8, the slope of t^2
  // at 4. With lambda = -1 and t = 2 the magnitude is 0.25 and the result -0.25.
  const double a = std::fabs(lambda);
  const double exponent = 1.0 / lambda - 1.0;
  // t = 0 takes the pow branch: for lambda = 1 the exponent is 0, and 0 times ln 0 would be NaN,
  // whereas pow(0, 0) gives the correct 1.
  const double magnitude = t > 0.0 ? std::exp(std::log(t) * exponent - std::log(a)) : std::pow(t, exponent) / a;
  return lambda < 0.0 ? -magnitude : magnitude;
}
double PowerSecondDerivative(double t, double lambda, double, double) {
  const double r = 1.0 / lambda;
  return r * (r - 1.0) * std::pow(t, r - 2.0);
}
// A base y + k of exactly 0 is legal for a positive lambda, but a negative one would divide by
// zero. The base is judged before the exponent, so 3 wins over 5.
int PowerForwardDomain(double low, double high, double lambda, double k, double) {
  const OoFloatRange shifted = Ascending(low + k, high + k);
  if (shifted.low < 0.0 || (shifted.low == 0.0 && lambda < 0.0)) return 3;
  const double a = std::fabs(lambda);
  if (a < kPowerMinExponent || a > kPowerMaxExponent) return 5;
  return 0;
}
// Zero is legal as the low end, unlike in the tests for the inverse kinds, which have a pole
// there.
int PowerInverseDomain(double low, double high, double, double, double) {
  const OoFloatRange range = Ascending(low, high);
  if (range.Locate(0.0) == 0 || range.low == 0.0) return 0;
  return 1;
}

// ---------------------------------------------------------------- Logit

double LogitForward(double y, double lower, double upper, double) { return std::log((y - lower) / (upper - y)); }
double LogitInverse(double t, double lower, double upper, double) {
  // Beyond the limit e^t could overflow and leave infinity over infinity, so the limiting value is
  // returned. Large negative t needs no such branch: e^t goes to 0 and the quotient to lower. This
  // is what lets the kind use AlwaysLegal for its inverse.
  if (t > kLnLimit) return upper;
  const double e = std::exp(t);
  return (e * upper + lower) / (e + 1.0);
}
double LogitDerivative(double t, double lower, double upper, double) {
  // The curve is flat this far out, so the slope is 0. Near the middle, limits 0 and 100 at t = 0
  // give 100 * 1 / 4 = 25.
  if (t > kLnLimit) return 0.0;
  const double e = std::exp(t);
  const double d = e + 1.0;
  return (upper - lower) * e / (d * d);
}
double LogitSecondDerivative(double t, double lower, double upper, double) {
  if (t > kLnLimit) return 0.0;
  const double e = std::exp(t);
  const double d = e + 1.0;
  return (upper - lower) * e * (1.0 - e) / (d * d * d);
}
// The observed values must lie strictly between the limits, since a value on either one would make
// the logarithm infinite. Halfway between them, such as 50 for limits 0 and 100, the result is ln
// 1 = 0.
int LogitForwardDomain(double low, double high, double lower, double upper, double) {
  const OoFloatRange range = Ascending(low, high);
  if (range.Locate(lower) != 0) return 1;
  if (range.Locate(upper) != 2) return 2;
  return 0;
}

// ---------------------------------------------------------------- ArcSin Sqrt

double ArcSinForward(double y, double, double, double) { return std::asin(std::sqrt(y)); }
double ArcSinInverse(double t, double, double, double) {
  const double s = std::sin(t);
  return s * s;
}
// The slope 2 sin t cos t of sin^2 t, written as the sine of the double angle.
double ArcSinDerivative(double t, double, double, double) { return std::sin(2.0 * t); }
double ArcSinSecondDerivative(double t, double, double, double) { return 2.0 * std::cos(2.0 * t); }
int ArcSinForwardDomain(double low, double high, double, double, double) {
  if (AnyBelow(low, high, 0.0)) return 1;
  if (AnyAbove(low, high, 1.0)) return 2;
  return 0;
}
// The range of the arcsine of a square root. Past pi / 2, sin^2 t falls again, so a larger t would
// come back as a smaller y.
int ArcSinInverseDomain(double low, double high, double, double, double) {
  if (AnyBelow(low, high, 0.0)) return 1;
  if (AnyAbove(low, high, std::numbers::pi / 2.0)) return 2;
  return 0;
}

// ---------------------------------------------------------------- StdErr

double StdErrForward(double y, double k, double, double) { return std::sqrt(y * k); }
double StdErrInverse(double t, double k, double, double) { return t * t / k; }
// Looks at the constant alone, because the inverse divides by it.
int StdErrInverseDomain(double, double, double k, double, double) { return k == 0.0 ? 3 : 0; }

// ---------------------------------------------------------------- calls by count

bool CountIsValid(std::int32_t count) { return count >= 0 && count <= 3; }

// The parameters a call passes: those within count, 0 for the rest.
struct Arguments {
  double p1 = 0.0;
  double p2 = 0.0;
  double p3 = 0.0;
};
// The count is passed in rather than read from the record, because values and derivatives have
// separate counts: Power hands lambda and k to its value functions but only lambda to its
// derivatives.
Arguments ArgumentsOf(const OoTransform& t, std::int32_t count) {
  Arguments a;
  if (count >= 1) a.p1 = t.parameter1;
  if (count >= 2) a.p2 = t.parameter2;
  if (count >= 3) a.p3 = t.parameter3;
  return a;
}

double CallValue(const OoTransform& t, OoTransform::ValueFunction f, std::int32_t count, double x) {
  // Transform and Untransform do not meet the 0.0 for a bad count: their domain test has already
  // answered 4 for it and they return missing.
  if (!CountIsValid(count) || f == nullptr) return 0.0;
  const Arguments a = ArgumentsOf(t, count);
  return f(x, a.p1, a.p2, a.p3);
}

int CallDomain(const OoTransform& t, OoTransform::DomainFunction f, std::int32_t count, double low, double high) {
  if (IsMissing(low) || IsMissing(high)) return 4;
  // A null test gives 4 as well, which is how a kind without derivatives reports that there is
  // nothing to evaluate.
  if (!CountIsValid(count) || f == nullptr) return 4;
  const Arguments a = ArgumentsOf(t, count);
  return f(low, high, a.p1, a.p2, a.p3);
}

// A derivative: a missing t passes through; counts 0 to 2 only.
double CallDerivative(const OoTransform& t, OoTransform::ValueFunction f, std::int32_t count, double x) {
  // The order matters: a missing t is returned even by a kind without derivatives.
  if (IsMissing(x)) return x;
  if (f == nullptr) return kMissingValue;
  if (count < 0 || count > 2) return 0.0;
  const Arguments a = ArgumentsOf(t, count);
  return f(x, a.p1, a.p2, a.p3);
}

// " + 0.50" or " -2.00" for kinds 1 to 5; empty when |k| is not above 3e-12.
std::string ConstantPart(double k) {
  // Written as a negated comparison so that NaN also gives an empty text. A constant that is small
  // but above the tolerance still shows: 0.001 gives " + 0.00".
  if (!(std::fabs(k) > kNearlyEqualTolerance)) return {};
  return FormatString(k >= 0.0 ? " + %4.2f" : " %4.2f", k);
}

}  // namespace

// ------------------------------------------------------------------ record

OoTransform::OoTransform()
    : forward(Identity), forwardDomain(AlwaysLegal), inverse(Identity), inverseDomain(AlwaysLegal) {
  // Without this call the derivative pointers would keep their null defaults and a default record
  // would act like a kind without derivatives.
  SetDerivatives(kTransformNone);
}

// Function pointers are not compared, so a record equals its own MakeInverse result, and two
// Inverse records equal each other even when their domain tests differ by sign.
bool OoTransform::operator==(const OoTransform& other) const {
  if (kind != other.kind) return false;
  // The count is a public field, so it is clamped to stay inside the two arrays.
  const int n = std::clamp(parameterCount, 0, 3);
  const double mine[3] = {parameter1, parameter2, parameter3};
  const double theirs[3] = {other.parameter1, other.parameter2, other.parameter3};
  for (int i = 0; i < n; ++i)
    if (mine[i] != theirs[i]) return false;
  return true;
}

// Only the value functions change places: Derivative on the result still differentiates the
// inverse of the original record, and GetName and FormatName still describe the original
// direction.
OoTransform OoTransform::MakeInverse() const {
  OoTransform result = *this;
  std::swap(result.forward, result.inverse);
  std::swap(result.forwardDomain, result.inverseDomain);
  return result;
}

// Does not touch kind, so kindCode has to match the value functions already installed. The locals
// start null and 0, and all six fields are overwritten at the end, so nothing of an earlier kind
// remains.
void OoTransform::SetDerivatives(std::int32_t kindCode, bool negativeData) {
  ValueFunction first = nullptr;
  ValueFunction second = nullptr;
  DomainFunction test = nullptr;
  std::int32_t count = 0;
  switch (kindCode) {
    case kTransformNone:
      first = Zero, second = Zero, test = AlwaysLegal;
      break;
    case kTransformSquareRoot:
      first = SqrtDerivative, second = SqrtSecondDerivative, test = NonNegativeDomain;
      break;
    case kTransformNaturalLog:
      first = LnDerivative, second = LnDerivative, test = LnDerivativeDomain;
      break;
    case kTransformBase10Log:
      first = Log10Derivative, second = Log10SecondDerivative, test = Log10DerivativeDomain;
      break;
    case kTransformInverseSqrt:
      first = InvSqrtDerivative, second = InvSqrtSecondDerivative, test = InvSqrtInverseDomain;
      break;
    case kTransformInverse:
      first = InverseDerivative, second = InverseSecondDerivative;
      // 1/t has two branches divided by its pole at 0, so the sign of the observed data decides
      // which side is legal. This must agree with the choice in MakeTransform.
      test = negativeData ? InverseNegativeDomain : InversePositiveDomain;
      count = 1;
      break;
    case kTransformPower:
      first = PowerDerivative, second = PowerSecondDerivative, test = PowerInverseDomain;
      // Passes lambda alone; the constant in the second parameter has no part in the derivatives.
      count = 1;
      break;
    case kTransformLogit:
      first = LogitDerivative, second = LogitSecondDerivative, test = AlwaysLegal;
      // Both limits are passed, since their distance scales the slope.
      count = 2;
      break;
    case kTransformArcSinSqrt:
      first = ArcSinDerivative, second = ArcSinSecondDerivative, test = ArcSinInverseDomain;
      break;
    default:  // StdErr and unknown codes have no derivatives.
      break;
  }
  derivative = first;
  secondDerivative = second;
  // First and second derivative share one test, and likewise one count.
  derivativeDomain = test;
  secondDerivativeDomain = test;
  derivativeParameterCount = count;
  secondDerivativeParameterCount = count;
}

OoTransform& MakeTransform(OoTransform& record, std::int32_t kind, bool negativeData, double first, double second) {
  // Built in a fresh local and copied over at the end, so fields a kind does not set hold the
  // defaults of None rather than what the record held before.
  OoTransform t;  // None
  t.kind = kind;
  switch (kind) {
    case kTransformNone:
      break;
    case kTransformSquareRoot:
      t.forward = SqrtForward, t.forwardDomain = SqrtForwardDomain;
      t.inverse = SqrtInverse, t.inverseDomain = NonNegativeDomain;
      t.parameter1 = first, t.parameterCount = 1;
      break;
    case kTransformNaturalLog:
      t.forward = LnForward, t.forwardDomain = LogForwardDomain;
      t.inverse = LnInverse, t.inverseDomain = LnInverseDomain;
      t.parameter1 = first, t.parameterCount = 1;
      break;
    case kTransformBase10Log:
      t.forward = Log10Forward, t.forwardDomain = LogForwardDomain;
      t.inverse = Log10Inverse, t.inverseDomain = Log10InverseDomain;
      t.parameter1 = first, t.parameterCount = 1;
      break;
    case kTransformInverseSqrt:
      t.forward = InvSqrtForward, t.forwardDomain = InvSqrtForwardDomain;
      t.inverse = InvSqrtInverse, t.inverseDomain = InvSqrtInverseDomain;
      t.parameter1 = first, t.parameterCount = 1;
      break;
    case kTransformInverse:
      t.forward = InverseForward, t.forwardDomain = InverseForwardDomain;
      t.inverse = InverseInverse, t.inverseDomain = negativeData ? InverseNegativeDomain : InversePositiveDomain;
      t.parameter1 = first, t.parameterCount = 1;
      break;
    case kTransformPower:
      t.forward = PowerForward, t.forwardDomain = PowerForwardDomain;
      t.inverse = PowerInverse, t.inverseDomain = PowerInverseDomain;
      // The one kind where first is an exponent; the constant comes in as second.
      t.parameter1 = first, t.parameter2 = second, t.parameterCount = 2;
      break;
    case kTransformLogit:
      t.forward = LogitForward, t.forwardDomain = LogitForwardDomain;
      t.inverse = LogitInverse, t.inverseDomain = AlwaysLegal;
      t.parameter1 = first, t.parameter2 = second, t.parameterCount = 2;
      break;
    case kTransformArcSinSqrt:
      t.forward = ArcSinForward, t.forwardDomain = ArcSinForwardDomain;
      t.inverse = ArcSinInverse, t.inverseDomain = ArcSinInverseDomain;
      break;
    case kTransformStdErr:
      t.forward = StdErrForward, t.forwardDomain = NonNegativeDomain;
      t.inverse = StdErrInverse, t.inverseDomain = StdErrInverseDomain;
      t.parameter1 = first, t.parameterCount = 1;
      break;
    default:
      // The value functions are still those of None here, so resetting the kind leaves a
      // consistent None record. The call below uses t.kind, not the argument, for the same reason.
      t.kind = kTransformNone;
      break;
  }
  t.SetDerivatives(t.kind, negativeData);
  record = t;
  return record;
}

// ------------------------------------------------------------------ evaluation

double OoTransform::Transform(double y) const {
  // The absolute value makes a marker with a minus sign count as missing too; y goes back with its
  // sign unchanged.
  if (IsMissing(std::fabs(y))) return y;
  // A single value is tested as a range with equal ends. For Square Root with k = 0.5, y = 3.5
  // passes and gives 2, while y = -1 fails and gives missing.
  if (CheckDomain(y, y) != 0) return kMissingValue;
  return CallValue(*this, forward, parameterCount, y);
}

// Works in place, so an element outside the domain is overwritten with the missing marker and its
// measured value is gone.
void OoTransform::TransformArray(IRealArray& values) const {
  const std::size_t n = values.Size();
  for (std::size_t i = 0; i < n; ++i) {
    double* p = values.ElementPtr(i);
    *p = Transform(*p);
  }
}

// A decreasing kind leaves the larger value in the low end: Inverse with k = 0 turns (2, 4) into
// (0.5, 0.25).
OoFloatRange OoTransform::TransformPair(const OoFloatRange& pair) const {
  return OoFloatRange(Transform(pair.low), Transform(pair.high));
}

double OoTransform::Untransform(double t) const {
  if (IsMissing(t)) return t;
  // Uses the inverse's own test, whose legal range differs from that of the observed values.
  if (CheckInverseDomain(t, t) != 0) return kMissingValue;
  return CallValue(*this, inverse, parameterCount, t);
}

OoFloatRange OoTransform::UntransformPair(const OoFloatRange& pair) const {
  return OoFloatRange(Untransform(pair.low), Untransform(pair.high));
}

int OoTransform::CheckDomain(double low, double high) const {
  return CallDomain(*this, forwardDomain, parameterCount, low, high);
}

int OoTransform::CheckInverseDomain(double low, double high) const {
  return CallDomain(*this, inverseDomain, parameterCount, low, high);
}

double OoTransform::Derivative(double t) const {
  return CallDerivative(*this, derivative, derivativeParameterCount, t);
}

double OoTransform::SecondDerivative(double t) const {
  return CallDerivative(*this, secondDerivative, secondDerivativeParameterCount, t);
}

int OoTransform::CheckDerivativeDomain(double low, double high) const {
  return CallDomain(*this, derivativeDomain, derivativeParameterCount, low, high);
}

int OoTransform::CheckSecondDerivativeDomain(double low, double high) const {
  return CallDomain(*this, secondDerivativeDomain, secondDerivativeParameterCount, low, high);
}

// Judged by kind and the sign of lambda, not by the functions. The answer also holds after
// MakeInverse, since the inverse of a decreasing function is decreasing.
bool OoTransform::IsDecreasing() const {
  return kind == kTransformInverseSqrt || kind == kTransformInverse || (kind == kTransformPower && parameter1 < 0.0);
}

// Compares actual results, so it covers the pair given rather than the kind in general: Inverse
// with k = 0 maps (2, 4) to (0.5, 0.25) and answers true. A missing end answers false, and unequal
// ends that give equal results answer true.
bool OoTransform::ReversesOrder(const OoFloatRange& pair) const {
  const double a = pair.low;
  const double b = pair.high;
  if (IsMissing(a) || IsMissing(b)) return false;
  const double ta = Transform(a);
  const double tb = Transform(b);
  if (b > a && tb > ta) return false;
  if (a > b && ta > tb) return false;
  if (a == b && ta == tb) return false;
  return true;
}

OoFloatArray OoTransform::GetParameters() const {
  OoFloatArray out;
  const double values[3] = {parameter1, parameter2, parameter3};
  const int n = std::clamp(parameterCount, 0, 3);
  for (int i = 0; i < n; ++i) out.push_back(values[i]);
  return out;
}

bool IsMissingPair(const OoFloatRange& pair) { return IsMissing(pair.low) || IsMissing(pair.high); }

// ------------------------------------------------------------------ texts

OoStringArray GetTransformNames() {
  // The position of a name is its kind code, and GetName indexes the list by kind, so the order
  // must match the enumeration.
  return OoStringArray("None,Square Root,Natural Log,Base 10 Log,Inverse Sqrt,Inverse,Power,Logit,ArcSin Sqrt", ",",
                       '|');
}

int TransformKindAt(int i) { return 1000 + i; }

std::string OoTransform::GetName() const {
  // Handled before the lookup because code 11 lies past the end of the list. Codes 9 and 10 have
  // no name and fall to the empty text.
  if (kind == kTransformStdErr) return "StdErr";
  const OoStringArray names = GetTransformNames();
  if (kind < 0 || static_cast<std::size_t>(kind) >= names.size()) return {};
  return names[static_cast<std::size_t>(kind)];
}

std::string OoTransform::FormatName(const std::string& name, int markup) const {
  const bool rich = markup == 1;
  switch (kind) {
    case kTransformNone:
      return name;
    case kTransformSquareRoot:
      return "Sqrt(" + name + ConstantPart(parameter1) + ")";
    case kTransformNaturalLog:
      return "Ln(" + name + ConstantPart(parameter1) + ")";
    case kTransformBase10Log: {
      const std::string ten =
          rich ? MakeRichCode(kRichSubscript, true) + "10" + MakeRichCode(kRichAllStyles, true) : std::string("10");
      return "Log" + ten + "(" + name + ConstantPart(parameter1) + ")";
    }
    case kTransformInverseSqrt:
      return "1/Sqrt(" + name + ConstantPart(parameter1) + ")";
    case kTransformInverse:
      return "1/(" + name + ConstantPart(parameter1) + ")";
    case kTransformPower: {
      const double k = parameter2;
      std::string text = "(" + name;
      // Power keeps its constant in parameter2 and spaces the minus sign, so k = -2 reads " -
      // 2.00" here but " -2.00" from ConstantPart.
      if (std::fabs(k) > kNearlyEqualTolerance) text += FormatString(k >= 0.0 ? " + %4.2f" : " - %4.2f", std::fabs(k));
      text += ")";
      const std::string lambda = OoFormat(0, OoFormat::kGeneral).Format(parameter1);
      if (rich)
        text += MakeRichCode(kRichSuperscript, true) + lambda + MakeRichCode(kRichAllStyles, true);
      else
        text += "^" + lambda;
      return text;
    }
    case kTransformLogit:
      // The two limits are left out, so Logit transformations with different limits have the same
      // text.
      return "Logit(" + name + ")";
    case kTransformArcSinSqrt:
      return "ArcSin( Sqrt(" + name + ") )";
    case kTransformStdErr:
      return "StdErr(" + name + ")";
    default:
      return {};
  }
}

std::string FormatTransformedName(const OoTransform& transform, const std::string& name, int markup) {
  // Only mode 1 gives the bare name; any other stored value yields the formula.
  if (GetResponseScaleMode() == 1) return name;
  return transform.FormatName(name, markup);
}

int GetResponseScaleMode() { return g_responseScaleMode.load(std::memory_order_relaxed); }

// Exchange swaps in one step, so the returned mode is the one this call replaced and a caller can
// use it to restore the setting.
int SetResponseScaleMode(int mode) { return g_responseScaleMode.exchange(mode, std::memory_order_relaxed); }

int ParseIntervalKind(const std::string& text) {
  // The letters may stand anywhere and the first match in the order below wins: "95% CI" becomes
  // "95%ci" and gives 1, even if "pi" or "ti" occurs as well.
  const std::string s = ToLower(RemoveSpaces(text));
  if (s.find("ci") != std::string::npos) return 1;
  if (s.find("pi") != std::string::npos) return 2;
  if (s.find("ti") != std::string::npos) return 3;
  return 0;
}
