#pragma once
// Covariance matrices of the mixed model y = X b + Z u + e in units the
// caller chooses, held block diagonal (one block per whole plot or group).
#include "numerics/block_mat.h"

#include <armadillo>

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

struct OoRandomTerm;

namespace vqx {

// The V matrix of a mixed model, or its inverse, could not be allocated.
class v_matrix_bad_alloc : public std::bad_alloc {
 public:
  explicit v_matrix_bad_alloc(const std::bad_alloc& cause) : std::bad_alloc(cause) {}
  const char* what() const noexcept override { return "V matrix allocation failed"; }
};

}  // namespace vqx

using OoRandomTermList = std::vector<std::shared_ptr<OoRandomTerm>>;

// V = sum of varianceComponent x structure over the random terms (stratum not
// 0), then x added to the diagonal. Callers that pass x = 1 hold variance
// ratios in the components. An allocation failure: vqx::v_matrix_bad_alloc.
block_mat BuildVMatrix(const OoRandomTermList& terms, double x);
// The inverse of BuildVMatrix(terms, x), block by block; a singular block:
// std::runtime_error "inv(): matrix appears to be singular".
block_mat BuildVMatrixChecked(const OoRandomTermList& terms, double x);
// The inverse of the sum of varianceComponent x structure over every term of
// the list, the residual term included (its identity carries sigma^2).
block_mat BuildEstimatedVInverse(const OoRandomTermList& terms);
// The largest number of runs a V matrix may have; larger ones fail as an
// allocation would (vqx::v_matrix_bad_alloc). 0, the default, sets no limit.
// Tests set it to reach the out-of-memory roads; returns the previous limit.
std::uint64_t SetVMatrixRowLimit(std::uint64_t rows);
