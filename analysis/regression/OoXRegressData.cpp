/*
 * Keeps a list of regression terms in step with the columns of a model matrix and derives the
 * per-term results of a fit from R^-1 and the scaled coefficients. Terms are built first and
 * columns then scaled to unit norm; a negligible or excluded column is dropped from X and marked
 * aliased in one go, because the positions held in the terms index both X and rInverse. Effects
 * and t values read the standard errors, so those come first. Standard errors, effects and
 * p-values are filled only where still missing, so a second call does not replace them.
 */
#include "analysis/regression/OoXRegressData.h"

#include "factors/factor/ContrastMatrices.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactorInfo.h"
#include "factors/response/OoPreanalysis.h"
#include "foundation/io/LogFile.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoTerm.h"
#include "numerics/CholeskyFactor.h"
#include "numerics/DistributionFunctions.h"
#include "numerics/DoublePair.h"
#include "numerics/FitStatistics.h"
#include "numerics/OoFTest.h"
#include "numerics/OoMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <unordered_map>

namespace {

// Norms, scales and standard errors at or below this count as zero.
constexpr double kNegligible = 3e-12;

// Level of the log lines written while VIFs are computed.
constexpr int kVifLogLevel = 5;

bool HasAliasedColumn(const OoRegressionTerm& term) { return term.IsAliased(-1); }

std::shared_ptr<OoRegressionTerm> MakeTerm(const OoModelTerm& modelTerm, std::int64_t first, int count) {
  return std::make_shared<OoRegressionTerm>(modelTerm, first, count);
}

// A key that terms equal under OoModelTerm::operator== share: it reads only
// what equality compares (the monomial count, the degree and the factors
// with a non-zero exponent, a missing exponent being zero). Unequal terms may
// share it too.
std::uint64_t EqualityKey(const OoModelTerm& term) {
  // One bit per factor, so factors 0 and 2 give 5. Factors 64 apart fall on the same bit, which
  // costs a comparison but no wrong match, since MatchingTerms checks equality.
  std::uint64_t factors = 0;
  for (const OoTerm& monomial : term.GetMonomials())
    monomial.ForEachNonZeroExponent([&factors](std::size_t i, short) { factors |= std::uint64_t{1} << (i % 64); });
  constexpr int kCountShift = 56;
  constexpr int kDegreeShift = 40;
  // The cast to unsigned short keeps a negative degree from spreading ones over the bits of the
  // monomial count.
  return factors ^ (static_cast<std::uint64_t>(term.GetMonomialCount()) << kCountShift) ^
         (static_cast<std::uint64_t>(static_cast<unsigned short>(term.GetDegree())) << kDegreeShift);
}

// The terms' positions in the list by their equality keys, and the positions
// of the curvature terms (which stand with the intercept), each in list order.
struct TermPositions {
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> byKey;
  std::vector<std::size_t> curvatures;
};

// Positions are pushed in ascending order, which MatchingTerms relies on. They index the list as
// it is now, so the result is void once the list is reordered.
TermPositions IndexTerms(const OoRegressionTermList& terms) {
  TermPositions positions;
  positions.byKey.reserve(terms.size());
  for (std::size_t i = 0; i < terms.size(); ++i) {
    positions.byKey[EqualityKey(terms[i]->term)].push_back(i);
    if (terms[i]->term.GetKind() == kTermCurvature) positions.curvatures.push_back(i);
  }
  return positions;
}

// The positions, in list order, of the terms equal to `wanted` and, when it
// is the intercept, of the curvature terms as well.
std::vector<std::size_t> MatchingTerms(const OoRegressionTermList& terms, const TermPositions& positions,
                                       const OoModelTerm& wanted) {
  std::vector<std::size_t> matches;
  // The key only narrows the search; terms that share it are still compared in full.
  if (const auto found = positions.byKey.find(EqualityKey(wanted)); found != positions.byKey.end())
    for (const std::size_t i : found->second)
      if (terms[i]->term == wanted) matches.push_back(i);
  if (wanted.GetKind() != kTermIntercept || positions.curvatures.empty()) return matches;
  std::vector<std::size_t> merged;
  // set_union needs both inputs ascending, which IndexTerms provides. Matches 0 with curvatures 3
  // and 4 give 0, 3, 4.
  std::set_union(matches.begin(), matches.end(), positions.curvatures.begin(), positions.curvatures.end(),
                 std::back_inserter(merged));
  return merged;
}

// The model matrix and C = R^-1 R^-T of an influence matrix, p columns of each.
struct InfluenceColumns {
  // References only, so both matrices have to outlive this struct.
  const arma::mat& A;
  const arma::mat& C;
  arma::uword p;
};

// Runs of the influence matrix taken together, as pairs in vector registers.
constexpr std::size_t kInfluencePairs = 8;
constexpr arma::uword kInfluenceTileRuns = 2 * kInfluencePairs;

// The sums over j of C(j, k) A(r, j) for a whole tile of runs, its rows of A
// packed column by column (tileRows[j * kInfluenceTileRuns + r]), every
// C(j, k) finite: each lane adds its run's products in the order
// of j as a run alone does, and a finite C(j, k) times a zero adds a zero,
// which leaves the sum as it is (no sum is -0).
void TileInfluenceSums(const InfluenceColumns& in, arma::uword k, const double* tileRows, double* sums) {
  DoublePair tile[kInfluencePairs] = {};
  const double* c = in.C.colptr(k);
  for (arma::uword j = 0; j < in.p; ++j) {
    const DoublePair scale = {c[j], c[j]};
    const double* a = tileRows + j * kInfluenceTileRuns;
    // Unrolled, so that the tile's sums stay in registers.
#pragma GCC unroll 8
    for (std::size_t m = 0; m < kInfluencePairs; ++m) tile[m] += LoadPair(a + 2 * m) * scale;
  }
  // The eight pairs fill 16 doubles, for which sums must have room.
  std::memcpy(sums, tile, sizeof tile);
}

// TileInfluenceSums four runs to a vector on a processor with AVX: each lane
// adds its run's products in the same order.
__attribute__((target("avx"))) void TileInfluenceSumsFourWide(const InfluenceColumns& in, arma::uword k,
                                                              const double* tileRows, double* sums) {
  // Call this only after the processor check made in ComputeInfluenceMatrix: without AVX these
  // instructions fault.
  typedef double Quad __attribute__((vector_size(32)));
  constexpr std::size_t kQuads = kInfluencePairs / 2;
  Quad tile[kQuads] = {};
  const double* c = in.C.colptr(k);
  for (arma::uword j = 0; j < in.p; ++j) {
    const Quad scale = {c[j], c[j], c[j], c[j]};
    const double* a = tileRows + j * kInfluenceTileRuns;
#pragma GCC unroll 4
    for (std::size_t q = 0; q < kQuads; ++q) {
      Quad v;
      // memcpy makes no demand on alignment; tileRows is an ordinary vector and need not lie on a
      // 32-byte boundary.
      std::memcpy(&v, a + 4 * q, sizeof v);
      tile[q] += v * scale;
    }
  }
  std::memcpy(sums, tile, sizeof tile);
}

// The same sums run by run, for a short tile or a C(j, k) that is not
// finite (whose product with a zero element of A is skipped).
void RunInfluenceSums(const InfluenceColumns& in, arma::uword k, arma::uword first, arma::uword runs, double* sums) {
  const double* c = in.C.colptr(k);
  for (arma::uword r = 0; r < runs; ++r) {
    double sum = 0.0;
    for (arma::uword j = 0; j < in.p; ++j) {
      const double a = in.A(first + r, j);
      // An infinite or NaN C(j, k) times zero is NaN and would spoil the whole sum, so that
      // product is left out.
      if (std::isfinite(c[j]) || a != 0.0) sum += a * c[j];
    }
    sums[r] = sum;
  }
}

}  // namespace

