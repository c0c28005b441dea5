/*
 * Prices changes of a split-plot design by editing one kept information matrix and taking its
 * log-determinant again. A pricing method first refreshes, so that m_information and m_value
 * belong to the current work matrix, then copies the matrix to m_saved, adds the terms of its
 * change and ends in TrialChange, which takes the difference and puts the copy back. The
 * coordinate and exchange values only choose between pricing a single run and a whole plot.
 * Because the trial is made in the members themselves, one object can price only one change at a
 * time.
 */
#include "optimal/criteria/OoSplitDOptimality.h"

#include "numerics/SplitPlotWeight.h"
#include "optimal/search/OoCandidateWorkMatrix.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The sum of a whole plot's model rows (columns).
arma::vec ColumnSum(const arma::mat& rows) { return arma::sum(rows, 1); }

// An index at or beyond the group count means the run is in no whole plot; Refresh leaves such a
// run's row of Z zero.
bool IsGroup(const OoWorkMatrix& wm, std::uint64_t group) {
  return group < static_cast<std::uint64_t>(wm.GetGroupCount());
}

}  // namespace

double LogAbsDeterminant(const arma::mat& m) {
  if (m.is_empty()) return 0.0;
  arma::mat L;
  arma::mat U;
  arma::mat P;
  if (!arma::lu(L, U, P, m)) return -std::numeric_limits<double>::infinity();
  // L has a unit diagonal and P only permutes, so |det| is the product of |U(i, i)|: a diagonal of
  // 2 and -3 gives log 6. Summing logs keeps a large product from overflowing, and a zero pivot
  // gives minus infinity.
  return arma::accu(arma::log(arma::abs(U.diag())));
}

OoSplitDOptimality::OoSplitDOptimality(double varianceRatio) : m_varianceRatio(varianceRatio) {}

std::unique_ptr<OoOptimalityCriterion> OoSplitDOptimality::Clone() const {
  return std::make_unique<OoSplitDOptimality>(*this);
}

bool OoSplitDOptimality::Refresh(const OoWorkMatrix& wm, bool force) {
  if (!force && m_factorVersion == wm.GetVersion()) return false;
  const arma::mat& X = wm.GetModelMatrix();  // p x n
  const arma::uword n = X.n_cols;
  const arma::uword g = static_cast<arma::uword>(std::max(wm.GetGroupCount(), 0));
  arma::mat Z(n, g, arma::fill::zeros);
  for (arma::uword i = 0; i < n; ++i) {
    const std::uint64_t group = wm.GetGroupOfRow(static_cast<int>(i));
    if (group < g) Z(i, group) = 1.0;
  }
  const arma::mat weight = BuildSplitPlotWeight(arma::vec(g, arma::fill::value(m_varianceRatio)), 1.0, Z);
  // X holds one run per column, so X'V^-1X of the usual row layout is written X V^-1 X' here.
  m_information = X * weight * X.t();
  m_value = LogAbsDeterminant(m_information);
  m_factorVersion = wm.GetVersion();
  return true;
}

double OoSplitDOptimality::Evaluate(const OoWorkMatrix& wm, bool refresh) {
  Refresh(wm, refresh);
  return m_value;
}

double OoSplitDOptimality::TrialChange() {
  // From a singular design m_value is minus infinity, so a change that makes the matrix regular
  // comes out as plus infinity.
  const double change = LogAbsDeterminant(m_information) - m_value;
  m_information = m_saved;
  return change;
}

double OoSplitDOptimality::TwoRowExchangeValue(const OoWorkMatrix& /*wm*/, int /*a*/, int /*b*/,
                                               const arma::vec& /*ya*/, const arma::vec& /*yb*/) {
  return kLargestCriterionValue;
}

double OoSplitDOptimality::AdditionValue(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int candidate,
                                         std::int64_t wholePlot) {
  Refresh(wm, false);
  // The copy must follow the refresh; taken earlier, it would make TrialChange restore the matrix
  // of an older design under the new version.
  m_saved = m_information;
  const arma::vec y = cands.GetModelRow(candidate);
  const arma::mat plot = wm.GroupModelMatrix(static_cast<int>(wholePlot));
  const double k = static_cast<double>(plot.n_cols);
  if (plot.n_cols == 0) {
    // A first run brings y y' - T(1) y y', which is y y' / (1 + eta).
    m_information += y * y.t() / (1.0 + m_varianceRatio);
  } else {
    const arma::vec s = ColumnSum(plot);
    const arma::vec sy = s + y;
    // The plot's old correction is added back and the one for k + 1 runs taken off, since both the
    // sum and T change. With eta = 1 and k = 2 that is + s s' / 3 - sy sy' / 4.
    m_information += y * y.t() + T(k) * s * s.t() - T(k + 1.0) * sy * sy.t();
  }
  return TrialChange();
}

