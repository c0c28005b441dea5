#pragma once
// The factor values of a design's runs as one matrix: one row per factor (or
// per contrast column of a categoric factor) and one column per run.
#include "numerics/OoMatrix.h"

#include <memory>
#include <vector>

class OoFactor;
class OoPreanalysis;

// factors: the factors in row order. rows: the runs to take (the used runs of
// an analysis, in run-table order, or in run order when sorted is set); null
// for every run of the first factor. With expandCategoric a factor gets one
// row per model column: none when it is held constant; a categoric factor
// one per contrast column, its runs' contrast values; a discrete or
// two-level factor one. Without it every factor gets one row, a two-level
// categoric factor its contrast values, every other factor its stored
// values (a categoric factor's level ids). A run whose level names no
// contrast row gives the missing value. No factors: the empty matrix.
// Throws std::out_of_range for a run that a factor does not have.
OoMatrix BuildFactorValueMatrix(const std::vector<std::shared_ptr<OoFactor>>& factors, const OoPreanalysis* rows,
                                bool sorted, bool expandCategoric);
