#pragma once
// Contrast matrices of categoric factors: the standard contrasts of a nominal
// factor, the orthogonal polynomial contrasts of an ordinal factor, the
// pairwise level comparisons of the power calculations, and the check of a
// matrix that a user or a design file supplies.
//
// Layouts (see OoFactorInfo.h). "Levels by contrasts" is the layout a factor
// keeps: the OoMatrix has one column per level and one row per contrast, so
// Get(level, contrast). "Contrasts by levels" is its transpose: one OoMatrix
// column per contrast, one row per level, Get(contrast, level).
#include "numerics/OoMatrix.h"
#include "foundation/values/OoFloatArray.h"

#include <memory>
#include <string>

// The standard contrasts of n levels, levels by contrasts (contrasts by levels
// when transposed):
//   n <= 0  empty;  n = 1  [1];  n = 2  -1 for level 0, +1 for level 1;
//   n >= 3  level i < n - 1 has 1 in contrast i, level n - 1 has -1 in every one.
OoMatrix MakeContrasts(int n, bool transposed = false);

// Orthogonal polynomial contrasts of an ordinal factor whose levels sit at the
// positions (one per level): polynomials 1 .. n - 1, each scaled to small
// integers where a multiplier up to 101 makes every entry whole. Empty for
// fewer than two positions. Equally spaced positions give the classical
// coefficients (-1, 0, 1), (1, -2, 1) for three levels.
OoMatrix MakePolynomialContrasts(const OoFloatArray& positions, bool transposed = false);

// Contrasts by levels: one contrast per pair of levels (i, j), i < j, that the
// standard contrasts do not already compare, with 1 at i and -1 at j, in
// order of i, then j. Empty for n < 3 (the standard pairs (i, n - 1) are left
// out: n = 3 gives (1, -1, 0), n = 4 the pairs (0,1), (0,2), (1,2)).
OoMatrix MakePairwiseContrasts(int n);

// Checks a contrasts-by-levels matrix for a factor of the subtype. message is
// emptied first and receives the reason of a rejection:
//   "Contrast matrix is empty."                  (also for a null pointer)
//   "One or more missing values detected."
//   nominal (subtype < 1):
//   "The sum of the column sums must be 0."
//   "The contrasts do not span the factor space." (with the row of ones added,
//                                                  the matrix is not of full rank)
//   ordinal (subtype >= 1):
//   "The columns must sum to 0."                  (some contrast does not sum to 0)
//   "The columns are not orthogonal."
// Tolerances are absolute, sqrt(3e-12). Throws nothing.
bool CheckContrastMatrix(const std::shared_ptr<OoMatrix>& matrix, int subtype, std::string& message);
