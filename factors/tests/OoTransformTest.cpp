/*
 * Checks the response transforms: the value mapping in both directions, the derivatives of the
 * inverse, the domain codes, and the names shown to users. Nearly every test builds its transform
 * through one helper, then calls it directly or runs a table of cases through it. Two conventions
 * run through the file: an illegal value gives the missing marker, while the domain checks explain
 * it with a code, 0 meaning legal. Derivatives take a value on the transformed scale. The response
 * scale mode is state shared by the process, so the test that changes it also puts it back.
 */
#include "factors/response/OoTransform.h"

#include "foundation/values/MissingValues.h"
#include "foundation/text/RichText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// MakeTransform takes the negative-data flag before the two parameters; here it comes last, so
// that most cases can leave it out.
OoTransform Make(int kind, double first = 0.0, double second = 0.0, bool negativeData = false) {
  OoTransform t;
  MakeTransform(t, kind, negativeData, first, second);
  return t;
}

TEST(OoTransformTest, NoneByDefaultAndForUnknownCodes) {
  const OoTransform t;
  EXPECT_EQ(t.kind, kTransformNone);
  EXPECT_EQ(t.parameterCount, 0);
  EXPECT_DOUBLE_EQ(t.Transform(3.5), 3.5);
  EXPECT_DOUBLE_EQ(t.Untransform(-2.0), -2.0);
  EXPECT_DOUBLE_EQ(t.Derivative(4.0), 0.0);
  // An unknown code falls back to the identity and drops the parameters given with it: 2 and 3
  // come back as 0.
  for (const int code : {9, 10, 12, -1}) {
    const OoTransform u = Make(code, 2.0, 3.0);
    EXPECT_EQ(u.kind, kTransformNone) << code;
    EXPECT_EQ(u.parameter1, 0.0);
    EXPECT_EQ(u.parameter2, 0.0);
    EXPECT_DOUBLE_EQ(u.Transform(7.0), 7.0);
  }
}

// Both signs of the marker pass through Transform unchanged, although the logarithm of a negative
// number would otherwise be illegal. A missing end in either position of a pair is enough to give
// code 4.
TEST(OoTransformTest, MissingValuesPassThrough) {
  const OoTransform t = Make(kTransformNaturalLog, 0.0);
  EXPECT_EQ(t.Transform(kMissingValue), kMissingValue);
  EXPECT_EQ(t.Transform(-kMissingValue), -kMissingValue);
  EXPECT_EQ(t.Untransform(kMissingValue), kMissingValue);
  // Untransform tests t itself: the negative marker is an ordinary value out of range.
  EXPECT_EQ(t.Untransform(-kMissingValue), kMissingValue);
  EXPECT_EQ(t.Derivative(kMissingValue), kMissingValue);
  EXPECT_EQ(t.CheckDomain(kMissingValue, 1.0), 4);
  EXPECT_EQ(t.CheckInverseDomain(1.0, kMissingValue), 4);
  EXPECT_TRUE(IsMissingPair(OoFloatRange(1.0, kMissingValue)));
  EXPECT_FALSE(IsMissingPair(OoFloatRange(1.0, 2.0)));
}

// One interval and the code expected for it. Equal low and high test a single point, and what
// labels the case in a failure message.
struct DomainCase {
  const char* what;
  int kind;
  double first;
  double second;
  // Tells the inverse kind which sign its data has, and so which sign its inverse accepts: with
  // false, -0.5 gives code 6; with true, 0.5 gives code 7.
  bool negativeData;
  bool inverse;  // test the inverse domain
  double low;
  double high;
  int code;
};

