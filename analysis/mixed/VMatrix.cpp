/*
 * The sum is finished before anything is shifted or inverted, so the row limit and the translation
 * of allocation failures act on V before an inversion starts.
 */
#include "analysis/mixed/VMatrix.h"

#include "analysis/mixed/OoRandomTerm.h"

#include <atomic>
#include <new>

namespace {

std::atomic<std::uint64_t> g_rowLimit{0};

// Sum of varianceComponent x structure over the terms that count.
block_mat SumOfComponents(const OoRandomTermList& terms, bool withResidual) {
  try {
    block_mat sum;
    for (const auto& term : terms)
      if (withResidual || term->stratum != 0) sum = sum.Add(term->varianceComponent * term->structure);
    const std::uint64_t limit = g_rowLimit.load();
    // Thrown inside the try, so that a limit hit takes the same catch as a real allocation
    // failure: with a limit of 100, 100 rows pass and 101 fail.
    if (limit != 0 && sum.Rows() > limit) throw std::bad_alloc();
    return sum;
  } catch (const std::bad_alloc& failure) {
    throw vqx::v_matrix_bad_alloc(failure);
  }
}

}  // namespace

block_mat BuildVMatrix(const OoRandomTermList& terms, double x) {
  block_mat V = SumOfComponents(terms, false);
  // SumOfComponents has translated its own failures by now; the diagonal step needs its own
  // handler.
  try {
    V.AddToDiagonal(x);
  } catch (const std::bad_alloc& failure) {
    throw vqx::v_matrix_bad_alloc(failure);
  }
  return V;
}

block_mat BuildVMatrixChecked(const OoRandomTermList& terms, double x) { return BuildVMatrix(terms, x).Inverse(); }

block_mat BuildEstimatedVInverse(const OoRandomTermList& terms) { return SumOfComponents(terms, true).Inverse(); }

std::uint64_t SetVMatrixRowLimit(std::uint64_t rows) { return g_rowLimit.exchange(rows); }
