#include "analysis/mixed/KenwardRogerTests.h"

#include "analysis/mixed/OoREML.h"
#include "analysis/mixed/OoREMLData.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/RunWithProgress.h"
#include "model/terms/OoModelTerm.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// Variance components below this in magnitude are taken as 0.
constexpr double kNegligible = 3e-12;
constexpr int kWholePlot = 1;
constexpr int kSplitPlot = 0;

using RandomTermList = std::vector<std::shared_ptr<OoRandomTerm>>;

// The sums A1 and A2 of the variance-component uncertainty along the
// contrasts: with M_i = Theta Phi P_i Phi,
// A1 = sum_ij W_ij tr(M_i) tr(M_j), A2 = sum_ij W_ij tr(M_i M_j).
struct UncertaintySums {
  double a1 = 0.0;
  double a2 = 0.0;
};

UncertaintySums SumUncertainty(const arma::mat& theta, const std::vector<std::shared_ptr<OoRandomTerm>>& terms,
                               const arma::mat& phi, const arma::mat& W, bool withA2) {
  const std::size_t m = terms.size();
  std::vector<arma::mat> M(m);
  std::vector<double> traces(m);
  for (std::size_t i = 0; i < m; ++i) {
    M[i] = theta * phi * terms[i]->P * phi;
    traces[i] = arma::trace(M[i]);
  }
  UncertaintySums sums;
  for (std::size_t i = 0; i < m; ++i) {
    sums.a1 += W(i, i) * traces[i] * traces[i];
    if (withA2) sums.a2 += W(i, i) * arma::trace(M[i] * M[i]);
    for (std::size_t j = i + 1; j < m; ++j) {
      sums.a1 += 2.0 * W(i, j) * traces[i] * traces[j];
      if (withA2) sums.a2 += 2.0 * W(i, j) * arma::trace(M[j] * M[i]);
    }
  }
  return sums;
}

void CheckSizes(const arma::vec& beta, const arma::mat& L, const std::vector<std::shared_ptr<OoRandomTerm>>& terms,
                const arma::mat& phi, const arma::mat& phiAdjusted, const arma::mat& W) {
  const arma::uword p = L.n_rows;
  const arma::uword m = terms.size();
  bool fits = phi.n_rows == p && phi.n_cols == p && W.n_rows >= m && W.n_cols >= m;
  if (!beta.is_empty()) fits = fits && beta.n_elem == p && phiAdjusted.n_rows == p && phiAdjusted.n_cols == p;
  for (const auto& term : terms) fits = fits && term && term->P.n_rows == p && term->P.n_cols == p;
  if (!fits)
    throw std::invalid_argument("Kenward-Roger test: the contrasts, covariances and random terms differ in size");
}

}  // namespace

std::pair<double, double> KenwardRogerFTest(const arma::vec& beta, const arma::mat& L,
                                            const std::vector<std::shared_ptr<OoRandomTerm>>& terms,
                                            const arma::mat& phi, const arma::mat& phiAdjusted, const arma::mat& W) {
  if (L.is_empty() || !(arma::accu(arma::abs(L)) > 0.0)) return {kMissingValue, 0.0};
  CheckSizes(beta, L, terms, phi, phiAdjusted, W);
  const double l = static_cast<double>(L.n_cols);
  const arma::mat theta = L * arma::inv(L.t() * phi * L) * L.t();
  const UncertaintySums s = SumUncertainty(theta, terms, phi, W, L.n_cols > 1);

  double df = 0.0;
  double lambda = 1.0;
  if (L.n_cols == 1) {
    df = 2.0 / s.a1;
  } else {
    const double g = ((l + 1.0) * s.a1 - (l + 4.0) * s.a2) / ((l + 2.0) * s.a2);
    const double d = 3.0 * l + 2.0 * (1.0 - g);
    const double b = (s.a1 + 6.0 * s.a2) / (2.0 * l);
    const double c1 = g / d;
    const double c2 = (l - g) / d;
    const double c3 = (l + 2.0 - g) / d;
    const double vStar = (2.0 / l) * (1.0 + c1 * b) / ((1.0 - c2 * b) * (1.0 - c2 * b) * (1.0 - c3 * b));
    const double rho = 0.5 * vStar * std::pow(1.0 - s.a2 / l, 2.0);
    df = 4.0 + (l + 2.0) / (l * rho - 1.0);
    lambda = (1.0 - s.a2 / l) * df / (df - 2.0);
    // The moments of the approximation do not exist where the exact test has
    // 2 denominator degrees of freedom (0/0 above): no test.
    if (!std::isfinite(df) || !std::isfinite(lambda)) return {kMissingValue, kMissingValue};
  }
  if (beta.is_empty()) return {kMissingValue, df};
  const arma::vec lb = L.t() * beta;
  const double f = (lambda / l) * arma::as_scalar(lb.t() * arma::inv(L.t() * phiAdjusted * L) * lb);
  return {f, df};
}

