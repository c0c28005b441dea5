/*
 * Measures what each term contributes to a fit by comparing residual sums of squares with and
 * without its columns. Compute reads R, the coefficients and the response's part once, then
 * measures plain removals on copies of that small factor. When the factor is empty or a term's
 * edit is not a plain removal, it edits the shared decomposition between SaveColumnMap and
 * RestoreColumns instead. The two effect scale functions turn the loss of one term into a scale,
 * one by trial removal and the other directly from the inverse factor.
 */
#include "analysis/regression/OoPartialSSRegression.h"

#include "foundation/values/MissingValues.h"
#include "numerics/OoCompensatedSum.h"
#include "model/terms/OoModelTerm.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

OoSumSquares Difference(const OoSumSquares& a, const OoSumSquares& b) {
  OoSumSquares out(a);
  out.Subtract(b);
  return out;
}

// Where Compute starts: the first ordinary model term or curvature term.
std::size_t FirstMeasuredTerm(const OoRegressionTermList& terms) {
  // Gives terms.size() when no term qualifies, which leaves the loop in Compute with nothing to
  // do.
  std::size_t i = 0;
  while (i < terms.size() && !terms[i]->IsModelTerm(false) && terms[i]->term.GetKind() != kTermCurvature) ++i;
  return i;
}

std::unique_ptr<OoHouseTermDecomposition> MakeDecomposition(const OoXRegressData& data, bool withResponse) {
  if (withResponse) return std::make_unique<OoHouseTermDecomposition>(data.X, data.response);
  return std::make_unique<OoHouseTermDecomposition>(data.X);
}

// The first pair of the decomposition's sums of squares; (0, 0) when it gives none.
OoSumSquares FirstPair(OoHouseTermDecomposition& decomposition) {
  const std::vector<OoSumSquares> pairs = decomposition.ComputeTermSS();
  return pairs.empty() ? OoSumSquares() : pairs.front();
}

// The pieces a removal is measured on: the triangular factor R of the
// decomposition's model columns (p x p), the coefficients b of the fit and
// the top p elements of Q'e for the residual e = y - X b, taken afresh from
// the response with the products summed in extended precision. A removal of
// the columns D then costs R_D b_D + (Q'e)_top rotated, so that its error is
// that of the sum of squares removed and not of the whole response. Empty
// without a response, model columns or a nonsingular R.
struct RemovalFactor {
  arma::mat r;
  arma::vec b;
  arma::vec top;
};

RemovalFactor ReadRemovalFactor(OoHouseTermDecomposition& decomposition, const arma::vec& y) {
  // Each empty result from here on has zero rows in r, which Compute takes as the sign to edit the
  // decomposition instead.
  if (decomposition.GetExtraColumnCount() == 0 || y.n_elem != decomposition.GetRowCount()) return {};
  // Must come before the work columns are read: only after factoring do they hold R.
  decomposition.Factor();
  const std::uint64_t p = decomposition.GetModelColumnCount();
  const std::uint64_t n = decomposition.GetRowCount();
  if (p == 0 || p > n) return {};
  RemovalFactor out;
  try {
    const std::vector<double> b = decomposition.GetCoefficients(false);
    out.b = arma::vec(b);
  } catch (const std::runtime_error&) {
    return {};
  }
  const OoColumnIndexedMatrix& work = decomposition.GetWork();
  out.r.zeros(p, p);
  for (std::uint64_t j = 0; j < p; ++j) {
    const double* column = work.ColumnData(j);
    // Stops at the diagonal, because the entries below it belong to the reflection vectors and not
    // to R.
    for (std::uint64_t i = 0; i <= j; ++i) out.r(i, j) = column[i];
  }
  const OoColumnIndexedMatrix& model = decomposition.GetModel();
  std::vector<long double> fitted(n, 0.0L);
  for (std::uint64_t j = 0; j < p; ++j) {
    const double* column = model.ColumnData(j);
    const long double bj = out.b[j];
    for (std::uint64_t i = 0; i < n; ++i) fitted[i] += bj * column[i];
  }
  arma::vec e(n);
  for (std::uint64_t i = 0; i < n; ++i) e[i] = static_cast<double>(static_cast<long double>(y[i]) - fitted[i]);
  // For exact coefficients these p elements would be zero; what remains is the rounding error of
  // the fit, which ResidualIncrease takes into account.
  out.top = decomposition.ApplyModelReflections(std::move(e)).head(p);
  return out;
}

