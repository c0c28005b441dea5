#include "analysis/regression/Leverage.h"

#include "foundation/io/LogFile.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/runtime/RunWithProgress.h"
#include "numerics/DoublePair.h"
#include "numerics/OoMatrix.h"
#include "numerics/block_mat.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

namespace {

// A diagonal element of R inverse at most this large marks an aliased column.
constexpr double kAliasedDiagonal = 3e-12;

// Where a leverage stops being a leverage: above 1 + sqrt(3e-12).
const double kLeverageLimit = 1.0 + std::sqrt(3e-12);

constexpr int kLeverageLogLevel = 5;

// The model columns whose diagonal element of R inverse is not negligible.
std::vector<arma::uword> EstimableColumns(const arma::mat& rInverse) {
  std::vector<arma::uword> columns;
  for (arma::uword j = 0; j < rInverse.n_cols; ++j)
    if (std::fabs(rInverse(j, j)) > kAliasedDiagonal) columns.push_back(j);
  return columns;
}

// The upper triangle of R inverse over the estimable columns, packed column
// by column: column b holds its b + 1 elements of rows columns[0..b].
std::vector<double> PackedTriangle(const arma::mat& rInverse, const std::vector<arma::uword>& columns) {
  std::vector<double> packed;
  packed.reserve(columns.size() * (columns.size() + 1) / 2);
  for (std::size_t b = 0; b < columns.size(); ++b) {
    const double* column = rInverse.colptr(columns[b]);
    for (std::size_t a = 0; a <= b; ++a) packed.push_back(column[columns[a]]);
  }
  return packed;
}

// |x' R^-1|^2 over the estimable columns, R inverse taken as upper
// triangular (packed by PackedTriangle, x gathered over the same columns).
double SquaredLength(const std::vector<double>& packed, const std::vector<double>& x) {
  double h = 0.0;
  const double* column = packed.data();
  for (std::size_t b = 0; b < x.size(); ++b) {
    double s = 0.0;
    for (std::size_t a = 0; a <= b; ++a) s += column[a] * x[a];
    column += b + 1;
    h += s * s;
  }
  return h;
}

// SquaredLength of kRowPairs pairs of rows at once, x holding their elements
// row pair by row pair (x[a * kRowPairs + k] the element a of pair k, row one
// of the pair in the even lane): each lane makes the products and sums of one
// row in the order SquaredLength makes them, so every value is the same as
// one row at a time. Twelve pairs keep the additions of independent rows in
// flight where one pair waits on each sum, and stay in the vector registers.
constexpr std::size_t kRowPairs = 12;

void SquaredLengths(const std::vector<double>& packed, const std::vector<DoublePair>& x, std::size_t width,
                    DoublePair (&h)[kRowPairs]) {
  for (DoublePair& lane : h) lane = DoublePair{0.0, 0.0};
  const double* column = packed.data();
  for (std::size_t b = 0; b < width; ++b) {
    DoublePair s[kRowPairs] = {};
    for (std::size_t a = 0; a <= b; ++a) {
      const DoublePair c = {column[a], column[a]};
      for (std::size_t k = 0; k < kRowPairs; ++k) s[k] += c * x[a * kRowPairs + k];
    }
    column += b + 1;
    for (std::size_t k = 0; k < kRowPairs; ++k) h[k] += s[k] * s[k];
  }
}

// SquaredLengths four rows (two pairs) to a vector on a processor with AVX:
// each lane makes its row's products and sums in the same order.
__attribute__((target("avx"))) void SquaredLengthsFourWide(const std::vector<double>& packed,
                                                           const std::vector<DoublePair>& x, std::size_t width,
                                                           DoublePair (&h)[kRowPairs]) {
  typedef double Quad __attribute__((vector_size(32)));
  constexpr std::size_t kQuads = kRowPairs / 2;
  const double* rows = reinterpret_cast<const double*>(x.data());
  Quad sums[kQuads] = {};
  const double* column = packed.data();
  for (std::size_t b = 0; b < width; ++b) {
    Quad s[kQuads] = {};
    for (std::size_t a = 0; a <= b; ++a) {
      const Quad c = {column[a], column[a], column[a], column[a]};
      const double* row = rows + a * 2 * kRowPairs;
#pragma GCC unroll 6
      for (std::size_t q = 0; q < kQuads; ++q) {
        Quad v;
        std::memcpy(&v, row + 4 * q, sizeof v);
        s[q] += c * v;
      }
    }
    column += b + 1;
#pragma GCC unroll 6
    for (std::size_t q = 0; q < kQuads; ++q) sums[q] += s[q] * s[q];
  }
  std::memcpy(h, sums, sizeof sums);
}

// The leverages of whole blocks of 2 kRowPairs rows from row 0 on, each
// row's cancel check where a row at a time makes it; next becomes the first
// row not filled. False when cancelled.
bool FillRowBlocks(const std::vector<double>& packed, const OoMatrix& X, const std::vector<arma::uword>& columns,
                   OoTaskProgressUI* progress, OoFloatArray& leverage, std::uint64_t& next) {
  constexpr std::uint64_t kBlock = 2 * kRowPairs;
  const std::uint64_t n = X.GetRowCount();
  std::vector<DoublePair> pairs(columns.size() * kRowPairs);
  for (std::uint64_t i = 0; i + kBlock <= n; i += kBlock) {
    next = i;
    if (IsCancelRequested()) return false;
    for (std::size_t a = 0; a < columns.size(); ++a)
      for (std::size_t k = 0; k < kRowPairs; ++k)
        pairs[a * kRowPairs + k] = DoublePair{X.Get(columns[a], i + 2 * k), X.Get(columns[a], i + 2 * k + 1)};
    DoublePair h[kRowPairs];
    if (HasFourDoubleVectors()) {
      SquaredLengthsFourWide(packed, pairs, columns.size(), h);
    } else {
      SquaredLengths(packed, pairs, columns.size(), h);
    }
    for (std::uint64_t r = 0; r < kBlock; ++r) {
      if (r > 0 && IsCancelRequested()) {
        next = i + r;
        return false;
      }
      leverage[i + r] = h[r / 2][r % 2];
      if (progress != nullptr) progress->SetValue(static_cast<double>(i + r + 1));
    }
    next = i + kBlock;
  }
  return true;
}

void DropImpossibleValues(OoFloatArray& leverage) {
  for (double& h : leverage)
    if (!IsMissing(h) && h > kLeverageLimit) h = kMissingValue;
}

}  // namespace