std::pair<double, double> MixedModelDegreesOfFreedom(const arma::vec& row, const arma::mat& covariance,
                                                     const OoREMLData& data) {
  const std::pair<double, double> none{kMissingValue, 0.0};
  const arma::uword p = row.n_elem;
  const arma::uword m = data.randomTerms.size();
  if (m == 0 || covariance.n_rows != p || covariance.n_cols != p) return none;
  if (data.informationInverse.n_rows < m || data.informationInverse.n_cols < m) return none;
  for (const auto& term : data.randomTerms) {
    if (!term || term->P.n_rows != p || term->P.n_cols != p) return none;
  }
  // One contrast: the variance row' Phi row must be positive to invert.
  if (!(arma::as_scalar(row.t() * covariance * row) > 0.0)) return none;
  try {
    return KenwardRogerFTest(arma::vec(), arma::mat(row), data.randomTerms, covariance, covariance,
                             data.informationInverse);
  } catch (const std::exception&) {
    return none;
  }
}

namespace {

arma::mat InverseSymmetric(const arma::mat& m) {
  arma::mat out;
  if (!arma::inv_sympd(out, arma::symmatu(m))) throw std::runtime_error("inv_sympd(): matrix appears to be singular");
  return out;
}

bool IsNegligibleComponent(const OoRandomTerm& term) { return std::fabs(term.varianceComponent) < kNegligible; }

// The columns of a contrast and the position pairs among them that are
// compared by differences.
struct ColumnContrast {
  std::vector<std::int64_t> columns;
  std::vector<OoPositionPair> pairs;
};

// The term of kind "Linear Mixture", which holds the linear blending columns
// of every mixture component.
bool IsCombinedLinearMixture(const OoRegressionTerm& term) { return term.GetTerm().GetKind() == kTermLinearMixture; }

// An ordinary model term or the combined linear-mixture term, none of whose
// columns is aliased.
bool IsTestedTerm(const OoRegressionTerm& term) {
  return (term.IsModelTerm(false) || IsCombinedLinearMixture(term)) && !term.IsAliased(-1);
}

// The contrast of a tested term: its estimable columns; the combined
// linear-mixture term compares them by consecutive differences, since its
// columns sum to the intercept.
ColumnContrast TermContrast(const OoRegressionTerm& term) {
  ColumnContrast out;
  const int count = term.GetColumnCount(false);
  for (int i = 0; i < count; ++i) out.columns.push_back(term.firstEstimable + i);
  if (count > 0 && IsCombinedLinearMixture(term)) out.pairs.emplace_back(0, static_cast<std::size_t>(count - 1));
  return out;
}

// A tested term's contrast joins the one of its error stratum, unless the
// term is the linear blending term of a single component. Its pairs move by
// the columns the stratum holds already.
void AddToStratum(std::map<int, ColumnContrast>& strata, const OoRegressionTerm& term, const ColumnContrast& contrast) {
  if (term.IsLinearMixture()) return;
  ColumnContrast& stratum = strata[term.stratum == kWholePlot ? kWholePlot : kSplitPlot];
  const std::size_t offset = stratum.columns.size();
  for (const auto& [first, last] : contrast.pairs) stratum.pairs.emplace_back(first + offset, last + offset);
  stratum.columns.insert(stratum.columns.end(), contrast.columns.begin(), contrast.columns.end());
}

// The joint contrasts of the strata over the tested terms of a list.
std::map<int, ColumnContrast> CollectStrata(const OoRegressionTermList& list) {
  std::map<int, ColumnContrast> strata;
  for (const auto& term : list)
    if (IsTestedTerm(*term)) AddToStratum(strata, *term, TermContrast(*term));
  return strata;
}

// One run of the tests over a fit. V^-1 and the structures B_i stay block
// diagonal; the projection P = V^-1 - G Phi G' (G = V^-1 X) is the one dense
// n x n matrix, formed once and only when the information or the adjustment
// needs it.
class KenwardRogerJob {
 public:
  KenwardRogerJob(OoREML& reml, OoREMLData& data, const RandomTermList& terms, bool reportProgress,
                  const std::function<bool()>& stopRequested)
      : m_reml(reml),
        m_data(data),
        m_terms(terms),
        m_reportProgress(reportProgress),
        m_stopRequested(stopRequested),
        m_stepCount(2.0 * static_cast<double>(terms.size()) + static_cast<double>(data.terms.size())) {}