// How much the residual sum of squares grows when the marked columns leave
// the model: the kept columns of R are made triangular again by Givens
// rotations of neighbouring rows, from the bottom of each column up, carried
// along the response's part R_D b_D + (Q'e)_top, whose squares below the new
// diagonal, less those of (Q'e)_top, are what the model lost.
double ResidualIncrease(const RemovalFactor& factor, const std::vector<bool>& removed) {
  const arma::uword p = factor.r.n_rows;
  std::vector<arma::uword> kept;
  arma::vec lost = factor.top;
  for (arma::uword j = 0; j < p; ++j) {
    if (removed[j]) {
      // A removed column's share of the fit moves into the response's part. Take R with columns
      // (2, 0) and (1, 3), b = (1, 2) and top = 0: removing column 0 gives lost = (2, 0). One
      // rotation of the kept column (1, 3) then leaves -6 / sqrt(10) below the new diagonal, an
      // increase of 3.6.
      lost += factor.r.col(j) * factor.b[j];
    } else {
      kept.push_back(j);
    }
  }
  const arma::uword r = kept.size();
  arma::mat a(p, r + 1);
  for (arma::uword c = 0; c < r; ++c) a.col(c) = factor.r.col(kept[c]);
  a.col(r) = lost;
  for (arma::uword j = 0; j < r; ++j) {
    // Column kept[j] of R ends at row kept[j], so kept[j] - j entries have to be rotated away.
    // Rows below that are still zero in this column, because the rotations for earlier kept
    // columns reach no further down than their own last row.
    for (arma::uword k = kept[j]; k > j; --k) {
      const double below = a(k, j);
      // Besides saving work, this keeps h above zero, so the divisions below cannot become 0 / 0.
      if (below == 0.0) continue;
      const double h = std::hypot(a(k - 1, j), below);
      const double c = a(k - 1, j) / h;
      const double s = below / h;
      // Starts at j because the columns to the left are already zero in both rows. Including
      // column r carries the response's part through the same rotation.
      for (arma::uword col = j; col <= r; ++col) {
        const double upper = a(k - 1, col);
        const double lower = a(k, col);
        a(k - 1, col) = c * upper + s * lower;
        a(k, col) = c * lower - s * upper;
      }
      a(k, j) = 0.0;
    }
  }
  OoCompensatedSum sum;
  for (arma::uword i = r; i < p; ++i) sum.Add(a(i, r) * a(i, r));
  for (arma::uword i = 0; i < p; ++i) sum.Add(-factor.top[i] * factor.top[i]);
  return sum.Value();
}

bool AnyOf(const std::vector<bool>& marks) { return std::find(marks.begin(), marks.end(), true) != marks.end(); }

}  // namespace

// The response is kept apart from the decomposition because factoring transforms the copy held
// there, while ReadRemovalFactor needs the original values to form y - X b.
OoPartialSSRegression::OoPartialSSRegression(const std::shared_ptr<OoXRegressData>& data, bool withResponse)
    : m_terms(data->terms),
      m_decomposition(MakeDecomposition(*data, withResponse)),
      m_response(withResponse ? arma::vec(std::vector<double>(data->response.begin(), data->response.end()))
                              : arma::vec()) {}

OoPartialSSRegression::~OoPartialSSRegression() = default;

OoSumSquares OoPartialSSRegression::FirstTermSS() { return FirstPair(*m_decomposition); }