// Transforms add the first parameter k to the data before testing it: for the square root with k =
// -1, 0.5 gives -0.5 and code 1, while 1.0 gives exactly 0 and is legal. An interval that spans a
// pole gets code 3 even if both its ends are legal points, as -2 to 3 does for the inverse. For
// the power kind the first parameter is lambda, and 0, 0.005 and 4 are refused with code 5
// whatever the data.
TEST(OoTransformTest, DomainCodes) {
  const DomainCase cases[] = {
      {"sqrt k=-1 below", kTransformSquareRoot, -1.0, 0, false, false, 0.5, 0.5, 1},
      {"sqrt k=-1 at zero", kTransformSquareRoot, -1.0, 0, false, false, 1.0, 1.0, 0},
      {"sqrt inverse negative", kTransformSquareRoot, 0.0, 0, false, true, -0.1, 2.0, 1},
      {"ln at zero", kTransformNaturalLog, 0.0, 0, false, false, 0.0, 0.0, 1},
      {"ln too large", kTransformNaturalLog, 0.0, 0, false, false, 1.0, 2e280, 2},
      {"ln inverse underflow", kTransformNaturalLog, 0.0, 0, false, true, -700.0, 0.0, 1},
      {"ln inverse overflow", kTransformNaturalLog, 0.0, 0, false, true, 0.0, 700.0, 2},
      {"ln inverse huge negative k", kTransformNaturalLog, -2e280, 0, false, true, 0.0, 1.0, 2},
      {"ln inverse huge positive k", kTransformNaturalLog, 2e280, 0, false, true, 0.0, 1.0, 1},
      {"log10 inverse underflow", kTransformBase10Log, 0.0, 0, false, true, -281.0, 0.0, 1},
      {"log10 inverse legal", kTransformBase10Log, 0.0, 0, false, true, -279.0, 279.0, 0},
      {"inv sqrt pole", kTransformInverseSqrt, 0.0, 0, false, false, -1.0, 1.0, 3},
      {"inv sqrt negative", kTransformInverseSqrt, 0.0, 0, false, false, -3.0, -1.0, 1},
      {"inv sqrt inverse negative", kTransformInverseSqrt, 0.0, 0, false, true, -3.0, -1.0, 6},
      {"inverse pole", kTransformInverse, 0.0, 0, false, false, -2.0, 3.0, 3},
      {"inverse negative data", kTransformInverse, 0.0, 0, false, false, -3.0, -2.0, 0},
      {"inverse inverse positive wanted", kTransformInverse, 0.0, 0, false, true, -0.5, -0.5, 6},
      {"inverse inverse negative wanted", kTransformInverse, 0.0, 0, true, true, 0.5, 0.5, 7},
      {"inverse inverse pole", kTransformInverse, 0.0, 0, true, true, -0.5, 0.5, 3},
      {"power lambda 0.005", kTransformPower, 0.005, 0.0, false, false, 1.0, 5.0, 5},
      {"power lambda 0", kTransformPower, 0.0, 0.0, false, false, 1.0, 5.0, 5},
      {"power lambda 4", kTransformPower, 4.0, 0.0, false, false, 1.0, 5.0, 5},
      {"power lambda -1 from zero", kTransformPower, -1.0, 0.0, false, false, 0.0, 5.0, 3},
      {"power lambda 0.5 from zero", kTransformPower, 0.5, 0.0, false, false, 0.0, 5.0, 0},
      {"power shifted below zero", kTransformPower, 0.5, -1.0, false, false, 0.5, 5.0, 3},
      {"power inverse negative", kTransformPower, 0.5, 0.0, false, true, -1.0, 2.0, 1},
      {"power inverse from zero", kTransformPower, 0.5, 0.0, false, true, 0.0, 2.0, 0},
      {"logit lower end", kTransformLogit, 0.0, 10.0, false, false, 0.0, 5.0, 1},
      {"logit upper end", kTransformLogit, 0.0, 10.0, false, false, 1.0, 10.0, 2},
      {"logit inside", kTransformLogit, 0.0, 10.0, false, false, 1.0, 9.0, 0},
      {"logit reversed pair", kTransformLogit, 0.0, 10.0, false, false, 9.0, 1.0, 0},
      {"arcsin legal", kTransformArcSinSqrt, 0, 0, false, false, 0.0, 1.0, 0},
      {"arcsin below", kTransformArcSinSqrt, 0, 0, false, false, -0.1, 0.5, 1},
      {"arcsin above", kTransformArcSinSqrt, 0, 0, false, false, 0.5, 1.1, 2},
      {"arcsin inverse above", kTransformArcSinSqrt, 0, 0, false, true, 0.0, 2.0, 2},
      {"stderr negative", kTransformStdErr, 2.0, 0, false, false, -1.0, 2.0, 1},
      {"stderr inverse zero k", kTransformStdErr, 0.0, 0, false, true, 1.0, 2.0, 3},
  };
  for (const DomainCase& c : cases) {
    const OoTransform t = Make(c.kind, c.first, c.second, c.negativeData);
    // The limits on exponentials lie well inside the range of a double: for base 10, -281 is
    // refused and -279 accepted, and e^700, about 1e304, is refused although a double could hold
    // it.
    const int code = c.inverse ? t.CheckInverseDomain(c.low, c.high) : t.CheckDomain(c.low, c.high);
    EXPECT_EQ(code, c.code) << c.what;
  }
}