  void Run(arma::mat& adjusted) {
    CheckInputs();
    FormTermProducts();
    const bool observed = GetMathPrefs().GetFlag(OoMathPrefs::kObservedInfoKR);
    if (observed || !m_reml.useML) FormProjection();
    if (StopRequested() || !FillInformation(observed)) return;
    InvertInformation();
    if (!FormAdjustment(adjusted)) return;
    std::map<int, ColumnContrast> strata;
    if (!TestTerms(adjusted, strata)) return;
    TestStrata(adjusted, strata);
  }

 private:
  bool StopRequested() const { return m_stopRequested ? m_stopRequested() : IsCancelRequested(); }

  // The end of an outer step: false when the job must stop, otherwise the
  // progress moves on.
  bool StepDone() {
    if (StopRequested()) return false;
    if (m_reportProgress) SetProgressFraction(m_step / m_stepCount);
    m_step += 1.0;
    return true;
  }

  void CheckInputs() {
    if (!m_reml.X) throw std::invalid_argument("Kenward-Roger tests: the fit has no model matrix");
    const arma::uword n = m_reml.X->n_rows;
    bool fits = m_data.vInverse && m_data.vInverse->Rows() == n && m_reml.y.n_elem == n;
    for (const auto& term : m_terms) fits = fits && term && term->structure.Rows() == n;
    if (!fits) throw std::invalid_argument("Kenward-Roger tests: V inverse or a random term does not match the runs");
    m_Vi = m_data.vInverse.get();
  }

  // G = V^-1 X, every P_i = G' B_i G and Phi = (X'G)^-1.
  void FormTermProducts() {
    const arma::mat& X = *m_reml.X;
    m_G = m_Vi->TimesDense(X);
    for (const auto& term : m_terms) term->P = m_G.t() * term->structure.TimesDense(m_G);
    m_phi = InverseSymmetric(X.t() * m_G);
    m_data.fixedCovariance = m_phi;
  }

  void FormProjection() {
    if (m_hasProjection) return;
    m_projection = m_Vi->PlusDense(-m_G * m_phi * m_G.t());
    m_hasProjection = true;
  }

  // The information matrix of the components: ML 1/2 tr(B_i V^-1 B_j V^-1),
  // REML 1/2 tr(P B_i P B_j); observed, y'P B_j P B_i P y less the expected
  // value. False when stopped.
  bool FillInformation(bool observed) {
    const std::size_t m = m_terms.size();
    const bool restricted = !m_reml.useML;
    std::vector<arma::mat> projected(restricted ? m : 0);
    std::vector<block_mat> weighted(restricted ? 0 : m);
    std::vector<arma::vec> u(observed ? m : 0);
    std::vector<arma::vec> pu(observed ? m : 0);
    const arma::vec py = observed ? arma::vec(m_projection * m_reml.y) : arma::vec();
    for (std::size_t i = 0; i < m; ++i) {
      const block_mat& B = m_terms[i]->structure;
      if (restricted) projected[i] = B.DenseTimes(m_projection);
      if (!restricted) weighted[i] = B.Times(*m_Vi);
      if (observed) {
        u[i] = B.TimesDense(py);
        pu[i] = m_projection * u[i];
      }
    }
    arma::mat info(m, m, arma::fill::zeros);
    for (std::size_t j = 0; j < m; ++j) {
      for (std::size_t i = j; i < m; ++i) {
        const double expected = restricted ? 0.5 * arma::accu(projected[i] % projected[j].t())
                                           : 0.5 * weighted[i].Times(weighted[j]).Trace();
        const double value = observed ? arma::dot(u[j], pu[i]) - expected : expected;
        info(i, j) = value;
        info(j, i) = value;
      }
      if (!StepDone()) return false;
    }
    m_data.informationMatrix = info;
    return true;
  }

