#pragma once
// One row of the fit summary table: one model order of the sequence of
// models that the fit summary fits and compares. The fit summary fills the
// statistics; a new row has no values yet (missing, false, 0), sequential and
// residual (0, 0), an empty name and no part names.
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoStringArray.h"
#include "numerics/OoSumSquares.h"

#include <array>
#include <cstdint>
#include <string>

class OoFitSummaryRow {
 public:
  // Prediction sum of squares of the row's fit; missing when undefined (a case
  // with leverage 1) or when the order was not fitted.
  double press = kMissingValue;
  double rSquared = kMissingValue;
  double adjustedRSquared = kMissingValue;
  double predictedRSquared = kMissingValue;
  // The row's model has an aliased term.
  bool aliased = false;
  // What the row's order adds to the model below it.
  OoSumSquares sequential;
  // Residual of the row's model.
  OoSumSquares residual;
  // Model-order code of each part of the model; a model of one part uses the first.
  std::array<std::int32_t, 3> orderCodes{0, 0, 0};
  // Display name of the row's model order.
  std::string name;
  // Every leverage of the row's fit is a finite number.
  bool leveragesValid = false;
  // Order name of each part of a combined model; empty for other models.
  OoStringArray partNames;
};