TEST(OoTransformTest, KnownValues) {
  // Zero under the root is legal, so the lower end of the domain gives 0, not the missing marker.
  const OoTransform sqrtMinusOne = Make(kTransformSquareRoot, -1.0);
  EXPECT_EQ(sqrtMinusOne.Transform(0.5), kMissingValue);
  EXPECT_EQ(sqrtMinusOne.Transform(1.0), 0.0);
  EXPECT_EQ(Make(kTransformNaturalLog, 0.0).Transform(0.0), kMissingValue);

  // With limits 0 and 10, the midpoint 5 gives ln(5/5) = 0. The inverse is steepest there, with
  // slope (10 - 0)/4 = 2.5, and its curvature changes sign, hence the zero second derivative.
  const OoTransform logit = Make(kTransformLogit, 0.0, 10.0);
  EXPECT_DOUBLE_EQ(logit.Transform(5.0), 0.0);
  EXPECT_DOUBLE_EQ(logit.Untransform(0.0), 5.0);
  EXPECT_DOUBLE_EQ(logit.Derivative(0.0), 2.5);
  EXPECT_DOUBLE_EQ(logit.SecondDerivative(0.0), 0.0);
  // Far out, the inverse settles on the upper limit and both derivatives become exactly 0, rather
  // than overflowing or turning missing.
  EXPECT_EQ(logit.Untransform(700.0), 10.0);
  EXPECT_EQ(logit.Derivative(700.0), 0.0);
  EXPECT_EQ(logit.SecondDerivative(700.0), 0.0);

  // Lambda 0.5 makes the inverse t^(1/0.5) = t^2, so at t = 2 the value is 4, the slope 2t = 4 and
  // the second derivative 2.
  const OoTransform power = Make(kTransformPower, 0.5, 0.0);
  EXPECT_DOUBLE_EQ(power.Transform(4.0), 2.0);
  EXPECT_DOUBLE_EQ(power.Untransform(2.0), 4.0);
  EXPECT_DOUBLE_EQ(power.Derivative(2.0), 4.0);
  EXPECT_DOUBLE_EQ(power.SecondDerivative(2.0), 2.0);
  // The shift is taken off after the power is undone: 0^2 - 3 = -3.
  EXPECT_EQ(Make(kTransformPower, 0.5, 3.0).Untransform(0.0), -3.0);
  EXPECT_EQ(Make(kTransformPower, 0.005, 0.0).Transform(2.0), kMissingValue);

  // lambda = -1: g(t) = 1/t, g'(t) = -1/t^2 obtained without a logarithm of a negative number.
  const OoTransform reciprocal = Make(kTransformPower, -1.0, 0.0);
  EXPECT_DOUBLE_EQ(reciprocal.Derivative(2.0), -0.25);
  // The second derivative of 1/t is 2/t^3, which is 2/8 at t = 2.
  EXPECT_DOUBLE_EQ(reciprocal.SecondDerivative(2.0), 0.25);

  EXPECT_DOUBLE_EQ(Make(kTransformBase10Log, 0.0).Transform(1000.0), 3.0);
  EXPECT_DOUBLE_EQ(Make(kTransformStdErr, 2.0).Transform(8.0), 4.0);
  EXPECT_DOUBLE_EQ(Make(kTransformStdErr, 2.0).Untransform(4.0), 8.0);
  // The inverse is the squared sine: the angle whose sine is sqrt(0.25) = 0.5 leads back to 0.25.
  EXPECT_DOUBLE_EQ(Make(kTransformArcSinSqrt).Untransform(std::asin(std::sqrt(0.25))), 0.25);
}