OoSumSquares OoPartialSSRegression::Compute(const OoSumSquares& total, bool hierarchical, OoSumSquares& residual) {
  if (m_terms.size() < 2) return OoSumSquares();
  if (IsMissing(residual.ss)) residual = FirstTermSS();
  const OoSumSquares model = Difference(total, residual);
  const RemovalFactor factor = ReadRemovalFactor(*m_decomposition, m_response);

  for (std::size_t i = FirstMeasuredTerm(m_terms); i < m_terms.size(); ++i) {
    const std::shared_ptr<OoRegressionTerm>& term = m_terms[i];
    std::vector<bool> containing;
    std::vector<bool> own;
    if (factor.r.n_rows > 0 && GetRemovedPositions(i, hierarchical, containing, own)) {
      // None of the term's own columns is left to remove, so its ss keeps the value it had.
      if (!AnyOf(own)) continue;
      // The term is removed on top of its containing terms, so the second set must include the
      // first. If the containing columns cost 4.0 and both sets together 9.5, the term gets 5.5.
      for (std::size_t k = 0; k < own.size(); ++k) own[k] = own[k] || containing[k];
      const double reference = AnyOf(containing) ? ResidualIncrease(factor, containing) : 0.0;
      term->ss.ss = std::fabs(ResidualIncrease(factor, own) - reference);
      continue;
    }
    m_decomposition->SaveColumnMap();
    OoSumSquares reference = model;
    // The containing terms go first and stay out while the term itself is measured, so both
    // residuals refer to the same reduced model.
    if (hierarchical && DropContainingTerms(i)) reference = Difference(total, FirstTermSS());
    if (DropTerm(term, false)) {
      const OoSumSquares without = Difference(total, FirstTermSS());
      // The total cancels out, leaving the difference of two residuals: with total 100, a
      // reference residual of 10 and 25 without the term, it is |90 - 75| = 15.
      term->ss.ss = std::fabs(reference.ss - without.ss);
    }
    m_decomposition->RestoreColumns();
  }
  return residual;
}

bool OoPartialSSRegression::DropTerm(const std::shared_ptr<OoRegressionTerm>& term, bool /*force*/) {
  return m_decomposition->DropTermColumns(term, false);
}

// Has to agree with DropTerm. Compute relies on the answer to choose the measurement on R, which
// never calls DropTerm, so a class that overrides one must keep the other in step.
OoPartialSSRegression::ETermEdit OoPartialSSRegression::GetTermEdit(const std::shared_ptr<OoRegressionTerm>& /*term*/,
                                                                    bool /*force*/) const {
  return ETermEdit::kRemoval;
}

bool OoPartialSSRegression::GetRemovedPositions(std::size_t position, bool hierarchical, std::vector<bool>& containing,
                                                std::vector<bool>& own) const {
  const OoColumnIndexedMatrix& work = m_decomposition->GetWork();
  const std::uint64_t sources = m_decomposition->GetModel().GetSourceColumnCount();
  const std::uint64_t p = m_decomposition->GetModelColumnCount();
  auto mark = [&](const OoRegressionTerm& term, std::vector<bool>& marks) {
    for (int k = 0; k < term.GetColumnCount(true); ++k) {
      const std::uint64_t s = term.GetFirstColumn(k);
      if (s >= sources) continue;
      const std::int64_t at = work.GetPosition(s);
      // Positions from p on hold extra columns, which are not part of R.
      if (at >= 0 && static_cast<std::uint64_t>(at) < p) marks[static_cast<std::size_t>(at)] = true;
    }
  };
  containing.assign(p, false);
  own.assign(p, false);
  const std::shared_ptr<OoRegressionTerm>& measured = m_terms[position];
  // The force values mirror the editing path, where Compute calls DropTerm with false for the
  // measured term and RemoveTerm passes true for the containing ones.
  const ETermEdit edit = GetTermEdit(measured, false);
  if (edit == ETermEdit::kOther) return false;
  if (hierarchical) {
    // Looks at later terms only, so a containing term counts only if it stands after the term it
    // contains.
    for (std::size_t j = position + 1; j < m_terms.size(); ++j) {
      if (!measured->term.IsParentOf(m_terms[j]->term)) continue;
      const ETermEdit removal = GetTermEdit(m_terms[j], true);
      if (removal == ETermEdit::kOther) return false;
      if (removal == ETermEdit::kRemoval) mark(*m_terms[j], containing);
    }
  }
  if (edit == ETermEdit::kRemoval) mark(*measured, own);
  for (std::size_t k = 0; k < p; ++k)
    if (containing[k]) own[k] = false;
  return true;
}

