#pragma once
// Measures with which the design evaluation condenses a model matrix into
// single numbers and tables, the ordering of word lists for defining
// relations and alias lists, and the interval of a variance component.
//
// Several measures take an exclusion range [first, last) of diagonal
// positions with a count and a flag: the positions in the range are skipped
// when count is not 0 and keepAll is clear. The evaluation computes such a
// measure twice, without the block columns (flag clear) and with them.
#include "foundation/values/OoZRArray.h"

#include <armadillo>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class IRealArray;
class OoMatrix;
class OoModelSpace;
class OoUserModel;
struct OoRandomTerm;

// A word: factor indices, a sign carried by the values; a word list.
using OoWord = OoSortableArray<int>;
using OoWordList = OoZRArray<OoWord>;

// The product of the squares of the diagonal elements of matrix (positions
// below its column count, the exclusion range skipped) as mantissa *
// 10^exponent with the mantissa in [1, 10). A zero element gives mantissa 0
// (the exponent stops where it was); a non-finite element gives the missing
// mantissa.
void DiagonalSquareProduct(double& mantissa, std::int32_t& exponent, const arma::mat& matrix, int count, int first,
                           int last, bool keepAll);

// (runs - e) times the (parameters + 1)-th root of mantissa * 10^exponent,
// e = 0 with keepAll, else excluded. Missing for a zero or missing mantissa;
// the smallest normal double when the result would underflow, missing when it
// would overflow.
double ScaledDeterminantMeasure(int runs, int parameters, int excluded, double mantissa, std::int32_t exponent,
                                bool keepAll);

// Sum of the diagonal elements over the same positions; 0 for an empty matrix.
double DiagonalSum(const arma::mat& matrix, int count, int first, int last, bool keepAll);

// trace(M A) with M the moment matrix of the model over the design space
// (count + 1 blocks, blockMoments, the coding kind as region mode, the default
// number of samples). The rows and columns of M whose bit is set in excluded
// are left out and A is indexed by the remaining ones, renumbered densely.
// sampled, when given, tells whether some moment came from random points (the
// result is then an estimate).
double AveragePredictionVariance(const OoModelSpace& space, const OoUserModel& model, const arma::mat& A,
                                 const std::vector<bool>& excluded, int count, bool blockMoments, int codingKind,
                                 bool* sampled = nullptr);

// The correlations of the columns of the model matrix, lower triangle only
// (kind lower): a constant column has a missing diagonal and a missing column
// below it; correlations of 3e-12 or less in absolute value are 0.
void ColumnCorrelationMatrix(const arma::mat& modelMatrix, OoMatrix& out);

// Pearson correlation of x and y over the positions where neither value is
// missing: 0 when the two lengths differ; missing when the centred sum of
// squares of either is below 3e-12.
double PairwiseCorrelation(const double* x, std::size_t xLength, const double* y, std::size_t yLength);
// PairwiseCorrelation with the lengths of the two arrays.
double ArrayCorrelation(const IRealArray& x, const IRealArray& y);

// Shorter words first (stable); within one length, by absolute values at the
// first position where they differ; words of equal absolute values keep their
// order.
void SortWords(OoWordList& words);

// Position j of [first, last) receives the word that stood at position
// order[j]; nothing when the range is empty or its length differs from the
// order's.
void ReorderWords(OoWordList::iterator first, OoWordList::iterator last, const std::vector<int>& order);

// The normal-theory interval estimate -/+ z * error of a variance component,
// z = InverseNormal(1 - alpha / 2); both ends missing when the standard error
// (or z times it) is missing.
std::pair<double, double> VarianceComponentInterval(const OoRandomTerm& component, double alpha);