// A transform and data values on the original scale. The values must lie inside its domain, since
// a missing result ends the test, and must not be 0, where the relative tolerance would shrink to
// nothing.
struct RoundTripCase {
  const char* what;
  int kind;
  double first;
  double second;
  bool negativeData;
  std::vector<double> ys;
};

// Takes each value to the transformed scale and back, then compares both derivatives with central
// differences of Untransform. The analytic formulas are thus checked against the inverse itself,
// not against a second copy of the formulas.
TEST(OoTransformTest, RoundTripAndDerivativesOfEveryKind) {
  const RoundTripCase cases[] = {
      {"none", kTransformNone, 0, 0, false, {-3.0, 0.5, 8.0}},
      {"sqrt", kTransformSquareRoot, 0.5, 0, false, {0.3, 2.0, 10.0}},
      {"ln", kTransformNaturalLog, 1.0, 0, false, {0.5, 3.0, 50.0}},
      {"log10", kTransformBase10Log, 0.0, 0, false, {0.2, 7.0, 1000.0}},
      {"inv sqrt", kTransformInverseSqrt, 0.0, 0, false, {0.25, 1.5, 4.0}},
      {"inverse", kTransformInverse, 0.0, 0, false, {0.5, 3.0}},
      {"inverse negative", kTransformInverse, 0.0, 0, true, {-3.0, -0.5}},
      {"power 0.5", kTransformPower, 0.5, 0.0, false, {1.0, 4.0, 9.0}},
      {"power -0.5", kTransformPower, -0.5, 1.0, false, {0.5, 3.0}},
      {"power 2.5", kTransformPower, 2.5, 0.0, false, {0.7, 2.0, 9.0}},
      {"logit", kTransformLogit, 0.0, 10.0, false, {1.0, 3.0, 9.0}},
      {"arcsin", kTransformArcSinSqrt, 0, 0, false, {0.1, 0.3, 0.8}},
      {"stderr", kTransformStdErr, 2.0, 0, false, {0.5, 3.0}},
  };
  const auto g = [](const OoTransform& t, double x) { return t.Untransform(x); };
  for (const RoundTripCase& c : cases) {
    const OoTransform t = Make(c.kind, c.first, c.second, c.negativeData);
    for (const double y : c.ys) {
      const double tv = t.Transform(y);
      // A fatal check: the steps below mean nothing for a missing value. It leaves the whole test,
      // so later cases do not run either.
      ASSERT_FALSE(IsMissing(tv)) << c.what << " y=" << y;
      EXPECT_NEAR(t.Untransform(tv), y, 1e-12 * std::fabs(y)) << c.what << " y=" << y;
      // StdErr answers with the missing marker and None with 0 instead of the slope 1, so neither
      // can match a difference quotient.
      if (c.kind == kTransformStdErr || c.kind == kTransformNone) continue;
      ASSERT_EQ(t.CheckDerivativeDomain(tv), 0) << c.what;
      ASSERT_EQ(t.CheckSecondDerivativeDomain(tv), 0) << c.what;
      // The step grows with the value but never falls below 5e-5. For ln with k = 1 and y = 0.5,
      // tv is ln 1.5, about 0.405, so the 0.5 floor applies. Without it, a tv near 0 would give a
      // tiny step and rounding would swamp the differences.
      const double h = 1e-4 * std::max(std::fabs(tv), 0.5);
      const double first = (g(t, tv + h) - g(t, tv - h)) / (2.0 * h);
      // Dividing by h * h magnifies rounding error, so a much smaller step would spoil this
      // quotient before it spoiled the first one.
      const double second = (g(t, tv + h) - 2.0 * g(t, tv) + g(t, tv - h)) / (h * h);
      EXPECT_NEAR(t.Derivative(tv), first, 1e-6 * std::fabs(first)) << c.what << " y=" << y;
      EXPECT_NEAR(t.SecondDerivative(tv), second, 1e-6 * std::fabs(second)) << c.what << " y=" << y;
    }
  }
}

