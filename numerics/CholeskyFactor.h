#pragma once
// Operations on the upper Cholesky factor R (R'R = X'X) that the exchange
// algorithms of optimal design keep for their information matrix, and small
// helpers on symmetric matrices held in Armadillo matrices.
//
// An update or downdate costs O(n^2) instead of the O(n^3) of a new
// factorisation. Only the upper triangle of R is read or written by them.

#include <armadillo>

// In place: R becomes the upper factor of R'R + x x' (plane rotations).
// R is n x n and x has n elements; other shapes: std::invalid_argument.
void CholeskyUpdate(arma::mat& R, const arma::vec& x);

// In place: R becomes the upper factor of R'R - x x' and true is returned;
// false (R unchanged) when the result would not be positive definite.
// R is n x n and x has n elements; other shapes: std::invalid_argument.
bool CholeskyDowndate(arma::mat& R, const arma::vec& x);

// log det(R'R) = 2 * sum of log |R(k, k)| over the columns of R; 0 for a
// matrix without columns. A zero diagonal element gives minus infinity.
double LogDetFromFactor(const arma::mat& R);

// True when one of the first count diagonal elements is (nearly) zero:
// a count of 0 means the column count; true when M has fewer than count
// rows; false when there is nothing to test; otherwise true exactly when
// one of those elements has an absolute value of at most 3e-12.
bool HasZeroDiagonal(const arma::mat& M, arma::uword count = 0);

// In place: the symmetric M (both triangles held) scaled to its correlation
// form, M(i, j) / sqrt(M(i, i) M(j, j)), both triangles written. Rows whose
// diagonal is not above 9e-24 stay as they are; a pair whose diagonal
// product is not positive gets 0.
void NormalizeToCorrelationFull(arma::mat& M);

// The diagonal of A x B without forming the product: element i is
// (row i of A) . (column i of B). B needs A.n_cols rows and at least
// A.n_rows columns; otherwise std::invalid_argument.
arma::vec DiagonalOfProduct(const arma::mat& A, const arma::mat& B);
