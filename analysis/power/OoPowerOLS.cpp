/*
 * Turns the information of the model terms into power percentages, one per effect size, and stores
 * them in the terms themselves. Calculate checks the inputs and starts RunJob under the progress
 * runner; RunJob has ComputeTermInformation fill m_termInformation, then scales each figure and
 * reads the noncentral F tail. That vector runs parallel to m_terms by index, with a missing value
 * marking a term that got no figure. The terms are shared with the regression data, so results are
 * visible there, and the partial sums of squares come back the same way.
 */
#include "analysis/power/OoPowerOLS.h"

#include "analysis/power/OoPowerPartialSS.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/runtime/RunWithProgress.h"
#include "numerics/DistributionFunctions.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

bool HasCategoricFactor(const std::vector<OoFactorInfo>& factors) {
  return std::any_of(factors.begin(), factors.end(), [](const OoFactorInfo& f) { return f.kind == kFactorCategoric; });
}

// Noncentralities s_k^2 e / 4 of the effect sizes, produced from the last
// size down as ratios of the next one.
std::vector<double> Noncentralities(const std::vector<double>& sizes, double e) {
  // Sizes must not be empty, or the last index wraps around; Calculate ensures this. With sizes 1,
  // 2, 3 and e = 8 the last value is 9 * 0.25 * 8 = 18, then 18 / 1.5^2 = 8 and 8 / 2^2 = 2. A
  // zero size makes a ratio zero, infinite or NaN, and the direct formula takes over.
  std::vector<double> lambda(sizes.size());
  const std::size_t last = sizes.size() - 1;
  lambda[last] = sizes[last] * sizes[last] * 0.25 * e;
  for (std::size_t k = last; k > 0; --k) {
    const double ratio = sizes[k] / sizes[k - 1];
    lambda[k - 1] =
        std::isfinite(ratio) && ratio != 0.0 ? lambda[k] / (ratio * ratio) : sizes[k - 1] * sizes[k - 1] * 0.25 * e;
  }
  return lambda;
}

}  // namespace

// The term list is read through m_data because the data argument has already been moved into the
// base.
OoPowerOLS::OoPowerOLS(std::shared_ptr<OoXRegressData> data, std::vector<double> effectSizes, double alpha,
                       std::int32_t residualDf, const std::vector<OoFactorInfo>& factors)
    : OoPowerBase(std::move(data), std::move(effectSizes), alpha, residualDf, factors), m_terms(m_data->terms) {}

void OoPowerOLS::Calculate() {
  if (m_residualDf <= 0) throw std::runtime_error(kPowerResidualDfText);
  if (IsMissing(m_alpha)) throw std::runtime_error(kPowerAlphaText);
  if (m_effectSizes.empty()) throw std::runtime_error(kPowerEffectSizeText);
  RunWithProgress(kPowerCaption, true, false, [this](bool onWorker) { RunJob(onWorker); });
}

void OoPowerOLS::RunJob(bool onWorker) {
  ComputeTermInformation();
  const double singleColumnCritical = InverseTail(1, m_residualDf, m_alpha);
  const std::size_t count = m_terms.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A cancel here leaves the new powers in the terms already handled, while the later ones keep
    // what they held.
    if (IsCancelRequested()) throw CancelException(kPowerCancelledText);
    if (onWorker) SetProgressFraction(static_cast<double>(i) / static_cast<double>(count));
    OoRegressionTerm& term = *m_terms[i];
    if (!term.IsModelTerm(false)) continue;
    const double e = ScaleTermInformation(m_termInformation[i], term.term, *m_factors);
    if (IsMissing(e)) continue;

    const int columns = term.GetColumnCount(true);
    int df1 = columns;
    double critical = singleColumnCritical;
    // GetColumnCount(true) includes aliased columns and GetColumnCount(false) leaves them out, so
    // three columns with one aliased are tested on 2 degrees of freedom. A single column reuses
    // the critical value computed before the loop.
    if (columns >= 2) {
      df1 = term.GetColumnCount(false);
      critical = InverseTail(df1, m_residualDf, m_alpha);
    }
    std::vector<double> powers;
    powers.reserve(m_effectSizes.size());
    for (double lambda : Noncentralities(m_effectSizes, e)) {
      const double tail = NoncentralFUpperTail(critical, df1, m_residualDf, lambda);
      powers.push_back(IsMissing(tail) ? kMissingValue : 100.0 * tail);
    }
    term.powers = std::move(powers);
  }
}