double OoSplitDOptimality::RemovalValue(const OoWorkMatrix& wm, int row) {
  Refresh(wm, false);
  m_saved = m_information;
  const arma::vec x = wm.GetModelRow(row);
  const std::uint64_t group = wm.GetGroupOfRow(row);
  if (!IsGroup(wm, group)) {
    // A run outside every whole plot has no whole-plot effect.
    m_information -= x * x.t();
    return TrialChange();
  }
  const arma::mat plot = wm.GroupModelMatrix(static_cast<int>(group));
  const double k = static_cast<double>(plot.n_cols);
  if (plot.n_cols <= 1) {
    // The only run of a plot takes away exactly what AdditionValue gives for an empty plot.
    m_information -= x * x.t() / (1.0 + m_varianceRatio);
  } else {
    const arma::vec s = ColumnSum(plot);
    const arma::vec sx = s - x;
    m_information += -x * x.t() + T(k) * s * s.t() - T(k - 1.0) * sx * sx.t();
  }
  return TrialChange();
}

double OoSplitDOptimality::RunReplacementValue(const OoWorkMatrix& wm, int row, const arma::vec& y) {
  Refresh(wm, false);
  m_saved = m_information;
  const arma::vec x = wm.GetModelRow(row);
  m_information += -x * x.t() + y * y.t();
  const std::uint64_t group = wm.GetGroupOfRow(row);
  if (IsGroup(wm, group)) {
    const arma::mat plot = wm.GroupModelMatrix(static_cast<int>(group));
    const double k = static_cast<double>(plot.n_cols);
    const arma::vec s = ColumnSum(plot);
    const arma::vec changed = s - x + y;
    // The plot keeps its size, so the same T(k) applies before and after and only the sum moves; a
    // run in no plot needs just the two outer products above.
    m_information += T(k) * s * s.t() - T(k) * changed * changed.t();
  }
  return TrialChange();
}

double OoSplitDOptimality::WholePlotChangeValue(const OoWorkMatrix& wm, int group, const OoFloatArray& settings) {
  Refresh(wm, false);
  m_saved = m_information;
  const arma::mat plot = wm.GroupModelMatrix(group);
  const arma::mat changed = wm.GroupModelMatrixWith(group, settings);
  const double k = static_cast<double>(plot.n_cols);
  const arma::vec s = ColumnSum(plot);
  const arma::vec sChanged = ColumnSum(changed);
  // All runs of the plot change together, so their whole cross-product is exchanged, not one
  // row's; k serves both sums.
  m_information += -plot * plot.t() + changed * changed.t() + T(k) * s * s.t() - T(k) * sChanged * sChanged.t();
  return TrialChange();
}

double OoSplitDOptimality::CoordinateChangeValue(const OoWorkMatrix& wm, double value, int row, int factor) {
  const std::vector<int> hard = wm.GetHardToChangeFactors();
  // A hard-to-change factor of a run in no whole plot has no other runs to carry along, so it is
  // priced as a plain replacement.
  if (std::find(hard.begin(), hard.end(), factor) != hard.end() && IsGroup(wm, wm.GetGroupOfRow(row)))
    return WholePlotChangeValue(wm, static_cast<int>(wm.GetGroupOfRow(row)), wm.RowGroupValuesWith(row, factor, value));
  return RunReplacementValue(wm, row, wm.ModelRowWithChange(row, factor, value));
}

double OoSplitDOptimality::ExchangeValue(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int row,
                                         int candidate, int wholePlot) {
  if (wholePlot == 1) return WholePlotChangeValue(wm, row, cands.GetGroupValues(candidate));
  return RunReplacementValue(wm, row, cands.GetModelRow(candidate));
}

double OoSplitDOptimality::GroupSwapValue(const OoWorkMatrix& wm, int a, int b) {
  const std::uint64_t groupA = wm.GetGroupOfRow(a);
  const std::uint64_t groupB = wm.GetGroupOfRow(b);
  // Within one plot the swap leaves the sum as it is, hence no change.
  if (groupA == groupB || !IsGroup(wm, groupA) || !IsGroup(wm, groupB)) return 0.0;
  Refresh(wm, false);
  m_saved = m_information;
  const arma::vec xa = wm.GetModelRow(a);
  const arma::vec xb = wm.GetModelRow(b);
  const arma::mat plotA = wm.GroupModelMatrix(static_cast<int>(groupA));
  const arma::mat plotB = wm.GroupModelMatrix(static_cast<int>(groupB));
  const double kA = static_cast<double>(plotA.n_cols);
  const double kB = static_cast<double>(plotB.n_cols);
  const arma::vec sA = ColumnSum(plotA);
  const arma::vec sB = ColumnSum(plotB);
  const arma::vec sAChanged = sA - xa + xb;
  const arma::vec sBChanged = sB + xa - xb;
  // Both runs stay in the design, so their own outer products cancel and only the plot sums count.
  // With one model term, eta = 1, two runs per plot, sums 3 and 5, xa = 1 and xb = 2, both sums
  // become 4 and the information grows by (9 + 25 - 16 - 16) / 3 = 2/3.
  m_information +=
      T(kA) * sA * sA.t() + T(kB) * sB * sB.t() - T(kA) * sAChanged * sAChanged.t() - T(kB) * sBChanged * sBChanged.t();
  return TrialChange();
}
