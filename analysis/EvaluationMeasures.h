#pragma once
// Measures with which the design evaluation condenses a model matrix into
// single numbers and tables.
#include <cstddef>

class IRealArray;

// Pearson correlation of x and y over the positions where neither value is
// missing: 0 when the two lengths differ; missing when the centred sum of
// squares of either is below 3e-12.
double PairwiseCorrelation(const double* x, std::size_t xLength, const double* y, std::size_t yLength);
// PairwiseCorrelation with the lengths of the two arrays.
double ArrayCorrelation(const IRealArray& x, const IRealArray& y);
