#pragma once
// The product A B of a matrix and a matrix of few columns, computed here
// instead of by the BLAS. The serial BLAS hands out the work buffers of every
// matrix-matrix product under one lock (foundation/runtime/BlasAllocatorLock.cpp),
// so pool workers that multiply small matrices thousands of times a second
// (the coordinate exchanges of the optimal search, a few candidates at a
// time) would spend most of their time queued there; a matrix-vector product
// needs no buffer from it.
//
// Column j of the result is the sum over k of A(:, k) B(k, j), k in order,
// so that the result does not depend on the thread or the machine's BLAS.

#include <armadillo>

#include <functional>

// The most columns of B that MultiplyNarrow computes itself.
inline constexpr arma::uword kNarrowProductColumns = 16;

// out = A B (out resized, its memory reused); A's columns must match B's
// rows (std::invalid_argument otherwise). With more than
// kNarrowProductColumns columns of B the BLAS computes it.
void MultiplyNarrow(const arma::mat& A, const arma::mat& B, arma::mat& out);

// The quadratic forms b_j' A b_j of the columns of B, and with g non-null
// g = A B (as MultiplyNarrow).
arma::rowvec QuadraticForms(const arma::mat& A, const arma::mat& B, arma::mat* g = nullptr);

// Beyond kFormBlockThreshold columns, the forms over the columns of a matrix
// (those of QuadraticForms without g, and the optimality criteria's over a
// candidate set) are made kFormBlockColumns columns at a time, so that no
// product the size of the matrix is held: each trial of a search over a
// large candidate set makes them at once. Each column's value is made as
// for the whole matrix.
inline constexpr arma::uword kFormBlockThreshold = 65536;
inline constexpr arma::uword kFormBlockColumns = 4096;

// f(first, block) for the columns of B: B itself (first 0) when it has at
// most kFormBlockThreshold columns, otherwise each run of kFormBlockColumns
// columns (the last shorter) in order, as a matrix over B's own memory.
void ForEachColumnBlock(const arma::mat& B, const std::function<void(arma::uword, const arma::mat&)>& f);