// ---------------------------------------------------------------- construction

OoXRegressData::OoXRegressData(const OoFloatArray* y) {
  if (y != nullptr) response = *y;
}

// The terms are held by shared pointers, so they go through CopyTermList: with a plain copy of the
// list, a fit on the copy would change the results of the original.
OoXRegressData::OoXRegressData(const OoXRegressData& other)
    : model(other.model),
      terms(CopyTermList(other.terms)),
      X(other.X),
      response(other.response),
      rInverse(other.rInverse),
      normalizedCount(other.normalizedCount),
      residuals(other.residuals),
      leverage(other.leverage),
      residual(other.residual) {}

OoRegressionTermList OoXRegressData::CopyTermList(const OoRegressionTermList& list) {
  OoRegressionTermList copy;
  copy.reserve(list.size());
  // The new term's alias links still point at terms of the original list, not at their copies, and
  // expire with them.
  for (const auto& term : list) copy.push_back(std::make_shared<OoRegressionTerm>(*term));
  return copy;
}

// ---------------------------------------------------------------- building the model

void OoXRegressData::BuildTerms(const OoUserModel& add, const OoMatrix& columns, OoModelSpace& space, int flags,
                                int curvatureCount, int blockCount) {
  // Comes before the terms are made, so that GetPosition below can find where each new source
  // column stands.
  X.AppendColumns(columns);

  int t0 = model.GetTermCount();
  model.AddTermsFrom(add);
  if (model.GetTermCount() == t0) return;

  const OoIndex starts = space.GetTermColumnStarts(model, flags, blockCount, curvatureCount);
  OoModelMatrixShape shape;
  space.GetModelMatrixShape(shape, model, flags, blockCount, curvatureCount, -1);
  const bool hasCurvature = shape.firstGroupColumn >= 0 && curvatureCount > 0;

  // Intercept, blocks and leading curvature columns come from the matrix shape, and only when the
  // model had no terms before; a later call does not add them again.
  if (t0 == 0) {
    if (shape.interceptColumn >= 0) {
      auto intercept = MakeTerm(OoModelTerm::OfKind(kTermIntercept), shape.interceptColumn, 1);
      // Stratum 1 makes ComputeStratumResidualDf take the intercept's degree of freedom from the
      // groups and not from the runs.
      intercept->stratum = 1;
      terms.push_back(intercept);
      // The intercept just made stands for term 0 of the model, so the loop below has to start
      // after it.
      t0 = 1;
    }
    if (shape.blockColumnCount > 0) {
      terms.push_back(MakeTerm(OoModelTerm::OfKind(kTermBlock), shape.firstBlockColumn, shape.blockColumnCount));
    }
    if ((flags & kModelColumnsGroupsBefore) && hasCurvature) {
      terms.push_back(MakeTerm(OoModelTerm::OfKind(kTermCurvature), shape.firstGroupColumn, curvatureCount));
    }
  }

  const bool hasIntercept = shape.interceptColumn >= 0;
  const int mixtures = space.CountMixtureComponents(true);
  for (int f = t0; f < model.GetTermCount(); ++f) {
    const OoModelTerm& modelTerm = model.GetTerm(f);
    const int s = starts[static_cast<std::size_t>(f)];
    const int c = space.GetTermColumnCount(modelTerm);
    const auto source = static_cast<std::uint64_t>(s);
    // Where X does not hold the column, as when BuildForEffects passes no columns, the source
    // column itself serves as the position.
    const std::int64_t e = source < X.GetSourceColumnCount() ? X.GetPosition(source) : s;
    auto term = MakeTerm(modelTerm, e, c);
    // The constructor has set firstColumn from the position, which lags behind the source column
    // once a column has been dropped: with source column 2 gone, source column 5 stands at
    // position 4.
    term->firstColumn = source;
    if (modelTerm.IsMainEffect()) {
      const int factor = modelTerm.GetLastFactor();
      if (mixtures > 0 && !hasIntercept && IsMixtureType(space.GetFactorKind(factor, false))) {
        // ComputeComponentEffectStdErrors picks its components by this flag, and
        // ComputeStratumResidualDf leaves flagged terms out of its counts.
        term->linearMixture = true;
      }
      if (factor < space.GetFactorCount(true)) {
        term->names.clear();
        term->names.push_back(space.GetFactor(factor).name);
      }
    }
    terms.push_back(term);
  }

  if ((flags & kModelColumnsGroupsAfter) && hasCurvature) {
    terms.push_back(MakeTerm(OoModelTerm::OfKind(kTermCurvature), shape.firstGroupColumn, curvatureCount));
  }

  OoZRArray<int> counts;
  for (int i = 0; i < space.GetFactorCount(true); ++i) counts.push_back(space.GetFactor(i).GetDegreesOfFreedom(false));
  TermColumnCounts() = std::move(counts);
}