// Both derivative checks give code 4 here, the code also used for missing input, and the
// derivatives themselves return the missing marker.
TEST(OoTransformTest, StdErrHasNoDerivatives) {
  const OoTransform t = Make(kTransformStdErr, 2.0);
  EXPECT_EQ(t.Derivative(1.0), kMissingValue);
  EXPECT_EQ(t.SecondDerivative(1.0), kMissingValue);
  EXPECT_EQ(t.CheckDerivativeDomain(1.0), 4);
  EXPECT_EQ(t.CheckSecondDerivativeDomain(0.0, 1.0), 4);
  EXPECT_EQ(t.GetName(), "StdErr");
}

TEST(OoTransformTest, BadParameterCountGivesCodeFour) {
  OoTransform t = Make(kTransformSquareRoot, 0.0);
  // There are two parameter fields, so 5 cannot be a valid count. The transform was valid when
  // built; the count is tested again at each use, which turns a damaged object into code 4 and a
  // missing result.
  t.parameterCount = 5;
  EXPECT_EQ(t.CheckDomain(1.0, 2.0), 4);
  EXPECT_EQ(t.Transform(4.0), kMissingValue);
  t.parameterCount = -1;
  EXPECT_EQ(t.CheckInverseDomain(1.0), 4);
}

TEST(OoTransformTest, CopiesBehaveAlikeAndCompareByCountedParameters) {
  const OoTransform logit = Make(kTransformLogit, 1.0, 9.0);
  OoTransform copy;
  copy = logit;
  for (const double y : {1.5, 4.0, 8.5}) {
    EXPECT_EQ(copy.Transform(y), logit.Transform(y));
    // Exact equality holds because both sides do the same arithmetic. Comparing with y instead
    // would need a tolerance for the round trip.
    EXPECT_EQ(copy.Untransform(copy.Transform(y)), logit.Untransform(logit.Transform(y)));
  }
  EXPECT_TRUE(copy == logit);
  // Logit counts two parameters, so a change in the second breaks equality.
  copy.parameter2 = 9.5;
  EXPECT_FALSE(copy == logit);

  OoTransform a = Make(kTransformSquareRoot, 1.0);
  OoTransform b = Make(kTransformSquareRoot, 1.0);
  b.parameter2 = 7.0;  // not counted
  EXPECT_TRUE(a == b);
  // Parameters are compared exactly: 1e-15 is only a few units in the last place of 1.0, yet it
  // makes the two differ.
  b.parameter1 = 1.0 + 1e-15;
  EXPECT_FALSE(a == b);
  // The parameters match here, so the kind alone decides.
  EXPECT_FALSE(Make(kTransformNaturalLog, 1.0) == a);

  OoTransform assigned;
  assigned.Assign(a);
  EXPECT_TRUE(assigned == a);
}

// The inverse keeps the original kind, so kind does not tell which direction an object maps.
// Derivative is not swapped: 6 is the slope of t^2 at 3, which here belongs to Transform, whereas
// on an ordinary transform it belongs to Untransform.
TEST(OoTransformTest, MakeInverseSwapsDirections) {
  const OoTransform square = Make(kTransformSquareRoot, 0.0).MakeInverse();
  EXPECT_DOUBLE_EQ(square.Transform(3.0), 9.0);
  EXPECT_DOUBLE_EQ(square.Untransform(9.0), 3.0);
  EXPECT_EQ(square.kind, kTransformSquareRoot);
  EXPECT_DOUBLE_EQ(square.Derivative(3.0), 6.0);
}

