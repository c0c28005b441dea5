#pragma once
// The LAPACK routines the matrix code calls, through their Fortran symbols, and
// the conversion of our 64-bit dimensions to the library's 32-bit integers.
//
// Include this only from .cpp files: other libraries (Armadillo) declare the same
// C symbols with their own parameter spellings.
//
// Character arguments carry the hidden length parameters that gfortran appends
// (one size_t per character argument, after all others).
#include <cblas.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" {
// Inversion
void dgetrf_(const int* m, const int* n, double* a, const int* lda, int* ipiv, int* info);
void dgetri_(const int* n, double* a, const int* lda, const int* ipiv, double* work, const int* lwork, int* info);
void dtrtri_(const char* uplo, const char* diag, const int* n, double* a, const int* lda, int* info,
             std::size_t uploLen, std::size_t diagLen);
void dsytrf_(const char* uplo, const int* n, double* a, const int* lda, int* ipiv, double* work, const int* lwork,
             int* info, std::size_t uploLen);
void dsytri_(const char* uplo, const int* n, double* a, const int* lda, const int* ipiv, double* work, int* info,
             std::size_t uploLen);
void dpotri_(const char* uplo, const int* n, double* a, const int* lda, int* info, std::size_t uploLen);
void dlauum_(const char* uplo, const int* n, double* a, const int* lda, int* info, std::size_t uploLen);

// Linear systems and condition
void dgesv_(const int* n, const int* nrhs, double* a, const int* lda, int* ipiv, double* b, const int* ldb, int* info);
void dsysv_(const char* uplo, const int* n, const int* nrhs, double* a, const int* lda, int* ipiv, double* b,
            const int* ldb, double* work, const int* lwork, int* info, std::size_t uploLen);
void dgetrs_(const char* trans, const int* n, const int* nrhs, const double* a, const int* lda, const int* ipiv,
             double* b, const int* ldb, int* info, std::size_t transLen);
void dsytrs_(const char* uplo, const int* n, const int* nrhs, const double* a, const int* lda, const int* ipiv,
             double* b, const int* ldb, int* info, std::size_t uploLen);
double dlange_(const char* norm, const int* m, const int* n, const double* a, const int* lda, double* work,
               std::size_t normLen);
double dlansy_(const char* norm, const char* uplo, const int* n, const double* a, const int* lda, double* work,
               std::size_t normLen, std::size_t uploLen);
void dgecon_(const char* norm, const int* n, const double* a, const int* lda, const double* anorm, double* rcond,
             double* work, int* iwork, int* info, std::size_t normLen);
void dsycon_(const char* uplo, const int* n, const double* a, const int* lda, const int* ipiv, const double* anorm,
             double* rcond, double* work, int* iwork, int* info, std::size_t uploLen);

// Least squares, rank, QR
void dgels_(const char* trans, const int* m, const int* n, const int* nrhs, double* a, const int* lda, double* b,
            const int* ldb, double* work, const int* lwork, int* info, std::size_t transLen);
void dgesdd_(const char* jobz, const int* m, const int* n, double* a, const int* lda, double* s, double* u,
             const int* ldu, double* vt, const int* ldvt, double* work, const int* lwork, int* iwork, int* info,
             std::size_t jobzLen);
void dgeqrf_(const int* m, const int* n, double* a, const int* lda, double* tau, double* work, const int* lwork,
             int* info);
void dorgqr_(const int* m, const int* n, const int* k, double* a, const int* lda, const double* tau, double* work,
             const int* lwork, int* info);

// Symmetric eigenvalues
void dsytrd_(const char* uplo, const int* n, double* a, const int* lda, double* d, double* e, double* tau, double* work,
             const int* lwork, int* info, std::size_t uploLen);
void dsterf_(const int* n, double* d, double* e, int* info);
}

namespace lapack {

// A dimension, count or work size as the library's 32-bit integer. Sizes beyond
// its range cannot be handed to the library at all.
inline int ToInt(std::uint64_t n) {
  if (n > static_cast<std::uint64_t>(INT_MAX))
    throw std::length_error("Matrix too large for the linear algebra library: " + std::to_string(n) +
                            " exceeds its integer range.");
  return static_cast<int>(n);
}

// Leading dimensions must be at least 1 even for empty blocks.
inline int LeadingDimension(std::uint64_t rows) { return rows == 0 ? 1 : ToInt(rows); }

}  // namespace lapack