void OoXRegressData::BuildForEffects(const OoUserModel& forModel, OoModelSpace& space, int flags, int curvatureCount,
                                     int blockCount) {
  // The empty matrix adds no columns to X. The terms only describe a list of effects, and the
  // numbers they get here are replaced below.
  BuildTerms(model.TermsNotIn(forModel), OoMatrix(), space, flags, curvatureCount, blockCount);

  OoRegressionTermList ordered;
  std::shared_ptr<OoRegressionTerm> curvature;
  std::uint64_t column = 0;
  std::int64_t estimable = 0;
  // The terms in the order of forModel's terms, found by their keys: models
  // of effects lists hold thousands of terms.
  const TermPositions positions = IndexTerms(terms);
  for (int f = 0; f < forModel.GetTermCount(); ++f) {
    for (const std::size_t i : MatchingTerms(terms, positions, forModel.GetTerm(f))) {
      const auto& term = terms[i];
      const bool isCurvature = term->term.GetKind() == kTermCurvature;
      // Running numbers over the matched terms: terms of one, two and one columns start at 0, 1
      // and 3. An aliased column takes up a source number but no estimable one.
      term->firstColumn = column;
      term->firstEstimable = estimable;
      column += static_cast<std::uint64_t>(term->GetColumnCount(true));
      estimable += term->GetColumnCount(false);
      if (isCurvature) {
        curvature = term;
      } else {
        ordered.push_back(term);
      }
    }
  }
  // Curvature keeps the numbers it got beside the intercept and only moves to the end of the list.
  // A term that matched nothing in forModel is not carried over.
  if (curvature) ordered.push_back(curvature);
  terms = std::move(ordered);
}

void OoXRegressData::AppendBlockTerm(const OoMatrix& blockColumns) {
  // Read before the append, since the first new column takes the position just after the present
  // ones.
  const auto p = static_cast<std::int64_t>(X.GetPositionCount());
  X.AppendColumns(blockColumns);
  auto block = MakeTerm(OoModelTerm::OfKind(kTermBlock), p, static_cast<int>(blockColumns.GetColumnCount()));
  terms.push_back(block);
}

void OoXRegressData::ClearModel() {
  model.Clear();
  X.Clear();
  rInverse.reset();
  // Has to go back to 0 with X; otherwise NormalizeColumns would take the first columns of the
  // next model as already scaled.
  normalizedCount = 0;
  residuals.clear();
  residual = OoSumSquares(0.0, 0);
  terms.clear();
}

// ---------------------------------------------------------------- column edits

