/*
 * Computes the power of the testable terms of a model with random groups. Calculate checks the
 * inputs and splits the residual degrees of freedom by stratum before the job starts. RunJob
 * factors the inverse of V once; for each term it then moves the term's columns from X0 to X1,
 * finds their noncentrality adjusted for X0, and turns it into one power per effect size. Both
 * selections must be restored after a term, because the next one starts from them.
 */
#include "analysis/power/OoPowerGLS.h"

#include "analysis/mixed/OoRandomTerm.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/runtime/RunWithProgress.h"
#include "numerics/block_mat.h"

#include <stdexcept>
#include <utility>

namespace {

// Restriction level of random blocks.
constexpr std::int32_t kBlockStratum = 3;

// A stratum without an entry counts as 0: Calculate refuses that for stratum 0, and RunJob skips a
// term that would be tested against it.
int DfOf(const std::map<int, int>& stratumDf, int stratum) {
  const auto it = stratumDf.find(stratum);
  return it == stratumDf.end() ? 0 : it->second;
}

bool IsTested(const OoRegressionTerm& term) {
  return term.IsModelTerm(false) && !term.linearMixture && !term.IsAliased(-1);
}

// The term's denominator degrees of freedom: its own, else the residual of
// its error stratum.
double DenominatorDf(const OoRegressionTerm& term, const std::map<int, int>& stratumDf) {
  if (!IsMissing(term.denominatorDf)) return term.denominatorDf;
  // Terms of any stratum other than 1 are tested against the residual of stratum 0.
  return DfOf(stratumDf, term.stratum == 1 ? 1 : 0);
}

// The noncentrality matrix of the columns M1 adjusted for the columns M0 at
// unit effect (h = 1), R'R = V^-1:
// H'H - P'W'H with H = R M1, W = R M0 and P = (W'W)^-1 W'H.
arma::mat AdjustedNoncentrality(const block_mat& R, const arma::mat& M1, const arma::mat& M0) {
  const arma::mat H = R.TimesDense(M1);
  arma::mat L = H.t() * H;
  if (M0.n_cols == 0) return L;
  const arma::mat W = R.TimesDense(M0);
  const arma::mat WtH = W.t() * H;
  const arma::mat P = arma::solve(W.t() * W, WtH);
  // Takes away what M0 already explains. For single columns with H'H = 8, W'W = 8 and W'H = 4, P
  // is 0.5 and 8 - 0.5 * 4 = 6 remains.
  L -= P.t() * WtH;
  return L;
}

}  // namespace

OoPowerGLS::OoPowerGLS(std::shared_ptr<OoXRegressData> data, const arma::Mat<std::int16_t>& randomStructure,
                       OoRandomTermList groups, std::vector<double> effectSizes, double alpha,
                       const std::vector<OoFactorInfo>& factors)
    : OoPowerBase(std::move(data), std::move(effectSizes), alpha, 0, factors),
      m_groups(std::move(groups)),
      m_randomStructure(randomStructure) {}

void OoPowerGLS::Calculate() {
  if (IsMissing(m_alpha)) throw std::runtime_error(kPowerAlphaText);
  if (m_effectSizes.empty()) throw std::runtime_error(kPowerEffectSizeText);
  std::uint64_t blockLevels = 0;
  for (const auto& group : m_groups)
    if (group->stratum == kBlockStratum) blockLevels += group->levelCount;
  // The block columns are part of the random structure and are split off here: 11 columns with 3
  // block levels are passed as 8 and 3.
  const std::map<int, int> stratumDf = ComputeStratumResidualDf(
      m_data->terms, static_cast<int>(m_randomStructure.n_rows),
      static_cast<int>(m_randomStructure.n_cols - blockLevels), static_cast<int>(blockLevels), false);
  if (DfOf(stratumDf, 0) < 1) throw std::runtime_error(kPowerResidualDfText);
  RunWithProgress(kPowerCaption, true, false, [this, &stratumDf](bool onWorker) { RunJob(onWorker, stratumDf); });
}

void OoPowerGLS::RunJob(bool onWorker, const std::map<int, int>& stratumDf) {
  const std::shared_ptr<block_mat> fitted = m_data->GetVInverse();
  const block_mat vInverse = fitted && fitted->BlockCount() > 0 ? *fitted : BuildVMatrixChecked(m_groups, 1.0);
  // With R'R = V^-1, multiplying columns by R turns the generalized problem into ordinary least
  // squares, and one factor serves all terms.
  const block_mat R = vInverse.CholeskyUpper();

  // X1 holds the columns of the term under test, X0 the others.
  OoColumnIndexedMatrix X1 = m_data->X;
  OoColumnIndexedMatrix X0 = m_data->X;
  const OoRegressionTermList terms = m_data->terms;
  X1.DeselectAll(false);

  for (std::size_t i = 0; i < terms.size(); ++i) {
    // Checked between terms, so the terms finished before a cancellation already hold their new
    // powers.
    if (IsCancelRequested()) throw CancelException(kPowerCancelledText);
    if (onWorker) SetProgressFraction(static_cast<double>(i) / static_cast<double>(terms.size()));
    OoRegressionTerm& term = *terms[i];
    if (!IsTested(term)) continue;
    const double B = DenominatorDf(term, stratumDf);
    if (B <= 0.0) continue;

    const int columns = term.GetColumnCount(true);
    for (int c = columns - 1; c >= 0; --c) {
      const std::uint64_t s = term.GetFirstColumn(c);
      X1.SelectColumn(s);
      // Once columns have been dropped, a column's number and its place in X0 can differ, so the
      // place is looked up each time; a negative one means X0 does not hold the column.
      const std::int64_t position = X0.GetPosition(s);
      if (position >= 0) X0.DropColumn(static_cast<std::uint64_t>(position), false);
    }
    arma::mat M1 = X1.ToArmaMatrix();
    // The extra columns join the search for the smallest diagonal entry, but the numerator degrees
    // of freedom stay at the term's own column count.
    if (term.powerMatrix) M1 = arma::join_rows(M1, *term.powerMatrix);
    const double smallest = AdjustedNoncentrality(R, M1, X0.ToArmaMatrix()).diag().min();

    std::vector<double> powers;
    powers.reserve(m_effectSizes.size());
    for (double s : m_effectSizes) {
      // The effect size spans the full difference, so the coefficient is half of it and lambda
      // grows with its square: size 2 gives the smallest entry itself, size 1 a quarter of it.
      const double h = s / 2.0;
      powers.push_back(PowerPercent(columns, B, h * h * smallest, m_alpha));
    }

    // Back to the model's own column selection (columns the fit found aliased
    // stay out of X0).
    for (int c = 0; c < columns; ++c) X0.SelectColumn(term.GetFirstColumn(c));
    X1.DeselectAll(false);
    term.powers = std::move(powers);
  }
}

void CreatePowerGLS(std::unique_ptr<OoPowerBase>& out, std::shared_ptr<OoXRegressData> data,
                    const arma::Mat<std::int16_t>& randomStructure, OoRandomTermList groups,
                    std::vector<double> effectSizes, double alpha, const std::vector<OoFactorInfo>& factors) {
  out = std::make_unique<OoPowerGLS>(std::move(data), randomStructure, std::move(groups), std::move(effectSizes), alpha,
                                     factors);
}