bool OoPartialSSRegression::DropContainingTerms(std::size_t position) {
  const OoModelTerm& contained = m_terms[position]->term;
  bool removed = false;
  for (std::size_t j = position + 1; j < m_terms.size(); ++j)
    if (contained.IsParentOf(m_terms[j]->term) && RemoveTerm(m_terms[j])) removed = true;
  return removed;
}

double ComputeEffectScale(OoPartialSSRegression& regression, const OoSumSquares& total, OoSumSquares& residual) {
  constexpr double kNegligible = 3e-12;
  if (total.ss <= kNegligible) return kMissingValue;
  OoHouseTermDecomposition& decomposition = regression.GetDecomposition();
  const OoRegressionTermList terms = regression.GetTerms();
  for (const std::shared_ptr<OoRegressionTerm>& term : terms) {
    if (!term->IsModelTerm(false) || term->IsAliased(-1)) continue;
    decomposition.SaveColumnMap();
    // Read before the removal below, while the model is still full, and kept for the terms that
    // follow.
    if (IsMissing(residual.ss)) residual = FirstPair(decomposition);
    const OoSumSquares model = Difference(total, residual);
    regression.RemoveTerm(term);
    const OoSumSquares without = Difference(total, FirstPair(decomposition));
    const double lost = std::fabs(model.ss - without.ss);
    // With total 200, residual 20, residual 36 without the term and coefficient 1.5, lost is 16
    // and the scale is 2 * 1.5 / 4 = 0.75.
    if (lost / total.ss > kNegligible) return 2.0 * std::fabs(term->GetCoefficient(0, false)) / std::sqrt(lost);
    decomposition.RestoreColumns();
  }
  return kMissingValue;
}

std::optional<double> EffectScaleFromFactor(const OoXRegressData& data, const OoSumSquares& total) {
  constexpr double kNegligible = 3e-12;
  // Written as a negated comparison so that a NaN total is turned away too; the tests on variance
  // and lost below work the same way.
  if (!(total.ss > kNegligible)) return std::nullopt;
  const auto aliased = [](const std::shared_ptr<OoRegressionTerm>& term) { return term->IsAliased(-1); };
  if (std::any_of(data.terms.begin(), data.terms.end(), aliased)) return std::nullopt;
  const auto first =
      std::find_if(data.terms.begin(), data.terms.end(),
                   [](const std::shared_ptr<OoRegressionTerm>& term) { return term->IsModelTerm(false); });
  if (first == data.terms.end() || (*first)->GetColumnCount(true) != 1) return std::nullopt;
  const std::int64_t k = (*first)->GetEstimableColumn(0);
  const arma::mat& rInverse = data.rInverse;
  if (k < 0 || static_cast<arma::uword>(k) >= rInverse.n_rows || rInverse.n_rows != rInverse.n_cols)
    return std::nullopt;
  const auto row = static_cast<arma::uword>(k);
  double variance = 0.0;
  // The row of an upper triangular inverse is zero left of its diagonal, so the sum starts there.
  // For R with columns (2, 0) and (1, 3), row 0 of the inverse is (1/2, -1/6) and variance is
  // 10/36; a coefficient of 1 then gives lost = 3.6, the value ResidualIncrease finds for that
  // column.
  for (arma::uword e = row; e < rInverse.n_cols; ++e) variance += rInverse(row, e) * rInverse(row, e);
  const double c = (*first)->GetCoefficient(0, false);
  if (IsMissing(c) || !(variance > 0.0) || !std::isfinite(variance)) return std::nullopt;
  const double lost = c * c / variance;
  if (!(lost / total.ss > kNegligible)) return std::nullopt;
  return 2.0 * std::fabs(c) / std::sqrt(lost);
}