void MarkColumnAliased(const OoRegressionTermList& list, OoRegressionTerm& term, int i) {
  // Read before MarkAliased, after which the column has no position any more.
  const std::int64_t b = term.GetEstimableColumn(i);
  term.MarkAliased(i);
  // The column was aliased already, so no position moves.
  if (b == -1) return;
  for (const auto& other : list) {
    // Terms that start behind the removed position move up by one: with b = 2, a term starting at
    // 4 now starts at 3. The term itself starts at or before b and is not shifted. Taking the
    // column out of X is left to the caller.
    if (other->firstEstimable != -1 && other->firstEstimable > b) --other->firstEstimable;
  }
}

void OoXRegressData::NormalizeColumns() {
  // Every selected column is scaled already, so nothing is scaled twice.
  if (X.GetPositionCount() == normalizedCount) return;
  // Runs from the last column to the first, so that a dropped column shifts only positions already
  // dealt with.
  for (auto it = terms.rbegin(); it != terms.rend(); ++it) {
    OoRegressionTerm& term = **it;
    for (int i = term.GetColumnCount(true) - 1; i >= 0; --i) {
      if (term.IsAliased(i)) continue;
      const std::int64_t k = term.GetEstimableColumn(i);
      if (k < 0 || static_cast<std::uint64_t>(k) < normalizedCount ||
          static_cast<std::uint64_t>(k) >= X.GetPositionCount()) {
        continue;
      }
      const auto position = static_cast<std::uint64_t>(k);
      auto v = X.GetColumn(position);
      const double x = v.n_elem == 0 ? 0.0 : arma::norm(v, 2);
      // A column (3, 4) has norm 5, becomes (0.6, 0.8) and keeps 5 as its scale. A column of
      // negligible norm cannot be divided by it, so it leaves X and is marked aliased.
      if (x > kNegligible) {
        v /= x;
      } else {
        X.DropColumn(position, true);
        MarkColumnAliased(terms, term, i);
      }
      term.scales[static_cast<std::size_t>(i)] = x;
    }
  }
  normalizedCount = X.GetPositionCount();
}

void OoXRegressData::DropXColumn(std::uint64_t k) {
  X.DropColumn(k, true);
  // A count of 0 means that nothing has been scaled yet and has to stay 0; otherwise the count
  // follows the number of columns left.
  if (normalizedCount != 0) normalizedCount = X.GetPositionCount();
}

void OoXRegressData::DropExcludedColumns() {
  for (auto it = terms.rbegin(); it != terms.rend(); ++it) {
    OoRegressionTerm& term = **it;
    // A term is kept only when whole: one aliased column takes its other columns out as well, even
    // if the term is forced.
    if (!HasAliasedColumn(term) && (term.included || term.forced)) continue;
    for (int i = term.GetColumnCount(true) - 1; i >= 0; --i) {
      const std::int64_t k = term.GetEstimableColumn(i);
      if (k < 0) continue;
      // k is taken while X and the terms still agree, then both are changed. Leaving out either
      // step would make later terms point at the wrong column.
      DropXColumn(static_cast<std::uint64_t>(k));
      MarkColumnAliased(terms, term, i);
    }
  }
}

// Without inModel every term free of aliased columns is included. With it, only polynomial terms
// have to be in that model; intercept, block and curvature terms stay. DropExcludedColumns goes by
// this flag.
void OoXRegressData::UpdateIncluded(const OoUserModel* inModel) {
  for (const auto& term : terms) {
    term->included = !HasAliasedColumn(*term) &&
                     (inModel == nullptr || term->term.GetKind() != kTermPolynomial || inModel->Contains(term->term));
  }
}

// ---------------------------------------------------------------- results

void OoXRegressData::ComputeStandardErrors(double sigma, const std::vector<double>* covarianceDiagonal) {
  if (IsMissing(sigma)) {
    const OoFloatRange range(response);
    const double r = range.high - range.low;
    // A residual at rounding level gives no usable sigma, and the errors then stay missing. For a
    // response range of 10 the first bound is 1e-5 * 100 = 1e-3, so the cap of 3e-12 applies.
    const double limit = std::min(1e-5 * r * r, kNegligible);
    if (residual.df == 0 || limit > residual.ss) return;
    sigma = std::sqrt(residual.MeanSquare());
  }

  OoTaskProgressUI progress(0.0, static_cast<double>(terms.size()), false);
  progress.SetText("Calculating Standard Errors");
  std::size_t slot = 0;
  for (std::size_t t = 0; t < terms.size(); ++t) {
    progress.SetValue(static_cast<double>(t));
    OoRegressionTerm& term = *terms[t];
    // slot counts aliased columns too, so the covariance diagonal needs one entry for every column
    // of every term, in list order.
    for (int i = 0; i < term.GetColumnCount(true); ++i, ++slot) {
      const auto c = static_cast<std::size_t>(i);
      if (term.IsAliased(i) || !IsMissing(term.stdErrors[c])) continue;
      if (covarianceDiagonal != nullptr && slot < covarianceDiagonal->size() &&
          !IsMissing((*covarianceDiagonal)[slot]) && (*covarianceDiagonal)[slot] >= 0.0) {
        // No column scale is applied on this path, so the given diagonal has to be in unscaled
        // units already.
        term.stdErrors[c] = std::sqrt((*covarianceDiagonal)[slot]) * sigma;
        continue;
      }
      const std::int64_t k = term.GetEstimableColumn(i);
      if (static_cast<arma::uword>(k) >= rInverse.n_rows) continue;
      double sum = 0.0;
      // R^-1 is upper triangular, so row k is zero in the columns of earlier terms and the sum can
      // start at the term itself. This holds as long as the list follows the order of the
      // positions.
      for (std::size_t later = t; later < terms.size(); ++later) {
        const OoRegressionTerm& other = *terms[later];
        for (int j = 0; j < other.GetColumnCount(true); ++j) {
          const std::int64_t e = other.GetEstimableColumn(j);
          if (e < 0 || static_cast<arma::uword>(e) >= rInverse.n_cols) continue;
          const double r = rInverse(static_cast<arma::uword>(k), static_cast<arma::uword>(e));
          sum += r * r;
        }
      }
      // Brings the variance to unscaled units: row entries 3 and 4 sum to 25, a scale of 5 makes
      // that 1, and sigma 2 then gives a standard error of 2.
      if (static_cast<std::uint64_t>(k) < normalizedCount) sum /= term.scales[c] * term.scales[c];
      term.stdErrors[c] = std::sqrt(sum) * sigma;
    }
  }
  progress.SetValue(static_cast<double>(terms.size()));
}

