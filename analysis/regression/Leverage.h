#pragma once
// Leverage of every run: the diagonal element of the hat matrix of a fit, how
// strongly a run's own response sets its fitted value. One value per run in
// run order; the missing value marks a leverage that was not computed. No
// error reaches the caller.
#include "foundation/values/OoFloatArray.h"

#include <armadillo>

class OoMatrix;
class block_mat;

// Least squares, from the inverse of the triangular factor R (p x p, upper
// triangular; a diagonal element of magnitude at most 3e-12 marks an aliased
// column, which contributes nothing) and the model matrix X (one OoMatrix
// column per model column, one row per run). h_i = |x_i' R^-1|^2 =
// x_i' (X'X)^-1 x_i without forming (X'X)^-1 or the hat matrix. All missing
// when X's column count is not R inverse's order. With showProgress the
// display "Calculating Leverage" advances once per run. A cancel request ends
// the work; the runs not reached stay missing. A leverage above
// 1 + sqrt(3e-12) is missing.
OoFloatArray BuildLeverageData(const arma::mat& rInverse, const OoMatrix& X, bool showProgress);

// Generalized least squares: h_i = (X C X' V^-1)(i, i), C the p x p covariance
// of the coefficients, X the n x p model matrix and V^-1 the block-diagonal
// n x n inverse covariance of the responses. Mismatched sizes leave every
// value missing; a failure of the products is logged at level 5 and does the
// same.
OoFloatArray BuildLeverageData(const arma::mat& covariance, const arma::mat& X, const block_mat& vInverse);