  // W: the inverse of the information over the components that are not
  // negligible, with zero rows and columns for the others.
  void InvertInformation() {
    const std::size_t m = m_terms.size();
    std::vector<arma::uword> kept;
    for (std::size_t i = 0; i < m; ++i)
      if (!IsNegligibleComponent(*m_terms[i])) kept.push_back(i);
    m_W.zeros(m, m);
    if (!kept.empty()) {
      const arma::uvec at(kept);
      arma::mat inverse;
      if (!arma::inv(inverse, arma::mat(m_data.informationMatrix.submat(at, at))))
        throw std::runtime_error("inv(): matrix appears to be singular");
      m_W.submat(at, at) = inverse;
    }
    m_data.SetComponentCovariance(m_W);
  }

  // Phi_A = Phi + 2 sum_kl W_kl Phi (Q_kl - P_k Phi P_l) Phi, each term being
  // R'B_k P B_l R with R = G Phi. False when stopped.
  bool FormAdjustment(arma::mat& adjusted) {
    FormProjection();
    const std::size_t m = m_terms.size();
    const arma::mat R = m_G * m_phi;
    std::vector<arma::mat> S(m);
    std::vector<arma::mat> PS(m);
    for (std::size_t i = 0; i < m; ++i) {
      S[i] = m_terms[i]->structure.TimesDense(R);
      PS[i] = m_projection * S[i];
    }
    arma::mat A(m_phi.n_rows, m_phi.n_cols, arma::fill::zeros);
    for (std::size_t k = 0; k < m; ++k) {
      for (std::size_t l = k; l < m; ++l) {
        const double w = m_W(l, k);
        if (w == 0.0) continue;
        const arma::mat M = S[k].t() * PS[l];
        A += l == k ? arma::mat(2.0 * w * M) : arma::mat(2.0 * w * (M + M.t()));
      }
      if (!StepDone()) return false;
    }
    adjusted = m_phi + A;
    return true;
  }

  // The coefficients of the model terms (intercept included) and of the
  // combined linear-mixture term, whose contrasts are tested too, in the
  // units of the fit's own columns, those of Phi; empty when one is missing.
  arma::vec Coefficients() const {
    const arma::uword p = m_phi.n_rows;
    arma::vec beta(p, arma::fill::zeros);
    for (const auto& term : m_data.terms) {
      if (!term->IsModelTerm(true) && !IsCombinedLinearMixture(*term)) continue;
      for (int i = 0; i < term->GetColumnCount(true); ++i) {
        const std::int64_t c = term->GetEstimableColumn(i);
        if (c < 0 || static_cast<arma::uword>(c) >= p) continue;
        const double value = term->GetCoefficient(i, false);
        if (IsMissing(value)) return arma::vec();
        beta(static_cast<arma::uword>(c)) = value;
      }
    }
    return beta;
  }

  // Every tested term alone; the strata collect their contrasts. False when
  // stopped.
  bool TestTerms(const arma::mat& adjusted, std::map<int, ColumnContrast>& strata) {
    m_beta = Coefficients();
    for (const auto& term : m_data.terms) {
      if (!IsTestedTerm(*term)) continue;
      const ColumnContrast contrast = TermContrast(*term);
      const arma::mat L = BuildContrastMatrix(contrast.columns, m_phi.n_rows, contrast.pairs);
      const auto [f, df] = KenwardRogerFTest(m_beta, L, m_terms, m_phi, adjusted, m_W);
      term->fValue = f;
      term->denominatorDf = df;
      AddToStratum(strata, *term, contrast);
      if (!StepDone()) return false;
    }
    return true;
  }