void OoXRegressData::ComputeResiduals() {
  // The coefficients with the columns they multiply, in the order the fitted
  // values sum them; the same for every run.
  struct Product {
    double coefficient;
    const double* column;
  };
  std::vector<Product> products;
  for (const auto& term : terms) {
    if (term->term.GetKind() == kTermLinearMixture) continue;
    for (int i = 0; i < term->GetColumnCount(true); ++i) {
      const std::int64_t k = term->GetEstimableColumn(i);
      if (k < 0) continue;
      const auto c = static_cast<std::size_t>(i);
      double b = term->coefficients[c];
      // Coefficients belong to scaled columns. A column past normalizedCount still stands in X in
      // its own units, so its coefficient is converted to match.
      if (!IsMissing(b) && static_cast<std::uint64_t>(k) >= normalizedCount) {
        b = term->scales[c] < kNegligible ? kMissingValue : b / term->scales[c];
      }
      const std::uint64_t source = X.GetSourceColumn(static_cast<std::uint64_t>(k));
      // Checked once per column, so that the summing loop can read a row for every response
      // without a test.
      if (source >= X.Data().n_cols || X.Data().n_rows < response.size())
        throw std::logic_error("ComputeResiduals: a model column outside the regression matrix");
      products.push_back({b, X.Data().colptr(source)});
    }
  }
  residuals.assign(response.size(), 0.0);
  for (std::size_t r = 0; r < response.size(); ++r) {
    double fitted = 0.0;
    for (const Product& product : products) {
      // A coefficient not estimated leaves the fitted value, and so the
      // residual, missing.
      if (IsMissing(product.coefficient) || IsMissing(fitted)) {
        fitted = kMissingValue;
        continue;
      }
      fitted += product.coefficient * product.column[r];
    }
    residuals[r] = IsMissing(fitted) || IsMissing(response[r]) ? kMissingValue : response[r] - fitted;
  }
}

arma::vec OoXRegressData::GetEstimableCoefficients() const {
  std::vector<double> values;
  for (const auto& term : terms) {
    // Block and curvature coefficients are left out, so the entries follow the remaining terms in
    // list order and cannot be indexed by position in X.
    if (!term->IsModelTerm(true)) continue;
    const int columns = term->GetColumnCount(true);
    for (int i = 0; i < columns; ++i)
      if (!term->IsAliased(i)) values.push_back(term->coefficients[static_cast<std::size_t>(i)]);
  }
  return arma::vec(values);
}

arma::mat OoXRegressData::UnscaledRInverse() const {
  arma::mat copy = rInverse;
  for (const auto& term : terms) {
    for (int i = 0; i < term->GetColumnCount(true); ++i) {
      const std::int64_t e = term->GetEstimableColumn(i);
      if (e < 0 || static_cast<arma::uword>(e) >= copy.n_cols) continue;
      const auto row = static_cast<arma::uword>(e);
      // Each row is divided by the scale of its own column; left of the diagonal it is zero and
      // can be skipped. A row (0.5, 0.25) with scale 5 becomes (0.1, 0.05).
      copy(row, arma::span(row, copy.n_cols - 1)) /= term->scales[static_cast<std::size_t>(i)];
    }
  }
  return copy;
}

