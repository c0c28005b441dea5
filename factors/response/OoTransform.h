#pragma once
// OoTransform: the transformation applied to a response's measured values
// before a model is fitted, and undone when predictions are shown on the
// original scale. Every response and every factor definition carries one.
//
// The record is plain data: a kind, three parameters, three parameter counts
// and eight function pointers (forward, inverse, first and second derivative of
// the inverse, each with its domain test). MakeTransform chooses the functions
// once per kind, so copying the record copies its behaviour.
//
//   code  name          parameters  forward f(y)            inverse g(t)
//   0     None          -           y                       t
//   1     Square Root   k           sqrt(y + k)             t^2 - k
//   2     Natural Log   k           ln(y + k)               e^t - k
//   3     Base 10 Log   k           log10(y + k)            10^t - k
//   4     Inverse Sqrt  k           1 / sqrt(y + k)         1 / t^2 - k
//   5     Inverse       k           1 / (y + k)             1 / t - k
//   6     Power         lambda, k   (y + k)^lambda          t^(1/lambda) - k
//   7     Logit         L, U        ln((y - L) / (U - y))   (e^t U + L) / (e^t + 1)
//   8     ArcSin Sqrt   -           arcsin(sqrt(y))         sin^2(t)
//   11    StdErr        k           sqrt(y k)               t^2 / k
//
// Domain codes of the domain tests:
//   0 legal; 1 values too small; 2 values too large; 3 zero lies where the
//   function has a pole (or the StdErr constant is 0); 4 a missing end or a
//   parameter count outside 0..3; 5 the Power exponent out of range; 6 a
//   transformed value negative where positive ones are required; 7 positive
//   where negative ones are required.
//
// The process-wide response scale mode (0 transformed, 1 original scale,
// initially 1) lives here too.
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoStringArray.h"

#include <cstdint>
#include <string>

enum ETransformKind : std::int32_t {
  kTransformNone = 0,
  kTransformSquareRoot = 1,
  kTransformNaturalLog = 2,
  kTransformBase10Log = 3,
  kTransformInverseSqrt = 4,
  kTransformInverse = 5,
  kTransformPower = 6,
  kTransformLogit = 7,
  kTransformArcSinSqrt = 8,
  kTransformStdErr = 11,
};

struct OoTransform {
  // A function of a value and up to three parameters; parameters beyond the
  // record's count are passed as 0 and ignored.
  using ValueFunction = double (*)(double x, double p1, double p2, double p3);
  // A domain test of the range (low, high) and up to three parameters.
  using DomainFunction = int (*)(double low, double high, double p1, double p2, double p3);

  // The None transformation: every parameter and count 0.
  OoTransform();

  // Copies every field.
  void Assign(const OoTransform& other) { *this = other; }

  // Equal kinds and the first parameterCount parameters (this record's count)
  // exactly equal.
  bool operator==(const OoTransform& other) const;

  // A copy with the forward and inverse functions exchanged, and their domain
  // tests; kind, parameters, counts and derivatives stay.
  OoTransform MakeInverse() const;

  // Installs the derivative functions, their tests and their counts of a kind.
  // negativeData chooses the Inverse's test as MakeTransform does. A kind
  // without derivatives (StdErr, unknown codes) gets null functions and counts 0.
  void SetDerivatives(std::int32_t kindCode, bool negativeData = false);

  // ---------------------------------------------------------------- evaluation
  // |y| equal to the missing marker: y itself; outside the domain: missing.
  double Transform(double y) const;
  // Every element transformed in place by the rule of Transform.
  void TransformArray(IRealArray& values) const;
  // Each end transformed; positions kept.
  OoFloatRange TransformPair(const OoFloatRange& pair) const;
  // t equal to the missing marker: t; outside the inverse domain: missing.
  double Untransform(double t) const;
  OoFloatRange UntransformPair(const OoFloatRange& pair) const;

  // Domain codes of the observed values and of transformed values.
  int CheckDomain(double low, double high) const;
  int CheckDomainPair(const OoFloatRange& pair) const { return CheckDomain(pair.low, pair.high); }
  int CheckInverseDomain(double low, double high) const;
  int CheckInverseDomain(double t) const { return CheckInverseDomain(t, t); }

  // First and second derivative of the inverse at t, with no domain test (the
  // caller tests first); a missing t is returned unchanged. A kind without
  // derivatives answers the missing marker.
  double Derivative(double t) const;
  double SecondDerivative(double t) const;
  // Domain codes for the derivatives; 4 for a kind without derivatives.
  int CheckDerivativeDomain(double low, double high) const;
  int CheckDerivativeDomain(double t) const { return CheckDerivativeDomain(t, t); }
  int CheckSecondDerivativeDomain(double low, double high) const;
  int CheckSecondDerivativeDomain(double t) const { return CheckSecondDerivativeDomain(t, t); }

  // Inverse Sqrt, Inverse, and Power with a negative exponent.
  bool IsDecreasing() const;
  // Whether the transformation turns the order of the pair's ends round.
  bool ReversesOrder(const OoFloatRange& pair) const;
  // The first parameterCount parameters, in order.
  OoFloatArray GetParameters() const;

  // ---------------------------------------------------------------- texts
  // The display name of the kind; "StdErr" for 11, empty for a code without a name.
  std::string GetName() const;
  // The formula text of a transformed response name, e.g. "Sqrt(R1 + 0.50)".
  // markup 1 writes the sub- and superscripts as rich-text codes.
  std::string FormatName(const std::string& name, int markup) const;

  // ---------------------------------------------------------------- fields
  std::int32_t kind = kTransformNone;
  double parameter1 = 0.0;
  double parameter2 = 0.0;
  double parameter3 = 0.0;
  std::int32_t parameterCount = 0;
  std::int32_t derivativeParameterCount = 0;
  std::int32_t secondDerivativeParameterCount = 0;
  ValueFunction forward = nullptr;
  DomainFunction forwardDomain = nullptr;
  ValueFunction inverse = nullptr;
  DomainFunction inverseDomain = nullptr;
  ValueFunction derivative = nullptr;
  DomainFunction derivativeDomain = nullptr;
  ValueFunction secondDerivative = nullptr;
  DomainFunction secondDerivativeDomain = nullptr;
};

// Sets the record to a kind. first becomes the first parameter; second becomes
// the second parameter for Power and Logit and is ignored otherwise. Kinds
// without parameters get 0s. Any code not in the table gives None with every
// parameter 0. negativeData (both the smallest and the largest observed value
// below 0) selects the Inverse's inverse domain test. Returns the record.
OoTransform& MakeTransform(OoTransform& record, std::int32_t kind, bool negativeData, double first, double second);

// Either end is the missing marker.
bool IsMissingPair(const OoFloatRange& pair);

// The nine names of kinds 0 to 8, in code order.
OoStringArray GetTransformNames();
// The choice id of the i-th name: 1000 + i.
int TransformKindAt(int i);
// The bare name on the original scale (mode 1), else the transformation's formula text.
std::string FormatTransformedName(const OoTransform& transform, const std::string& name, int markup);

// The process-wide response scale mode: 0 transformed, 1 original (initially).
int GetResponseScaleMode();
// Stores the mode; returns the previous one.
int SetResponseScaleMode(int mode);

// The interval kind of a saved text: spaces removed and lower-cased, 1 when it
// holds "ci", else 2 for "pi", else 3 for "ti", else 0.
int ParseIntervalKind(const std::string& text);