OoFloatArray BuildLeverageData(const arma::mat& rInverse, const OoMatrix& X, bool showProgress) {
  const std::uint64_t n = X.GetRowCount();
  const std::uint64_t p = X.GetColumnCount();
  OoFloatArray leverage(n, kMissingValue);
  if (p != rInverse.n_cols || rInverse.n_rows != rInverse.n_cols) return leverage;

  const std::vector<arma::uword> columns = EstimableColumns(rInverse);
  std::unique_ptr<OoTaskProgressUI> progress;
  if (showProgress) {
    progress = std::make_unique<OoTaskProgressUI>(0.0, static_cast<double>(n), false);
    progress->SetText("Calculating Leverage");
  }
  const std::vector<double> packed = PackedTriangle(rInverse, columns);
  std::uint64_t i = 0;
  if (!FillRowBlocks(packed, X, columns, progress.get(), leverage, i)) {
    DropImpossibleValues(leverage);
    return leverage;
  }
  std::vector<double> x(columns.size());
  for (; i < n; ++i) {
    if (IsCancelRequested()) break;
    for (std::size_t a = 0; a < columns.size(); ++a) x[a] = X.Get(columns[a], i);
    leverage[i] = SquaredLength(packed, x);
    if (progress) progress->SetValue(static_cast<double>(i + 1));
  }
  DropImpossibleValues(leverage);
  return leverage;
}

OoFloatArray BuildLeverageData(const arma::mat& covariance, const arma::mat& X, const block_mat& vInverse) {
  const std::uint64_t n = X.n_rows;
  OoFloatArray leverage(n, kMissingValue);
  if (X.n_cols != covariance.n_cols || n != vInverse.Rows() || n != vInverse.Columns()) return leverage;
  try {
    const arma::mat H = vInverse.DenseTimes(X * covariance * X.t());
    for (std::uint64_t i = 0; i < n; ++i) leverage[i] = H(i, i);
  } catch (const std::exception& e) {
    WriteLog(e.what(), kLeverageLogLevel);
    for (double& h : leverage) h = kMissingValue;
  }
  return leverage;
}