OoMatrix OoXRegressData::ComputeInfluenceMatrix() const {
  // symmatu copies the upper triangle over the lower, so that column k, which lies together in
  // memory, can be read in place of row k.
  const arma::mat C = arma::symmatu(rInverse * rInverse.t());
  const arma::mat A = X.ToArmaMatrix();
  const arma::uword p = std::min<arma::uword>(C.n_cols, A.n_cols);
  OoMatrix out(p, A.n_rows);
  if (p == 0) return out;
  // Row r of coefficient k: the sum over j of C(j, k) A(r, j) in the order
  // of j, a zero element of A skipped. A tile of runs at a time, its sums in
  // registers, the tile's rows of A copied side by side so that they stay in
  // the cache for every coefficient (A's columns lie a power of two apart).
  std::vector<double> scales(p);
  std::vector<bool> finite(p);
  for (arma::uword k = 0; k < p; ++k) {
    // The root of the coefficient's variance factor, that is, its standard error for a sigma of 1.
    scales[k] = std::sqrt(C(k, k));
    finite[k] = C.col(k).head(p).is_finite();
  }
  const InfluenceColumns columns{A, C, p};
  std::vector<double> tileRows(p * kInfluenceTileRuns);
  for (arma::uword first = 0; first < A.n_rows; first += kInfluenceTileRuns) {
    // With 35 runs there are two full tiles and one of 3; the short one is not packed, and
    // RunInfluenceSums reads it straight from A.
    const arma::uword runs = std::min(kInfluenceTileRuns, A.n_rows - first);
    if (runs == kInfluenceTileRuns)
      for (arma::uword j = 0; j < p; ++j) std::memcpy(&tileRows[j * runs], A.colptr(j) + first, runs * sizeof(double));
    for (arma::uword k = 0; k < p; ++k) {
      double sums[kInfluenceTileRuns];
      if (finite[k] && runs == kInfluenceTileRuns && HasFourDoubleVectors()) {
        TileInfluenceSumsFourWide(columns, k, tileRows.data(), sums);
      } else if (finite[k] && runs == kInfluenceTileRuns) {
        TileInfluenceSums(columns, k, tileRows.data(), sums);
      } else {
        RunInfluenceSums(columns, k, first, runs, sums);
      }
      for (arma::uword r = 0; r < runs; ++r) out.Set(k, first + r, sums[r] / scales[k]);
    }
  }
  return out;
}

OoFloatArray OoXRegressData::ComputeComponentEffectStdErrors(const std::vector<double>& x) const {
  std::vector<const OoRegressionTerm*> blends;
  for (const auto& term : terms) {
    if (term->linearMixture) blends.push_back(term.get());
  }
  const std::size_t c = blends.size();
  OoFloatArray out(c, kMissingValue);
  // With fewer than two components there are no others to compare with, and c - 1 below would be a
  // zero divisor; a short x would be read past its end. Every result then stays missing.
  if (residual.df <= 0 || c < 2 || x.size() < c) return out;
  const double s = std::sqrt(residual.MeanSquare());

  // Covariance of the coefficients in the units of the components (the
  // columns' scales taken out), R^-1 R^-T: element (e_k, e_l) sums over every
  // selected position at or after both, not over the blends only.
  const arma::mat unscaled = UnscaledRInverse();
  const arma::mat C = unscaled * unscaled.t();
  std::vector<std::int64_t> e(c, -1);
  for (std::size_t k = 0; k < c; ++k) {
    // The position stays -1 here: the component's own result remains missing, and it adds nothing
    // to the sums of the others.
    if (blends[k]->IsAliased(-1) || blends[k]->GetColumnCount(true) == 0) continue;
    const std::int64_t position = blends[k]->GetEstimableColumn(0);
    if (position >= 0 && static_cast<arma::uword>(position) < C.n_rows) e[k] = position;
  }
  // The contrast sets one component against the mean of the others: with three components the
  // weights are 1, -0.5 and -0.5.
  const double other = -1.0 / static_cast<double>(c - 1);
  for (std::size_t j = 0; j < c; ++j) {
    if (e[j] < 0) continue;
    double v = 0.0;
    for (std::size_t k = 0; k < c; ++k) {
      if (e[k] < 0) continue;
      const double ak = k == j ? 1.0 : other;
      for (std::size_t l = 0; l < c; ++l) {
        if (e[l] < 0) continue;
        const double al = l == j ? 1.0 : other;
        v += ak * al * C(static_cast<arma::uword>(e[k]), static_cast<arma::uword>(e[l]));
      }
    }
    v *= x[j] * x[j];
    // Rounding can leave the variance slightly below zero, and its root would be NaN.
    const double result = std::sqrt(std::max(v, 0.0)) * s;
    out[j] = result < kNegligible ? 0.0 : result;
  }
  return out;
}

void OoXRegressData::ComputeVIFs() {
  WriteLog("Calculating VIFs", kVifLogLevel);
  if (rInverse.n_cols == 0 || terms.empty()) {
    WriteLog("Error - R inverse matrix not set", kVifLogLevel);
    return;
  }
  // Still holds the row and column of the intercept, which SetVIFs takes out.
  arma::mat C = rInverse * rInverse.t();
  NormalizeToCorrelationFull(C);
  SetVIFs(std::move(C), terms, true);
}

double OoXRegressData::EffectStdError() const {
  for (const auto& term : terms) {
    if (term->term.GetKind() != kTermPolynomial || HasAliasedColumn(*term) || term->GetColumnCount(true) == 0) continue;
    // The first polynomial term with a standard error decides for the whole model: 0.4 gives 0.8.
    // A result of 0.0 means that no such term was found.
    if (!IsMissing(term->stdErrors[0])) return 2.0 * term->stdErrors[0];
  }
  return 0.0;
}