  void TestStrata(const arma::mat& adjusted, std::map<int, ColumnContrast>& strata) {
    m_data.groupTests.clear();
    for (int key : {kWholePlot, kSplitPlot}) {
      const auto found = strata.find(key);
      if (found == strata.end() || found->second.columns.empty()) continue;
      const arma::mat L = BuildContrastMatrix(found->second.columns, m_phi.n_rows, std::move(found->second.pairs));
      m_data.groupTests[key] = KenwardRogerFTest(m_beta, L, m_terms, m_phi, adjusted, m_W);
    }
  }

  OoREML& m_reml;
  OoREMLData& m_data;
  const RandomTermList& m_terms;
  bool m_reportProgress;
  const std::function<bool()>& m_stopRequested;
  double m_stepCount;
  double m_step = 0.0;
  const block_mat* m_Vi = nullptr;
  arma::mat m_G;
  arma::mat m_phi;
  arma::mat m_projection;
  bool m_hasProjection = false;
  arma::mat m_W;
  arma::vec m_beta;
};

}  // namespace

arma::mat BuildContrastMatrix(const std::vector<std::int64_t>& columns, std::uint64_t p,
                              std::vector<OoPositionPair> pairs) {
  const std::size_t n = columns.size();
  if (n < pairs.size()) pairs.clear();
  auto usable = [&](std::size_t position) {
    return position < n && columns[position] >= 0 && static_cast<std::uint64_t>(columns[position]) < p;
  };
  // Each position gives at most one contrast; unused columns are cut off.
  arma::mat L(p, n, arma::fill::zeros);
  arma::uword out = 0;
  for (std::size_t b = 0; b < n;) {
    const auto pair =
        std::find_if(pairs.begin(), pairs.end(), [b](const OoPositionPair& candidate) { return candidate.first == b; });
    if (pair == pairs.end()) {
      if (usable(b)) L(static_cast<arma::uword>(columns[b]), out++) = 1.0;
      ++b;
      continue;
    }
    for (std::size_t j = b; j < pair->second; ++j) {
      if (!usable(j) || !usable(j + 1)) continue;
      L(static_cast<arma::uword>(columns[j]), out) = 1.0;
      L(static_cast<arma::uword>(columns[j + 1]), out) = -1.0;
      ++out;
    }
    b = std::max(b, pair->second) + 1;
  }
  return L.head_cols(out);
}

void RunKenwardRogerTests(OoREML& reml, OoREMLData& data, const std::vector<std::shared_ptr<OoRandomTerm>>& terms,
                          arma::mat& adjusted, bool reportProgress, const std::function<bool()>& stopRequested) {
  KenwardRogerJob(reml, data, terms, reportProgress, stopRequested).Run(adjusted);
}

void CalcMixedModelHypothesisTests(OoREML& reml, std::unique_ptr<arma::mat>& out, OoREMLData* data) {
  out.reset();
  if (!data) return;
  reml.useML = data->useML;
  const RandomTermList terms = data->randomTerms;
  const bool anyComponent = std::any_of(terms.begin(), terms.end(), [](const auto& term) {
    return !IsMissing(term->varianceComponent) && std::fabs(term->varianceComponent) > kNegligible;
  });
  if (!anyComponent) return;
  auto adjusted = std::make_unique<arma::mat>();
  RunWithProgress("Calculating Mixed Model Hypothesis Tests", true, true,
                  ProgressJob([&](bool onWorker) { RunKenwardRogerTests(reml, *data, terms, *adjusted, onWorker); }));
  out = std::move(adjusted);
}

std::map<int, OoFTest> SumGroupDf(const OoREMLData& data) {
  std::map<int, ColumnContrast> strata = CollectStrata(data.terms);
  const std::uint64_t p = data.X.GetPositionCount();
  std::map<int, OoFTest> out;
  for (int key : {kWholePlot, kSplitPlot}) {
    std::int32_t numerator = 0;
    const auto found = strata.find(key);
    if (found != strata.end())
      numerator = static_cast<std::int32_t>(
          BuildContrastMatrix(found->second.columns, p, std::move(found->second.pairs)).n_cols);
    const auto [f, df] = data.GetGroupTest(key);
    out[key] = OoFTest(f, numerator, df);
  }
  return out;
}
