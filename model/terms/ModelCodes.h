#pragma once
// Model kinds and model order codes. Traits, mixture groups, build parameters
// and files hold both as plain int32; the enumerators compare with those ints
// and convert to them without a cast.
#include <cstdint>

// The model kind of a model family.
enum EModelKind : std::int32_t {
  kModelKindPolynomial = 1,
  kModelKindScheffe = 2,
  kModelKindFactorial = 3,
  kModelKindCox = 4,
  kModelKindSlack = 5,
};

// Model order codes. 0 to 6 are the full orders (the mean, linear, quadratic
// or two-factor interactions, cubic ... sixth; factorial lists go on to 13),
// and the degree of an order is its absolute value.
enum EModelOrder : std::int32_t {
  kOrderEmpty = -99,
  kOrderSpecialQuartic = -4,
  kOrderSpecialCubic = -3,
  // Two-factor interactions of a polynomial model, partial quadratic of a mixture.
  kOrderTwoFactorOrPartialQuadratic = -2,
  kOrderLinearSquared = -1,
  kOrderMean = 0,
  kOrderLinear = 1,
  kOrderQuadratic = 2,
  kOrderCubic = 3,
  kOrderQuartic = 4,
  // The highest order a standard model reaches.
  kOrderHighest = 6,
  kOrderModified = 99,
  kOrderDesignModel = 100,
};