void OoPowerOLS::ComputeTermInformation() {
  m_termInformation.assign(m_terms.size(), kMissingValue);
  if (HasCategoricFactor(*m_factors)) {
    ComputePartialSSInformation();
    return;
  }
  m_inverseCrossProduct = m_data->X.ToMatrix().InverseCrossProduct();
  // Needs the inverse cross product from the line above, from which the contrasts take their
  // variances.
  if (std::any_of(m_terms.begin(), m_terms.end(), [](const auto& t) { return t->linearMixture; }))
    ComputeLinearMixtureContrasts();
  for (std::size_t i = 0; i < m_terms.size(); ++i) {
    const OoRegressionTerm& term = *m_terms[i];
    if (term.GetColumnCount(true) < 1 || !term.IsModelTerm(false) || term.linearMixture || term.IsAliased(0)) continue;
    const auto a = static_cast<std::uint64_t>(term.GetEstimableColumn(0));
    // The diagonal element is the coefficient's variance factor, so its reciprocal is the
    // information: 0.125 gives 8.
    m_termInformation[i] = 1.0 / m_inverseCrossProduct.Get(a, a);
  }
}

void OoPowerOLS::ComputeLinearMixtureContrasts() {
  std::vector<std::size_t> blends;
  for (std::size_t i = 0; i < m_terms.size(); ++i)
    if (m_terms[i]->linearMixture && !m_terms[i]->IsAliased(-1)) blends.push_back(i);
  const std::size_t q = blends.size();
  if (q == 0) return;

  // The block of (X'X)^-1 at the blends' first columns; the upper triangle
  // holds the values.
  arma::mat S(q, q);
  for (std::size_t j = 0; j < q; ++j)
    for (std::size_t k = 0; k < q; ++k) {
      const auto a = static_cast<std::uint64_t>(m_terms[blends[j]]->GetEstimableColumn(0));
      const auto b = static_cast<std::uint64_t>(m_terms[blends[k]]->GetEstimableColumn(0));
      // Column index first: taking the larger as the column stays in the upper triangle and makes
      // S symmetric.
      S(j, k) = m_inverseCrossProduct.Get(std::max(a, b), std::min(a, b));
    }
  for (std::size_t j = 0; j < q; ++j) {
    // The weights sum to zero when q > 1: for q = 3 they are 1, -0.5, -0.5, and with S the
    // identity the variance is 1.5 and the information 2/3. A lone blend has weight 1 and is
    // tested by itself.
    arma::vec v(q, arma::fill::value(q > 1 ? -1.0 / static_cast<double>(q - 1) : 0.0));
    v(j) = 1.0;
    m_termInformation[blends[j]] = 1.0 / arma::as_scalar(v.t() * S * v);
  }
}

void OoPowerOLS::ComputePartialSSInformation() {
  // Must run first, as it writes the ss values read in the loop below.
  OoPowerPartialSS(m_data).Compute();
  for (std::size_t i = 0; i < m_terms.size(); ++i) {
    const OoRegressionTerm& term = *m_terms[i];
    if (term.linearMixture) {
      const std::int64_t a = term.GetEstimableColumn(0);
      if (a < 0) continue;
      const arma::vec column = m_data->X.GetColumn(static_cast<std::uint64_t>(a));
      // A blend's information is its column's sum of squares about the mean: 1, 0, 0 gives 4/9 +
      // 1/9 + 1/9 = 2/3.
      const arma::vec centred = column - arma::mean(column);
      m_termInformation[i] = arma::dot(centred, centred);
    } else if (term.IsModelTerm(false)) {
      m_termInformation[i] = term.ss.ss;
    }
  }
}

void CreatePowerOLS(std::unique_ptr<OoPowerBase>& out, std::shared_ptr<OoXRegressData> data,
                    std::vector<double> effectSizes, double alpha, std::int32_t residualDf,
                    const std::vector<OoFactorInfo>& factors) {
  // The new object is complete before the old one is released, so a throwing constructor leaves
  // out unchanged.
  out = std::make_unique<OoPowerOLS>(std::move(data), std::move(effectSizes), alpha, residualDf, factors);
}