TEST(OoTransformTest, OrderAndParameters) {
  const OoTransform inverse = Make(kTransformInverse, 0.0);
  // 1 and 2 become 1 and 0.5, so the ends change places. A pair with a missing end or with equal
  // ends has no order to reverse and gives false.
  EXPECT_TRUE(inverse.ReversesOrder(OoFloatRange(1.0, 2.0)));
  EXPECT_FALSE(Make(kTransformSquareRoot, 0.0).ReversesOrder(OoFloatRange(1.0, 2.0)));
  EXPECT_FALSE(inverse.ReversesOrder(OoFloatRange(1.0, kMissingValue)));
  EXPECT_FALSE(inverse.ReversesOrder(OoFloatRange(2.0, 2.0)));
  // For the power kind the sign of lambda decides: -0.5 falls with growing data, 0.5 rises.
  EXPECT_TRUE(Make(kTransformPower, -0.5, 0.0).IsDecreasing());
  EXPECT_FALSE(Make(kTransformPower, 0.5, 0.0).IsDecreasing());
  EXPECT_TRUE(Make(kTransformInverseSqrt, 0.0).IsDecreasing());
  EXPECT_FALSE(Make(kTransformLogit, 0.0, 1.0).IsDecreasing());

  const OoFloatArray p = Make(kTransformPower, 1.5, 2.0).GetParameters();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0], 1.5);
  EXPECT_EQ(p[1], 2.0);
  EXPECT_TRUE(Make(kTransformArcSinSqrt).GetParameters().empty());
  // The second argument is ignored for the one-parameter kinds.
  EXPECT_EQ(Make(kTransformNaturalLog, 1.0, 5.0).parameter2, 0.0);
}

TEST(OoTransformTest, ArraysAndPairsKeepPositions) {
  const OoTransform inverse = Make(kTransformInverse, 0.0);
  // Ends are mapped in place and never sorted, so after a decreasing transform low holds the
  // larger number. Callers that need an ordered interval must swap them; the way back relies on
  // the positions being kept.
  const OoFloatRange forward = inverse.TransformPair(OoFloatRange(1.0, 4.0));
  EXPECT_EQ(forward.low, 1.0);
  EXPECT_EQ(forward.high, 0.25);
  const OoFloatRange back = inverse.UntransformPair(forward);
  EXPECT_EQ(back.low, 1.0);
  EXPECT_EQ(back.high, 4.0);
  // The ends are given in reverse, yet the pole at 0 between them is still found.
  EXPECT_EQ(inverse.CheckDomainPair(OoFloatRange(3.0, -1.0)), 3);

  // The array is changed in place. The illegal -1 becomes missing without stopping the rest, so
  // each result stays at the index of its run.
  OoFloatArray values{4.0, -1.0, kMissingValue, 9.0};
  Make(kTransformSquareRoot, 0.0).TransformArray(values);
  EXPECT_EQ(values[0], 2.0);
  EXPECT_EQ(values[1], kMissingValue);
  EXPECT_EQ(values[2], kMissingValue);
  EXPECT_EQ(values[3], 3.0);
}

TEST(OoTransformTest, NamesAndChoiceIds) {
  const OoStringArray names = GetTransformNames();
  ASSERT_EQ(names.size(), 9u);
  EXPECT_EQ(names[0], "None");
  EXPECT_EQ(names[3], "Base 10 Log");
  EXPECT_EQ(names[8], "ArcSin Sqrt");
  // Choice ids are the position in the name list plus 1000.
  EXPECT_EQ(TransformKindAt(0), 1000);
  EXPECT_EQ(TransformKindAt(8), 1008);
  EXPECT_EQ(Make(kTransformLogit, 0.0, 1.0).GetName(), "Logit");
  OoTransform odd;
  // Setting kind directly skips the fallback to None in MakeTransform. Such an object has no name,
  // and FormatName returns empty text rather than the bare response name.
  odd.kind = 9;
  EXPECT_EQ(odd.GetName(), "");
  EXPECT_EQ(odd.FormatName("R1", 0), "");
}