void OoXRegressData::ComputeEffectValues(double x) {
  for (const auto& term : terms) {
    const int kind = term->term.GetKind();
    const bool eligible = kind == kTermPolynomial || kind == kTermIntercept ||
                          (kind == kTermCurvature && term->GetColumnCount(true) == 1);
    // An effect already present is kept, so a call with another x reaches only the terms that
    // still lack one.
    if (eligible && !HasAliasedColumn(*term) && IsMissing(term->effect)) ComputeEffectValue(*term, x);
  }
}

void OoXRegressData::ComputeEffectValue(OoRegressionTerm& term, double x) {
  if (term.coefficients.empty() || IsMissing(term.coefficients[0])) return;
  const double c = term.GetCoefficient(0, true);
  const double s = term.stdErrors[0];
  if (!IsMissing(s) && s > kNegligible && !IsMissing(c)) {
    // With c = 3, x = 2 and s = 0.5 the effect is 12 and t is 6. Without a usable standard error
    // the effect is x * c = 6.
    term.effect = c * x / s;
  } else {
    term.effect = IsMissing(c) ? kMissingValue : x * c;
  }
  if (!term.IsAliased(0) && !IsMissing(s) && !IsMissing(c)) term.tValue = c / s;
}

void OoXRegressData::SetVIFs(arma::mat C, const OoRegressionTermList& list, bool firstSlot) {
  std::int64_t shift = 0;
  if (!list.empty() && list.front()->term.GetKind() == kTermIntercept && !HasAliasedColumn(*list.front()) &&
      C.n_cols > 0) {
    // Taking the intercept out before the inversion has the effect of centring the other columns,
    // so their overlap with the intercept does not raise the VIFs. The intercept has to be at
    // position 0, and the positions after it shift by one.
    C.shed_row(0);
    C.shed_col(0);
    shift = 1;
  }
  arma::mat inverse;
  if (!arma::inv(inverse, C)) {
    WriteLog("Error - Can't invert correlation matrix", kVifLogLevel);
    return;
  }
  for (const auto& term : list) {
    if (term->term.GetKind() == kTermIntercept || term->GetColumnCount(true) != 1 || term->IsAliased(0)) continue;
    const std::int64_t k = term->GetEstimableColumn(0) - shift;
    if (k < 0 || static_cast<arma::uword>(k) >= inverse.n_cols) continue;
    // Two columns correlated at 0.5 after centring both get 1 / (1 - 0.25) = 1.33.
    const double vif = inverse(static_cast<arma::uword>(k), static_cast<arma::uword>(k));
    (firstSlot ? term->vif : term->secondVif) = vif;
  }
}

double OoXRegressData::GetLogLikelihood() {
  return LogLikelihoodNormal(static_cast<int>(X.GetRowCount()), residual, false);
}

double OoXRegressData::GetMinus2LogLikelihood() {
  const double logLikelihood = GetLogLikelihood();
  return IsMissing(logLikelihood) ? kMissingValue : -2.0 * logLikelihood;
}

// ---------------------------------------------------------------- term-list helpers

double MaxAbsCoefficient(const OoRegressionTermList& list) {
  // Scaled coefficients of -5 and 3 give 5. Aliased columns come back missing and are passed over,
  // and a list without any coefficient gives missing.
  double largest = kMissingValue;
  for (const auto& term : list) {
    for (int i = 0; i < term->GetColumnCount(true); ++i) {
      const double b = term->GetCoefficient(i, false);
      if (IsMissing(b)) continue;
      if (IsMissing(largest) || std::fabs(b) > largest) largest = std::fabs(b);
    }
  }
  return largest;
}

void ComputeTermPValues(OoRegressionTermList list, const OoSumSquares& residual, bool mixedModel) {
  for (const auto& term : list) {
    if (!IsMissing(term->pValue)) continue;
    // Set before the tests, so that every skip below leaves NaN for a term that cannot be tested.
    term->pValue = std::numeric_limits<double>::quiet_NaN();
    const int kind = term->term.GetKind();
    const int b = term->GetColumnCount(false);
    if ((kind != kTermPolynomial && kind != kTermLinearMixture && kind != kTermCurvature) || b <= 0) continue;
    if (mixedModel) {
      if (IsMissing(term->denominatorDf) || term->denominatorDf <= 0.0) continue;
      if (!IsMissing(term->fValue)) {
        // The blending terms are compared with one another, which costs one degree of freedom: 3
        // estimable columns give 2.
        const int numeratorDf = kind == kTermLinearMixture ? b - 1 : b;
        term->pValue = OoFTest(term->fValue, numeratorDf, term->denominatorDf).p;
      } else if (!IsMissing(term->deltaDeviance)) {
        term->pValue = ChiSquareDistribution(term->GetColumnCount(true), term->deltaDeviance);
      }
    } else if (residual.df > 0) {
      const double ss = IsMissing(term->ss.ss) ? 0.0 : term->ss.ss;
      // A sum of squares of 12 on 2 columns against a residual mean square of 3 gives F = 6 / 3 =
      // 2. A missing sum of squares counts as 0.
      term->pValue = MakeFTest(ss / b, residual.MeanSquare(), b, residual.df).p;
    }
  }
  // Empties only the local copy of the pointers; the caller's list stays as it is, and its terms
  // hold the p-values.
  list.clear();
}

