#pragma once
// OoLineSeries: what an XY graph reports for the point under the pointer:
// the response's transformation, an observed value (missing when there is
// none), the factor values at the point (one per factor of the design, in
// default units) and the values the graph shows there (one per response
// shown). The graph base answers an empty series; graphs that show curves,
// points or contours fill it.
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatArray.h"

#include <utility>

struct OoLineSeries {
  // No values, no observed value, no transformation.
  OoLineSeries() = default;
  // The shown values come first, then the factor values.
  OoLineSeries(OoFloatArray responses, OoFloatArray factors, double observedValue, const OoTransform& transformation)
      : transform(transformation),
        observed(observedValue),
        factorValues(std::move(factors)),
        responseValues(std::move(responses)) {}

  OoTransform transform;
  double observed = kMissingValue;
  OoFloatArray factorValues;
  OoFloatArray responseValues;
};