TEST(OoTransformTest, FormatName) {
  // Expected plain text, with the shift shown to two decimals. Spacing depends on the kind:
  // one-parameter kinds write "+ 0.50" but "-2.00", while power writes "- 1.00". A shift as small
  // as 1e-13 counts as zero and is left out, and the inverse then needs no brackets of its own.
  struct Case {
    int kind;
    double first;
    double second;
    const char* text;
  } cases[] = {
      {kTransformNone, 0, 0, "R1"},
      {kTransformSquareRoot, 0.5, 0, "Sqrt(R1 + 0.50)"},
      {kTransformSquareRoot, -2.0, 0, "Sqrt(R1 -2.00)"},
      {kTransformSquareRoot, 1e-13, 0, "Sqrt(R1)"},
      {kTransformNaturalLog, 12.5, 0, "Ln(R1 + 12.50)"},
      {kTransformBase10Log, 0.0, 0, "Log10(R1)"},
      {kTransformInverseSqrt, 0.0, 0, "1/Sqrt(R1)"},
      {kTransformInverse, -0.25, 0, "1/(R1 -0.25)"},
      {kTransformPower, 0.5, -1.0, "(R1 - 1.00)^0.5"},
      {kTransformPower, -2.0, 3.0, "(R1 + 3.00)^-2"},
      {kTransformPower, 1.5, 0.0, "(R1)^1.5"},
      {kTransformLogit, 0.0, 10.0, "Logit(R1)"},
      {kTransformArcSinSqrt, 0, 0, "ArcSin( Sqrt(R1) )"},
      {kTransformStdErr, 2.0, 0, "StdErr(R1)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Make(c.kind, c.first, c.second).FormatName("R1", 0), c.text) << c.text;

  // The code that returns to plain style after a subscript or superscript. Mode 1 inserts such
  // codes, where mode 0 writes "Log10" and "^0.5".
  const std::string plain = MakeRichCode(kRichAllStyles, true);
  EXPECT_EQ(Make(kTransformBase10Log, 0.0).FormatName("R1", 1),
            "Log" + MakeRichCode(kRichSubscript, true) + "10" + plain + "(R1)");
  EXPECT_EQ(Make(kTransformPower, 0.5, 0.0).FormatName("R1", 1),
            "(R1)" + MakeRichCode(kRichSuperscript, true) + "0.5" + plain);
}

// Mode 1 gives the bare response name and mode 0 the transformed one. The setter returns the
// previous mode, and the last call restores 1 for the tests that follow; the checks are not fatal,
// so it runs even after a failure.
TEST(OoTransformTest, ResponseScaleModeAndTransformedNames) {
  EXPECT_EQ(GetResponseScaleMode(), 1);
  const OoTransform t = Make(kTransformSquareRoot, 0.5);
  EXPECT_EQ(FormatTransformedName(t, "R1", 0), "R1");
  EXPECT_EQ(SetResponseScaleMode(0), 1);
  EXPECT_EQ(FormatTransformedName(t, "R1", 0), "Sqrt(R1 + 0.50)");
  EXPECT_EQ(SetResponseScaleMode(1), 0);
  EXPECT_EQ(GetResponseScaleMode(), 1);
}

// Blanks and letter case are ignored, so " t i" reads as TI. Unrecognised and empty text both give
// 0.
TEST(OoTransformTest, ParseIntervalKind) {
  EXPECT_EQ(ParseIntervalKind("C I"), 1);
  EXPECT_EQ(ParseIntervalKind("PI"), 2);
  EXPECT_EQ(ParseIntervalKind(" t i"), 3);
  EXPECT_EQ(ParseIntervalKind("LSD"), 0);
  EXPECT_EQ(ParseIntervalKind(""), 0);
}

}  // namespace
