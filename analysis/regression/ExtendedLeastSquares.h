#pragma once
// Least squares in extended precision (long double, a 64-bit significand):
// for a refit whose model columns are so ill-conditioned that double
// precision keeps too few digits of the coefficients, the columns formed and
// the problem solved with some three more decimal digits.
#include <vector>

using ExtendedColumn = std::vector<long double>;

// The least-squares coefficients of y on the columns (each as long as y) by a
// Householder QR in long double; each pass after the first refines the
// coefficients and the residual together through the augmented system
// [I X; X' 0] [r; b] = [y; 0], its residuals formed in long double, which
// takes the error of a large residual out as well.
// Empty when there are no columns, more columns than rows, or a column the
// earlier ones leave no length (a zero diagonal of R).
std::vector<long double> SolveExtendedLeastSquares(const std::vector<ExtendedColumn>& columns, const ExtendedColumn& y,
                                                   int passes);
