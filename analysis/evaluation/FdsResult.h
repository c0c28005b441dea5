#pragma once
// FdsResult: the fraction of design space of one evaluation: the cumulative
// curves of the prediction variance (or standard error) and of the variance
// of the difference between two points over the design region, their
// extremes and means, the tolerance-interval multiplier and the G efficiency.
// The design evaluation keeps one per response.
#include "foundation/values/MissingValues.h"

#include <cstdint>
#include <vector>

struct FdsResult {
  // The space kind of a region cut by constraints or made of categoric levels only.
  static constexpr std::int32_t kGeneralSpace = 2;
  // Such a region's maximum comes from random points and its vertices: an
  // estimate; its average too unless integrated exactly (meanIntegrated).
  bool IsGeneralSpace() const { return spaceKind == kGeneralSpace; }

  // 0 box, 1 sphere, 2 general (constraints, or no factor other than categoric ones).
  std::int32_t spaceKind = 0;
  double radius = 0.0;
  double minValue = kMissingValue;
  double maxValue = 0.0;
  double minDifference = kMissingValue;
  double maxDifference = 0.0;
  std::int32_t pointCount = 0;
  std::vector<double> valueLevels;
  std::vector<double> valueFractions;
  double meanValue = 0.0;
  // The mean is the exact integral over the region, not the random points' average.
  bool meanIntegrated = false;
  double fdsToleranceAlpha = 0.0;
  double fdsTolerancePop = 0.0;
  std::vector<double> differenceLevels;
  std::vector<double> differenceFractions;
  double meanDifference = 0.0;
  // k / t of the tolerance interval; missing when it cannot be computed.
  double tiMultiplier = kMissingValue;
  double gEfficiency = 0.0;

  // A value curve exists: minValue set, maxValue not 0, both curve vectors filled.
  bool HasCurve() const {
    return !IsMissing(minValue) && maxValue != 0.0 && !valueLevels.empty() && !valueFractions.empty();
  }
};

// Back to the state of no computation: kinds, radius and counts 0, the minima
// missing, the maxima and means 0 (the mean not integrated), the value curve emptied. The difference
// curve, its mean and the multiplier are left as they are.
void ResetFds(FdsResult& record);
