#pragma once
// Least squares in extended precision (long double, a 64-bit significand):
// for a refit whose model columns are so ill-conditioned that double
// precision keeps too few digits of the coefficients, the columns formed and
// the problem solved with some three more decimal digits.
#include <vector>

class OoMatrix;
class OoModelSpace;
class OoXRegressData;

using ExtendedColumn = std::vector<long double>;

// The least-squares coefficients of y on the columns (each as long as y) by a
// Householder QR in long double; each pass after the first refines the
// coefficients and the residual together through the augmented system
// [I X; X' 0] [r; b] = [y; 0], its residuals formed in long double, which
// takes the error of a large residual out as well.
// Empty when there are no columns, more columns than rows, or a column the
// earlier ones leave no length (a zero diagonal of R). With
// covarianceDiagonal, the diagonal of (X'X)^-1 from the same factor, one
// value per column: times the residual variance, the coefficients' variances.
std::vector<long double> SolveExtendedLeastSquares(const std::vector<ExtendedColumn>& columns, const ExtendedColumn& y,
                                                   int passes, std::vector<long double>* covarianceDiagonal = nullptr);

// The coefficients of a double-precision fit of data (its terms over the
// model matrix x, one OoMatrix column per source column, and its response)
// solved again in long double when the fit is ill-conditioned: its scaled R
// inverse has a diagonal element above 100. The one-monomial columns of
// numeric factors are formed in long double from the points x was built
// from (one OoMatrix column per factor, one row per run, in the stored
// coding, the factors in actual units), every other column is x's. One value
// per term column in term order, unscaled, the missing value at aliased
// columns; empty when the fit is well-conditioned or the solve fails. With
// residualSS, the residual sum of squares of the solution, in long double;
// with covarianceDiagonal, the diagonal of (X'X)^-1 of the unscaled columns
// from the long double factor, in the layout of the coefficients.
std::vector<double> SolveFitInExtendedPrecision(const OoXRegressData& data, const OoMatrix& x, const OoMatrix& points,
                                                const OoModelSpace& space, double* residualSS = nullptr,
                                                std::vector<double>* covarianceDiagonal = nullptr);
