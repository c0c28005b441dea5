#pragma once
// OoFitTotals: the totals of one fit, filled before the model is fitted and
// stored in its results: the response values used, their mean, the corrected
// total (sum of squares about the mean, n - 1 degrees of freedom) and the
// model row (corrected total less the residual).
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatArray.h"
#include "numerics/OoSumSquares.h"

struct OoFitTotals {
  OoFloatArray values;
  double mean = kMissingValue;
  OoSumSquares correctedTotal;
  OoSumSquares model;
};