bool BuildCategoricPowerMatrices(OoRegressionTermList list, const std::vector<OoFactorInfo>& factors,
                                 OoModelSpace& space, const OoMatrix& points, int unitsMode, bool offset) {
  // Categoric factors with a single degree of freedom do not count here; a design with no larger
  // one returns false and leaves the terms untouched.
  const bool anyCategoric = std::any_of(factors.begin(), factors.end(), [](const OoFactorInfo& f) {
    return f.kind == kFactorCategoric && f.GetDegreesOfFreedom(false) > 1;
  });
  if (!anyCategoric) return false;

  // Contrasts by levels (one column per contrast), followed by the pairwise
  // comparisons the standard contrasts do not make.
  std::vector<OoMatrix> contrasts;
  contrasts.reserve(factors.size());
  for (const OoFactorInfo& f : factors) {
    // Every factor gets an entry, one without a contrast matrix an initially empty one, so that
    // contrasts stays indexed by factor.
    const std::shared_ptr<OoMatrix> own = f.GetContrastMatrix(true);
    OoMatrix extended = own ? *own : OoMatrix();
    const OoMatrix pairs = MakePairwiseContrasts(static_cast<int>(extended.GetRowCount()));
    if (pairs.GetColumnCount() > 0) extended.AppendColumns(pairs);
    contrasts.push_back(std::move(extended));
  }

  OoTaskProgressUI progress(0.0, static_cast<double>(list.size()), false);
  progress.SetText("Calculating Categoric Matrices for Power");
  for (std::size_t t = 0; t < list.size(); ++t) {
    progress.SetValue(static_cast<double>(t));
    OoRegressionTerm& term = *list[t];
    if (term.GetColumnCount(true) <= 1) continue;
    arma::mat P;
    space.BuildTermMatrix(term.term, P, contrasts, points, unitsMode, offset, nullptr);
    term.powerMatrix.reset(new arma::mat(std::move(P)));
  }
  progress.SetValue(static_cast<double>(list.size()));
  list.clear();
  return true;
}

bool IsNegligibleRatio(double a, double b) {
  // 1 / 3e-12 is about 3.3e11. For a = 1e-12 and b = 1 the ratio is 1e12, so the result is true; a
  // = 0 gives false before the division.
  const double absA = std::fabs(a);
  const double absB = std::fabs(b);
  return absA < absB && absA > 0.0 && absB / absA > 1.0 / kNegligible;
}

std::map<int, int> ComputeStratumResidualDf(const OoRegressionTermList& list, int runs, int groups, int blocks,
                                            bool requireCoefficient) {
  std::map<int, int> fixed;
  for (const auto& term : list) {
    const int kind = term->term.GetKind();
    if (kind != kTermPolynomial && kind != kTermIntercept) continue;
    // A term with an aliased column is left out whole, so for the terms that remain the full
    // column count equals the estimable count.
    if (term->linearMixture || HasAliasedColumn(*term)) continue;
    if (requireCoefficient && IsMissing(term->GetCoefficient(0, true))) continue;
    fixed[term->stratum] += term->GetColumnCount(true);
  }
  // The whole-plot stratum loses the block degrees of freedom, blocks - 1.
  const int blockDf = blocks > 0 ? blocks - 1 : 0;
  // With 16 runs in 4 groups, no blocks, 2 columns in stratum 1 and 5 in stratum 0, this gives 4 -
  // 0 - 2 = 2 and 16 - 4 - 5 = 7. A stratum without terms reads as 0 from the map.
  return {{1, std::max(groups - blockDf - fixed[1], 0)}, {0, std::max(runs - groups - fixed[0], 0)}};
}

int StratumResidualDf(int stratum, int fixedDf, int runs, int groups, int blocks) {
  if (stratum == 1) return std::max(groups - blocks - fixedDf, 0);
  return std::max(runs - groups - fixedDf, 0);
}

OoMatrix CurvatureColumns(const OoPreanalysis& runs) {
  OoMatrix out;
  const auto n = static_cast<std::uint64_t>(runs.GetUsedRunCount());
  out.Resize(0, n);
  for (const OoSortableArray<bool>& mask : runs.centerPointMasks) {
    OoFloatArray column(n, 0.0);
    bool any = false;
    for (std::uint64_t j = 0; j < n; ++j) {
      // Masks are indexed by run number and columns by used run: with runs 0, 2 and 3 used and a
      // mask set at 2, the column is 0, 1, 0.
      const int run = runs.GetUsedRun(static_cast<int>(j));
      if (run >= 0 && static_cast<std::size_t>(run) < mask.size() && mask[static_cast<std::size_t>(run)]) {
        column[j] = 1.0;
        any = true;
      }
    }
    // A mask that meets no used run would give a column of zeros. It is left out, so a column's
    // index can differ from that of its mask.
    if (any) out.AppendColumn(column);
  }
  return out;
}
